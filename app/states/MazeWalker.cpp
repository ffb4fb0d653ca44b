/*
 * Moves the skater through the grid and turns finger movement into directions. The touch methods
 * only return directions; the caller passes them to step(), which changes the position and reports
 * a barrier or the exit. Both of these clear allowMove, so further steps do nothing until it is
 * set again from outside or by reset(). The dance runs on its own frame counter.
 */
#include "states/MazeWalker.h"

#include <algorithm>
#include <cmath>

// firstTouchDone_ is left alone, so the free step of the first touch is not repeated in later
// mazes.
void MazeWalker::reset(Grid* grid, double cellSize, double speed) {
    grid_ = grid;
    cell_ = cellSize;
    speed_ = speed;
    x = y = 0;
    facing = "afront";
    allowMove = true;
    danceNow = false;
    stopDance();
}

MazeWalker::Step MazeWalker::step(Dir d) {
    Step out;
    if (!allowMove || !grid_ || grid_->empty()) return out;
    Grid& g = *grid_;
    const int rows = int(g.size()), cols = int(g[0].size());
    // Clamped because a step out of the exit cell can carry the position past the grid.
    const int c = std::clamp(int(std::floor(x / cell_)), 0, cols - 1);
    const int r = std::clamp(int(std::floor(y / cell_)), 0, rows - 1);
    MazeCell& cell = g[r][c];
    const bool onExit = r == rows - 1 && c == cols - 1;
    const bool horizontal = d == Dir::Right || d == Dir::Left;
    const int sign = (d == Dir::Right || d == Dir::Down) ? 1 : -1;
    const bool wall = d == Dir::Right ? cell.east : d == Dir::Left ? cell.west : d == Dir::Down ? cell.south : cell.north;
    facing = d == Dir::Right ? "aright" : d == Dir::Left ? "aleft" : d == Dir::Down ? "afront" : "aback";

    double& along = horizontal ? x : y;
    double& across = horizontal ? y : x;
    const int index = horizontal ? c : r;
    // Snaps to the middle of the corridor, so a turn never leaves the skater off its centre line.
    across = (horizontal ? r : c) * cell_ + cell_ / 2;
    const double centre = index * cell_ + cell_ / 2;
    if (wall) {
        // Up to the middle of the cell, never through the wall.
        if (int(std::floor((along + sign * speed_) / cell_)) == index)
            along = sign > 0 ? std::min(along + speed_, centre) : std::max(along - speed_, centre);
    } else {
        along += sign * speed_;
        const int nr = horizontal ? r : r + sign, nc = horizontal ? c + sign : c;
        // A step out of the exit cell leaves the maze; only a step inside it meets a barrier
        // (else the word window would drop in over the finish).
        if (!onExit && nr >= 0 && nr < rows && nc >= 0 && nc < cols && g[nr][nc].element != 0) {
            // Met on the first step towards it, even if that step ends in the current cell.
            // Clearing the element makes each barrier count once.
            out.barrier = g[nr][nc].element;
            g[nr][nc].element = 0;
            allowMove = false;
        }
    }
    // Judged by the cell the step began in, so entering the exit cell is not enough: the next step
    // finishes the maze, even one against a wall.
    if (onExit) {
        out.exit = true;
        danceNow = true;
        allowMove = false;
    }
    return out;
}

std::vector<MazeWalker::Dir> MazeWalker::touchDown(engine::Point stage) {
    reference_ = stage;
    if (firstTouchDone_) return {};
    firstTouchDone_ = true;
    return {Dir::Right};
}

std::vector<MazeWalker::Dir> MazeWalker::touchMoved(engine::Point stage, double threshold) {
    std::vector<Dir> out;
    if (stage.x - reference_.x > threshold) out.push_back(Dir::Right);
    if (stage.x - reference_.x < -threshold) out.push_back(Dir::Left);
    if (stage.y - reference_.y > threshold) out.push_back(Dir::Down);
    if (stage.y - reference_.y < -threshold) out.push_back(Dir::Up);
    // Kept while no step results, so slow movement adds up: with a threshold of 6, two moves of 4
    // give one step.
    if (!out.empty()) reference_ = stage;
    return out;
}

bool MazeWalker::danceFrame() {
    static const char* const kCycle[] = {"aback", "aleft", "afront", "aright"};
    if (turns_ >= kDanceTurns) return false;
    // Six calls raise the counter to 6 and the seventh turns the skater. Eight turns go through
    // the cycle twice and end on "aright".
    if (frameCounter_ > kFramesPerTurn) {
        facing = kCycle[cycle_];
        cycle_ = (cycle_ + 1) % 4;
        frameCounter_ = 0;
        ++turns_;
        return true;
    }
    ++frameCounter_;
    return false;
}

void MazeWalker::stopDance() {
    frameCounter_ = turns_ = cycle_ = 0;
}
