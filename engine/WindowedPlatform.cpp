#include "engine/WindowedPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <malloc.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "content/AppIcon.h"
#include "engine/Backends.h"
#include "engine/RecordStore.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

constexpr const char* kWindowTitle = "אותיפלא";
constexpr int kInactiveWaitMs = 100;  // how often the background still takes in completions
constexpr int kOwnMappingBytes = 256 * 1024;
constexpr int kMaxHurriedFrames = 16;

// Mesa's software rasterisers: drawing through them costs more than SDL's own software renderer.
bool softwareRasteriser(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const char* n = reinterpret_cast<const char*>(name);
    return std::strstr(n, "llvmpipe") || std::strstr(n, "softpipe") || std::strstr(n, "swrast");
}

// An X server without DRI (Xvfb, many virtual machines) gives its clients Mesa's software GL
// only. Asked through the X library SDL has already loaded, so no GL is loaded to find out.
bool x11WithoutDri(SDL_Window* window) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display) return false;
    using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(RTLD_DEFAULT, "XQueryExtension"));
    if (!query) return false;
    int op = 0, ev = 0, err = 0;
    void* display = wm.info.x11.display;
    return !query(display, "DRI3", &op, &ev, &err) && !query(display, "DRI2", &op, &ev, &err) &&
           !query(display, "NV-GLX", &op, &ev, &err);
}

// No render node and no proprietary driver's device: whatever GL there is runs on the CPU.
bool noGpuDevice() {
    struct stat st {};
    return ::stat("/dev/dri", &st) != 0 && ::stat("/dev/nvidia0", &st) != 0;
}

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
    frugal_ = frugalMode();
    // Decoded pictures are large and short-lived (the device keeps the texture): given their own
    // mappings they go back to the system when freed, whichever thread decoded them, instead of
    // staying in the allocator's arenas.
    if (frugal_) mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    // Touch and mouse stay apart: each finger is its own touch, the mouse is touch 0.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The software path writes to the window's own framebuffer, not through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // With no session bus SDL's start would try to launch one for its screensaver and input
    // method helpers, which the game does not use; a bus address that cannot be reached makes
    // it give up at once. Child processes (the browser) get the environment as it was.
    const bool noBus = frugal_ && !std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (noBus) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/otipele-no-bus", 1);
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    if (started != 0) {
        if (noBus) unsetenv("DBUS_SESSION_BUS_ADDRESS");
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // With no display SDL falls back to a driver that draws nowhere: a player would face a game
    // that seems to hang. Only a driver asked for by name (tests, benchmarks) is taken as meant.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool nowhere = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (nowhere && !std::getenv("SDL_VIDEODRIVER")) {
        error = "no display to open a window on (is DISPLAY set?); to run without one use --headless --script FILE";
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (noBus) unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }

    // The renderer setting is read before the Engine (which loads the same file) exists.
    Settings file;
    if (!options_.configFile.empty()) file.loadFile(options_.configFile);
    const std::string choice = Settings::rendererChoice(file.get(Settings::kRenderer));
    bool opened = false;
    if (choice == "software") {
        opened = openSoftware(error);
    } else if (choice == "gpu" || !frugal_) {
        opened = openGpu(true) || openSoftware(error);  // no GPU at all: still a window
    } else if (noGpuDevice() || x11WithoutDri(window_)) {
        opened = openSoftware(error);
    } else {
        opened = openGpu(true);
        if (opened && softwareRasteriser(sdl_)) {
            renderer_.reset();
            SDL_DestroyRenderer(sdl_);
            sdl_ = nullptr;
            opened = false;
        }
        if (!opened) opened = openSoftware(error);
    }
    if (!opened) {
        if (error.empty()) error = std::string("cannot start a renderer: ") + SDL_GetError();
        return false;
    }
    renderer_->fullRedraw = !frugal_;
    renderer_->keepPixels = !frugal_;
    const AudioFactory mixer = [](MainQueue& queue, const std::string& root) { return makeMixerAudio(queue, root); };
    if (!startEngine(alerts_, share_, urls_, camera_, rating_, *renderer_, mixer, error)) return false;
    // Anything posted from another thread (a sound's end, an answer from the network) wakes a
    // sleeping loop.
    static const Uint32 wakeEvent = SDL_RegisterEvents(1);
    engine_->queue.setWake([] {
        SDL_Event e{};
        e.type = wakeEvent;
        SDL_PushEvent(&e);
    });
    setWindowIcon();
    alerts_.attach(*engine_, &renderer_->textCache());
    share_.attach(engine_->queue);
    camera_.attach(engine_->queue);
    return true;
}

// The app's own icon in the title bar and the task bar; a tree without it keeps the default.
void WindowedPlatform::setWindowIcon() {
    const std::string path = engine_->assets.root() + "/GeneralAssets/" + appicon::kFolder + "/otipele-" +
                             std::to_string(appicon::kWindowSize) + ".png";
    if (SDL_Surface* icon = IMG_Load(path.c_str())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
}

bool WindowedPlatform::openGpu(bool vsync) {
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!sdl_) return false;
    // One stage pixel is one logical unit; a resized window scales the stage, letterboxed.
    SDL_RenderSetLogicalSize(sdl_, options_.width, options_.height);
    renderer_ = std::make_unique<Renderer>(sdl_);
    if (frugal_ && !renderer_->useStageTexture(options_.width, options_.height)) renderer_->fullRedraw = true;
    kind_ = "gpu";
    return true;
}

bool WindowedPlatform::openSoftware(std::string& error) {
    stageSurface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (stageSurface_) sdl_ = SDL_CreateSoftwareRenderer(stageSurface_);
    if (!sdl_) {
        error = std::string("cannot start a renderer: ") + SDL_GetError();
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdl_);
    kind_ = "software";
    return true;
}

WindowedPlatform::~WindowedPlatform() {
    stopGame();
    camera_.finish();  // a capture under way posts to the Engine's queue
    engine_.reset();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (stageSurface_) SDL_FreeSurface(stageSurface_);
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
            renderer_->invalidate();  // the stage texture's picture is gone
            redraw_ = true;
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) backKey();
            else if (e.key.keysym.sym == SDLK_F11) toggleFullscreen();
            break;
        // Mouse coordinates are window pixels, mapped onto the stage (the GPU renderer's logical
        // size does that itself).
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            stage.touch(0, TouchPhase::Began, toStage(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            stage.touch(0, TouchPhase::Ended, toStage(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            stage.touch(0, mouseDown_ ? TouchPhase::Moved : TouchPhase::Hover, toStage(float(e.motion.x), float(e.motion.y)));
            break;
        // Finger positions come normalised (to the logical viewport, with the GPU renderer).
        case SDL_FINGERDOWN:
            stage.touch(fingerId(e.tfinger.fingerId, true), TouchPhase::Began, fingerToStage(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (int id = fingerId(e.tfinger.fingerId, false); id > 0)
                stage.touch(id, TouchPhase::Moved, fingerToStage(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (int id = fingerId(e.tfinger.fingerId, false); id > 0) {
                fingers_.erase(e.tfinger.fingerId);
                stage.touch(id, TouchPhase::Ended, fingerToStage(e.tfinger.x, e.tfinger.y));
            }
            break;
        default:
            break;
    }
}

bool WindowedPlatform::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void WindowedPlatform::toggleFullscreen() {
    // The desktop's own mode: no mode switch, the stage is letterboxed into the screen as into any
    // window size, and the screen in front goes on as it was.
    if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) redraw_ = true;
}

namespace {

// Where a w x h stage sits in a window of ww x wh pixels: scaled to fit, centred.
SDL_Rect letterbox(int w, int h, int ww, int wh) {
    const double s = std::min(double(ww) / w, double(wh) / h);
    const int bw = int(std::lround(w * s)), bh = int(std::lround(h * s));
    return {(ww - bw) / 2, (wh - bh) / 2, bw, bh};
}

}  // namespace

Point WindowedPlatform::toStage(float x, float y) const {
    if (!stageSurface_) return {x, y};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww == options_.width && wh == options_.height) return {x, y};
    const SDL_Rect box = letterbox(options_.width, options_.height, ww, wh);
    if (box.w <= 0 || box.h <= 0) return {x, y};
    return {(x - float(box.x)) * float(options_.width) / float(box.w),
            (y - float(box.y)) * float(options_.height) / float(box.h)};
}

Point WindowedPlatform::fingerToStage(float nx, float ny) const {
    if (!stageSurface_) return {nx * float(options_.width), ny * float(options_.height)};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return toStage(nx * float(ww), ny * float(wh));
}

void WindowedPlatform::present(bool whole) {
    if (!stageSurface_) {
        if (renderer_->stageTexture()) {
            // The back buffer is not to be trusted after a present: the kept picture goes in whole.
            SDL_SetRenderTarget(sdl_, nullptr);
            SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
            SDL_RenderClear(sdl_);
            SDL_RenderCopy(sdl_, renderer_->stageTexture(), nullptr, nullptr);
        }
        SDL_RenderPresent(sdl_);
        return;
    }
    SDL_RenderFlush(sdl_);
    SDL_Surface* win = SDL_GetWindowSurface(window_);
    if (!win) return;
    if (win->w == stageSurface_->w && win->h == stageSurface_->h) {
        // Only the changed rectangles travel to the window.
        std::vector<SDL_Rect> rects;
        if (whole) rects.push_back({0, 0, win->w, win->h});
        else rects = renderer_->lastDamage();
        for (SDL_Rect r : rects) {
            SDL_Rect d = r;
            SDL_BlitSurface(stageSurface_, &r, win, &d);
        }
        if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
        return;
    }
    SDL_Rect box = letterbox(stageSurface_->w, stageSurface_->h, win->w, win->h);
    SDL_FillRect(win, nullptr, SDL_MapRGB(win->format, 0, 0, 0));
    SDL_BlitScaled(stageSurface_, nullptr, win, &box);
    SDL_UpdateWindowSurface(window_);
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
        lastChanged_ = changed;
        if (!changed && !redraw_) return;
        if (changed || renderer_->fullRedraw) renderer_->submit();
        // The old way drew everything again into the back buffer; the kept picture needs only
        // copying out again.
        present(redraw_ && !changed);
        redraw_ = false;
        ++framesPresented_;
    });
    // Decoded pictures are on the device now: their buffers go back to the system.
    if (renderer_->takeLoadBurst() && frugal_) malloc_trim(0);
}

bool WindowedPlatform::idle() const {
    return frugal_ && !redraw_ && nothingToDo();
}

void WindowedPlatform::loop(double limit) {
    const double start = seconds();
    if (lastFrameAt_ < 0) lastFrameAt_ = nextFrameAt_ = start;
    double& last = lastFrameAt_;
    double& next = nextFrameAt_;
    int hurried = 0;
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
        if (idle() && framesRun_ > 0) {
            // Nothing moves: sleep until an event comes or the next timer is due, then run one
            // frame whose clock step is the whole time slept, so the timer fires on time.
            const double due = engine_->timers.nextDue() - engine_->clock.now();
            double wait = std::isfinite(due) ? due : 3600.0;
            if (limit >= 0) wait = std::min(wait, limit - (now - start));
            if (wait > 0 && SDL_WaitEventTimeout(&e, std::max(1, int(std::ceil(wait * 1000.0))))) handle(e);
            while (SDL_PollEvent(&e)) handle(e);
            if (closed_ || engine_->quitting()) break;
            now = seconds();
            if (limit >= 0 && now - start >= limit) break;
            const double dt = std::max(0.0, now - last);
            last = now;
            next = now + kFramePeriod;
            frame(dt);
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
        // Completions waiting in the queue (a chain of loads at start-up, each asking for the
        // next) are taken in by the next frame at once rather than a display period later; a
        // queue that never empties is paced again after a few.
        if (!frugal_ || engine_->queue.empty()) {
            hurried = 0;
        } else if (hurried < kMaxHurriedFrames) {
            ++hurried;
            next = seconds();
        }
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
