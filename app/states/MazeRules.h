// The maze game's rules without nodes or sounds: the size of the n-th maze, where the barriers
// stand, the coins of a level end and the word level after each maze. Random draws come in.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "Objects/MazeCell.h"

class MazeRules {
public:
    using RandomSource = std::function<double()>;  // uniform in [0, 1)
    using Grid = std::vector<std::vector<MazeCell>>;

    // The cell size as a fraction of the stage width: 0.07 when the screen is made, lowered by
    // 0.005 before every maze, so the first maze uses 0.065.
    static constexpr double kStartDifficulty = 0.07, kDifficultyStep = 0.005;
    // Nothing lower: the ninth maze (0.025, 31 columns) is the finest. Its cells are 32 px on a
    // 1280-wide stage (5 mm at 160 dpi), and a step (0.008 W) stays under half a cell; below it
    // cells shrink to a few pixels and a step overshoots a whole cell.
    static constexpr double kMinDifficulty = 0.025;
    static constexpr double kSpeed = 0.008;          // one step, of the stage width
    static constexpr double kDragThreshold = 0.005;  // drag that takes a step, of the stage width
    static_assert(kSpeed < kMinDifficulty / 2, "a step never longer than half a cell");

    // The next maze's factor. Reached by repeated subtraction, in double precision: that decides
    // the counts at exact multiples (the fourth maze has 15 columns, not 16).
    static double lowered(double factor);

    // The maze's share of the stage: 0.8 of the width, and the height from its top (0.29 H) down
    // to about 0.945 H, so that a tall stage is filled with rows instead of an empty strip.
    static constexpr double kColumnsOfW = 0.8, kRowsOfH = 0.655;

    struct Shape {
        double cellSize;  // pixels
        int numCols, numRows, barriers;
    };
    static Shape shapeFor(double factor, int stageW, int stageH);
    // B = round(1 / (2 factor)) - 1.
    static int barrierCount(double factor);

    // Barriers 1..count on random cells (row and column drawn again while the cell is taken);
    // sets each cell's element and returns the cells in barrier order. Any cell may get one.
    static std::vector<std::pair<int, int>> placeBarriers(Grid& grid, int count, const RandomSource& random);

    // howManyCoinsForThatEndLEvel = round(random x 8 + 2); a level end lands one coin more.
    static int drawCoinCount(double r);

    // The word window's level after a maze: up by one while below 6 and fewer than 2 wrong
    // letters in the visit; down by one with more than 10 while above 3.
    static int adjustLevel(int level, int totalFailed);
};
