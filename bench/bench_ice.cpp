// The penguin game's busiest frame against a frame of the map, in the same run, headless at
// 1280 x 720: the jumping stage at the hardest difficulty, with 100 snowflakes, the two seas,
// three drifting floes, 28 turning coins and the penguin jumping (a swipe every 40 frames).
// Measured as the game's own work (rules, scene walk, draw list) and with the whole picture
// drawn by SDL's software renderer. Prints medians and ratios; no pass or fail.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchFrames.h"
#include "engine/Renderer.h"
#include "states/Ice.h"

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
    Frames map, ice;
    timeFrames(h, renderer, map, Redraw::Whole, kFrames);
    h.game().changeState(Game::ICE);
    Ice* game = nullptr;
    h.until([&] {
        game = dynamic_cast<Ice*>(h.game().current_state);
        return game && game->built() && game->pingi();
    });
    h.seconds(1);
    game->difficulty = 6;
    for (int k = 0; k < 3; ++k) game->nextPart();  // the three letters built
    h.seconds(3);                                   // the block has faded: the jumping stage
    auto& stage = h.engine().stage;
    timeFrames(h, renderer, ice, Redraw::Whole, kFrames, [&](int i) {
        if (i % 40 != 0 || !game->pingi()) return;
        const auto b = game->pingi()->stageBounds();
        const engine::Point at{b.x + b.w / 2, b.y + b.h / 2};
        stage.touch(0, engine::TouchPhase::Began, at);
        stage.touch(0, engine::TouchPhase::Moved, {at.x - 20, at.y});
        stage.touch(0, engine::TouchPhase::Ended, {at.x - 20, at.y});
    });
    std::printf("game frame: map %.3f ms, the ice %.3f ms, ratio %.2f\n", median(map.game), median(ice.game),
                median(ice.game) / median(map.game));
    std::printf("drawn whole (software pixels): map %.2f ms, the ice %.2f ms, ratio %.2f (goal <= 1.5)\n",
                median(map.whole), median(ice.whole), median(ice.whole) / median(map.whole));
    std::printf("jumps made: falls %d, difficulty %d, moving floes %d\n", game->howManyDropsToWater, game->difficulty,
                int(game->moveMids));
    return 0;
}
