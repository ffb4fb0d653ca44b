// The map's rules without a scene: units into a bubble, the fill stages, and where an advance
// leads.
#include <gtest/gtest.h>

#include <map>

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
        {-1, 9, -1, 1, 0, 0},    // the last bubble is never stood on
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
