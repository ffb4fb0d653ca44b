// The coin-game skeleton with a tiny game on it: the three ways a level ends, the continuation
// only after a level this visit ended, leaving at every build stage with nothing kept, a missing
// asset leading back to the menu, and backgrounds covering the stage with their shape kept.
#include <gtest/gtest.h>

#include <string>

#include "MainP/ScreenRegistry.h"
#include "Objects/CollectWinning.h"
#include "Objects/Present.h"
#include "Objects/sumGames.h"
#include "managers/PlayGenericSound.h"
#include "states/CoinGameScreen.h"
#include "support/HeadlessGame.h"

namespace {

// Entered by ids outside the app's, like the shell's probes, with cards of their own: no loop, not
// dimmed by the overlay, home to the menu.
constexpr int kTinyId = 42, kBrokenId = 43;

// Pays a chain at each answer; how the level ends is the test's choice.
class TinyGame : public CoinGameScreen {
public:
    TinyGame(Game& g, int id, std::string background) : CoinGameScreen(g, id) {
        name = "tinyGame";
        build({std::move(background), "/GeneralAssets/salat/", "atlas"});
    }
    void buildPieces() override {
        piece = add<engine::Image>(tex("clock"));
        piece->name = "tinyPiece";
        startLevel();
    }
    void startLevel() override { ++levels; }
    void tick() override { ++ticks; }
    void release() override { piece = nullptr; }

    using CoinGameScreen::endLevel;
    using CoinGameScreen::endLevelNow;
    using CoinGameScreen::endLevelWithChain;
    using CoinGameScreen::payChain;

    engine::Image* piece = nullptr;
    int levels = 0, ticks = 0;
};

ScreenRegistry::Factory tinyGameOn(int id, const char* background) {
    return [id, background](Game& g) {
        auto* s = new TinyGame(g, id, background);
        return ScreenRegistry::Made{s, s};
    };
}

struct Started {
    ScreenRegistry::Scoped tiny{{.id = kTinyId}, tinyGameOn(kTinyId, "/GeneralAssets/salat/backGroundSalat.png")};
    ScreenRegistry::Scoped broken{{.id = kBrokenId}, tinyGameOn(kBrokenId, "/GeneralAssets/nowhere/back.png")};
    HeadlessGame h;
    Started() { EXPECT_TRUE(h.startedOnTheMap()); }
    Game& g() { return h.game(); }
    TinyGame* game() { return dynamic_cast<TinyGame*>(g().current_state); }
    TinyGame& enter() {
        g().changeState(Game::MENU_STATE);
        g().changeState(kTinyId);
        EXPECT_TRUE(h.until([&] { return game() && game()->built(); }));
        return *game();
    }
    void openPresent() {
        g().collect->present->open();
        h.seconds(2.6);
    }
};

}  // namespace

TEST(CoinGameScreen, EachKindOfLevelEndShowsTheOverlayWhenItsPartsSay) {
    enum class Kind { JingleThenOverlay, ChainWithJingle, OverlayAtOnce };
    for (Kind kind : {Kind::JingleThenOverlay, Kind::ChainWithJingle, Kind::OverlayAtOnce}) {
        SCOPED_TRACE(int(kind));
        Started s;
        TinyGame& t = s.enter();
        const int coins = s.g().ledger.numberOfCoins();
        s.h.engine().audio.takePlayed();
        switch (kind) {
            case Kind::JingleThenOverlay: t.endLevel(); break;
            case Kind::ChainWithJingle: t.endLevelWithChain(2); break;
            case Kind::OverlayAtOnce: t.endLevelNow(); break;
        }
        EXPECT_TRUE(t.levelEnded());
        EXPECT_EQ(s.g().collect->visible, kind == Kind::OverlayAtOnce) << "the jingle comes first";
        s.h.frames(2);
        const auto heard = s.h.engine().audio.takePlayed();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "endLevel"), kind == Kind::OverlayAtOnce ? 0 : 1);
        ASSERT_TRUE(s.h.until([&] { return s.g().collect->visible; }, 600));
        s.h.seconds(1);  // a chain flying with the jingle has landed by now
        EXPECT_EQ(s.g().ledger.numberOfCoins(), coins + (kind == Kind::ChainWithJingle ? 3 : 0));
        EXPECT_EQ(t.alpha, 1.0f) << "its card does not dim it";
        const int levels = t.levels;
        s.openPresent();
        EXPECT_FALSE(s.g().collect->visible);
        EXPECT_EQ(t.levels, levels + 1) << "the present starts the next level";
        EXPECT_FALSE(t.levelEnded());
    }
}

TEST(CoinGameScreen, APresentContinuesOnlyALevelThisVisitEnded) {
    Started s;
    TinyGame& t = s.enter();
    const int levels = t.levels;
    t.afterCollected();  // a present this visit did not earn
    EXPECT_EQ(t.levels, levels);
    t.endLevelNow();
    t.afterCollected();
    t.afterCollected();  // and one continuation per level end
    EXPECT_EQ(t.levels, levels + 1);
}

TEST(CoinGameScreen, AChainPaysNPlusOneCoinsThenItsStep) {
    Started s;
    TinyGame& t = s.enter();
    const int coins = s.g().ledger.numberOfCoins();
    int ends = 0;
    s.h.engine().audio.takePlayed();
    t.payChain(4, [&] { ++ends; });
    s.h.seconds(3);
    EXPECT_EQ(s.g().ledger.numberOfCoins(), coins + 5);
    EXPECT_EQ(t.sumG->sumText->text, std::to_string(coins + 5));
    EXPECT_EQ(ends, 1);
    const auto heard = s.h.engine().audio.takePlayed();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "sumPlusCoin"), 5) << "one landing sound a coin";
}

TEST(CoinGameScreen, LeavingAtEveryBuildStageKeepsNothing) {
    // Frames after entering: 0 (nothing arrived), 1 (the background in), then the atlas in and the
    // pieces built, then a chain in flight and the jingle waiting.
    for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        Started s;
        s.h.frames(5);
        const int before = engine::Texture::liveCount();
        s.g().changeState(Game::MENU_STATE);
        s.g().changeState(kTinyId);
        if (stage >= 1) ASSERT_TRUE(s.h.until([&] { return s.game()->background() != nullptr; }));
        if (stage >= 2) ASSERT_TRUE(s.h.until([&] { return s.game()->built(); }));
        if (stage == 3) {
            s.game()->endLevelWithChain(5);
            s.h.frames(3);
        }
        const int loaded = engine::Texture::liveCount();
        if (stage >= 1) EXPECT_GT(loaded, before);
        ASSERT_TRUE(s.h.engine().stage.onBackKey());
        const int coinsOnLeaving = s.g().ledger.numberOfCoins();
        s.h.frames(120);  // late loads, tweens and the jingle's end all find nothing
        EXPECT_EQ(s.g().ledger.numberOfCoins(), coinsOnLeaving) << "a coin still flying when the game is left pays nothing";
        EXPECT_EQ(s.g().whichScreenMI, Game::MENU_STATE);
        EXPECT_FALSE(s.g().collect->visible);
        EXPECT_EQ(engine::Texture::liveCount(), before) << "every picture the screen loaded is let go";
        EXPECT_EQ(s.g().playSound->channels().background, "backSound") << "the back key's loop survives the leave";
    }
}

TEST(CoinGameScreen, AMissingPictureLeadsBackToTheMenuWithANotice) {
    Started s;
    s.g().changeState(Game::MENU_STATE);
    s.g().changeState(kBrokenId);
    s.h.frames(3);
    EXPECT_EQ(s.g().whichScreenMI, Game::MENU_STATE);
    ASSERT_NE(s.h.engine().alerts.top(), nullptr);
    EXPECT_EQ(s.h.engine().alerts.top()->title, "אופס!");
}

TEST(StagedScreen, BackgroundsCoverTheStageWithTheirShapeKept) {
    struct Case {
        float pw, ph, sw, sh;
    };
    const Case cases[] = {
        {1920, 1080, 1280, 720},  {1920, 1080, 1024, 768}, {1920, 1080, 2400, 1080}, {1920, 1080, 1280, 1024},
        {2048, 1536, 2960, 1440}, {800, 480, 800, 480},    {100, 1000, 1280, 720},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.pw)) + "x" + std::to_string(int(c.ph)) + " on " + std::to_string(int(c.sw)) +
                     "x" + std::to_string(int(c.sh)));
        const auto r = StagedScreen::coverRect(c.pw, c.ph, c.sw, c.sh);
        EXPECT_NEAR(r.w / r.h, c.pw / c.ph, 1e-3) << "never stretched";
        EXPECT_LE(r.x, 0.01f);
        EXPECT_LE(r.y, 0.01f);
        EXPECT_GE(r.x + r.w, c.sw - 0.01f) << "always covered";
        EXPECT_GE(r.y + r.h, c.sh - 0.01f);
        EXPECT_NEAR(r.x + r.w / 2, c.sw / 2, 0.01) << "centred";
        EXPECT_NEAR(r.y + r.h / 2, c.sh / 2, 0.01);
    }
}
