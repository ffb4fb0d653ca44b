// The level table against the game's road: 13 maps, 183 bubbles, every price and present.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Objects/LevelTable.h"

namespace {
// Keeps a second, hand-readable copy of the road and compares the game's table with it row by row.
// Prices are listed for every bubble, presents just for the bubbles that have one, so a missing
// key means no present. A deliberate change to a price or present in the table has to be made here
// as well, or the comparison fails.
struct MapRoad {
    std::vector<int> prices;
    std::map<int, int> presents;  // bubble index: coins
};

// Map n is at index n - 1. In the first row, bubble 1 costs 6 and its present holds 10 coins.
const MapRoad kRoad[13] = {
    {{6, 6, 42, 35, 40, 36, 47, 51, 39, 45}, {{1, 10}, {2, 7}, {7, 3}, {8, 9}}},
    {{46, 45, 44, 35, 34, 46, 50, 50, 49, 39, 39, 33}, {{2, 4}, {3, 4}, {4, 9}, {8, 6}, {11, 3}}},
    {{36, 51, 44, 40, 36, 35, 35, 39, 38, 46, 45, 39, 43}, {{1, 4}, {4, 12}, {5, 6}, {11, 4}, {12, 5}}},
    {{42, 43, 44, 50, 34, 35, 35, 39, 33, 33, 35, 37, 38, 34}, {{1, 4}, {2, 5}, {3, 9}, {6, 4}, {7, 6}, {10, 6}}},
    {{34, 42, 47, 49, 44, 32, 45, 36, 35, 29, 31, 48, 50, 36, 36},
     {{2, 4}, {3, 5}, {5, 13}, {7, 6}, {8, 3}, {9, 3}, {12, 5}, {14, 3}}},
    {{40, 42, 38, 47, 33, 32, 39, 41, 48, 41, 36, 36, 33, 43, 44, 39}, {{1, 7}, {7, 7}, {8, 5}, {9, 3}, {13, 5}, {14, 4}}},
    {{38, 35, 42, 44, 45, 47, 49, 43, 41, 48, 49, 46, 40, 48, 36, 36}, {{2, 4}, {3, 2}, {5, 6}, {9, 3}, {12, 7}, {14, 13}}},
    {{36, 46, 32, 37, 45, 44, 43, 39, 40, 41, 47, 43, 45, 49, 44, 47, 48},
     {{1, 2}, {4, 7}, {5, 3}, {6, 3}, {10, 2}, {12, 10}, {13, 5}}},
    {{36, 47, 42, 31, 32, 56, 47, 50, 51, 46, 41, 40, 39, 45, 38}, {{1, 2}, {2, 3}, {3, 7}, {7, 5}, {8, 6}, {11, 3}, {12, 4}}},
    {{40, 40, 40, 36, 41, 38, 31, 49, 50, 40, 41, 43, 44, 45}, {{2, 4}, {3, 9}, {9, 2}, {11, 5}, {12, 6}}},
    {{40, 40, 40, 36, 39, 41, 38, 40, 32, 33, 40, 45, 44, 43, 47, 45},
     {{3, 2}, {4, 11}, {6, 5}, {7, 4}, {10, 3}, {12, 7}, {13, 3}}},
    {{43, 40, 41, 40, 34, 38, 33, 31, 50, 48, 47, 40, 39, 36, 36}, {{2, 8}, {4, 2}, {5, 7}, {6, 4}, {9, 16}, {10, 3}, {11, 5}}},
    {{26, 26, 36, 40, 33, 38, 41, 28, 30, 31}, {{1, 4}, {6, 7}, {7, 19}, {9, 7}}},
};
}  // namespace

TEST(LevelTable, HoldsEveryMapsPricesAndPresents) {
    int total = 0;
    for (int m = 1; m <= 13; ++m) {
        SCOPED_TRACE("map " + std::to_string(m));
        const auto& rows = LevelTable::rows(m);
        const auto& road = kRoad[m - 1];
        // Has to stop the test on a mismatch, because the loop uses the table's row index to read
        // the prices here.
        ASSERT_EQ(rows.size(), road.prices.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].numOfCoinsTofinishLevel, road.prices[i]) << "bubble " << i;
            auto it = road.presents.find(int(i));
            // Compares two yes-or-no answers, so a present missing from the table fails, and so
            // does one the road does not list.
            EXPECT_EQ(rows[i].suprizeType == 1, it != road.presents.end()) << "bubble " << i;
            if (it != road.presents.end()) EXPECT_EQ(rows[i].suprizeHowMany, it->second) << "bubble " << i;
            // Positions are fractions from 0 up to but not including 1, not pixels.
            EXPECT_GE(rows[i].x, 0);
            EXPECT_LT(rows[i].x, 1);
            EXPECT_GE(rows[i].y, 0);
            EXPECT_LT(rows[i].y, 1);
        }
        EXPECT_NE(rows[0].suprizeType, 1) << "a present on a first bubble would never be paid";
        total += int(rows.size());
    }
    EXPECT_EQ(total, 183);
    // Maps are numbered 1 to 13; a number just outside gives an empty list, not a failure.
    EXPECT_TRUE(LevelTable::rows(0).empty());
    EXPECT_TRUE(LevelTable::rows(14).empty());
}

TEST(LevelTable, MapOneBeginsWithTheGivenRows) {
    const auto& rows = LevelTable::rows(1);
    // Compared as doubles to within a few units in the last place, so values stored as float or
    // rounded to fewer digits would fail.
    const double given[3][2] = {{0.03112, 0.77728}, {0.07128, 0.53967}, {0.28134, 0.6225}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(rows[i].x, given[i][0]);
        EXPECT_DOUBLE_EQ(rows[i].y, given[i][1]);
    }
}
