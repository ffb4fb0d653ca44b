// The games menu over the map: opening dims the map, closing pays round(0.3 x coins won) units
// into the next bubble, the buttons lead to their games, and the content is built once.
#include <gtest/gtest.h>

#include "MainP/Game.h"
#include "Objects/ProgressRules.h"
#include "ProgressionWorld.h"
#include "states/Map.h"
#include "states/Menu.h"

using namespace progression_test;

namespace {
// Map 4, first bubble: price 42 and the count at 0, so the fills of a closing only count.
Stored priceFortyTwo() {
    // With 35 bubbles before this map and level index 0, the current bubble is named 35 + 0 + 1 =
    // "36", the name the tests tap to open the menu.
    return {{"mapNumber", engine::Value(4)}, {"levelNow", engine::Value(0)}, {"totallevel", engine::Value(35)}};
}
}  // namespace

// The halves are the telling cases: 5 coins give 1.5 and so 2 fills, 15 give 4.5 and so 5, 25 give
// 7.5 and so 8. A single coin gives 0.3 and pays nothing, and a negative sum gives 0 rather than a
// negative count.
TEST(Menu, FillCountIsRoundedThreeTenthsHalvesUp) {
    struct Case {
        int won, fills;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {10, 3}, {12, 4}, {15, 5}, {25, 8}, {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(ProgressRules::menuFillCount(c.won), c.fills) << c.won << " coins won";
}

TEST(Menu, ClosingPaysTheFillsIntoTheNextBubble) {
    ProgressionWorld w(priceFortyTwo());
    Game& g = w.game();
    int booked = 0;
    // The five closings pay 10 units together, far below the price of 42, so the map never
    // advances: "36" stays the current bubble and the count is never reset between rounds.
    for (int won : {1, 2, 5, 10, 12}) {
        SCOPED_TRACE(std::to_string(won) + " coins won");
        ASSERT_TRUE(w.tapNamed("36"));
        ASSERT_EQ(g.whichScreenMI, Game::MENU_STATE);
        // These three calls stand in for a played game: only what is earned between startCounting
        // and countWinnings becomes the winnings that the closing turns into fills.
        g.ledger.startCounting();
        g.ledger.earn(won);
        g.ledger.countWinnings();
        ASSERT_TRUE(w.tapNamed("exitMenu"));
        EXPECT_EQ(g.whichScreenMI, Game::MAP);
        EXPECT_EQ(g.ledger.howManyCoinsToUpLevel(), 0);
        // Units are booked 0.4 s after they are paid, so the count is read only after that.
        w.seconds(0.5);
        booked += ProgressRules::menuFillCount(won);
        EXPECT_EQ(w.map().progress.mapCurrentStep->numberOfCoinsNow, booked);
    }
    EXPECT_EQ(booked, 0 + 1 + 2 + 3 + 4);
}

TEST(Menu, OpensOverTheDimmedMapAndFadesOut) {
    ProgressionWorld w;
    Game& g = w.game();
    ASSERT_TRUE(w.tapNamed("1"));
    ASSERT_NE(g.Menu_state, nullptr);
    Menu& menu = *g.Menu_state;
    EXPECT_FLOAT_EQ(g.map_state->alpha, 0.3f);
    EXPECT_FALSE(g.home->visible);
    w.seconds(0.35);
    EXPECT_FLOAT_EQ(menu.alpha, 1);
    // Empties the list of sounds, so that the count below sees only those started by the closing.
    w.played();
    ASSERT_TRUE(w.tapNamed("exitMenu"));
    EXPECT_FLOAT_EQ(g.map_state->alpha, 1) << "the map is back at once";
    EXPECT_TRUE(menu.visible) << "the menu is still fading";
    w.seconds(0.35);
    EXPECT_FALSE(menu.visible);
    EXPECT_FLOAT_EQ(menu.alpha, 0);
    EXPECT_EQ(w.count(w.played(), "backSound"), 1);
    // Opened again from the map it fades in from 0.
    ASSERT_TRUE(w.tapNamed("1"));
    // The tap itself runs two frames, so the fade may already have begun: the check is for a low
    // alpha, not for exactly 0.
    EXPECT_LT(menu.alpha, 0.2f);
    w.seconds(0.35);
    EXPECT_FLOAT_EQ(menu.alpha, 1);
}

TEST(Menu, ReopeningDuringTheFadeOutKeepsItShown) {
    ProgressionWorld w;
    Game& g = w.game();
    ASSERT_TRUE(w.tapNamed("1"));
    w.seconds(0.35);
    ASSERT_TRUE(w.tapNamed("exitMenu"));
    w.frames(3);
    g.changeState(Game::MENU_STATE);
    // Longer than the whole fade-out, so a fade left running from the closing would have hidden
    // the menu by now.
    w.seconds(0.5);
    EXPECT_TRUE(g.Menu_state->visible);
    EXPECT_FLOAT_EQ(g.Menu_state->alpha, 1);
}

TEST(Menu, AGameChosenWhileTheMenuFadesInReturnsToItAtFullOpacity) {
    ProgressionWorld w({}, "", 5, true);  // the game's own pictures, or it turns back at once
    Game& g = w.game();
    ASSERT_TRUE(w.tapNamed("1"));
    // One full opening and closing leaves alpha at 0, so the next opening has a fade that the game
    // button can interrupt 0.1 s in.
    w.seconds(0.35);
    ASSERT_TRUE(w.tapNamed("exitMenu"));
    w.seconds(0.35);
    ASSERT_TRUE(w.tapNamed("1"));
    w.seconds(0.1);
    ASSERT_LT(g.Menu_state->alpha, 0.9f) << "still fading in";
    ASSERT_TRUE(w.tapNamed("gameButtonIce"));
    ASSERT_EQ(g.whichScreenMI, Game::ICE);
    ASSERT_TRUE(w.tapNamed("home"));
    EXPECT_EQ(g.whichScreenMI, Game::MENU_STATE);
    EXPECT_FLOAT_EQ(g.Menu_state->alpha, 1);
}

TEST(Menu, BackKeyClosesLikeTheCloseControl) {
    ProgressionWorld w(priceFortyTwo());
    Game& g = w.game();
    ASSERT_TRUE(w.tapNamed("36"));
    g.ledger.startCounting();
    g.ledger.earn(10);
    g.ledger.countWinnings();
    EXPECT_TRUE(w.engine().stage.onBackKey());
    EXPECT_EQ(g.whichScreenMI, Game::MAP);
    // Covers both the 0.4 s until the 3 units for 10 coins are booked and the fade-out that ends
    // by hiding the menu.
    w.seconds(0.5);
    EXPECT_EQ(w.map().progress.mapCurrentStep->numberOfCoinsNow, 3);
    EXPECT_FALSE(g.Menu_state->visible);
}

TEST(Menu, ButtonsLeadToTheirGamesAndBackShowsTheMenuAtOnce) {
    const std::pair<const char*, int> buttons[] = {
        {"gameButtonFootball", 1}, {"gameButtonIce", 3}, {"gameSalat", 9},   {"gameButtonUnderWater", 4},
        {"gameButtonMaze", 2},     {"gameButtonBlock", 6}, {"gameStory", 10}, {"hanoi", 16},
        {"2048", 14},              {"slidePuzzle", 13},  {"pegSolitare", 15},
    };
    ProgressionWorld w({}, "", 5, true);  // the games' own pictures, or a game turns back at once
    Game& g = w.game();
    ASSERT_TRUE(w.tapNamed("1"));
    w.seconds(0.35);
    Menu* menu = g.Menu_state;
    const int children = menu->numChildren();
    // tapNamed finds visible nodes only, so each round also depends on the previous return having
    // shown the menu again.
    for (const auto& [texture, id] : buttons) {
        SCOPED_TRACE(texture);
        ASSERT_TRUE(w.tapNamed(texture));
        EXPECT_EQ(g.whichScreenMI, id);
        EXPECT_FALSE(menu->visible);
        EXPECT_TRUE(g.home->visible);
        ASSERT_TRUE(w.tapNamed("home"));
        EXPECT_EQ(g.whichScreenMI, Game::MENU_STATE);
        EXPECT_TRUE(menu->visible);
        EXPECT_FLOAT_EQ(menu->alpha, 1) << "back from a game the menu shows at once";
    }
    EXPECT_EQ(g.Menu_state, menu);
    EXPECT_EQ(menu->numChildren(), children) << "built once";
}

TEST(Menu, ButtonsKeepTheirShapeInsideTheWindow) {
    struct Case {
        int w, h;
    } sizes[] = {{1280, 720}, {1024, 768}, {2400, 1080}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        ProgressionWorld w;
        // The stage size is the platform's; lay out a second menu at this size to check the rule.
        Game& g = w.game();
        // The changed size is in force only while the second menu is built; the running game then
        // gets its own size back.
        const int oldW = g.stageW, oldH = g.stageH;
        g.stageW = s.w;
        g.stageH = s.h;
        Menu menu(g);
        g.stageW = oldW;
        g.stageH = oldH;
        const float ratio = menu.buttonH / menu.buttonW;
        // Two shapes are accepted, height 0.74643 of the width or width 1.2977 of the height, each
        // within 0.001.
        EXPECT_TRUE(std::abs(ratio - 0.74643f) < 1e-3 || std::abs(menu.buttonW / menu.buttonH - 1.2977f) < 1e-3) << ratio;
        // At 1280x720, three button heights may take up to 590.4 and three widths up to 985.6.
        EXPECT_LE(3 * menu.buttonH, 0.82f * s.h);
        EXPECT_LE(3 * menu.buttonW, 0.77f * s.w);
        g.whichScreenMI = Game::MAP;
    }
}
