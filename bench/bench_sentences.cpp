// The sentence builder, headless: its busiest frame (a card dragged to and fro over the places,
// lighting them in turn, with the 30 bubbles rising) against a frame of the map in the same run.
// A frame is measured as the game's own work (rules, scene walk, draw list) and with the pixels
// drawn by SDL's software renderer. Prints medians and ratios; there is no pass or fail here.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchFrames.h"
#include "engine/Renderer.h"
#include "states/Sentences.h"

namespace {

using bench::Frames;
using bench::Redraw;
using bench::median;
using bench::ms;
using bench::timeFrame;
constexpr int kRounds = 240;

Sentences* sentencesOf(HeadlessGame& h) {
    return h.game().whichScreenMI == Game::SENTENCES ? static_cast<Sentences*>(h.game().current_state) : nullptr;
}

}  // namespace

int main() {
    bench::useBuildAssets();
    HeadlessGame h;
    h.startedOnTheMap();
    auto& renderer = bench::rendererOf(h);

    Frames map;
    for (int i = 0; i < kRounds; ++i) timeFrame(h, renderer, map, Redraw::Changed);

    h.game().changeState(Game::SENTENCES);
    if (!h.until([&] { return sentencesOf(h) && sentencesOf(h)->dealt(); }, 600)) {
        std::fprintf(stderr, "the sentence game did not open\n");
        return 1;
    }
    h.frames(300);  // the bubbles are all up by now
    Sentences* s = sentencesOf(h);
    const float W = float(h.game().stageW), H = float(h.game().stageH);
    // The card sweeps along a line below the places, near enough to light each in turn but
    // never close enough to snap.
    auto* card = s->card(0);
    const float y = SentencesRules::placesY(W, H) + 0.5f * SentencesRules::wordPlaceSize(W);
    h.engine().stage.touch(1, engine::TouchPhase::Began, {card->x, card->y});
    h.frames(1);
    Frames drag;
    int lit = 0;
    for (int i = 0; i < kRounds; ++i) {
        const float t = float(i % 60) / 59.0f;
        const float x = (0.15f + 0.7f * (i / 60 % 2 == 0 ? t : 1 - t)) * W;
        h.engine().stage.touch(1, engine::TouchPhase::Moved, {x, y});
        timeFrame(h, renderer, drag, Redraw::Changed);
        for (int p = 1; p <= 3; ++p) lit += s->place(p)->texture().name == "wordPlaceLit";
    }
    h.engine().stage.touch(1, engine::TouchPhase::Ended, {0.5f * W, y});
    h.frames(1);

    std::printf("game frame (rules, scene walk, draw list): map %.3f ms, dragging a card %.3f ms, ratio %.2f "
                "(a place lit in %d of %d frames)\n",
                median(map.game), median(drag.game), median(drag.game) / median(map.game), lit, kRounds);
    std::printf("with software-rendered pixels: map %.2f ms, dragging %.2f ms, ratio %.2f\n", median(map.changed),
                median(drag.changed), median(drag.changed) / median(map.changed));
    return 0;
}
