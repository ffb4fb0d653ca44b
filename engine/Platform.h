// Chooses and owns the back end: a window with SDL_Renderer, SDL_mixer and the engine-drawn
// alerts, or headless (software renderer off screen, virtual mixer, recorded services, the
// automation script or the monkey). run() is the frame loop:
//   deliver queued events (input, life-cycle, completions, due timers), advance tweens,
//   per-frame callbacks, draw (windowed: only when the picture changed), collect retired nodes.
#pragma once
#include <functional>
#include <memory>

#include "engine/Engine.h"

namespace engine {

class Platform {
public:
    // nullptr with a reason on failure (no display, bad options).
    static std::unique_ptr<Platform> create(const Options& options, std::string& error);
    virtual ~Platform() = default;
    virtual Engine& engine() = 0;
    // Runs until quit (windowed: window closed or Engine::quit; headless: end of script).
    // Returns the process exit code.
    virtual int run() = 0;
    // One frame of the loop (used by run(), by automation and by tests). dt in seconds.
    virtual void frame(double dt) = 0;
    // Renders the current frame into a PNG file.
    virtual bool screenshot(const std::string& path) = 0;

    // The back key, from the keyboard or the script: swallowed while an alert is open (the app
    // expects one of its buttons), else offered to the app, else the default: the run ends.
    void backKey();
    // Going to the background (false) or coming back: the clock and the sounds stand still.
    void setActive(bool active);

protected:
    // The frame order shared by every back end; draw is the back end's drawing step.
    void stepFrame(double dt, const std::function<void()>& draw);
};

}  // namespace engine
