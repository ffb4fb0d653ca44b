// The coin badge, the coin chain and the reward overlay with its present, driven by a small
// stand-in coin game on the virtual clock.
#include <gtest/gtest.h>

#include <memory>

#include "MainP/Game.h"
#include "Objects/CoinChain.h"
#include "Objects/ChooseCharacter.h"
#include "Objects/CollectWinning.h"
#include "Objects/Present.h"
#include "Objects/ProgressRules.h"
#include "Objects/sumGames.h"
#include "ProgressionWorld.h"
#include "engine/Random.h"
#include "interfaces/CoinGame.h"
#include "interfaces/Istate.h"
#include "states/Map.h"
#include "states/Menu.h"

using namespace progression_test;

namespace {

// A coin-paying screen with nothing but a badge, a chain and a count of its continuations.
class FakeCoinGame : public engine::Node, public Istate, public CoinGame {
public:
    FakeCoinGame(Game& g, int id) : game(g) {
        g.whichScreenMI = id;
        name = "fakeCoinGame";
        sumG = add<sumGames>(g);
        // The kit's landCoin, without its sound.
        chain = std::make_unique<CoinChain>(g, *this, *sumG, [this] {
            game.ledger.earn();
            sumG->show(game.ledger.numberOfCoins());
        });
        chain->onChainEnd = [this] { ++chainEnds; };
    }
    void update() override {}
    void destroy() override { removeFromParent(); }
    void afterCollected() override { ++*continued; }
    engine::Node& screenNode() override { return *this; }
    void comeBackFromInter() { game.collect->showFor(this); }

    Game& game;
    std::unique_ptr<CoinChain> chain;
    int chainEnds = 0;
    // Outlives the screen, so a test can still read it once leaving has freed the screen.
    std::shared_ptr<int> continued = std::make_shared<int>(0);
};

// Puts the fake game in front as the shell would after changeState.
FakeCoinGame& enter(ProgressionWorld& w, int id = Game::UNDERWATER) {
    Game& g = w.game();
    g.changeState(Game::MENU_STATE);
    g.Menu_state->hideNow();
    auto* screen = g.add<FakeCoinGame>(g, id);
    g.current_state = screen;
    g.moveToTop(g.home);
    g.home->visible = true;
    return *screen;
}

}  // namespace

TEST(Reward, PresentDrawGivesOneToFiveWithHalfWeightEnds) {
    struct Case {
        double r;
        int coins;
    } cases[] = {{0.0, 1}, {0.124, 1}, {0.125, 2}, {0.374, 2}, {0.375, 3}, {0.625, 4}, {0.874, 4}, {0.875, 5}, {0.99999, 5}};
    for (const auto& c : cases) EXPECT_EQ(ProgressRules::presentDraw(c.r), c.coins) << c.r;
    // On the app's own random source the five values come out 1/8, 1/4, 1/4, 1/4, 1/8.
    engine::Random random(12345);
    int seen[6] = {};
    const int draws = 80000;
    for (int i = 0; i < draws; ++i) ++seen[ProgressRules::presentDraw(random.random())];
    const double expected[6] = {0, 0.125, 0.25, 0.25, 0.25, 0.125};
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(double(seen[k]) / draws, expected[k], 0.01) << k << ", seed 12345";
}

TEST(Reward, BadgeTakesTheBaselineWhenMade) {
    ProgressionWorld w({{"numberOfCoins", engine::Value(80)}});
    Game& g = w.game();
    auto& game = enter(w);
    EXPECT_EQ(g.ledger.numberOfCoinsBefore(), 80);
    EXPECT_EQ(game.sumG->sumText->text, "80");
    EXPECT_FLOAT_EQ(game.sumG->x, 0.92f * g.stageW);
    EXPECT_FLOAT_EQ(game.sumG->y, 0.01f * g.stageH);
}

TEST(Reward, ChainWithCountNLandsNPlusOneCoins) {
    for (int n : {0, 1, 4}) {
        SCOPED_TRACE("N = " + std::to_string(n));
        ProgressionWorld w({{"numberOfCoins", engine::Value(10)}});
        auto& game = enter(w);
        w.played();
        game.chain->N = n;
        game.chain->flyCoinsEndLevel();
        // One coin at a time, 0.3 s each.
        w.seconds(0.3 * (n + 1) + 0.2);
        EXPECT_EQ(w.game().ledger.numberOfCoins(), 10 + n + 1);
        EXPECT_EQ(game.sumG->sumText->text, std::to_string(10 + n + 1));
        EXPECT_EQ(game.chainEnds, 1);
        EXPECT_EQ(game.chain->counter, 0);
        w.seconds(1);
        EXPECT_EQ(w.game().ledger.numberOfCoins(), 10 + n + 1) << "the chain stops";
    }
}

TEST(Reward, ChainCoinFliesFromARandomPointToTheBadge) {
    ProgressionWorld w({{"numberOfCoins", engine::Value(10)}});
    Game& g = w.game();
    auto& game = enter(w);
    game.chain->N = 2;
    game.chain->flyCoinsEndLevel();
    engine::Node* coin = ProgressionWorld::find(game, "chainCoin");
    ASSERT_NE(coin, nullptr);
    std::vector<engine::Point> starts;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("coin " + std::to_string(k));
        EXPECT_TRUE(coin->visible);
        EXPECT_NEAR(coin->width(), 0.03f * g.stageW, 0.5f);
        EXPECT_GE(coin->x, 0);
        EXPECT_LT(coin->x, g.stageW);
        EXPECT_GE(coin->y, 0);
        EXPECT_LT(coin->y, g.stageH);
        starts.push_back({coin->x, coin->y});
        // 0.3 s to the badge's corner; the next coin starts from its own point.
        w.seconds(0.29);
        EXPECT_NEAR(coin->x, game.sumG->x, 0.01f * g.stageW);
        EXPECT_NEAR(coin->y, game.sumG->y, 0.01f * g.stageH);
        w.until([&] { return g.ledger.numberOfCoins() == 11 + k; }, 10);
    }
    EXPECT_EQ(g.ledger.numberOfCoins(), 13);
    EXPECT_FALSE(coin->visible);
    int flying = 0;
    for (auto& c : game.children()) flying += c->name == "chainCoin";
    EXPECT_EQ(flying, 1) << "one coin, reused";
    EXPECT_FALSE(starts[0].x == starts[1].x && starts[1].x == starts[2].x) << "drawn anew for each coin";
}

TEST(Reward, LevelEndShowsTheCoinsWonAndCountsThemOnce) {
    ProgressionWorld w({{"numberOfCoins", engine::Value(50)}});
    Game& g = w.game();
    auto& game = enter(w);
    g.ledger.earn(7);
    game.comeBackFromInter();
    EXPECT_TRUE(g.collect->visible);
    EXPECT_TRUE(g.shakePresent);
    EXPECT_EQ(g.collect->heartTxt->text, "7");
    EXPECT_EQ(g.ledger.howManyCoinsToUpLevel(), 7);
    EXPECT_FLOAT_EQ(game.alpha, 0.6f);
    EXPECT_EQ(g.childIndex(g.collect), g.numChildren() - 1) << "above the home button";
    // A coin landing while the present shakes counts at the next cycle, not in the number shown.
    g.ledger.earn(1);
    w.seconds(0.8);
    EXPECT_NEAR(g.collect->present->x, 0.2f * g.stageW, 0.01f * g.stageW) << "slid to the right";
    EXPECT_EQ(g.ledger.howManyCoinsToUpLevel(), 7);
    w.seconds(0.85);
    EXPECT_EQ(g.ledger.howManyCoinsToUpLevel(), 8);
    EXPECT_EQ(g.collect->heartTxt->text, "7");
}

TEST(Reward, PresentGivesOneDrawAndOneContinuation) {
    ProgressionWorld w({{"numberOfCoins", engine::Value(50)}});
    Game& g = w.game();
    auto& game = enter(w);
    g.ledger.earn(4);
    game.comeBackFromInter();
    w.seconds(0.3);
    w.played();
    auto* box = w.find("presentB");
    ASSERT_NE(box, nullptr);
    w.tap(*box);
    w.tap(*w.find("presentC"));  // a second tap while the lid opens
    w.tap(*box);
    const int howMany = g.collect->present->howMany;
    EXPECT_GE(howMany, 1);
    EXPECT_LE(howMany, 5);
    EXPECT_FALSE(g.shakePresent);
    EXPECT_EQ(g.collect->present->txt->text, std::to_string(howMany));
    EXPECT_EQ(w.count(w.played(), "surprise"), 1);
    EXPECT_EQ(g.ledger.numberOfCoins(), 54) << "nothing is added before 1.6 s after the lid";
    w.seconds(0.8 + 1.7);
    EXPECT_EQ(*game.continued, 1);
    EXPECT_EQ(g.ledger.numberOfCoins(), 54 + howMany);
    EXPECT_EQ(w.stored("numberOfCoins"), engine::Value(54 + howMany));
    EXPECT_EQ(w.map().sumCoinText->text, std::to_string(54 + howMany));
    EXPECT_EQ(game.sumG->sumText->text, std::to_string(54 + howMany));
    EXPECT_FLOAT_EQ(game.alpha, 1);
    EXPECT_FALSE(g.collect->visible);
    EXPECT_EQ(g.collect->heartTxt->text, "");
    EXPECT_FLOAT_EQ(g.collect->present->presentC->rotation, 0) << "lid closed again";
    w.seconds(3);
    EXPECT_EQ(*game.continued, 1);
    EXPECT_EQ(g.ledger.numberOfCoins(), 54 + howMany);

    // The present's coins are in the next count of the same game, not in their own.
    g.ledger.earn(2);
    game.comeBackFromInter();
    EXPECT_EQ(g.collect->heartTxt->text, std::to_string(2 + howMany));
    EXPECT_EQ(g.ledger.howManyCoinsToUpLevel(), 4 + 2 + howMany);
    w.tap(*w.find("presentC"));
    w.seconds(2.6);
    EXPECT_EQ(*game.continued, 2) << "the next showing opens again";
}

TEST(Reward, OnlyTheFirstFiveGamesDimBehindTheOverlay) {
    struct Case {
        int id;
        float alpha;
    } cases[] = {{Game::READlETTERS, 0.6f}, {Game::MAZE, 0.6f}, {Game::ICE, 0.6f}, {Game::UNDERWATER, 0.6f},
                 {Game::BREAKINGBREAKS, 0.6f}, {Game::MONSTERS, 1}, {Game::SALAT, 1}, {Game::SENTENCES, 1}};
    ProgressionWorld w;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto& game = enter(w, c.id);
        game.comeBackFromInter();
        EXPECT_FLOAT_EQ(game.alpha, c.alpha);
        w.tap(*w.find("presentB"));
        w.seconds(2.6);
        EXPECT_EQ(*game.continued, 1) << "every coin game continues";
        EXPECT_FLOAT_EQ(game.alpha, 1);
        w.game().changeState(Game::MENU_STATE);
        w.frames(1);
    }
}

TEST(Reward, LeavingTheGamePaysAnUnopenedPresentAtOnceAndContinuesNothing) {
    // Opened or not, the present of a game being left pays once, straight away.
    for (bool openedFirst : {false, true}) {
        SCOPED_TRACE(openedFirst ? "lid already open" : "present unopened");
        ProgressionWorld w({{"numberOfCoins", engine::Value(20)}});
        Game& g = w.game();
        auto& game = enter(w);
        g.ledger.earn(3);
        game.comeBackFromInter();
        if (openedFirst) {
            w.tap(*w.find("presentB"));
            w.seconds(0.5);
        }
        const std::shared_ptr<int> continued = game.continued;  // `game` is freed by the way home
        ASSERT_TRUE(w.tapNamed("home"));
        const int howMany = g.collect->present->howMany;
        ASSERT_GE(howMany, 1);
        EXPECT_EQ(g.ledger.numberOfCoins(), 23 + howMany);
        EXPECT_EQ(w.stored("numberOfCoins"), engine::Value(23 + howMany));
        EXPECT_FALSE(g.collect->visible);
        EXPECT_FALSE(g.shakePresent);
        EXPECT_EQ(g.collect->heartTxt->text, "");
        w.seconds(3);
        EXPECT_EQ(g.ledger.numberOfCoins(), 23 + howMany) << "the lid's late wait pays nothing more";
        EXPECT_EQ(*continued, 0);
        EXPECT_EQ(g.whichScreenMI, Game::MENU_STATE);
    }
}

TEST(Reward, ATapAnywhereOnThePresentsLaneOpensIt) {
    ProgressionWorld w({{"numberOfCoins", engine::Value(20)}});
    Game& g = w.game();
    auto& game = enter(w);
    game.comeBackFromInter();
    const engine::Rect lane = w.find("presentLane")->stageBounds();
    const engine::Rect present = g.collect->present->presentB->stageBounds();
    // The far end of the lane, where the present is not at the moment.
    const float x = present.x > lane.x + lane.w / 2 ? lane.x + 2 : lane.x + lane.w - 2;
    w.tapAt(x, lane.y + lane.h / 2);
    EXPECT_TRUE(g.collect->present->opened());
    w.seconds(2.6);
    EXPECT_EQ(*game.continued, 1);
}

TEST(Reward, ChainStopsWithItsScreen) {
    ProgressionWorld w({{"numberOfCoins", engine::Value(10)}});
    auto& game = enter(w);
    game.chain->N = 5;
    game.chain->flyCoinsEndLevel();
    w.seconds(0.65);  // two coins landed, the third in the air
    ASSERT_EQ(w.game().ledger.numberOfCoins(), 12);
    // Left in the frame the coin lands: the screen waits for the frame's end to be freed, and the
    // tweens of that frame still run.
    w.game().changeState(Game::MENU_STATE);
    w.engine().tweens.advance(0.5);
    w.seconds(2);
    EXPECT_EQ(w.game().ledger.numberOfCoins(), 12);
}

TEST(Reward, TheMapsCounterFollowsTheBalanceWhereverItMoves) {
    ProgressionWorld w({{"numberOfCoins", engine::Value(20)}});
    Game& g = w.game();
    ASSERT_NE(g.map_state->sumCoinText, nullptr);
    auto& game = enter(w);
    g.ledger.earn(3);
    game.comeBackFromInter();
    w.tap(*w.find("presentB"));
    w.seconds(2.6);
    EXPECT_EQ(g.map_state->sumCoinText->text, std::to_string(g.ledger.numberOfCoins())) << "paid by the present";
    ASSERT_TRUE(g.ledger.spend(5));
    EXPECT_EQ(g.map_state->sumCoinText->text, std::to_string(g.ledger.numberOfCoins())) << "spent";
}

TEST(Reward, APresentOpenedAfterItsGameHasGoneContinuesNothing) {
    ProgressionWorld w({{"numberOfCoins", engine::Value(20)}});
    Game& g = w.game();
    auto& game = enter(w);
    game.comeBackFromInter();
    const std::shared_ptr<int> continued = game.continued;
    // The screen goes without the shell's leaving (which would settle the present first).
    g.current_state = nullptr;
    game.destroy();
    w.tap(*w.find("presentB"));
    w.seconds(2.6);
    EXPECT_FALSE(g.collect->visible);
    EXPECT_EQ(*continued, 0);
}
