// The path drawn on each map picture: it runs through every bubble centre in the table's order,
// and between two bubbles it keeps off the others, so the child's walk reads right on the map.
#include <gtest/gtest.h>

#include <cmath>

#include "maps/MapScene.h"

namespace {

using maps::MapScene;
using maps::Point;

double dist(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Index of the path sample nearest to p.
size_t nearest(const MapScene& s, Point p) {
    size_t best = 0;
    for (size_t k = 1; k < s.points().size(); ++k)
        if (dist(s.points()[k], p) < dist(s.points()[best], p)) best = k;
    return best;
}

}  // namespace

TEST(MapScene, PathRunsThroughEveryBubbleCentreInOrder) {
    for (int map = 1; map <= 13; ++map) {
        const MapScene s(map);
        size_t last = 0;
        for (int i = 0; i < s.count(); ++i) {
            const size_t k = nearest(s, s.centre(i));
            EXPECT_LT(dist(s.points()[k], s.centre(i)), 1.0) << "map " << map << " bubble " << i;
            if (i > 0) EXPECT_GT(k, last) << "map " << map << ": bubble " << i << " comes before " << i - 1;
            last = k;
        }
    }
}

TEST(MapScene, PathBetweenTwoBubblesKeepsOffTheOthers) {
    // The road's rim (about 52 px from its middle) must not run under another bubble's disc
    // (about 56 px round its centre).
    constexpr double kClear = 110;
    for (int map = 1; map <= 13; ++map) {
        const MapScene s(map);
        std::vector<size_t> at;
        for (int i = 0; i < s.count(); ++i) at.push_back(nearest(s, s.centre(i)));
        for (size_t k = 0; k < s.points().size(); ++k) {
            // The stretch k lies on runs from bubble `from` to `from + 1` (-1: the lead-in).
            int from = -1;
            while (from + 1 < s.count() && at[size_t(from + 1)] <= k) ++from;
            for (int j = 0; j < s.count(); ++j) {
                if (j == from || j == from + 1) continue;
                ASSERT_GE(dist(s.points()[k], s.centre(j)), kClear)
                    << "map " << map << ": the path from bubble " << from << " runs over bubble " << j;
            }
        }
    }
}

TEST(MapScene, FreeSpaceExcludesPathBubblesAndButtons) {
    MapScene s(3);
    s.occupyPath(40);
    s.occupyBubbles(0);
    s.occupyButtons();
    for (int i = 0; i < s.count(); ++i) EXPECT_EQ(s.clearance(s.centre(i)), 0) << i;
    EXPECT_EQ(s.clearance(s.at(s.length() / 2)), 0);
    EXPECT_EQ(s.clearance({0.95 * MapScene::kWidth, 0.05 * MapScene::kHeight}), 0);  // under the coin counter
    maps::Random rnd(7);
    Point p;
    ASSERT_TRUE(s.findSpot(rnd, 60, p));
    EXPECT_GE(s.clearance(p), 60);
    for (int i = 0; i < s.count(); ++i) EXPECT_GE(dist(p, s.centre(i)), 60);
}
