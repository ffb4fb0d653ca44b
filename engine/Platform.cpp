// The back-end choice and the parts of the frame loop every back end shares.
#include "engine/Platform.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "engine/Automation.h"
#include "engine/Backends.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Monkey.h"
#include "engine/PngFile.h"
#include "engine/Renderer.h"
#ifdef __EMSCRIPTEN__
#include "engine/WebPlatform.h"
#else
#include "engine/WindowedPlatform.h"
#endif

namespace engine {

std::unique_ptr<Platform> Platform::create(const Options& options, std::string& error) {
    // Tested before the build's own back end, so a headless run is possible in either build.
    if (options.headless) return HeadlessPlatform::create(options, error);
#ifdef __EMSCRIPTEN__
    return WebPlatform::create(options, error);
#else
    return WindowedPlatform::create(options, error);
#endif
}

bool Platform::nothingToDo() const {
    const Engine& e = *engine_;
    // The clock moves only in stepFrame, so the margin of one frame, 1/60 s, keeps the loop awake
    // for a timer due in 10 ms but not for one due in 100 ms. A back end that does not override
    // lastFrameChanged gets true and so never counts as idle.
    return !lastFrameChanged() && e.tweens.count() == 0 && !e.timers.wantFrames() && e.queue.empty() &&
           e.timers.nextDue() > e.clock.now() + 1.0 / 60;
}

bool Platform::frugalMode() {
    const char* v = std::getenv("OTIPELE_FRUGAL");
    // Only the exact value "0" switches it off; unset, empty or anything else leaves it on.
    return !(v && std::string(v) == "0");
}

void Platform::backKey() {
    Engine& e = engine();
    // An open alert takes the key: it closes, without a button, as a cancelable dialog does.
    if (e.alerts.dismiss()) return;
    // The app's handler takes the key by returning true; with no handler, or on false, the key
    // falls through to quitting.
    if (e.stage.onBackKey && e.stage.onBackKey()) return;
    e.quit(0);  // the system's default on a desktop: the app closes
}

void Platform::setActive(bool active) {
    Engine& e = engine();
    // A repeated call must do nothing, or the sounds would be held or released again without a
    // change of state.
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
    // The clock moves first, so completions, timers and tweens all work with this frame's time.
    // Drawing comes after everything that can change the stage, and retired nodes are collected
    // last, once the draw step is over.
    e.clock.advance(dt);
    e.queue.drain();
    e.timers.runDue(e.clock.now());
    e.tweens.advance(dt);
    e.audio.tick(e.clock.now());
    e.timers.runFrame();
    if (draw) draw();
    e.stage.collectRetired();
}

bool Platform::startEngine(AlertService& alerts, ShareService& share, UrlService& urls, CameraService& camera,
                           RatingService& rating, TextureFactory& textures, const AudioFactory& makeAudio,
                           std::string& error) {
    // audio_ and http_ are handed over by reference before anything is plugged into them, because
    // the real services need the Engine's queue and so can only be made after it.
    engine_ = std::make_unique<Engine>(options_, audio_, alerts, share, urls, http_, camera, rating, textures);
    engine_->assets.prefetching = frugalMode();
    audio_.plug(makeAudio(engine_->queue, engine_->assets.root()));
    setHttpLimits({});
    // On failure the Engine and its services already exist; they stay in place when false is
    // returned.
    if (!options_.configFile.empty() && !engine_->settings.loadFile(options_.configFile)) {
        error = "cannot read settings from '" + options_.configFile + "'";
        return false;
    }
    return true;
}

void Platform::setHttpLimits(HttpLimits limits) {
    // Headless can only tighten the limits: a caller's own loopbackOnly is kept, and false is
    // turned into true.
    limits.loopbackOnly = limits.loopbackOnly || options_.headless;
#ifdef __EMSCRIPTEN__
    (void)limits;
    http_.plug(std::make_unique<WebHttp>(engine_->queue));
#else
    http_.plug(makeCurlHttp(engine_->queue, limits));
#endif
}

void Platform::stopGame() {
    // The Engine may not have been made yet; the two services are unplugged either way.
    if (engine_) {
        engine_->stage.root().removeChildren();
        engine_->stage.overlay().removeChildren();
        engine_->stage.collectRetired();
    }
    http_.plug(nullptr);
    audio_.plug(nullptr);
}

bool Platform::runDriver(int& exitCode, HeadlessCamera* camera, RecordedRating* rating) {
    // Zero is a valid value here, only a negative one means no monkey. The monkey wins when a
    // script is named as well.
    if (options_.monkey >= 0) {
        Monkey monkey(*this, options_.monkey, std::cout, camera);
        exitCode = monkey.run();
        return true;
    }
    if (options_.script.empty()) return false;
    std::ifstream file;
    std::istream* in = &std::cin;
    // A script named "-" is read from standard input.
    if (options_.script != "-") {
        file.open(options_.script);
        if (!file) {
            std::cerr << "cannot read the script '" << options_.script << "'" << std::endl;
            exitCode = 2;
            // True although nothing ran: a script was asked for, so the caller must end with exit
            // code 2 rather than carry on as if no driver were named.
            return true;
        }
        in = &file;
    }
    Automation automation(*this, *in, std::cout, std::cerr, camera, rating);
    exitCode = automation.run();
    return true;
}

bool Platform::drawToPng(Renderer& renderer, const std::string& path) {
    renderer.collect(engine_->stage);
    renderer.submit();
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    // The file is written only when the pixels could be read back; w and h are filled in by
    // readPixels.
    return renderer.readPixels(rgba, w, h) && writePng(path, rgba, w, h);
}

}  // namespace engine
