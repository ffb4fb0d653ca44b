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

#include "BenchTiming.h"
#include "engine/HeadlessPlatform.h"
#include "engine/ParticleEmitter.h"
#include "engine/Renderer.h"
#include "states/BreakingBreaks.h"
#include "support/HeadlessGame.h"

namespace {

using bench::Clock;
using bench::median;
using bench::ms;
constexpr int kFrames = 240;

struct Frames {
    std::vector<double> game, whole, changed;
    std::vector<int> particles;
};

void measure(HeadlessGame& h, engine::Renderer& renderer, Frames& out, BreakingBreaks* bb) {
    for (int i = 0; i < kFrames; ++i) {
        if (bb) {
            // A perfect child: the paddle stays under the ball.
            bb->rules.theBaseX = std::clamp(bb->rules.ballX + 10, bb->rules.leftWall + 1, bb->rules.rightWall - 1);
            bb->base()->x = bb->rules.theBaseX;
        }
        const auto t0 = Clock::now();
        h.frames(1);
        const auto t1 = Clock::now();
        renderer.fullRedraw = i % 2 == 0;
        renderer.draw(h.engine().stage);
        const auto t2 = Clock::now();
        out.game.push_back(ms(t1 - t0));
        (renderer.fullRedraw ? out.whole : out.changed).push_back(ms(t2 - t0));
        renderer.fullRedraw = false;
        if (bb) out.particles.push_back(bb->trail()->count());
    }
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("OTIPELE_ASSETS", OTIPELE_BUILD_DIR, 0);
    HeadlessGame h;
    h.until([&] { return h.game().home != nullptr; });
    if (h.engine().alerts.top()) h.engine().alerts.press(0);
    h.frames(30);
    auto& renderer = dynamic_cast<engine::HeadlessPlatform&>(h.platform()).renderer();
    Frames map, bricks;
    measure(h, renderer, map, nullptr);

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
    measure(h, renderer, bricks, bb);
    if (!bb->rules.allowMove) {
        std::fprintf(stderr, "the ball stopped during the run\n");
        return 1;
    }
    std::printf("trail: %d particles at the median frame (most %d)\n", int(median(std::vector<double>(
                    bricks.particles.begin(), bricks.particles.end()))), bb->trail()->config().maxParticles);
    std::printf("game frame: map %.3f ms, bricks %.3f ms, ratio %.2f\n", median(map.game), median(bricks.game),
                median(bricks.game) / median(map.game));
    std::printf("drawn whole (software pixels): map %.2f ms, bricks %.2f ms, ratio %.2f (goal <= 1.5)\n",
                median(map.whole), median(bricks.whole), median(bricks.whole) / median(map.whole));
    std::printf("drawn where changed: map %.2f ms, bricks %.2f ms\n", median(map.changed), median(bricks.changed));
    return 0;
}
