// The brick breaker's busiest frame against a frame of the map, in the same run, headless at
// 1280 x 720: the ball in flight with its smoke trail at its fullest, the paddle following it,
// a full board standing (made of metal blocks, so that no question or clear stops the ball).
// Measured as the game's own work (rules, scene walk, draw list), with the whole picture drawn by
// SDL's software renderer, and as the renderer really draws, only where the picture changed.
// Prints medians and ratios; no pass or fail.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchFrames.h"
#include "engine/ParticleEmitter.h"
#include "engine/Renderer.h"
#include "states/BreakingBreaks.h"

namespace {

using bench::Frames;
using bench::Redraw;
using bench::median;
using bench::ms;
using bench::timeFrame;
constexpr int kFrames = 240;

// kFrames frames, drawn whole and where changed by turns; in the game the paddle is kept under
// the ball and the trail's particles are counted.
void measure(HeadlessGame& h, engine::Renderer& renderer, Frames& out, BreakingBreaks* bb = nullptr,
             std::vector<int>* particles = nullptr) {
    for (int i = 0; i < kFrames; ++i) {
        if (bb) {
            // A perfect child: the paddle stays under the ball.
            bb->rules.theBaseX = std::clamp(bb->rules.ballX + 10, bb->rules.leftWall + 1, bb->rules.rightWall - 1);
            bb->base()->x = bb->rules.theBaseX;
        }
        timeFrame(h, renderer, out, Redraw::Alternate, i);
        if (bb) particles->push_back(bb->trail()->count());
    }
}

}  // namespace

int main() {
    bench::useBuildAssets();
    HeadlessGame h;
    h.startedOnTheMap();
    h.frames(28);
    auto& renderer = bench::rendererOf(h);
    Frames map, bricks;
    measure(h, renderer, map);

    h.game().changeState(Game::BREAKINGBREAKS);
    BreakingBreaks* bb = nullptr;
    h.until([&] {
        bb = dynamic_cast<BreakingBreaks*>(h.game().current_state);
        return bb && bb->trail();
    });
    if (!bb) {
        std::fprintf(stderr, "the brick breaker did not open\n");
        return 1;
    }
    for (size_t i = 0; i < size_t(bb->rules.howManyBlocks); ++i) bb->rules.blocks[i].kind = "O0";
    bb->rules.launch();
    h.seconds(1);  // the trail has filled
    std::vector<int> particles;
    measure(h, renderer, bricks, bb, &particles);
    if (!bb->rules.allowMove) {
        std::fprintf(stderr, "the ball stopped during the run\n");
        return 1;
    }
    std::printf("trail: %d particles at the median frame (most %d)\n", int(median(std::vector<double>(
                    particles.begin(), particles.end()))), bb->trail()->config().maxParticles);
    std::printf("game frame: map %.3f ms, bricks %.3f ms, ratio %.2f\n", median(map.game), median(bricks.game),
                median(bricks.game) / median(map.game));
    std::printf("drawn whole (software pixels): map %.2f ms, bricks %.2f ms, ratio %.2f (goal <= 1.5)\n",
                median(map.whole), median(bricks.whole), median(bricks.whole) / median(map.whole));
    std::printf("drawn where changed: map %.2f ms, bricks %.2f ms\n", median(map.changed), median(bricks.changed));
    return 0;
}
