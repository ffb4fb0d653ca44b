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
#include <functional>
#include <vector>

#include "BenchTiming.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Renderer.h"
#include "states/Ice.h"
#include "support/HeadlessGame.h"

namespace {

using bench::Clock;
using bench::median;
using bench::ms;
constexpr int kFrames = 240;

struct Frames {
    std::vector<double> game, drawn;
};

void measure(HeadlessGame& h, engine::Renderer& renderer, Frames& out, const std::function<void(int)>& before = {}) {
    for (int i = 0; i < kFrames; ++i) {
        if (before) before(i);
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
    Frames map, ice;
    measure(h, renderer, map);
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
    measure(h, renderer, ice, [&](int i) {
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
                median(map.drawn), median(ice.drawn), median(ice.drawn) / median(map.drawn));
    std::printf("jumps made: falls %d, difficulty %d, moving floes %d\n", game->howManyDropsToWater, game->difficulty,
                int(game->moveMids));
    return 0;
}
