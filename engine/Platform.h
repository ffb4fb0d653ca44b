// Chooses and owns the back end: a window with SDL_Renderer, SDL_mixer and the engine-drawn
// alerts, or headless (software renderer off screen, virtual mixer, recorded services, the
// automation script or the monkey). run() is the frame loop:
//   deliver queued events (input, life-cycle, completions, due timers), advance tweens,
//   per-frame callbacks, draw (windowed: only when the picture changed), collect retired nodes.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Backends.h"
#include "engine/DeferredServices.h"
#include "engine/Engine.h"

namespace engine {

class HeadlessCamera;
class RecordedRating;
class Renderer;

class Platform {
public:
    // nullptr with a reason on failure (no display, bad options).
    static std::unique_ptr<Platform> create(const Options& options, std::string& error);
    virtual ~Platform() = default;
    // False when OTIPELE_FRUGAL=0 asks for the way frames were drawn before (whole redraws, kept
    // texture copies, no sleeping, one start-up load after the other), to measure against.
    static bool frugalMode();
    virtual Engine& engine() { return *engine_; }
    // Runs until quit (windowed: window closed or Engine::quit; headless: end of script).
    // Returns the process exit code.
    virtual int run() = 0;
    // One frame of the loop (used by run(), by automation and by tests). dt in seconds.
    virtual void frame(double dt) = 0;
    // Renders the current frame into a PNG file.
    virtual bool screenshot(const std::string& path) = 0;
    // Whether the last frame's draw list differed from the frame before: a still screen gives
    // false, so nothing new is presented (tests of the idle rule ask this).
    virtual bool lastFrameChanged() const { return true; }
    // Whether the loop may sleep until the next event or timer: the last frame changed nothing,
    // no tween runs, no per-frame callback wants the next frame, nothing waits in the queue and
    // no timer is due within a frame.
    bool nothingToDo() const;

    // The back key, from the keyboard or the script: swallowed while an alert is open (the app
    // expects one of its buttons), else offered to the app, else the default: the run ends.
    void backKey();
    // Going to the background (false) or coming back: the clock and the sounds stand still.
    void setActive(bool active);
    // Replaces the network with one of these limits (tests of a silent server wait a moment, not
    // five seconds). Headless it stays on this machine whatever the limits say.
    void setHttpLimits(HttpLimits limits);

protected:
    using AudioFactory = std::function<std::unique_ptr<AudioService>(MainQueue&, const std::string& assetRoot)>;

    explicit Platform(const Options& options) : options_(options) {}

    // The frame order shared by every back end; draw is the back end's drawing step.
    void stepFrame(double dt, const std::function<void()>& draw);
    // Makes the Engine over the back end's services, plugs in its sound (made once the Engine's
    // queue exists) and the network on curl, and reads the settings file the options name.
    bool startEngine(AlertService& alerts, ShareService& share, UrlService& urls, CameraService& camera,
                     RatingService& rating, TextureFactory& textures, const AudioFactory& makeAudio,
                     std::string& error);
    // The first half of tear-down: the game goes (it may still talk to the services), then the
    // services with threads that post to the Engine's queue. The back end then ends its own
    // threads, the Engine, and its device.
    void stopGame();
    // Runs the monkey or the automation script when the options name one (exitCode is then
    // theirs); false when they name neither.
    bool runDriver(int& exitCode, HeadlessCamera* camera = nullptr, RecordedRating* rating = nullptr);
    // Draws the stage with `renderer` and writes what it drew to a PNG file.
    bool drawToPng(Renderer& renderer, const std::string& path);

    Options options_;  // the Engine keeps a reference to this copy
    DeferredAudio audio_;
    DeferredHttp http_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine
