// The maze table (factor, columns, barriers and rows on a 4:3 and a 16:9 stage), its lower bound,
// barrier placement, the level-end coins and the word level after each maze.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Objects/MazeDataGenerator.h"
#include "engine/Random.h"
#include "states/MazeRules.h"

TEST(MazeRules, TheNthMazeOfAVisitOnBothStageShapes) {
    struct Case {
        int n;
        int cols, barriers, rows43, rows169;
    };
    const Case table[] = {
        {1, 12, 7, 7, 5},     {2, 13, 7, 8, 6},     {3, 14, 8, 8, 6},     {4, 15, 9, 9, 7},
        {5, 17, 10, 10, 8},   {6, 19, 11, 12, 9},   {7, 22, 13, 14, 10},  {8, 26, 16, 16, 12},
        {9, 31, 19, 19, 14},  {10, 39, 24, 24, 18}, {11, 53, 32, 32, 24}, {12, 79, 49, 49, 36},
        {13, 159, 99, 98, 73},
    };
    // The factors as repeated subtraction reaches them, without the game's lower bound.
    double factor = MazeRules::kStartDifficulty;
    for (const auto& c : table) {
        factor -= MazeRules::kDifficultyStep;
        SCOPED_TRACE(testing::Message() << "maze " << c.n << ", factor " << factor);
        const auto wide = MazeRules::shapeFor(factor, 1280, 720);
        const auto square = MazeRules::shapeFor(factor, 1024, 768);
        EXPECT_EQ(wide.numCols, c.cols);
        EXPECT_EQ(square.numCols, c.cols);
        EXPECT_EQ(wide.barriers, c.barriers);
        EXPECT_EQ(square.barriers, c.barriers);
        EXPECT_EQ(square.numRows, c.rows43);
        EXPECT_EQ(wide.numRows, c.rows169);
        EXPECT_DOUBLE_EQ(wide.cellSize, 1280 * factor);
    }
}

TEST(MazeRules, TheFactorFallsToTheNinthMazeAndStaysThere) {
    double factor = MazeRules::kStartDifficulty;
    std::vector<int> cols;
    for (int n = 1; n <= 20; ++n) {
        factor = MazeRules::lowered(factor);
        cols.push_back(MazeRules::shapeFor(factor, 1280, 720).numCols);
    }
    const std::vector<int> want{12, 13, 14, 15, 17, 19, 22, 26, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31};
    EXPECT_EQ(cols, want);
    const auto finest = MazeRules::shapeFor(factor, 1280, 720);
    EXPECT_GE(finest.cellSize, 31.5) << "5 mm at 160 dpi";
    EXPECT_LT(MazeRules::kSpeed * 1280, finest.cellSize / 2);
}

TEST(MazeRules, BarriersTakeDistinctCellsNumberedFromOne) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random random(seed);
        MazeDataGenerator g([&] { return random.random(); });
        g.createMazeData(5, 12);
        const auto cells = MazeRules::placeBarriers(g.dataArray, 7, [&] { return random.random(); });
        ASSERT_EQ(cells.size(), 7u) << "seed " << seed;
        std::set<std::pair<int, int>> distinct(cells.begin(), cells.end());
        EXPECT_EQ(distinct.size(), 7u) << "seed " << seed;
        for (size_t k = 0; k < cells.size(); ++k)
            EXPECT_EQ(g.dataArray[cells[k].first][cells[k].second].element, int(k) + 1);
    }
    // Column first, then row; a taken cell draws both again.
    MazeDataGenerator g([] { return 0.0; });
    g.createMazeData(2, 4);
    const std::vector<double> draws{0.5, 0.9, 0.5, 0.9, 0.0, 0.0};
    size_t i = 0;
    const auto cells = MazeRules::placeBarriers(g.dataArray, 2, [&] { return draws.at(i++); });
    const std::vector<std::pair<int, int>> want{{1, 2}, {0, 0}};
    EXPECT_EQ(cells, want);
    EXPECT_EQ(i, draws.size());
}

TEST(MazeRules, ALevelEndPaysThreeToElevenCoins) {
    // The count drawn is 2..10 (the ends half as likely); the chain lands one coin more.
    EXPECT_EQ(MazeRules::drawCoinCount(0.0), 2);
    EXPECT_EQ(MazeRules::drawCoinCount(0.0624), 2);
    EXPECT_EQ(MazeRules::drawCoinCount(0.0625), 3);
    EXPECT_EQ(MazeRules::drawCoinCount(0.9374), 9);
    EXPECT_EQ(MazeRules::drawCoinCount(0.9375), 10);
    EXPECT_EQ(MazeRules::drawCoinCount(0.99999), 10);
    engine::Random random(3);
    std::map<int, int> seen;
    for (int i = 0; i < 16000; ++i) ++seen[MazeRules::drawCoinCount(random.random()) + 1];
    ASSERT_EQ(seen.begin()->first, 3);
    ASSERT_EQ(seen.rbegin()->first, 11);
    EXPECT_NEAR(seen[3], 1000, 150);
    EXPECT_NEAR(seen[7], 2000, 200);
    EXPECT_NEAR(seen[11], 1000, 150);
}

TEST(MazeRules, WordLevelAfterEachMaze) {
    struct Case {
        int level, totalFailed, want;
    };
    const Case cases[] = {
        {2, 0, 3}, {3, 1, 4}, {5, 1, 6}, {6, 0, 6},     // at most one wrong letter: up to 6
        {2, 2, 2}, {4, 2, 4}, {5, 10, 5}, {6, 10, 6},   // 2 to 10: stays
        {6, 11, 5}, {4, 11, 3}, {3, 11, 3}, {2, 40, 2}, // more than 10: down while above 3
    };
    for (const auto& c : cases)
        EXPECT_EQ(MazeRules::adjustLevel(c.level, c.totalFailed), c.want) << c.level << ", " << c.totalFailed << " wrong";
    // A clean visit climbs one level per maze from 2 and stops at 6.
    int level = 2;
    std::vector<int> climb;
    for (int n = 0; n < 6; ++n) climb.push_back(level = MazeRules::adjustLevel(level, 0));
    EXPECT_EQ(climb, (std::vector<int>{3, 4, 5, 6, 6, 6}));
}
