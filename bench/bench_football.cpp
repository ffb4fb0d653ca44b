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

#include "BenchFrames.h"
#include "engine/Renderer.h"
#include "states/readLetters.h"

namespace {

using bench::Frames;
using bench::Redraw;
using bench::median;
using bench::ms;
using bench::timeFrame;
constexpr int kRounds = 600;

}  // namespace

int main() {
    bench::useBuildAssets();
    HeadlessGame h;
    h.startedOnTheMap();
    auto& renderer = bench::rendererOf(h);

    Frames map;
    for (int i = 0; i < kRounds; ++i) timeFrame(h, renderer, map, Redraw::Alternate, i);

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
        timeFrame(h, renderer, one, Redraw::Alternate, i);
        busy.append(one);
        if (inFlight) rolling.append(one);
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
                median(map.whole), median(busy.whole), median(rolling.whole), median(rolling.whole) / median(map.whole));
    std::printf("redrawn where changed: map %.2f ms (%.0f%% of the stage), football %.2f ms (%.0f%% of the stage)\n",
                median(map.changed), 100 * median(map.area), median(busy.changed), 100 * median(busy.area));
    return 0;
}
