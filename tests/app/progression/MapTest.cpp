// The world map on the virtual clock: the progress count at start-up, the fill stages, the
// advance from bubble to bubble, the presents, the change of maps and the end of the road.
#include <gtest/gtest.h>

#include "MainP/Game.h"
#include "Objects/MapElementStep.h"
#include "Objects/presentBubble.h"
#include "Objects/Charecter.h"
#include "ProgressionWorld.h"
#include "states/Map.h"

using namespace progression_test;

namespace {

Stored at(int map, int level, int total, int coins = 500) {
    return {{"mapNumber", engine::Value(map)},
            {"levelNow", engine::Value(level)},
            {"totallevel", engine::Value(total)},
            {"numberOfCoins", engine::Value(coins)}};
}

int countNow(Map& m) { return m.progress.mapCurrentStep->numberOfCoinsNow; }

// The fill picture shown on bubble i, or "" when it shows none.
std::string fillOf(Map& m, int i) {
    auto* b = m.mapEl[i];
    return b->fillTheBubble->visible ? b->fillTheBubble->textureName() : "";
}

// Pays n units one at a time, each booked before the next is paid.
void payOneByOne(ProgressionWorld& w, int n) {
    for (int i = 0; i < n; ++i) {
        w.map().fillTheBubble();
        w.seconds(0.45);
    }
}

}  // namespace

TEST(Map, StartUpCountIsOneOnMapOneAndZeroElsewhere) {
    struct Case {
        int map, level, total, count;
    } cases[] = {{1, 0, 0, 1}, {1, 4, 0, 1}, {2, 0, 10, 0}, {5, 3, 49, 0}, {13, 8, 173, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map) + " level " + std::to_string(c.level));
        ProgressionWorld w(at(c.map, c.level, c.total));
        Map& m = w.map();
        EXPECT_EQ(countNow(m), c.count);
        EXPECT_EQ(m.progress.mapCurrentStep->numberOfCoinsTOOverLevel,
                  m.progress.mapElements[c.level].numOfCoinsTofinishLevel);
        // The current bubble carries its number and "levelSuccess"; the next one is the fill
        // target at stage 0.
        const int number = c.total + c.level + 1;
        EXPECT_EQ(m.mapEl[c.level]->name, std::to_string(number));
        EXPECT_EQ(m.mapEl[c.level]->bubble->textureName(), "levelSuccess");
        EXPECT_EQ(fillOf(m, c.level + 1), "levelUpCoins0");
        EXPECT_FALSE(m.mapEl[c.level + 1]->bubble->visible);
        if (c.level + 2 < int(m.progress.mapElements.size())) {
            EXPECT_EQ(fillOf(m, c.level + 2), "");
            EXPECT_EQ(m.mapEl[c.level + 2]->bubble->textureName(), "level");
        }
    }
}

TEST(Map, FirstStartFiveUnitsReachBubbleTwoWithoutAFillStep) {
    ProgressionWorld w;
    Map& m = w.map();
    ASSERT_EQ(countNow(m), 1);
    for (int unit = 1; unit <= 4; ++unit) {
        payOneByOne(w, 1);
        EXPECT_EQ(fillOf(m, 1), "levelUpCoins0") << "unit " << unit;
        EXPECT_EQ(m.levelNow, 0);
    }
    payOneByOne(w, 1);
    EXPECT_EQ(m.levelNow, 1);
    EXPECT_EQ(w.stored("levelNow"), engine::Value(1));
}

TEST(Map, FillStageStepsEverySixUnitsAndAdvancesAtThePrice) {
    // Map 4 begins with a price of 42 and, not being map 1, with the count at 0.
    ProgressionWorld w(at(4, 0, 35));
    Map& m = w.map();
    ASSERT_EQ(countNow(m), 0);
    ASSERT_EQ(m.progress.mapCurrentStep->numberOfCoinsTOOverLevel, 42);
    std::vector<int> steps;
    std::string shown = fillOf(m, 1);
    int advancedAt = -1;
    for (int unit = 1; unit <= 42; ++unit) {
        payOneByOne(w, 1);
        if (m.levelNow == 0 && fillOf(m, 1) != shown) {
            steps.push_back(unit);
            shown = fillOf(m, 1);
        }
        if (m.levelNow == 1 && advancedAt < 0) advancedAt = unit;
        if (unit < 42) EXPECT_EQ(w.count(w.played(), "nextLevel"), 0) << "unit " << unit;
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 7, 13, 19, 25, 31}));
    EXPECT_EQ(shown, "levelUpCoins6");
    EXPECT_EQ(advancedAt, 42);
    EXPECT_EQ(w.count(w.played(), "nextLevel"), 1);
    // The next bubble starts again at stage 0, the count at 0 with the next price.
    EXPECT_EQ(fillOf(m, 2), "levelUpCoins0");
    EXPECT_EQ(countNow(m), 0);
    EXPECT_EQ(m.progress.mapCurrentStep->numberOfCoinsTOOverLevel, 43);
}

TEST(Map, EightUnitsAtFourOfSixAdvanceAtTheSecondAndCarryOn) {
    // Map 1, bubble index 1: price 6, count 1 at start; three units make it 4 of 6. The next
    // price (index 2) is 42.
    ProgressionWorld w(at(1, 1, 0));
    Map& m = w.map();
    payOneByOne(w, 3);
    ASSERT_EQ(countNow(m), 4);
    w.played();
    const int coins = w.game().ledger.numberOfCoins();
    for (int i = 0; i < 8; ++i) m.fillTheBubble();  // one closing of the menu: same frame
    w.seconds(0.3);
    EXPECT_EQ(countNow(m), 4) << "nothing is booked before 0.4 s";
    w.seconds(0.15);
    EXPECT_EQ(m.levelNow, 2);
    EXPECT_EQ(countNow(m), 6);
    EXPECT_EQ(m.progress.bubbleFill, 1);
    EXPECT_EQ(fillOf(m, 3), "levelUpCoins1");
    EXPECT_EQ(w.count(w.played(), "nextLevel"), 1);
    EXPECT_EQ(w.game().ledger.numberOfCoins(), coins) << "progress costs no coins";
    // The figure walks to the new bubble in 1 s.
    w.seconds(1.1);
    EXPECT_FLOAT_EQ(m.character->x, m.mapEl[2]->x - 0.2f * m.bubbleW);
    EXPECT_FLOAT_EQ(m.character->y, m.mapEl[2]->y - 0.4f * 1.5769f * m.bubbleW);
}

TEST(Map, NoCoinsInHandEveryUnitIsLost) {
    ProgressionWorld w(at(1, 0, 0, 0));
    Map& m = w.map();
    for (int i = 0; i < 3; ++i) m.fillTheBubble();
    w.frames(1);
    // How many of three requests in one frame are heard is the sound manager's affair.
    auto sounds = w.played();
    EXPECT_GE(w.count(sounds, "GoGetCoins"), 1);
    EXPECT_EQ(w.count(sounds, "coinToPay"), 0);
    w.seconds(1);
    EXPECT_EQ(countNow(m), 1);
    EXPECT_EQ(fillOf(m, 1), "levelUpCoins0");
}

TEST(Map, ArrivingAtAPresentPaysItsCoinsOneByOne) {
    // Bubble index 1 of map 1 holds a present of 10 coins; five units get there.
    ProgressionWorld w(at(1, 0, 0, 20));
    Map& m = w.map();
    ASSERT_NE(m.bubblePresents[1], nullptr);
    ASSERT_EQ(m.bubblePresents[1]->row.suprizeHowMany, 10);
    presentBubble* shown = m.bubblePresents[1];
    const auto present = shown->lifetime().watch();
    for (int i = 0; i < 5; ++i) m.fillTheBubble();
    w.seconds(0.4);
    w.frames(1);
    ASSERT_EQ(m.levelNow, 1);
    // Coins land 0.4 s apart: after 1 s two have landed, each written at once.
    w.seconds(0.85);
    EXPECT_EQ(w.game().ledger.numberOfCoins(), 22);
    EXPECT_EQ(w.stored("numberOfCoins"), engine::Value(22));
    EXPECT_EQ(m.sumCoinText->text, "22");
    ASSERT_FALSE(present.expired());
    EXPECT_FALSE(shown->visible) << "hidden at the first landing";
    w.seconds(4);
    EXPECT_EQ(w.game().ledger.numberOfCoins(), 30);
    EXPECT_EQ(w.stored("numberOfCoins"), engine::Value(30));
    EXPECT_EQ(w.game().ledger.howManyCoinsToUpLevel(), 0) << "present coins are no map progress";
    EXPECT_TRUE(present.expired()) << "a paid present leaves the map";
    EXPECT_EQ(w.find("prizeCoin"), nullptr) << "landed coins are removed";
}

TEST(Map, PresentCoinsFlyFromThePresentToTheCoinCounter) {
    ProgressionWorld w(at(1, 0, 0, 20));
    Game& g = w.game();
    Map& m = w.map();
    presentBubble* present = m.bubblePresents[1];
    ASSERT_NE(present, nullptr);
    const engine::Point start = present->coin->localToStage({0, 0});
    for (int i = 0; i < 5; ++i) m.fillTheBubble();
    std::vector<engine::Node*> coins;
    ASSERT_TRUE(w.until([&] {
        for (auto& c : g.children())
            if (c->name == "prizeCoin") coins.push_back(c.get());
        return !coins.empty();
    }, 60));
    ASSERT_EQ(m.levelNow, 1);
    ASSERT_EQ(coins.size(), 10u);
    EXPECT_EQ(g.childIndex(coins.back()), g.numChildren() - 1) << "at the top of the scene";
    // All set off together from the present's coin, at its size.
    EXPECT_NEAR(coins.back()->x, start.x, 0.03f * g.stageW);
    EXPECT_NEAR(coins.back()->y, start.y, 0.03f * g.stageH);
    EXPECT_NEAR(coins.back()->width(), 0.6f * m.bubbleW, 0.02f * m.bubbleW);
    // The first lands 0.4 s after the advance, at the counter and grown to 0.8 bubble widths.
    const auto first = coins.front()->lifetime().watch();
    w.seconds(0.34);
    ASSERT_FALSE(first.expired()) << "landed too early";
    EXPECT_NEAR(coins.front()->x, 0.94f * g.stageW, 0.005f * g.stageW);
    EXPECT_NEAR(coins.front()->y, 0.01f * g.stageH, 0.005f * g.stageH);
    EXPECT_NEAR(coins.front()->width(), 0.8f * m.bubbleW, 0.02f * m.bubbleW);
    EXPECT_EQ(g.ledger.numberOfCoins(), 20);
    w.seconds(0.07);
    EXPECT_EQ(g.ledger.numberOfCoins(), 21);
    EXPECT_TRUE(first.expired()) << "removed on landing";
}

TEST(Map, LastBubbleOfAMapSlidesInTheNextMap) {
    // Map 1, bubble index 8 (price 39): the advance reaches index 9, the map's last bubble.
    ProgressionWorld w(at(1, 8, 0));
    Map& m = w.map();
    for (int i = 0; i < 38; ++i) m.fillTheBubble();  // the count starts at 1 on map 1
    w.seconds(0.4);
    w.frames(1);
    EXPECT_EQ(w.stored("mapNumber"), engine::Value(2));
    EXPECT_EQ(w.stored("levelNow"), engine::Value(0));
    EXPECT_EQ(w.game().mapNumber, 2);
    EXPECT_EQ(w.stored("totallevel"), engine::Value(0)) << "written once the new map is laid out";
    ASSERT_TRUE(w.until([&] { return m.moveMaps; }, 30)) << "the new picture never arrived";
    ASSERT_NE(m.map2, nullptr);
    // It slides in from above, with bubbles and figure hidden meanwhile.
    const float startY = m.map2->y;
    EXPECT_LE(startY, -0.99f * w.game().stageH);
    EXPECT_FALSE(m.character->visible);
    EXPECT_EQ(w.find("1"), nullptr);
    w.frames(10);
    EXPECT_GT(m.map2->y, startY);
    EXPECT_GT(m.map->y, 0);
    ASSERT_TRUE(w.until([&] { return !m.moveMaps; }, 400));
    EXPECT_FLOAT_EQ(m.map2->y, 0);
    EXPECT_EQ(w.stored("totallevel"), engine::Value(10));
    EXPECT_EQ(w.stored("levelNow"), engine::Value(0));
    EXPECT_EQ(m.progress.levelNumber, 12);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(m.mapEl[i]->name, std::to_string(11 + i));
    EXPECT_TRUE(m.character->visible);
    EXPECT_EQ(countNow(m), 0);
    EXPECT_EQ(m.progress.mapCurrentStep->numberOfCoinsTOOverLevel, 46);
    EXPECT_EQ(fillOf(m, 1), "levelUpCoins0");
    // The new first bubble opens the menu.
    ASSERT_NE(w.find("11"), nullptr);
    w.tap(*w.find("11"));
    EXPECT_EQ(w.game().whichScreenMI, Game::MENU_STATE);
}

TEST(Map, MapThirteenEndsAtBubbleIndexEight) {
    ProgressionWorld w(at(13, 7, 173));
    Map& m = w.map();
    ASSERT_EQ(m.progress.mapCurrentStep->numberOfCoinsTOOverLevel, 28);
    payOneByOne(w, 28);
    ASSERT_EQ(m.levelNow, 8);
    EXPECT_EQ(m.mapEl[8]->name, "182");
    EXPECT_EQ(fillOf(m, 9), "") << "bubble 183 is not made a fill target during play";
    EXPECT_TRUE(m.mapEl[9]->bubble->visible);
    ASSERT_EQ(m.progress.mapCurrentStep->numberOfCoinsTOOverLevel, 30);
    w.played();
    for (int i = 0; i < 30; ++i) m.fillTheBubble();
    w.seconds(0.5);
    EXPECT_EQ(w.count(w.played(), "nextLevel"), 1);
    for (int i = 0; i < 40; ++i) m.fillTheBubble();
    w.seconds(0.5);
    EXPECT_EQ(w.count(w.played(), "nextLevel"), 0) << "nothing more is triggered";
    EXPECT_EQ(m.levelNow, 8);
    EXPECT_EQ(w.game().mapNumber, 13);
    EXPECT_EQ(w.stored("levelNow"), engine::Value(8));
    EXPECT_EQ(w.stored("mapNumber"), engine::Value(13));
    EXPECT_FALSE(m.moveMaps);
}

TEST(Map, OnlyTheCurrentBubbleOpensTheMenu) {
    ProgressionWorld w(at(2, 3, 10));
    w.tap(*w.find("13"));  // a bubble already passed
    EXPECT_EQ(w.game().whichScreenMI, Game::MAP);
    w.tap(*w.find("16"));  // one ahead
    EXPECT_EQ(w.game().whichScreenMI, Game::MAP);
    w.tap(*w.find("14"));
    EXPECT_EQ(w.game().whichScreenMI, Game::MENU_STATE);
}

TEST(Map, RestartKeepsThePositionAndRestartsTheCount) {
    std::string dir;
    {
        ProgressionWorld w(at(1, 1, 0));
        payOneByOne(w, 5);  // 1 + 5 = 6: on to bubble index 2
        ASSERT_EQ(w.map().levelNow, 2);
        payOneByOne(w, 3);
        ASSERT_EQ(countNow(w.map()), 3);
        dir = w.dataDir();
        std::filesystem::copy(dir, dir + "-again");
    }
    ProgressionWorld again({}, dir + "-again");
    EXPECT_EQ(again.map().levelNow, 2);
    EXPECT_EQ(countNow(again.map()), 1) << "a new run on map 1 starts the count at 1";
    EXPECT_EQ(fillOf(again.map(), 3), "levelUpCoins0");
    std::filesystem::remove_all(dir + "-again");
}

TEST(Map, AFirstRunsProgressOnMapOneSurvivesARestart) {
    // Nothing stored before the first run: "mapNumber" is not written until the first map change.
    std::string dir;
    {
        ProgressionWorld w({{"numberOfCoins", engine::Value(50)}});
        payOneByOne(w, 5);   // 1 + 5 = 6: bubble index 1
        payOneByOne(w, 6);   // price 6: bubble index 2
        ASSERT_EQ(w.map().levelNow, 2);
        ASSERT_EQ(w.stored("mapNumber"), engine::Value());
        dir = w.dataDir();
        std::filesystem::copy(dir, dir + "-again");
    }
    ProgressionWorld again({}, dir + "-again");
    EXPECT_EQ(again.game().mapNumber, 1);
    EXPECT_EQ(again.map().levelNow, 2);
    EXPECT_EQ(again.map().mapEl[2]->bubble->textureName(), "levelSuccess");
    EXPECT_EQ(fillOf(again.map(), 3), "levelUpCoins0");
    std::filesystem::remove_all(dir + "-again");
}

TEST(Map, StoredValuesThatCannotBeRightFallBack) {
    struct Case {
        int map, level, total;
        int wantMap, wantLevel, wantFirstNumber;
    } cases[] = {
        // No such map in either slot: read as missing, which is map 1 with the bubble counting on
        // it, as on a first run (a map that is only damaged in one slot reads the other).
        {14, 3, 183, 1, 3, 1},
        {2, 11, 10, 3, 0, 23},  // the last bubble is never stood on: a map change stopped there
        {3, 2, 10, 3, 2, 23},   // an offset left from before a map change
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map));
        ProgressionWorld w(at(c.map, c.level, c.total));
        EXPECT_EQ(w.game().mapNumber, c.wantMap);
        EXPECT_EQ(w.map().levelNow, c.wantLevel);
        EXPECT_EQ(w.map().mapEl[0]->name, std::to_string(c.wantFirstNumber));
    }
}

TEST(Map, CoinCounterOpensTheStickerRoom) {
    ProgressionWorld w;
    ASSERT_TRUE(w.tapNamed("coinSum"));
    EXPECT_EQ(w.game().whichScreenMI, Game::STAMPS);
    w.frames(1);
    EXPECT_GE(w.count(w.played(), "stamps/openRoom"), 1);
    EXPECT_FALSE(w.map().visible);
}

// The current bubble pulses in rounds: a ring swells out of it, then the map rests with no tween
// and nothing due before the rest ends, so a windowed loop may sleep; it follows the bubble as the
// child advances, and stops while anything else is in front.
TEST(Map, TheCurrentBubblePulsesInRoundsAndRestsBetweenThem) {
    ProgressionWorld w(at(2, 3, 10));
    Map& m = w.map();
    auto& e = w.engine();
    auto centre = [](const engine::Node& n) {
        const auto b = n.stageBounds();
        return engine::Point{b.x + b.w / 2, b.y + b.h / 2};
    };
    ASSERT_NE(m.pulse, nullptr);
    EXPECT_TRUE(m.pulse->visible);
    EXPECT_TRUE(e.tweens.isTweening(*m.pulse));
    EXPECT_FALSE(m.pulse->touchable) << "taps go to the bubble";
    EXPECT_EQ(m.childIndex(m.pulse) + 1, m.childIndex(m.mapEl[3])) << "just under the current bubble";
    EXPECT_NEAR(centre(*m.pulse).x, centre(*m.mapEl[3]->bubble).x, 1);
    EXPECT_NEAR(centre(*m.pulse).y, centre(*m.mapEl[3]->bubble).y, 1);

    // After a round: nothing moves and the next thing due is the end of the rest.
    w.seconds(Map::kPulseSwells * Map::kPulseSwellSeconds + 0.1);
    EXPECT_FALSE(m.pulse->visible);
    EXPECT_EQ(e.tweens.count(), 0);
    EXPECT_GT(e.timers.nextDue() - e.clock.now(), 3.0);
    w.seconds(Map::kPulseRestMs / 1000);
    EXPECT_TRUE(e.tweens.isTweening(*m.pulse)) << "the next round";

    // The next bubble becomes current: the ring goes with it.
    m.jumpToNextLevel();
    w.seconds(Map::kPulseSwells * Map::kPulseSwellSeconds + Map::kPulseRestMs / 1000 + 0.2);
    EXPECT_EQ(m.childIndex(m.pulse) + 1, m.childIndex(m.mapEl[4]));
    EXPECT_NEAR(centre(*m.pulse).x, centre(*m.mapEl[4]->bubble).x, 1);

    // The menu in front: no pulse at all, even after a rest's worth of time.
    w.tap(*w.find("15"));
    ASSERT_EQ(w.game().whichScreenMI, Game::MENU_STATE);
    w.seconds(Map::kPulseRestMs / 1000 + 3);
    EXPECT_FALSE(m.pulse->visible);
    EXPECT_FALSE(e.tweens.isTweening(*m.pulse));
}
