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

#include "BenchFrames.h"
#include "engine/Renderer.h"
#include "states/underWater.h"

namespace {

using bench::Frames;
using bench::Redraw;
using bench::median;
using bench::ms;
using bench::timeFrames;
constexpr int kFrames = 240;

}  // namespace

int main() {
    bench::useBuildAssets();
    HeadlessGame h;
    h.startedOnTheMap();
    h.frames(28);
    auto& renderer = bench::rendererOf(h);
    Frames map, sea;
    timeFrames(h, renderer, map, Redraw::Whole, kFrames);
    h.game().changeState(Game::UNDERWATER);
    h.until([&] {
        auto* g = dynamic_cast<underWater*>(h.game().current_state);
        return g && g->built() && g->moveElements;
    });
    h.seconds(22);  // the coins are out and the first branches on the stage
    timeFrames(h, renderer, sea, Redraw::Whole, kFrames);
    std::printf("game frame: map %.3f ms, the sea %.3f ms, ratio %.2f\n", median(map.game), median(sea.game),
                median(sea.game) / median(map.game));
    std::printf("drawn whole (software pixels): map %.2f ms, the sea %.2f ms, ratio %.2f (goal <= 1.5)\n",
                median(map.whole), median(sea.whole), median(sea.whole) / median(map.whole));
    return 0;
}
