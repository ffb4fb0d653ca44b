// A game whose own assets are missing or damaged (its atlas picture or descriptor, its background,
// a recording it is played by) leads the child back to the menu with a short notice, instead of
// a screen that never appears or cannot be played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/Utils.h"
#include "engine/HeadlessServices.h"
#include "states/StagedScreen.h"
#include "states/Stamps.h"
#include "support/HeadlessGame.h"

namespace fs = std::filesystem;

namespace {

// The baked tree as links, with one file replaced by damaged bytes.
class DamagedTree {
public:
    // bytes nullopt: the file is taken away.
    DamagedTree(const std::string& file, const std::optional<std::string>& bytes) {
        char tmpl[] = "/tmp/otipele-damaged-XXXXXX";
        root_ = mkdtemp(tmpl);
        const fs::path baked = fs::absolute(fs::path(std::getenv("OTIPELE_ASSETS")) / "GeneralAssets");
        const fs::path out = fs::path(root_) / "GeneralAssets";
        fs::create_directory(out);
        for (const auto& e : fs::recursive_directory_iterator(baked)) {
            const fs::path to = out / fs::relative(e.path(), baked);
            if (e.is_directory()) fs::create_directory(to);
            else fs::create_symlink(e.path(), to);
        }
        const fs::path target = fs::path(root_) / file;
        fs::remove(target);
        if (bytes) std::ofstream(target, std::ios::binary) << *bytes;
    }
    ~DamagedTree() { fs::remove_all(root_); }
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

// A game started on its own asset root.
class GameOn : public HeadlessGame {
public:
    explicit GameOn(const std::string& root) : HeadlessGame(Unstarted{}, "", "/tmp/otipele-damaged-data-XXXXXX", 7) {
        start(root);
    }
};

constexpr const char* kBuyWindow = "/GeneralAssets/stamps/buyStickersWindow.png";

std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(DamagedGameAssets, AGameWithADamagedPictureGoesBackToTheMenuWithANotice) {
    const fs::path baked = fs::path(std::getenv("OTIPELE_ASSETS")) / "GeneralAssets/salat";
    const std::string background = fileBytes(baked / "backGroundSalat.png");
    // The maze's own descriptor with one region past its picture's edge.
    std::string mazeAtlas = fileBytes(fs::path(std::getenv("OTIPELE_ASSETS")) / "GeneralAssets/Maze/atlas.xml");
    mazeAtlas.insert(mazeAtlas.rfind("</TextureAtlas>"), R"(<SubTexture name="skaterFar" x="0" y="100000" width="40" height="40"/>)");
    struct Case {
        const char* what;
        std::string file;
        std::optional<std::string> bytes;
        int screen = Game::SALAT;
    } cases[] = {
        {"the atlas picture", "GeneralAssets/salat/atlas.png", "not a picture"},
        {"the atlas descriptor", "GeneralAssets/salat/atlas.xml", "<TextureAtlas imagePath="},
        {"the background cut short", "GeneralAssets/salat/backGroundSalat.png", background.substr(0, background.size() / 3)},
        // Played by ear: without the request, or a letter it may name, the game cannot be played.
        {"the request's recording", "GeneralAssets/audio/Salat/findLetter.mp3", "not a recording"},
        {"a letter's recording missing", "GeneralAssets/audio/letters/19.mp3", std::nullopt},
        // A game's further pictures, loaded once its atlas is in.
        {"football's ball frames", "GeneralAssets/animation/ball.png", "not a picture", Game::READlETTERS},
        {"football's ball descriptor", "GeneralAssets/animation/ball.xml", "<TextureAtlas imagePath=\"ball.png\"/>",
         Game::READlETTERS},
        {"football's goal", "GeneralAssets/readLetters/goal.png", "not a picture", Game::READlETTERS},
        {"football's call", "GeneralAssets/audio/footBall/Football3.mp3", std::nullopt, Game::READlETTERS},
        // The figure the child steers, and an atlas whose regions its picture does not hold.
        {"the fish", "GeneralAssets/underWater/fish.png", std::nullopt, Game::UNDERWATER},
        {"the fish damaged", "GeneralAssets/underWater/fish.png", "not a figure", Game::UNDERWATER},
        {"the penguin", "GeneralAssets/ice/pingi.png", std::nullopt, Game::ICE},
        {"a maze region outside its picture", "GeneralAssets/Maze/atlas.xml", mazeAtlas, Game::MAZE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DamagedTree tree(c.file, c.bytes);
        GameOn h(tree.root());
        ASSERT_TRUE(h.startedOnTheMap());
        h.game().changeState(Game::MENU_STATE);
        h.frames(2);
        h.game().changeState(c.screen);
        ASSERT_EQ(h.game().whichScreenMI, c.screen);
        EXPECT_TRUE(h.until([&] { return h.game().whichScreenMI == Game::MENU_STATE; }, 120))
            << "still on screen " << h.game().whichScreenMI;
        const auto* alert = h.engine().alerts.top();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title, "אופס!");
        EXPECT_EQ(h.game().current_state, nullptr);
        // The menu works on: another touch of a game is not stuck behind the notice's callback.
        h.engine().alerts.press(0);
        h.frames(2);
        EXPECT_EQ(h.game().whichScreenMI, Game::MENU_STATE);
    }
}

// The loader's failure report: once per request, instead of the completion, never for an owner
// gone or for a request a newer one replaced.
TEST(DamagedGameAssets, TheLoaderReportsAFailureOnceAndOnlyToTheRequestStillWanted) {
    HeadlessGame h;
    ASSERT_TRUE(h.until([&] { return h.game().home != nullptr; }));
    Utils& utils = *h.game().utils;
    std::vector<std::string> got;
    auto ok = [&](const char* what) { return [&got, what](auto) { got.push_back(std::string(what) + " arrived"); }; };
    auto failed = [&](const char* what) { return [&got, what] { got.push_back(std::string(what) + " failed"); }; };
    engine::Lifetime owner;

    utils.loadImage("GeneralAssets/none.png", ok("picture"), owner, failed("picture"));
    utils.loadAtlas("GeneralAssets/", "none", ok("atlas"), owner, failed("atlas"));  // both halves missing
    h.frames(2);
    EXPECT_EQ(got, (std::vector<std::string>{"picture failed", "atlas failed"}));

    got.clear();
    {
        engine::Lifetime gone;
        utils.loadImage("GeneralAssets/none.png", ok("picture"), gone, failed("picture"));
        gone.revoke();
        h.frames(2);
    }
    utils.loadImage("GeneralAssets/none.png", ok("older"), owner, failed("older"));
    utils.loadImage("GeneralAssets/LoadingScreen.png", ok("newer"), owner, failed("newer"));
    utils.loadAtlas("GeneralAssets/", "none", ok("older atlas"), owner, failed("older atlas"));
    utils.loadAtlas("GeneralAssets/", "General", ok("newer atlas"), owner, failed("newer atlas"));
    h.frames(3);
    EXPECT_EQ(got, (std::vector<std::string>{"newer arrived", "newer atlas arrived"}));
}

// Every screen is built on the kit: each picture and atlas descriptor its build reads, damaged in
// turn, takes the child back where its home button leads, with the short notice.
class EveryScreenDamaged : public testing::TestWithParam<int> {};

TEST_P(EveryScreenDamaged, EachOfItsPicturesDamagedGoesBackWithANotice) {
    const int id = GetParam();
    const int home = ScreenRegistry::of(id).home == ScreenCard::Home::Map ? Game::MAP : Game::MENU_STATE;
    auto enter = [id](HeadlessGame& h) {
        h.game().changeState(Game::MENU_STATE);
        h.frames(2);
        h.game().changeState(id);
    };
    std::vector<std::string> files;
    {
        HeadlessGame h;
        ASSERT_TRUE(h.startedOnTheMap());
        enter(h);
        auto* screen = dynamic_cast<StagedScreen*>(h.game().current_state);
        ASSERT_NE(screen, nullptr) << "screen " << id << " is not built on the kit";
        ASSERT_TRUE(h.until([&] { return screen->built(); }));
        files = screen->buildFiles();
        // The sticker room's buy window loads its picture when it first opens.
        if (auto* room = dynamic_cast<Stamps*>(screen)) {
            room->openBuyWindow();
            files.push_back(kBuyWindow);
        }
    }
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        const bool descriptor = file.ends_with(".xml");
        DamagedTree tree(file.substr(1), descriptor ? "<TextureAtlas imagePath=" : "not a picture");
        GameOn h(tree.root());
        ASSERT_TRUE(h.startedOnTheMap());
        enter(h);
        if (auto* room = dynamic_cast<Stamps*>(h.game().current_state); room && file == kBuyWindow) {
            ASSERT_TRUE(h.until([&] { return room->built(); }));
            room->openBuyWindow();
        }
        EXPECT_TRUE(h.until([&] { return h.game().whichScreenMI == home; }, 120))
            << "still on screen " << h.game().whichScreenMI;
        EXPECT_EQ(h.game().current_state, nullptr);
        const auto* alert = h.engine().alerts.top();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title, "אופס!");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreenDamaged, testing::ValuesIn(ScreenRegistry::perEntryIds()),
                         [](const testing::TestParamInfo<int>& info) { return "screen" + std::to_string(info.param); });
