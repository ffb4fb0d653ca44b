// The map's rules without a scene: units into a bubble, the fill stages, and where an advance
// leads.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Objects/LevelTable.h"
#include "Objects/MapProgress.h"

TEST(MapProgress, FillStagesAndPriceFromAnEmptyCount) {
    MapProgress p;
    p.restore(4, 0, 35);
    p.layOut();
    ASSERT_EQ(p.mapCurrentStep->numberOfCoinsNow, 0);
    ASSERT_EQ(p.mapCurrentStep->numberOfCoinsTOOverLevel, 42);
    std::map<int, int> shown;
    std::vector<int> reached;
    for (int unit = 1; unit <= 50; ++unit) {
        const auto b = p.book();
        if (b.shownStage >= 0) shown[unit] = b.shownStage;
        if (b.reachedPrice) reached.push_back(unit);
    }
    EXPECT_EQ(shown, (std::map<int, int>{{1, 1}, {7, 2}, {13, 3}, {19, 4}, {25, 5}, {31, 6}}));
    EXPECT_EQ(reached, std::vector<int>{42}) << "units past the price only count on";
}

TEST(MapProgress, AdvancesToTheNextBubbleThenTheNextMap) {
    MapProgress p;
    p.restore(1, 7, 0);
    p.layOut();
    EXPECT_EQ(p.mapCurrentStep->numberOfCoinsNow, 1);
    auto r = p.advance();
    EXPECT_EQ(r.kind, MapProgress::Advance::NextBubble);
    EXPECT_EQ(p.levelNow, 8);
    EXPECT_EQ(p.mapCurrentStep->numberOfCoinsNow, 0);
    EXPECT_EQ(p.mapCurrentStep->numberOfCoinsTOOverLevel, 39);
    r = p.advance();
    EXPECT_EQ(r.kind, MapProgress::Advance::NextMap);
    EXPECT_EQ(r.reached, 9);
    EXPECT_EQ(p.mapNumber, 2);
    EXPECT_EQ(p.levelNow, 0);
    p.startNewMap();
    p.finishScroll();
    p.layOut();
    EXPECT_EQ(p.totallevel, 10);
    EXPECT_EQ(p.bubbleNumber(0), 11);
    EXPECT_EQ(p.levelNumber, 12);
    EXPECT_EQ(p.mapCurrentStep->numberOfCoinsNow, 0);
    EXPECT_EQ(p.mapCurrentStep->numberOfCoinsTOOverLevel, 46);
}

TEST(MapProgress, TheRoadEndsOnMapThirteenAtIndexEight) {
    MapProgress p;
    p.restore(13, 7, 173);
    p.layOut();
    EXPECT_EQ(p.advance().kind, MapProgress::Advance::NextBubble);
    EXPECT_TRUE(p.finished());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.advance().kind, MapProgress::Advance::Finished);
    EXPECT_EQ(p.levelNow, 8);
    EXPECT_EQ(p.mapNumber, 13);
}

TEST(MapProgress, RestoreKeepsTheBubbleWhenOnlyTheMapIsMissing) {
    struct Case {
        int map, level, total;
        int wantMap, wantLevel, wantTotal;
    } cases[] = {
        {-1, 4, -1, 1, 4, 0},    // a first run still on map 1
        {-1, -1, -1, 1, 0, 0},   // nothing stored
        {-1, 9, -1, 2, 0, 10},   // the last bubble is never stood on: a map change stopped there
        {13, 11, 173, 13, 0, 173},  // nor past the end of the road
        {0, 4, 0, 1, 0, 0},      // a map that cannot be
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.map) + ", " + std::to_string(c.level));
        MapProgress p;
        p.restore(c.map, c.level, c.total);
        EXPECT_EQ(p.mapNumber, c.wantMap);
        EXPECT_EQ(p.levelNow, c.wantLevel);
        EXPECT_EQ(p.totallevel, c.wantTotal);
    }
}

// Every pair of stored values a map change can leave, killed between its writes ("levelNow" the
// marker, "mapNumber" the new map, "levelNow" 0), restores to the old place or the new one.
TEST(MapProgress, EveryStateOfAMapChangeRestoresToTheOldOrTheNewPlace) {
    for (int m = 1; m < MapProgress::kLastMap; ++m) {
        SCOPED_TRACE("map " + std::to_string(m));
        const int last = int(LevelTable::rows(m).size()) - 1;
        const int marker = MapProgress::movingTo(m + 1);
        struct Case {
            const char* what;
            int map, level;
            int wantMap, wantLevel;
        } cases[] = {
            {"before the change", m, last - 1, m, last - 1},
            {"the marker written", m, marker, m + 1, 0},
            {"the new map written", m + 1, marker, m + 1, 0},
            {"all written", m + 1, 0, m + 1, 0},
            {"an earlier version's first write", m, last, m + 1, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            MapProgress p;
            p.restore(c.map, c.level, MapProgress::totalBefore(c.map));
            EXPECT_EQ(p.mapNumber, c.wantMap);
            EXPECT_EQ(p.levelNow, c.wantLevel);
            EXPECT_EQ(p.totallevel, MapProgress::totalBefore(c.wantMap));
        }
    }
    // A marker with a map it cannot belong to is damage: the start of that map.
    MapProgress p;
    p.restore(5, MapProgress::movingTo(9), 49);
    EXPECT_EQ(p.mapNumber, 5);
    EXPECT_EQ(p.levelNow, 0);
}

// The writes a start makes after restoring: the rest of an interrupted change in its own order,
// each state along the way still restoring to the same place.
TEST(MapProgress, AStartAfterAnInterruptedChangeWritesTheRestOfIt) {
    using W = std::vector<std::pair<std::string, int>>;
    const int last1 = int(LevelTable::rows(1).size()) - 1;
    struct Case {
        const char* what;
        int map, level;
        W want;
    } cases[] = {
        {"nothing stored", -1, -1, {}},
        {"a first run on map 1", -1, 4, {}},
        {"a place written whole", 6, 3, {}},
        {"the marker written", 4, MapProgress::movingTo(5), {{"levelNow", MapProgress::movingTo(5)}, {"mapNumber", 5}, {"levelNow", 0}}},
        {"the new map written", 5, MapProgress::movingTo(5), {{"levelNow", 0}}},
        {"an earlier version's first write", -1, last1, {{"levelNow", MapProgress::movingTo(2)}, {"mapNumber", 2}, {"levelNow", 0}}},
        {"a bubble never stood on", 3, 40, {{"levelNow", 0}}},
        {"no such map", 14, 3, {{"levelNow", 0}, {"mapNumber", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapProgress p;
        p.restore(c.map, c.level, -1);
        W got;
        int map = c.map, level = c.level;
        for (const auto& w : p.repairs(c.map, c.level)) {
            got.emplace_back(w.key, w.value);
            (std::string(w.key) == "mapNumber" ? map : level) = w.value;
            MapProgress again;
            again.restore(map, level, -1);
            EXPECT_EQ(again.mapNumber, p.mapNumber) << "after writing " << w.key;
            EXPECT_EQ(again.levelNow, p.levelNow) << "after writing " << w.key;
        }
        EXPECT_EQ(got, c.want);
    }
}
