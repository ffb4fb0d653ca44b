/*
 * Stateless arithmetic: the caller holds the factor, grid and level and passes them in. A smaller
 * factor means smaller cells, and so more columns, rows and barriers.
 */
#include "states/MazeRules.h"

#include <cmath>

namespace {
// The last subtraction lands a rounding error above or below the bound.
constexpr double kSlack = 1e-9;
double roundHalfUp(double x) { return std::floor(x + 0.5); }
}  // namespace

// At 0.025 the next value would be 0.02, so 0.025 comes back unchanged.
double MazeRules::lowered(double factor) {
    const double next = factor - kDifficultyStep;
    return next < kMinDifficulty - kSlack ? factor : next;
}

// On a 1280 x 720 stage, 0.065 gives 83.2 px cells, 12 columns, 5 rows and 7 barriers.
MazeRules::Shape MazeRules::shapeFor(double factor, int stageW, int stageH) {
    const double W = stageW, H = stageH;
    const double cellSize = W * factor;
    return {cellSize, int(std::floor(W * kColumnsOfW / cellSize)), int(std::floor(H * kRowsOfH / cellSize)),
            barrierCount(factor)};
}

int MazeRules::barrierCount(double factor) { return int(roundHalfUp(1 / (2 * factor))) - 1; }

// Needs at least count cells whose element is 0, or the redraw never ends. An empty grid gives no
// barriers.
std::vector<std::pair<int, int>> MazeRules::placeBarriers(Grid& grid, int count, const RandomSource& random) {
    std::vector<std::pair<int, int>> out;
    const int rows = int(grid.size()), cols = rows ? int(grid[0].size()) : 0;
    // More barriers than cells could never be placed; the drawn mazes have far fewer.
    if (count > rows * cols) count = rows * cols;
    for (int k = 1; k <= count; ++k) {
        int col, row;
        do {
            col = int(random() * cols);
            row = int(random() * rows);
        } while (grid[row][col].element != 0);
        grid[row][col].element = k;
        out.emplace_back(row, col);
    }
    return out;
}

// Gives 2 to 10; the two end values come up half as often as the others.
int MazeRules::drawCoinCount(double r) { return int(roundHalfUp(r * 8 + 2)); }

int MazeRules::adjustLevel(int level, int totalFailed) {
    if (level < 6 && totalFailed < 2) return level + 1;
    if (totalFailed > 10 && level > 3) return level - 1;
    return level;
}
