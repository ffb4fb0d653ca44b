// The greeting-card maker, headless at 1280 x 720: a frame of a finger drawing on a card that
// already holds 50 strokes and 30 pieces, against a frame of the map in the same run; and the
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
constexpr int kRounds = 120, kStrokes = 50, kPieces = 30;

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
    // 50 strokes of 30 points, wavy lines over the whole card.
    auto* drawing = card->drawing();
    for (int s = 0; s < kStrokes; ++s) {
        drawing->lineStyle(0.01f * 1280, engine::Color::rgb(s % 2 ? 0xEA3946 : 0x1C75BC));
        const float y = area.y + area.h * (0.05f + 0.9f * float(s) / kStrokes);
        drawing->moveTo({area.x + 20, y});
        for (int k = 1; k <= 30; ++k)
            drawing->lineTo({area.x + 20 + (area.w - 40) * float(k) / 30, y + 12 * std::sin(float(k))});
    }
    card->painting = true;
    h.frames(2);

    // The busiest frame: a finger drawing the 51st stroke, a new line every frame.
    engine::Point finger{area.x + area.w / 2, area.y + 0.95f * area.h};  // on the white card
    h.engine().stage.touch(1, engine::TouchPhase::Began, finger);
    h.frames(1);
    Frames drawingFrames;
    for (int i = 0; i < kRounds; ++i) {
        finger = {area.x + area.w / 2 + float(area.w * 0.4 * std::cos(i * 0.15)),
                  area.y + area.h / 2 + float(area.h * 0.4 * std::sin(i * 0.15))};
        h.engine().stage.touch(1, engine::TouchPhase::Moved, finger);
        timeFrame(h, renderer, drawingFrames, Redraw::Alternate, i);
    }
    h.engine().stage.touch(1, engine::TouchPhase::Ended, finger);
    h.frames(1);
    if (drawing->strokes().size() < size_t(kStrokes + 1) || card->elements.size() != size_t(kPieces)) {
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

    std::printf("game frame (rules, scene walk, draw list): map %.3f ms, drawing on a card of %d strokes and %d pieces "
                "%.3f ms, ratio %.2f\n",
                median(map.game), kStrokes, kPieces, median(drawingFrames.game),
                median(drawingFrames.game) / median(map.game));
    std::printf("redrawn whole (software pixels): map %.2f ms, drawing %.2f ms, ratio %.2f\n", median(map.whole),
                median(drawingFrames.whole), median(drawingFrames.whole) / median(map.whole));
    std::printf("redrawn where changed: map %.2f ms (%.0f%% of the stage), drawing %.2f ms (%.0f%% of the stage)\n",
                median(map.changed), 100 * median(map.area), median(drawingFrames.changed),
                100 * median(drawingFrames.area));
    std::printf("the shared picture: %.1f ms to draw, cut and scale, %.1f ms to PNG (%zu bytes), %.1f ms in all "
                "(goal < 100)\n",
                median(picture), median(png), bytes, median(picture) + median(png));
    return 0;
}
