// The skater on the maze grid, without nodes: one step at a time towards a side, stopped at a
// cell's centre by a standing wall, held up by a barrier in the next cell, done at the exit; the
// drag steering that turns finger movement into steps; and the turning dance at the finish.
// Positions are in maze pixels from the maze's top-left corner.
#pragma once
#include <string>
#include <vector>

#include "Objects/MazeCell.h"
#include "engine/Geometry.h"

class MazeWalker {
public:
    using Grid = std::vector<std::vector<MazeCell>>;
    enum class Dir { Right, Left, Down, Up };

    // A new maze: the grid (not owned; it outlives the walker's use of it), cell size and step.
    void reset(Grid* grid, double cellSize, double speed);

    struct Step {
        int barrier = 0;      // the barrier met (hidden now, its cell freed), 0 for none
        bool exit = false;    // the step was taken on the exit cell: the maze is done
    };
    // Nothing happens while allowMove is false.
    Step step(Dir d);

    double x = 0, y = 0;
    std::string facing = "afront";  // "afront" (down), "aback" (up), "aleft", "aright"
    bool allowMove = true;
    bool danceNow = false;

    // Steering. A finger going down takes a fresh reference point (a child lifts the finger
    // often; measuring from where an earlier drag ended would make the skater jump); the very
    // first touch of the visit also takes one step right, into the entrance. A move beyond the
    // threshold from the reference takes a step per axis and renews the reference.
    std::vector<Dir> touchDown(engine::Point stage);
    std::vector<Dir> touchMoved(engine::Point stage, double threshold);
    bool touched() const { return firstTouchDone_; }

    // One frame of the dance; true when the skater turned. Eight turns, seven frames apart.
    bool danceFrame();
    void stopDance();
    int danceTurns() const { return turns_; }

    static constexpr int kDanceTurns = 8, kFramesPerTurn = 5;

private:
    Grid* grid_ = nullptr;
    double cell_ = 1, speed_ = 1;
    engine::Point reference_{};
    bool firstTouchDone_ = false;
    int frameCounter_ = 0, turns_ = 0, cycle_ = 0;
};
