// The maze, headless: how long building a maze takes (grid, barriers and its one picture made
// into a texture) for the table's largest maze, 159 x 89, and for the finest the game reaches;
// and a frame of steering on that finest maze against a frame of the map in the same run. A
// frame is measured as the game's own work (rules, scene walk, draw list) and with the pixels
// drawn by SDL's software renderer. Prints medians and ratios; there is no pass or fail here.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchFrames.h"
#include "Objects/MazeDataGenerator.h"
#include "Objects/MazeDisplay.h"
#include "Objects/MazePicture.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "states/Maze.h"
#include "states/MazeRules.h"
#include "MazeLook.h"

namespace {

using bench::Clock;
using bench::Frames;
using bench::Redraw;
using bench::median;
using bench::ms;
using bench::timeFrame;
constexpr int kRounds = 120;

// Grid, barriers and picture for a maze of this shape, as setMaze makes them; then the texture.
double buildOnce(engine::Renderer& renderer, int rows, int cols, double cellSize, int barriers, uint64_t seed) {
    engine::Random random(seed);
    const auto t0 = Clock::now();
    MazeDataGenerator g([&] { return random.random(); });
    g.createMazeData(rows, cols);
    MazeRules::placeBarriers(g.dataArray, barriers, [&] { return random.random(); });
    const MazePicture pic = MazePicture::draw(g.dataArray, cellSize, mazelook::kRoad);
    const auto texture = renderer.fromRgba(pic.rgba.data(), pic.width, pic.height);
    const double took = ms(Clock::now() - t0);
    return texture ? took : -1;
}

Maze* mazeOf(HeadlessGame& h) {
    return h.game().whichScreenMI == Game::MAZE ? static_cast<Maze*>(h.game().current_state) : nullptr;
}

}  // namespace

int main() {
    bench::useBuildAssets();
    HeadlessGame h;
    h.until([&] { return h.game().home != nullptr; });
    h.frames(2);
    auto& renderer = bench::rendererOf(h);

    std::vector<double> largest, finest;
    const auto big = MazeRules::shapeFor(0.005000000000000012, 1280, 720);  // the table's 13th maze
    const auto big43 = MazeRules::shapeFor(0.005000000000000012, 1024, 768);
    double finestFactor = MazeRules::kStartDifficulty;
    for (int n = 0; n < 20; ++n) finestFactor = MazeRules::lowered(finestFactor);
    const auto fine = MazeRules::shapeFor(finestFactor, 1280, 720);
    for (uint64_t seed = 1; seed <= 21; ++seed) {
        largest.push_back(buildOnce(renderer, big43.numRows, big43.numCols, big43.cellSize, big43.barriers, seed));
        finest.push_back(buildOnce(renderer, fine.numRows, fine.numCols, fine.cellSize, fine.barriers, seed));
    }
    (void)big;

    Frames map;
    for (int i = 0; i < kRounds; ++i) timeFrame(h, renderer, map, Redraw::ChangedThenWhole);

    h.game().changeState(Game::MAZE);
    if (!h.until([&] { return mazeOf(h) && mazeOf(h)->mazeDis; }, 600)) {
        std::fprintf(stderr, "the maze did not open\n");
        return 1;
    }
    Maze* maze = mazeOf(h);
    // Straight to the finest maze the game reaches.
    maze->mazeDifficulty = finestFactor + MazeRules::kDifficultyStep;
    const auto s0 = Clock::now();
    maze->mazeDis->setMaze();
    const double setMazeMs = ms(Clock::now() - s0);
    h.frames(2);

    // Steering: the finger drags 8 px a frame (a step each time); where a wall stops the skater
    // it turns to the next direction, so nearly every frame moves the skater.
    engine::Point finger{640, 500};
    h.engine().stage.touch(1, engine::TouchPhase::Began, finger);
    h.frames(1);
    Frames steer;
    int steps = 0, dir = 0;
    const float dx[] = {8, 0, -8, 0}, dy[] = {0, 8, 0, -8};
    for (int i = 0; i < kRounds; ++i) {
        finger = {finger.x + dx[dir], finger.y + dy[dir]};
        if (finger.x < 100 || finger.x > 1180 || finger.y < 100 || finger.y > 620) {
            h.engine().stage.touch(1, engine::TouchPhase::Ended, finger);
            finger = {640, 500};
            h.engine().stage.touch(1, engine::TouchPhase::Began, finger);
            h.frames(1);
            finger = {finger.x + dx[dir], finger.y + dy[dir]};
        }
        const auto before = maze->mazeDis->skater()->x + maze->mazeDis->skater()->y;
        h.engine().stage.touch(1, engine::TouchPhase::Moved, finger);
        timeFrame(h, renderer, steer, Redraw::ChangedThenWhole);
        const bool moved = maze->mazeDis->skater()->x + maze->mazeDis->skater()->y != before;
        steps += moved;
        if (!moved) dir = (dir + 1) % 4;
        // A barrier met opens the word window; steering goes on as if the word were built.
        maze->mazeDis->walker.allowMove = true;
    }
    h.engine().stage.touch(1, engine::TouchPhase::Ended, finger);

    std::printf("building a maze (grid, barriers, picture, texture): 159 x 89 (4:3 stage) %.2f ms (goal < 50); "
                "the finest the game reaches, %d x %d, %.2f ms; setMaze on it %.2f ms\n",
                median(largest), fine.numCols, fine.numRows, median(finest), setMazeMs);
    std::printf("game frame (rules, scene walk, draw list): map %.3f ms, steering %.3f ms, ratio %.2f (%d frames moved "
                "the skater)\n",
                median(map.game), median(steer.game), median(steer.game) / median(map.game), steps);
    std::printf("with software-rendered pixels: map %.2f ms, steering %.2f ms, ratio %.2f\n", median(map.changed),
                median(steer.changed), median(steer.changed) / median(map.changed));
    std::printf("every pixel redrawn each frame: map %.2f ms, steering %.2f ms, ratio %.2f\n", median(map.whole),
                median(steer.whole), median(steer.whole) / median(map.whole));
    return 0;
}
