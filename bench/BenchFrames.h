// A frame of the headless game as the game benchmarks time it: the game's own step (rules, scene
// walk and draw list, as every frame on a device), then its pixels drawn by SDL's software
// renderer (a stand-in for the GPU, far slower at filling pixels), whole or only where the picture
// changed. And the set-up every game benchmark starts with.
#pragma once
#include <cstdlib>
#include <functional>
#include <vector>

#include "BenchTiming.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Renderer.h"
#include "support/HeadlessGame.h"

namespace bench {

// SDL's dummy video and this build's baked tree, unless the environment names others. Before the
// first HeadlessGame is made.
inline void useBuildAssets() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("OTIPELE_ASSETS", OTIPELE_BUILD_DIR, 0);
}

inline engine::Renderer& rendererOf(HeadlessGame& h) {
    return dynamic_cast<engine::HeadlessPlatform&>(h.platform()).renderer();
}

// How a timed frame's pixels are drawn.
enum class Redraw {
    Whole,             // everything, as a renderer without damage tracking does
    Changed,           // only where the picture changed, as the renderer does
    Alternate,         // whole on even frames, where changed on odd ones
    ChangedThenWhole,  // where changed, then the same picture again whole, timed apart
};

// Milliseconds per frame.
struct Frames {
    std::vector<double> game;     // the game's step alone
    std::vector<double> whole;    // the step and its pixels drawn whole
    std::vector<double> changed;  // the step and its pixels drawn where changed
    std::vector<double> area;     // of each frame drawn where changed: the share of the stage redrawn

    void append(const Frames& o) {
        for (auto [to, from] : {std::pair{&game, &o.game}, {&whole, &o.whole}, {&changed, &o.changed}, {&area, &o.area}})
            to->insert(to->end(), from->begin(), from->end());
    }
};

// One frame: the game's step, then its pixels as `how` says (i counts the frames, for Alternate).
inline void timeFrame(HeadlessGame& h, engine::Renderer& renderer, Frames& out, Redraw how, int i = 0) {
    const auto t0 = Clock::now();
    h.frames(1);
    const auto t1 = Clock::now();
    out.game.push_back(ms(t1 - t0));
    const bool whole = how == Redraw::Whole || (how == Redraw::Alternate && i % 2 == 0);
    renderer.fullRedraw = whole;
    renderer.draw(h.engine().stage);
    renderer.fullRedraw = false;
    (whole ? out.whole : out.changed).push_back(ms(Clock::now() - t0));
    if (!whole) {
        double px = 0;
        for (const auto& r : renderer.lastDamage()) px += double(r.w) * r.h;
        out.area.push_back(px / (h.game().stageW * double(h.game().stageH)));
    }
    if (how == Redraw::ChangedThenWhole) {
        renderer.fullRedraw = true;
        const auto t2 = Clock::now();
        renderer.draw(h.engine().stage);
        out.whole.push_back(ms(t1 - t0) + ms(Clock::now() - t2));
        renderer.fullRedraw = false;
    }
}

// n frames in a row, `before(i)` run ahead of each when given.
inline void timeFrames(HeadlessGame& h, engine::Renderer& renderer, Frames& out, Redraw how, int n,
                       const std::function<void(int)>& before = {}) {
    for (int i = 0; i < n; ++i) {
        if (before) before(i);
        timeFrame(h, renderer, out, how, i);
    }
}

}  // namespace bench
