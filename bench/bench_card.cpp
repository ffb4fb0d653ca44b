// The greeting-card maker, headless at 1280 x 720: a frame of a finger drawing on a card of 30
// pieces that holds 200 finished strokes, against the same with none and against a frame of the
// map, in the same run (a frame should cost what changed, not what the child drew before); and the
// shared picture (the stage drawn off the frame, the card cut out and scaled 0.7 with smoothing,
// and its PNG) against its goal of 100 ms. A frame is measured as the game's own work (rules,
// scene walk and draw list), and with its pixels drawn by SDL's software renderer (a stand-in for
// the GPU, far slower at filling pixels), redrawn whole and only where it changed. Prints medians
// and ratios; there is no pass or fail.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchFrames.h"
#include "Objects/GreetingCardElement.h"
#include "engine/Renderer.h"
#include "states/GreetingCard.h"

namespace {

using bench::Clock;
using bench::Frames;
using bench::Redraw;
using bench::median;
using bench::ms;
using bench::timeFrame;
constexpr int kRounds = 120, kStrokes = 200, kPieces = 30;

}  // namespace

int main() {
    bench::useBuildAssets();
    HeadlessGame h;
    h.startedOnTheMap();
    auto& renderer = bench::rendererOf(h);

    Frames map;
    for (int i = 0; i < kRounds; ++i) timeFrame(h, renderer, map, Redraw::Alternate, i);

    h.game().changeState(Game::GREETINGCARD);
    h.until([&] { return h.game().current_state && static_cast<GreetingCard*>(h.game().current_state)->list(); });
    auto* card = static_cast<GreetingCard*>(h.game().current_state);
    const auto area = card->cardArea();

    // 30 pieces across the card, the newest pulsing as a new piece does until it is touched.
    for (int i = 0; i < kPieces; ++i) {
        std::string bytes;
        h.engine().assets.readFile("GeneralAssets/greetingCards/elements/element" + std::to_string(1 + i * 3) + ".png",
                                   bytes);
        card->setElement(h.engine().assets.decodeTexture(bytes));
        auto* e = card->elements.back();
        e->x = area.x + area.w * (0.15f + 0.7f * float(i % 6) / 5);
        e->y = area.y + area.h * (0.15f + 0.45f * float(i / 6) / 4);  // the bottom band stays clear
    }
    card->painting = true;
    auto* drawing = card->drawing();
    auto touch = [&](engine::TouchPhase phase, engine::Point p) { h.engine().stage.touch(1, phase, p); };

    // The busiest frame: a finger drawing a stroke, a new line every frame, with the card holding
    // `strokes` finished strokes (each drawn as a finger draws it, so it is folded as it ends).
    auto drawingFrames = [&](int strokes) {
        for (int s = 0; s < strokes; ++s) {
            drawing->lineStyle(0.01f * 1280, engine::Color::rgb(s % 2 ? 0xEA3946 : 0x1C75BC));
            // Begun in the card's clear bottom band (a touch on a piece would move the piece), then
            // across the whole card in a wave.
            touch(engine::TouchPhase::Began, {area.x + area.w * (0.2f + 0.012f * float(s % 50)), area.y + 0.9f * area.h});
            const float y = area.y + area.h * (0.05f + 0.9f * float(s % 50) / 50) + float(s / 50);
            engine::Point p;
            for (int k = 1; k <= 30; ++k) {
                p = {area.x + area.w * (0.15f + 0.7f * float(k) / 30), y + 12 * std::sin(float(k))};
                touch(engine::TouchPhase::Moved, p);
            }
            touch(engine::TouchPhase::Ended, p);
        }
        h.frames(2);
        engine::Point finger{area.x + area.w / 2, area.y + 0.95f * area.h};  // on the white card
        touch(engine::TouchPhase::Began, finger);
        h.frames(1);
        Frames frames;
        for (int i = 0; i < kRounds; ++i) {
            finger = {area.x + area.w / 2 + float(area.w * 0.4 * std::cos(i * 0.15)),
                      area.y + area.h / 2 + float(area.h * 0.4 * std::sin(i * 0.15))};
            touch(engine::TouchPhase::Moved, finger);
            timeFrame(h, renderer, frames, Redraw::Alternate, i);
        }
        touch(engine::TouchPhase::Ended, finger);
        h.frames(1);
        return frames;
    };
    const Frames bare = drawingFrames(0);
    drawing->clear();
    h.frames(2);
    const Frames full = drawingFrames(kStrokes);
    if (drawing->strokes().size() != size_t(kStrokes + 1) || card->elements.size() != size_t(kPieces)) {
        std::fprintf(stderr, "the card did not hold its strokes and pieces\n");
        return 1;
    }

    std::vector<double> picture, png;
    size_t bytes = 0;
    for (int i = 0; i < 15; ++i) {
        const auto t0 = Clock::now();
        const engine::Picture p = card->cardPicture();
        const auto t1 = Clock::now();
        bytes = p.png().size();
        const auto t2 = Clock::now();
        picture.push_back(ms(t1 - t0));
        png.push_back(ms(t2 - t1));
    }

    std::printf("game frame (rules, scene walk, draw list): map %.3f ms; drawing on a card of %d pieces with no "
                "strokes %.3f ms, with %d strokes %.3f ms: ratio %.2f (goal <= 1.3)\n",
                median(map.game), kPieces, median(bare.game), kStrokes, median(full.game),
                median(full.game) / median(bare.game));
    std::printf("redrawn whole (software pixels): map %.2f ms, drawing with no strokes %.2f ms, with %d %.2f ms: "
                "ratio %.2f\n",
                median(map.whole), median(bare.whole), kStrokes, median(full.whole),
                median(full.whole) / median(bare.whole));
    std::printf("redrawn where changed: map %.2f ms (%.0f%% of the stage); drawing with no strokes %.2f ms (%.0f%%), "
                "with %d %.2f ms (%.0f%%): ratio %.2f (goal <= 1.3)\n",
                median(map.changed), 100 * median(map.area), median(bare.changed), 100 * median(bare.area), kStrokes,
                median(full.changed), 100 * median(full.area), median(full.changed) / median(bare.changed));
    std::printf("the card's folded picture: %d tiles of %d px\n", drawing->tiles(), engine::StrokeLayer::kTile);
    std::printf("the shared picture: %.1f ms to draw, cut and scale, %.1f ms to PNG (%zu bytes), %.1f ms in all "
                "(goal < 100)\n",
                median(picture), median(png), bytes, median(picture) + median(png));
    return 0;
}
