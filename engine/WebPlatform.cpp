/*
 * Runs the game inside a browser page by giving the browser a function, tick, to call for each
 * frame. create builds the platform and run hands over the loop; tick then passes waiting SDL
 * events through handle to the stage, steps the game in frame, and pauses the loop when idle finds
 * nothing due. wake is the way back from that pause for input, queue completions, the timeout and
 * the exported C functions at the end. Those callbacks reach the object through one static
 * pointer, so the code serves one platform at a time.
 */
#include "engine/WebPlatform.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/Automation.h"
#include "engine/Backends.h"
#include "engine/RecordStore.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

// Set once init has succeeded and cleared first in the destructor. Callbacks that carry no object
// pointer test it, so a call outside that span does nothing.
WebPlatform* thePlatform = nullptr;

EM_JS(void, pageGoodbye, (), { Module.otipeleGoodbye(); });
EM_JS(void, pageReady, (), { if (Module.otipeleReady) Module.otipeleReady(); });

// Input pushed by the browser's handlers wakes a standing loop.
int wakeOnEvent(void*, SDL_Event*) {
    if (thePlatform) thePlatform->wake();
    return 0;
}

}  // namespace

WebPlatform::WebPlatform(const Options& options)
    : Platform(options), rating_(alerts_, urls_, options.dataDir, options.platform == "ios") {}

WebPlatform* WebPlatform::current() { return thePlatform; }

std::unique_ptr<WebPlatform> WebPlatform::create(const Options& options, std::string& error) {
    std::unique_ptr<WebPlatform> p(new WebPlatform(options));
    if (!p->init(error)) return nullptr;
    thePlatform = p.get();
    return p;
}

bool WebPlatform::init(std::string& error) {
    // SDL can turn touches into mouse events and mouse events into touches; with either on, one
    // press could reach the stage as two fingers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The page's own keys (reload, zoom, the address bar) stay the browser's.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot start the canvas: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    window_ = SDL_CreateWindow("אותיפלא", 0, 0, options_.width, options_.height,
                               SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (window_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl_) {
        error = std::string("cannot draw on the canvas: ") + SDL_GetError();
        return false;
    }
    // One stage pixel is one logical unit; the canvas scales the stage, letterboxed. WebGL keeps
    // no picture between frames, so the stage is drawn into a texture of its own and copied out.
    SDL_RenderSetLogicalSize(sdl_, options_.width, options_.height);
    renderer_ = std::make_unique<Renderer>(sdl_);
    // Without a stage texture there is no kept picture to copy out, so fullRedraw makes frame
    // submit whenever it presents.
    if (!renderer_->useStageTexture(options_.width, options_.height)) renderer_->fullRedraw = true;
    const AudioFactory mixer = [](MainQueue& queue, const std::string& root) { return makeMixerAudio(queue, root); };
    if (!startEngine(alerts_, share_, urls_, camera_, rating_, *renderer_, mixer, error)) return false;
    engine_->assets.prefetching = false;  // its decoding runs on worker threads, which a page lacks
    engine_->queue.setWake([] {
        if (thePlatform) thePlatform->wake();
    });
    SDL_AddEventWatch(wakeOnEvent, nullptr);
    alerts_.attach(*engine_, &renderer_->textCache());
    share_.attach(engine_->queue);
    camera_.attach(engine_->queue);
    return true;
}

// Teardown runs backwards through init: callbacks are cut off first, the engine goes while the
// renderer it was given still exists, and that renderer goes before the SDL renderer it was built
// on. The tests on sdl_, window_ and sdlStarted_ cover an init that stopped halfway.
WebPlatform::~WebPlatform() {
    thePlatform = nullptr;
    SDL_DelEventWatch(wakeOnEvent, nullptr);
    stopGame();
    engine_.reset();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

// Maps SDL's finger numbers to small ids that are used again. With fingers 1 and 2 down, lifting
// the first frees 1, and the next to land gets it. An unknown finger gives -1 unless allocate is
// set.
int WebPlatform::fingerId(int64_t sdlFinger, bool allocate) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    int id = 1;  // the smallest free id above the mouse's 0
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](auto& f) { return f.second == id; })) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

void WebPlatform::handle(const SDL_Event& e) {
    Stage& stage = engine_->stage;
    // Finger positions come normalised to the logical viewport; mouse positions come in stage
    // pixels (the renderer's logical size maps them).
    const auto finger = [&](float x, float y) { return Point{x * float(stage.width()), y * float(stage.height())}; };
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN) setActive(false);
            if (e.window.event == SDL_WINDOWEVENT_SHOWN) setActive(true);
            redraw_ = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            // A device reset loses the textures themselves, so they are made again; a targets
            // reset loses just the contents of render targets, so drawing anew is enough.
            renderer_->recreateTextures();
            redraw_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            renderer_->invalidate();
            redraw_ = true;
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && e.key.keysym.sym == SDLK_ESCAPE) backKey();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            stage.touch(0, TouchPhase::Began, {float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press taken above, so the stage gets no Ended for the
            // mouse without a Began.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            stage.touch(0, TouchPhase::Ended, {float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            stage.touch(0, mouseDown_ ? TouchPhase::Moved : TouchPhase::Hover, {float(e.motion.x), float(e.motion.y)});
            break;
        case SDL_FINGERDOWN:
            stage.touch(fingerId(e.tfinger.fingerId, true), TouchPhase::Began, finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (int id = fingerId(e.tfinger.fingerId, false); id > 0)
                stage.touch(id, TouchPhase::Moved, finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (int id = fingerId(e.tfinger.fingerId, false); id > 0) {
                fingers_.erase(e.tfinger.fingerId);
                stage.touch(id, TouchPhase::Ended, finger(e.tfinger.x, e.tfinger.y));
            }
            break;
        default:
            break;
    }
}

// The logical size set in init stays, so SDL fits the stage anew: a stage of 800 by 600 on a
// canvas of 400 by 800 pixels is drawn 400 by 300, with bars of 250 above and below.
void WebPlatform::resize(int cssWidth, int cssHeight) {
    if (cssWidth <= 0 || cssHeight <= 0) return;
    SDL_SetWindowSize(window_, cssWidth, cssHeight);
    redraw_ = true;
    wake();
}

void WebPlatform::present() {
    if (renderer_->stageTexture()) {
        SDL_SetRenderTarget(sdl_, nullptr);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        SDL_RenderCopy(sdl_, renderer_->stageTexture(), nullptr, nullptr);
    }
    SDL_RenderPresent(sdl_);
}

void WebPlatform::frame(double dt) {
    ++framesRun_;
    stepFrame(dt, [this] {
        // The stage texture keeps the last picture, so when just redraw_ is set it is copied out
        // without a submit. lastChanged_ is stored before the early return because idle reads it.
        const bool changed = renderer_->collect(engine_->stage);
        lastChanged_ = changed;
        if (!changed && !redraw_) return;
        if (changed || renderer_->fullRedraw) renderer_->submit();
        present();
        redraw_ = false;
        ++framesPresented_;
    });
}

bool WebPlatform::idle() const {
    const Engine& e = *engine_;
    // A timer due within a sixtieth of a second keeps the loop running: at 10.000 one due at
    // 10.010 does, while one due at 10.500 allows a pause.
    return !lastChanged_ && !redraw_ && e.tweens.count() == 0 && !e.timers.wantFrames() && e.queue.empty() &&
           e.timers.nextDue() > e.clock.now() + 1.0 / 60.0;
}

void WebPlatform::wake() {
    // The timeout is dropped even when the loop already runs, so that it cannot cut short a later
    // pause.
    if (timerId_) {
        emscripten_clear_timeout(timerId_);
        timerId_ = 0;
    }
    if (!paused_) return;
    paused_ = false;
    emscripten_resume_main_loop();
}

void WebPlatform::tick() {
    if (inCommand_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    const double now = emscripten_get_now() / 1000.0;
    // A negative lastFrameAt_ means there is no earlier frame to measure from, so the step is
    // zero. A gap of 0.75 seconds becomes 0.1 after a stall but stays 0.75 when rested_ is set.
    double dt = lastFrameAt_ < 0 ? 0.0 : std::max(0.0, now - lastFrameAt_);
    if (!rested_) dt = std::min(dt, kMaxFrameSeconds);
    rested_ = false;
    lastFrameAt_ = now;
    // In the background the clock stands still: the time away does not count.
    frame(engine_->stage.active() ? dt : 0.0);
    if (engine_->quitting()) {
        emscripten_cancel_main_loop();
        stopGame();
        pageGoodbye();
        return;
    }
    if (!engine_->stage.active() || idle()) {
        // Nothing moves: the frame callback stands still until input, a completion or the next
        // timer. The clock then steps over the whole time stood still, so the timer fires on time.
        paused_ = true;
        rested_ = engine_->stage.active();
        emscripten_pause_main_loop();
        const double due = engine_->timers.nextDue() - engine_->clock.now();
        // A timer 0.25 seconds away gives a timeout of 250 ms. When due is not finite no timeout
        // is set, and the loop sleeps until something else calls wake.
        if (engine_->stage.active() && std::isfinite(due))
            timerId_ = emscripten_set_timeout([](void*) { if (thePlatform) thePlatform->wake(); },
                                              std::max(1.0, due * 1000.0), nullptr);
        // On return the shown event makes the stage active before dt is used, so an old timestamp
        // would let time away count, up to the cap.
        if (!rested_) lastFrameAt_ = -1;
    }
}

int WebPlatform::run() {
    // Has to come first: the last argument below makes Emscripten leave by unwinding the stack, so
    // nothing after that call runs.
    pageReady();
    // Never returns: main()'s objects live on while the browser calls the frame callback.
    emscripten_set_main_loop_arg([](void* self) { static_cast<WebPlatform*>(self)->tick(); }, this, 0, true);
    return 0;
}

std::string WebPlatform::command(const std::string& line) {
    // Input that came before the command is the game's before the command's frames run.
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    std::istringstream in(line);
    std::ostringstream out, err;
    inCommand_ = true;
    const int code = Automation(*this, in, out, err).run();
    inCommand_ = false;
    // The picture the command left is shown, and the loop takes over from there.
    redraw_ = true;
    lastFrameAt_ = -1;
    wake();
    // On failure the reports gathered in out are dropped and just the error text goes back.
    if (code != 0) return "error: " + err.str();
    return out.str();
}

bool WebPlatform::screenshot(const std::string& path) {
    const bool ok = drawToPng(*renderer_, path);
    redraw_ = true;
    return ok;
}

}  // namespace engine

// What the page calls (tools/web/page.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void otipele_resize(int w, int h) {
    if (auto* p = engine::WebPlatform::current()) p->resize(w, h);
}

EMSCRIPTEN_KEEPALIVE void otipele_back() {
    if (auto* p = engine::WebPlatform::current()) {
        // The back gesture does not pass through SDL's event queue, so the event watch stays
        // silent and the loop is woken here.
        p->backKey();
        p->wake();
    }
}

EMSCRIPTEN_KEEPALIVE const char* otipele_command(const char* line) {
    // Static so that the returned pointer outlives the call. The next command overwrites it, so
    // the page has to copy the text before then.
    static std::string answer;
    auto* p = engine::WebPlatform::current();
    answer = p ? p->command(line) : "error: not started\n";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void otipele_share_done(int completed) {
    if (auto* p = engine::WebPlatform::current()) {
        p->engine().share.finish(completed != 0);
        p->wake();
    }
}

EMSCRIPTEN_KEEPALIVE void otipele_photo(const unsigned char* bytes, int size) {
    if (auto* p = engine::WebPlatform::current()) {
        // The bytes are copied into a string, so the page may free its buffer on return; a
        // negative size counts as zero. The cast relies on init having given the engine camera_, a
        // WebCamera.
        static_cast<engine::WebCamera&>(p->engine().camera).deliver(std::string(reinterpret_cast<const char*>(bytes), size_t(std::max(0, size))));
        p->wake();
    }
}

}  // extern "C"
