// The shell on the headless platform: first start, screen switching, the home button, the back
// key and the background loops after coming back to the foreground.
#include <gtest/gtest.h>

#include <algorithm>

#include "MainP/General.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "Objects/Utils.h"
#include "states/Map.h"
#include "states/Menu.h"
#include "support/HeadlessGame.h"

namespace {

bool loaded(HeadlessGame& h) { return h.game().home != nullptr; }

std::vector<std::string> played(HeadlessGame& h) { return h.engine().audio.takePlayed(); }

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// A started game past its first-run notice, on the map.
struct Started {
    HeadlessGame h;
    Started() {
        EXPECT_TRUE(h.until([&] { return loaded(h); }));
        if (h.engine().alerts.top()) h.engine().alerts.press(0);
        h.frames(2);
        played(h);
    }
};

}  // namespace

TEST(GameShell, FirstStartShowsTheNoticeOnceAndStoresDefaults) {
    std::string dir;
    {
        HeadlessGame h;
        dir = h.dataDir();
        ASSERT_TRUE(h.until([&] { return loaded(h); }));
        EXPECT_EQ(h.game().whichScreenMI, Game::MAP);
        EXPECT_EQ(h.game().rt->readObject("numberOfCoins"), 35);
        EXPECT_EQ(h.game().rt->readObject("volumeFirstTime"), 1);
        EXPECT_EQ(h.game().rt->readObject("whichCharacter"), -1) << "the character is not written at start";
        const auto* alert = h.engine().alerts.top();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title, "ברוכים הבאים לאותיפלא");
        EXPECT_EQ(alert->message, "המשחק דורש סאונד, אנא בדקו שהמכשיר לא במצב שקט.");
        EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
        EXPECT_TRUE(contains(played(h), "backSound"));
        h.engine().alerts.press(0);
        h.frames(2);
        EXPECT_TRUE(contains(played(h), "StartGame"));
        std::filesystem::copy(dir, dir + "-copy");
    }
    HeadlessGame again(dir + "-copy");
    ASSERT_TRUE(again.until([&] { return loaded(again); }));
    again.frames(2);
    EXPECT_EQ(again.engine().alerts.top(), nullptr);
    EXPECT_TRUE(contains(played(again), "StartGameNotFirstTime"));
    std::filesystem::remove_all(dir + "-copy");
}

TEST(GameShell, FontsLoadOneAfterAnotherAndTheSharedAtlasLast) {
    General::ta.reset();  // a class-wide atlas may be left from an earlier test
    HeadlessGame h;
    const char* order[] = {"NumbersForMapsLevels", "NumbersForMapCoin", "fontForTitles", "fontforSecondaryTitle"};
    int registered = 0;
    for (int frame = 0; frame < 600 && !loaded(h); ++frame) {
        h.frames(1);
        int now = 0;
        while (now < 4 && h.engine().fonts.get(order[now])) ++now;
        for (int later = now; later < 4; ++later)
            EXPECT_EQ(h.engine().fonts.get(order[later]), nullptr) << order[later] << " before " << order[now];
        EXPECT_LE(now - registered, 1) << "two fonts arrived in one frame: they were loaded at once";
        if (now < 4) EXPECT_FALSE(General::ta) << "the shared atlas before the fourth font";
        registered = now;
    }
    EXPECT_TRUE(loaded(h));
    EXPECT_EQ(registered, 4);
}

TEST(GameShell, StoredCoinsAndCharacterAreRead) {
    HeadlessGame h;
    {
        engine::RecordStore store(h.dataDir());
        store.write("numberOfCoins", 120);
        store.write("whichCharacter", 6);
    }
    HeadlessGame g(h.dataDir());
    ASSERT_TRUE(g.until([&] { return loaded(g); }));
    EXPECT_EQ(g.game().numberOfCoins, 120);
    EXPECT_EQ(g.game().whichCharacter, 6);
}

TEST(GameShell, PerEntryScreenShowsHomeAboveItAndMapAndMenuDoNot) {
    Started s;
    Game& game = s.h.game();
    EXPECT_FALSE(game.home->visible);
    game.changeState(Game::MENU_STATE);
    EXPECT_EQ(game.whichScreenMI, Game::MENU_STATE);
    EXPECT_FALSE(game.home->visible);
    EXPECT_FLOAT_EQ(game.map_state->alpha, game.alphaDown);
    EXPECT_EQ(game.rt->readObject("numberOfCoins"), game.numberOfCoins) << "entering the menu writes the balance";

    game.changeState(Game::HANOI);
    EXPECT_EQ(game.whichScreenMI, Game::HANOI);
    ASSERT_NE(game.current_state, nullptr);
    EXPECT_TRUE(game.home->visible);
    EXPECT_EQ(game.childIndex(game.home), game.numChildren() - 1) << "home button above the screen";
    EXPECT_FALSE(game.Menu_state->visible);
}

// A screen in front hides the map's shortcut buttons: a finger on one of them lands on the screen,
// built or still a stand-in.
TEST(GameShell, PerEntryScreenCoversTheShortcutButtons) {
    for (int id : {Game::SALAT, Game::HANOI, Game::GREETINGCARD}) {
        SCOPED_TRACE(id);
        Started s;
        Game& game = s.h.game();
        game.changeState(Game::MENU_STATE);
        game.changeState(id);
        s.h.frames(3);
        for (engine::Button* b : {game.parentsScreen, game.stampsScreen}) {
            ASSERT_NE(b, nullptr);
            engine::Rect r = b->stageBounds();
            engine::Node* hit = s.h.engine().stage.hitTest({r.x + r.w / 2, r.y + r.h / 2});
            EXPECT_NE(hit, b) << b->name << " is still live behind the screen";
        }
    }
}

// Where the home button and the back key lead from each kind of screen, and whether the back
// key restarts the map's music.
TEST(GameShell, HomeButtonAndBackKeyByScreen) {
    struct Case {
        int from;
        bool viaBackKey;
        int to;
        bool backSoundStarted;
    } cases[] = {
        {Game::SALAT, false, Game::MENU_STATE, false},       {Game::SALAT, true, Game::MENU_STATE, true},
        {Game::HANOI, false, Game::MENU_STATE, false},       {Game::HANOI, true, Game::MENU_STATE, true},
        {Game::GREETINGCARD, false, Game::MAP, true},        {Game::GREETINGCARD, true, Game::MAP, true},
        {Game::SCREENPARENTS, false, Game::MAP, true},       {Game::SCREENPARENTS, true, Game::MAP, true},
        {Game::STAMPS, false, Game::MAP, true},              {Game::STAMPS, true, Game::MAP, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.viaBackKey ? " by back key" : " by home"));
        Started s;
        Game& game = s.h.game();
        game.changeState(Game::MENU_STATE);
        game.changeState(c.from);
        s.h.frames(3);
        played(s.h);
        if (c.viaBackKey) {
            ASSERT_TRUE(s.h.engine().stage.onBackKey);
            EXPECT_TRUE(s.h.engine().stage.onBackKey()) << "the default action is suppressed";
        } else {
            game.home->onTap();
        }
        s.h.frames(3);
        EXPECT_EQ(game.whichScreenMI, c.to);
        EXPECT_EQ(game.current_state, nullptr);
        EXPECT_EQ(contains(played(s.h), "backSound"), c.backSoundStarted);
    }
}

TEST(GameShell, BackKeyBeforeLoadingIsLeftToTheSystem) {
    HeadlessGame h;
    EXPECT_FALSE(h.engine().stage.onBackKey) << "no handler until the shared atlas is ready";
}

TEST(GameShell, ComingBackStartsTheLoopOfTheScreenInFront) {
    struct Case {
        int screen;
        const char* loop;  // nullptr: none
    } cases[] = {
        {Game::MAP, "backSound"},           {Game::MENU_STATE, "backSound"}, {Game::SALAT, "Salat/backGround"},
        {Game::SCREENPARENTS, nullptr},    {Game::HANOI, nullptr},          {Game::AA2048, nullptr},
        {Game::SLIDEPUZZLE, nullptr},      {Game::PEGSOLITARE, nullptr},    {Game::MONSTERS, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        Started s;
        Game& game = s.h.game();
        if (c.screen != Game::MAP) game.changeState(Game::MENU_STATE);
        if (c.screen != Game::MENU_STATE && c.screen != Game::MAP) game.changeState(c.screen);
        s.h.frames(3);
        s.h.engine().stage.setActive(false);
        s.h.frames(2);
        played(s.h);
        s.h.engine().stage.setActive(true);
        s.h.frames(3);
        auto names = played(s.h);
        if (c.loop) {
            EXPECT_TRUE(contains(names, c.loop));
        } else {
            for (const auto& n : names) EXPECT_EQ(n.find("back"), std::string::npos) << n;
        }
    }
}

// The ids whose screens are not built yet, so nobody mistakes an empty screen for a finished one.
TEST(GameShell, ScreensStillEmpty) {
    const std::vector<int> stillEmpty = {1, 2, 3, 4, 5, 6, 8, 10, 12, 13, 14, 15, 16};
    EXPECT_EQ(ScreenRegistry::emptyIds(), stillEmpty);
}

TEST(Utils, CalcProportionFitsTheLargestBoxWithTheRatio) {
    struct Case {
        double w, h, ratio;
        int outW, outH;
    } cases[] = {
        {100, 100, 2, 100, 50}, {100, 100, 0.5, 50, 100}, {100, 100, 1, 100, 99},
        {100.9, 100.9, 2, 100, 50}, {300, 100, 2, 200, 100}, {120, 100, 1.2, 120, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " ratio " << c.ratio);
        auto [w, h] = Utils::calcProportion(c.w, c.h, c.ratio);
        EXPECT_EQ(w, c.outW);
        EXPECT_EQ(h, c.outH);
    }
}

TEST(Utils, ANewerPictureRequestReplacesTheOlderOne) {
    Started s;
    std::vector<std::string> got;
    engine::Lifetime owner;
    s.h.game().utils->loadImage("GeneralAssets/LoadingScreen.png", [&](auto) { got.push_back("first"); }, owner);
    s.h.game().utils->loadImage("GeneralAssets/General.png", [&](auto t) { got.push_back(t ? "second" : "null"); }, owner);
    s.h.frames(3);
    EXPECT_EQ(got, std::vector<std::string>{"second"});
}

TEST(Utils, AtlasIsBuiltOnceAndNotForADeadOwner) {
    Started s;
    int built = 0;
    {
        engine::Lifetime owner;
        s.h.game().utils->loadAtlas("GeneralAssets/", "General", [&](auto a) { built += a && a->has("home"); }, owner);
        s.h.frames(3);
        EXPECT_EQ(built, 1);
    }
    {
        engine::Lifetime owner;
        s.h.game().utils->loadAtlas("GeneralAssets/", "General", [&](auto) { ++built; }, owner);
        owner.revoke();
        s.h.frames(3);
        EXPECT_EQ(built, 1) << "a screen destroyed before its atlas arrived gets nothing";
    }
}
