#include "engine/WindowedPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include "engine/Backends.h"
#include "engine/RecordStore.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

constexpr const char* kWindowTitle = "אותיפלא";
constexpr int kInactiveWaitMs = 100;  // how often the background still takes in completions

double seconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

std::string dataDir(const Options& o) { return o.dataDir.empty() ? RecordStore::defaultDirectory() : o.dataDir; }

}  // namespace

WindowedPlatform::WindowedPlatform(const Options& options)
    : Platform(options), rating_(alerts_, urls_, dataDir(options), options.platform == "ios") {}

std::unique_ptr<WindowedPlatform> WindowedPlatform::create(const Options& options, std::string& error) {
    std::unique_ptr<WindowedPlatform> p(new WindowedPlatform(options));
    if (!p->init(error)) return nullptr;
    return p;
}

bool WindowedPlatform::init(std::string& error) {
    // Touch and mouse stay apart: each finger is its own touch, the mouse is touch 0.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);  // no GPU: still a window
    if (!sdl_) {
        error = std::string("cannot start a renderer: ") + SDL_GetError();
        return false;
    }
    // One stage pixel is one logical unit; a resized window scales the stage, letterboxed.
    SDL_RenderSetLogicalSize(sdl_, options_.width, options_.height);
    renderer_ = std::make_unique<Renderer>(sdl_);
    const AudioFactory mixer = [](MainQueue& queue, const std::string& root) { return makeMixerAudio(queue, root); };
    if (!startEngine(alerts_, share_, urls_, camera_, rating_, *renderer_, mixer, error)) return false;
    alerts_.attach(*engine_, &renderer_->textCache());
    share_.attach(engine_->queue);
    camera_.attach(engine_->queue);
    return true;
}

WindowedPlatform::~WindowedPlatform() {
    stopGame();
    camera_.finish();  // a capture under way posts to the Engine's queue
    engine_.reset();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

int WindowedPlatform::fingerId(int64_t sdlFinger, bool allocate) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    int id = 1;  // the smallest free id above the mouse's 0
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](auto& f) { return f.second == id; })) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

void WindowedPlatform::handle(const SDL_Event& e) {
    Stage& stage = engine_->stage;
    const float W = float(stage.width()), H = float(stage.height());
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    setActive(false);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    setActive(true);
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_SHOWN:
                    redraw_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            setActive(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setActive(true);
            redraw_ = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            renderer_->recreateTextures();
            redraw_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            redraw_ = true;
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
                backKey();
            break;
        // The renderer maps mouse coordinates onto the logical stage.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            stage.touch(0, TouchPhase::Began, {float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            stage.touch(0, TouchPhase::Ended, {float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            stage.touch(0, mouseDown_ ? TouchPhase::Moved : TouchPhase::Hover, {float(e.motion.x), float(e.motion.y)});
            break;
        // Finger positions come normalised to the logical viewport.
        case SDL_FINGERDOWN:
            stage.touch(fingerId(e.tfinger.fingerId, true), TouchPhase::Began, {e.tfinger.x * W, e.tfinger.y * H});
            break;
        case SDL_FINGERMOTION:
            if (int id = fingerId(e.tfinger.fingerId, false); id > 0)
                stage.touch(id, TouchPhase::Moved, {e.tfinger.x * W, e.tfinger.y * H});
            break;
        case SDL_FINGERUP:
            if (int id = fingerId(e.tfinger.fingerId, false); id > 0) {
                fingers_.erase(e.tfinger.fingerId);
                stage.touch(id, TouchPhase::Ended, {e.tfinger.x * W, e.tfinger.y * H});
            }
            break;
        default:
            break;
    }
}

void WindowedPlatform::frame(double dt) {
    ++framesRun_;
    if (scripted_) {
        // Keep the window alive; closing it ends the run.
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) engine_->quit(0);
            if (e.type == SDL_WINDOWEVENT) redraw_ = true;
        }
    }
    stepFrame(dt, [this] {
        const bool changed = renderer_->collect(engine_->stage);
        if (!changed && !redraw_) return;
        renderer_->submit();
        SDL_RenderPresent(sdl_);
        redraw_ = false;
        ++framesPresented_;
    });
}

void WindowedPlatform::loop(double limit) {
    const double start = seconds();
    double last = start, next = start;
    SDL_Event e;
    while (!closed_ && !engine_->quitting()) {
        while (SDL_PollEvent(&e)) handle(e);
        if (closed_ || engine_->quitting()) break;
        double now = seconds();
        if (limit >= 0 && now - start >= limit) break;
        if (!engine_->stage.active()) {
            frame(0);  // takes in completions only
            SDL_WaitEventTimeout(nullptr, kInactiveWaitMs);
            last = next = seconds();  // the time away does not count
            continue;
        }
        if (now < next) {
            // Sleep until the next frame is due or an event arrives.
            SDL_WaitEventTimeout(nullptr, std::max(1, int(std::ceil((next - now) * 1000.0))));
            continue;
        }
        const double dt = std::clamp(now - last, 0.0, kMaxFrameSeconds);
        last = now;
        next += kFramePeriod;
        if (next < now) next = now + kFramePeriod;
        frame(dt);
    }
}

void WindowedPlatform::runFor(double secs) { loop(secs); }

int WindowedPlatform::run() {
    // A script or the monkey may drive a window too (watching a run); they set the pace.
    scripted_ = options_.monkey >= 0 || !options_.script.empty();
    if (int code = 0; runDriver(code)) return code;
    loop(-1);
    return engine_->quitting() ? engine_->exitCode() : 0;
}

bool WindowedPlatform::screenshot(const std::string& path) {
    const bool ok = drawToPng(*renderer_, path);
    redraw_ = true;  // the back buffer now holds this picture, not what the window shows
    return ok;
}

}  // namespace engine
