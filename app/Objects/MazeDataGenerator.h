// Builds a perfect maze by a depth-first carve with backtracking: every cell reachable from every
// other by exactly one path, the outer walls closed. Plain code: the random source comes in, the
// grid goes out, and the one listener hears "dataReady" before createMazeData returns.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "Objects/MazeCell.h"

class MazeDataGenerator {
public:
    using RandomSource = std::function<double()>;  // uniform in [0, 1)
    static constexpr const char* DATA_READY = "dataReady";

    explicit MazeDataGenerator(RandomSource random) : random_(std::move(random)) {}

    void createMazeData(int rows, int cols);
    std::function<void()> onDataReady;  // the board

    int numRows = 0, numCols = 0, cellsTotal = 0, numVisited = 0;
    std::vector<std::vector<MazeCell>> dataArray;  // [row][column]
    std::vector<std::pair<int, int>> visitedList;  // stack of (row, column)

private:
    RandomSource random_;
};
