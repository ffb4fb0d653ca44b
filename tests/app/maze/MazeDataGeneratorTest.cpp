// The maze generator: a spanning tree over every seed tried, walls agreeing on both sides, the
// outer walls closed, and the exact carve and backtrack order on a small grid.
#include <gtest/gtest.h>

#include <queue>

#include "Objects/MazeDataGenerator.h"
#include "engine/Random.h"

namespace {

int openInnerWalls(const MazeDataGenerator& g) {
    int open = 0;
    for (int r = 0; r < g.numRows; ++r)
        for (int c = 0; c < g.numCols; ++c) {
            const MazeCell& cell = g.dataArray[r][c];
            if (c + 1 < g.numCols) {
                EXPECT_EQ(cell.east, g.dataArray[r][c + 1].west) << r << "," << c;
                open += !cell.east;
            }
            if (r + 1 < g.numRows) {
                EXPECT_EQ(cell.south, g.dataArray[r + 1][c].north) << r << "," << c;
                open += !cell.south;
            }
        }
    return open;
}

int reachableFromCorner(const MazeDataGenerator& g) {
    std::vector<std::vector<bool>> seen(size_t(g.numRows), std::vector<bool>(size_t(g.numCols)));
    std::queue<std::pair<int, int>> q;
    q.push({0, 0});
    seen[0][0] = true;
    int n = 0;
    while (!q.empty()) {
        auto [r, c] = q.front();
        q.pop();
        ++n;
        const MazeCell& cell = g.dataArray[r][c];
        const std::pair<int, int> next[] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        const bool open[] = {!cell.north, !cell.south, !cell.west, !cell.east};
        for (int i = 0; i < 4; ++i) {
            auto [nr, nc] = next[i];
            if (open[i] && !seen[nr][nc]) {
                seen[nr][nc] = true;
                q.push({nr, nc});
            }
        }
    }
    return n;
}

}  // namespace

TEST(MazeDataGenerator, EverySeedGivesASpanningTreeWithClosedOuterWalls) {
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 7}, {6, 1}, {2, 2}, {5, 12}, {17, 31}, {89, 159}};
    for (auto [rows, cols] : sizes)
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << rows << "x" << cols << " seed " << seed);
            engine::Random random(seed);
            MazeDataGenerator g([&] { return random.random(); });
            int ready = 0;
            g.onDataReady = [&] { ++ready; };
            g.createMazeData(rows, cols);
            ASSERT_EQ(ready, 1);
            ASSERT_EQ(g.numVisited, rows * cols);
            EXPECT_EQ(openInnerWalls(g), rows * cols - 1);
            EXPECT_EQ(reachableFromCorner(g), rows * cols);
            for (int r = 0; r < rows; ++r) EXPECT_TRUE(g.dataArray[r][0].west && g.dataArray[r][cols - 1].east);
            for (int c = 0; c < cols; ++c) EXPECT_TRUE(g.dataArray[0][c].north && g.dataArray[rows - 1][c].south);
            for (const auto& row : g.dataArray)
                for (const auto& cell : row) EXPECT_EQ(cell.element, 0);
            if (rows > 20) break;  // the big grid a few times is enough
        }
}

TEST(MazeDataGenerator, CarvesAndBacktracksInTheGivenOrder) {
    // 2 x 3 from (0,1): south, west, north into the dead end (0,0); two pops give back (0,0) and
    // then (1,0), a third gives (1,1), which carves east and then north to finish. One draw for
    // the start row, one for the column and one per carve; none while backtracking.
    const std::vector<double> draws{0.0, 0.5, 0.0, 0.0, 0.0, 0.0, 0.0};
    size_t next = 0;
    MazeDataGenerator g([&] {
        EXPECT_LT(next, draws.size()) << "drew more often than the carve order allows";
        return next < draws.size() ? draws[next++] : 0.0;
    });
    g.createMazeData(2, 3);
    EXPECT_EQ(next, draws.size());
    const auto& d = g.dataArray;
    // Open: (0,1)-(1,1), (1,1)-(1,0), (1,0)-(0,0), (1,1)-(1,2), (1,2)-(0,2).
    EXPECT_FALSE(d[0][1].south);
    EXPECT_FALSE(d[1][1].west);
    EXPECT_FALSE(d[1][0].north);
    EXPECT_FALSE(d[1][1].east);
    EXPECT_FALSE(d[1][2].north);
    // Still standing: the top row's two inner walls.
    EXPECT_TRUE(d[0][0].east);
    EXPECT_TRUE(d[0][1].east);
    EXPECT_EQ(openInnerWalls(g), 5);
    // The stack keeps the start, then the cells carved after the backtrack.
    const std::vector<std::pair<int, int>> stack{{0, 1}, {1, 2}, {0, 2}};
    EXPECT_EQ(g.visitedList, stack);
}

TEST(MazeDataGenerator, ANewGridForgetsTheOldOne) {
    engine::Random random(5);
    MazeDataGenerator g([&] { return random.random(); });
    g.createMazeData(6, 12);
    g.dataArray[2][3].element = 4;
    g.createMazeData(5, 13);
    ASSERT_EQ(g.dataArray.size(), 5u);
    ASSERT_EQ(g.dataArray[0].size(), 13u);
    EXPECT_EQ(g.dataArray[2][3].element, 0);
    EXPECT_EQ(g.dataArray[4][12].row, 4);
    EXPECT_EQ(g.dataArray[4][12].col, 12);
    EXPECT_EQ(openInnerWalls(g), 5 * 13 - 1);
}
