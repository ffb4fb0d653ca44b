// Letter football's busiest frame against a frame of the map, headless at 1280 x 720, in the same
// run: the three goal keepers swaying, three field keepers crossing the field (level 5) and the
// ball rolling towards a goal, kicked again whenever it may be. A frame is measured as the game's
// own work (rules, scene walk and draw list) and with its pixels drawn by SDL's software renderer,
// once redrawn whole and once only where it changed. Prints medians and ratios (the game's frame
// should cost at most 1.5 times the map's); there is no pass or fail.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchTiming.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Renderer.h"
#include "states/readLetters.h"
#include "support/HeadlessGame.h"

namespace {

using bench::Clock;
using bench::median;
using bench::ms;
constexpr int kRounds = 600;

struct Frames {
    std::vector<double> game, full, damaged, area;
};

void measureFrame(HeadlessGame& h, engine::Renderer& renderer, Frames& out, int i) {
    const auto t0 = Clock::now();
    h.frames(1);
    const auto t1 = Clock::now();
    renderer.fullRedraw = i % 2 == 0;
    renderer.draw(h.engine().stage);
    const auto t2 = Clock::now();
    out.game.push_back(ms(t1 - t0));
    (renderer.fullRedraw ? out.full : out.damaged).push_back(ms(t2 - t0));
    if (!renderer.fullRedraw) {
        double px = 0;
        for (const auto& r : renderer.lastDamage()) px += double(r.w) * r.h;
        out.area.push_back(px / (h.game().stageW * double(h.game().stageH)));
    }
    renderer.fullRedraw = false;
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("OTIPELE_ASSETS", OTIPELE_BUILD_DIR, 0);
    HeadlessGame h;
    h.until([&] { return h.game().home != nullptr; });
    if (h.engine().alerts.top()) h.engine().alerts.press(0);
    h.frames(2);
    auto& renderer = dynamic_cast<engine::HeadlessPlatform&>(h.platform()).renderer();

    Frames map;
    for (int i = 0; i < kRounds; ++i) measureFrame(h, renderer, map, i);

    h.game().changeState(Game::READlETTERS);
    auto* game = dynamic_cast<readLetters*>(h.game().current_state);
    if (!game || !h.until([&] { return game->ready() && game->rules().allowTouch; }, 600)) {
        std::fprintf(stderr, "letter football did not get ready\n");
        return 1;
    }
    auto& r = game->rules();
    h.frames(2);

    Frames busy, rolling;
    int kicks = 0;
    auto random = [&] { return h.game().rnd(); };
    for (int i = 0; i < kRounds; ++i) {
        if (r.howManyDinosOnField != 3) {  // two misses took a level away: back to the busiest
            r.whichLevel = 5;
            r.applyLevel(random);
        }
        if (r.allowTouch) {
            // Straight at the middle goal's left half: a long flight up the pitch.
            const auto& g = r.g;
            h.engine().stage.touch(1, engine::TouchPhase::Began, {g.kickX, g.kickY});
            h.engine().stage.touch(1, engine::TouchPhase::Moved, {g.kickX - 20, g.kickY - 150});
            h.engine().stage.touch(1, engine::TouchPhase::Ended, {g.kickX - 20, g.kickY - 150});
            kicks += r.ballIsRolling;
        }
        const bool inFlight = r.ballIsRolling;
        Frames one;
        measureFrame(h, renderer, one, i);
        for (Frames* f : {&busy, inFlight ? &rolling : nullptr}) {
            if (!f) continue;
            f->game.insert(f->game.end(), one.game.begin(), one.game.end());
            f->full.insert(f->full.end(), one.full.begin(), one.full.end());
            f->damaged.insert(f->damaged.end(), one.damaged.begin(), one.damaged.end());
            f->area.insert(f->area.end(), one.area.begin(), one.area.end());
        }
    }
    if (kicks == 0 || r.howManyDinosOnField != 3) {
        std::fprintf(stderr, "the busy frame was not set up (%d kicks, %d field keepers)\n", kicks,
                     r.howManyDinosOnField);
        return 1;
    }
    std::printf("letter football at level 5: %d kicks in %d frames, three field keepers\n", kicks, kRounds);
    std::printf("game frame (rules, scene walk, draw list): map %.3f ms, football %.3f ms (ball rolling %.3f ms), ratio %.2f\n",
                median(map.game), median(busy.game), median(rolling.game), median(rolling.game) / median(map.game));
    std::printf("redrawn whole (software pixels): map %.2f ms, football %.2f ms (ball rolling %.2f ms), ratio %.2f (goal <= 1.5)\n",
                median(map.full), median(busy.full), median(rolling.full), median(rolling.full) / median(map.full));
    std::printf("redrawn where changed: map %.2f ms (%.0f%% of the stage), football %.2f ms (%.0f%% of the stage)\n",
                median(map.damaged), 100 * median(map.area), median(busy.damaged), 100 * median(busy.area));
    return 0;
}
