// The windowed back end: an SDL window showing the stage (the window may be resized; the stage is
// scaled to fit, letterboxed), SDL_mixer sound, the engine-drawn alerts and the desktop services.
// Mouse is touch 0 (moving without a button is hover), touch-screen fingers are touches 1 and
// up, Escape is the back key, F11 toggles full screen, and minimising, losing focus or SDL's
// background events put the app in the background, where the clock stands still and nothing is
// drawn.
//
// The setting `renderer` chooses how the stage reaches the window: `gpu`, an accelerated vsynced
// SDL_Renderer drawing into a stage texture that is copied to the window; `software`, SDL's
// software renderer on a stage surface of our own whose changed rectangles alone are copied to
// the window's native framebuffer; `auto` (the default) takes the GPU unless its only GL is a
// software rasteriser (llvmpipe, softpipe, swrast), which costs more than SDL's own.
//
// Only the rectangles that changed are redrawn and presented; a frame that changed nothing
// presents nothing. When no tween, timer, per-frame work, touch or sound event is due, the loop
// sleeps on the event queue until the next timer is due. OTIPELE_FRUGAL=0 in the environment
// brings back the way it was done before (GPU renderer, full redraws, kept texture copies, a
// wake-up every frame) for measuring against. Owns everything it makes; main thread only.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/AlertOverlay.h"
#include "engine/DeferredServices.h"
#include "engine/DesktopServices.h"
#include "engine/Platform.h"
#include "engine/V4l2Camera.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;
struct SDL_Surface;

namespace engine {

class Renderer;

class WindowedPlatform : public Platform {
public:
    static constexpr double kFramePeriod = 1.0 / 60.0;
    static constexpr double kMaxFrameSeconds = 0.1;  // a stall does not jump the game ahead

    static std::unique_ptr<WindowedPlatform> create(const Options& options, std::string& error);
    ~WindowedPlatform() override;

    int run() override;
    void frame(double dt) override;
    bool screenshot(const std::string& path) override;

    // Handles one SDL event (input, window, life-cycle); run() feeds them, tests may too.
    void handle(const SDL_Event& e);
    // F11: the window fills the screen, or goes back to a window.
    void toggleFullscreen();
    bool fullscreen() const;
    // Runs frames at the display rate for `seconds` of wall time (or until quit); for tests
    // and measurements.
    void runFor(double seconds);

    AlertOverlay& alerts() { return alerts_; }
    DesktopRating& rating() { return rating_; }
    long framesRun() const { return framesRun_; }
    long framesPresented() const { return framesPresented_; }
    bool closed() const { return closed_; }
    // "gpu" or "software": what the renderer setting and the machine chose.
    const std::string& rendererKind() const { return kind_; }
    Renderer& renderer() { return *renderer_; }
    SDL_Window* window() const { return window_; }
    // Whether the last frame left nothing due before the next timer (the loop may sleep).
    bool idle() const;
    bool lastFrameChanged() const override { return lastChanged_; }

private:
    explicit WindowedPlatform(const Options& options);
    bool init(std::string& error);
    void loop(double seconds);
    int fingerId(int64_t sdlFinger, bool allocate);
    bool openGpu(bool vsync);
    void setWindowIcon();
    bool openSoftware(std::string& error);
    void present(bool whole);
    Point toStage(float x, float y) const;  // window pixels to stage pixels
    Point fingerToStage(float nx, float ny) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* stageSurface_ = nullptr;  // software: the picture, drawn here and copied out
    std::string kind_;
    bool frugal_ = true;
    bool lastChanged_ = true;  // the last frame's picture differed from the one before
    std::unique_ptr<Renderer> renderer_;
    AlertOverlay alerts_;
    DesktopShare share_;
    DesktopUrls urls_;
    V4l2Camera camera_;
    DesktopRating rating_;

    bool sdlStarted_ = false;
    bool scripted_ = false;  // a script or the monkey drives the window: its own input is ignored
    bool closed_ = false;
    bool redraw_ = true;  // the window needs its picture again (exposed, resized, device lost)
    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_;  // SDL finger -> touch id
    long framesRun_ = 0, framesPresented_ = 0;
    // When the last frame ran and the next is due, kept across loop() calls: run in slices
    // (runFor), a frame still steps the clock by the time since the frame before.
    double lastFrameAt_ = -1, nextFrameAt_ = 0;
};

}  // namespace engine
