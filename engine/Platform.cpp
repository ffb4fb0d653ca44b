// The back-end choice and the parts of the frame loop every back end shares.
#include "engine/Platform.h"

#include "engine/HeadlessPlatform.h"
#include "engine/WindowedPlatform.h"

namespace engine {

std::unique_ptr<Platform> Platform::create(const Options& options, std::string& error) {
    if (options.headless) return HeadlessPlatform::create(options, error);
    return WindowedPlatform::create(options, error);
}

void Platform::backKey() {
    Engine& e = engine();
    if (e.alerts.top()) return;
    if (e.stage.onBackKey && e.stage.onBackKey()) return;
    e.quit(0);  // the system's default on a desktop: the app closes
}

void Platform::setActive(bool active) {
    Engine& e = engine();
    if (e.stage.active() == active) return;
    // The app stops its own sounds in its handler first; whatever still plays is held.
    if (active) e.audio.pauseAll(false);
    e.stage.setActive(active);
    if (!active) e.audio.pauseAll(true);
}

void Platform::stepFrame(double dt, const std::function<void()>& draw) {
    Engine& e = engine();
    if (!e.stage.active()) {
        // In the background the clock, timers, tweens and drawing stand still; completions from
        // other threads are still taken in so they do not pile up.
        e.queue.drain();
        e.stage.collectRetired();
        return;
    }
    e.clock.advance(dt);
    e.queue.drain();
    e.timers.runDue(e.clock.now());
    e.tweens.advance(dt);
    e.audio.tick(e.clock.now());
    e.timers.runFrame();
    if (draw) draw();
    e.stage.collectRetired();
}

}  // namespace engine
