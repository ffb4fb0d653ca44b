// The fish game's busiest frame against a frame of the map, in the same run, headless at
// 1280 x 720: 100 background bubbles, branches, coins, two backgrounds and the fish all move every
// frame. Measured as the game's own work (rules, scene walk, draw list) and with the whole picture
// drawn by SDL's software renderer, as a moving screen is. Prints medians and ratios; no pass or fail.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchTiming.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Renderer.h"
#include "states/underWater.h"
#include "support/HeadlessGame.h"

namespace {

using bench::Clock;
using bench::median;
using bench::ms;
constexpr int kFrames = 240;

struct Frames {
    std::vector<double> game, drawn;
};

void measure(HeadlessGame& h, engine::Renderer& renderer, Frames& out) {
    for (int i = 0; i < kFrames; ++i) {
        const auto t0 = Clock::now();
        h.frames(1);
        const auto t1 = Clock::now();
        renderer.fullRedraw = true;
        renderer.draw(h.engine().stage);
        renderer.fullRedraw = false;
        out.game.push_back(ms(t1 - t0));
        out.drawn.push_back(ms(Clock::now() - t0));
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
    Frames map, sea;
    measure(h, renderer, map);
    h.game().changeState(Game::UNDERWATER);
    h.until([&] {
        auto* g = dynamic_cast<underWater*>(h.game().current_state);
        return g && g->built() && g->moveElements;
    });
    h.seconds(22);  // the coins are out and the first branches on the stage
    measure(h, renderer, sea);
    std::printf("game frame: map %.3f ms, the sea %.3f ms, ratio %.2f\n", median(map.game), median(sea.game),
                median(sea.game) / median(map.game));
    std::printf("drawn whole (software pixels): map %.2f ms, the sea %.2f ms, ratio %.2f (goal <= 1.5)\n",
                median(map.drawn), median(sea.drawn), median(sea.drawn) / median(map.drawn));
    return 0;
}
