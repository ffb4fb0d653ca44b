// The web back end: the stage drawn with SDL_Renderer on WebGL into the page's canvas, which fills
// the browser window (the stage keeps its shape, letterboxed, and follows resizing and rotation).
// The browser's frame callback drives the loop: a frame that changed nothing draws nothing, and
// while nothing is due the callback is stopped altogether, woken by input, a completion or the
// next timer. No threads: loads and sound decoding run on the main thread. Touches are fingers
// 1 and up (several at once), the mouse is finger 0; Escape and the history's back gesture are the
// back key; a hidden page is the background. The page drives it through exported functions (the
// automation's script commands among them). Main thread only.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/AlertOverlay.h"
#include "engine/DesktopServices.h"
#include "engine/Platform.h"
#include "engine/WebServices.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class Renderer;

class WebPlatform : public Platform {
public:
    static constexpr double kMaxFrameSeconds = 0.1;  // a stall does not jump the game ahead

    static std::unique_ptr<WebPlatform> create(const Options& options, std::string& error);
    ~WebPlatform() override;
    // The one platform of the page, for the functions the page calls; nullptr before start.
    static WebPlatform* current();

    // Hands the loop to the browser's frame callback; never returns to its caller.
    int run() override;
    void frame(double dt) override;
    bool screenshot(const std::string& path) override;
    bool lastFrameChanged() const override { return lastChanged_; }

    void handle(const SDL_Event& e);
    // The canvas's size in CSS pixels, after a resize or a rotation.
    void resize(int cssWidth, int cssHeight);
    // Runs one line of the automation script; its reports (one JSON line each), or "error: ..."
    // when the command failed.
    std::string command(const std::string& line);
    // Starts the frame callback again if it stood still (input, a completion, a timer).
    void wake();
    long framesRun() const { return framesRun_; }
    long framesPresented() const { return framesPresented_; }

private:
    explicit WebPlatform(const Options& options);
    bool init(std::string& error);
    void tick();
    bool idle() const;
    void present();
    int fingerId(int64_t sdlFinger, bool allocate);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    AlertOverlay alerts_;
    WebShare share_;
    DesktopUrls urls_;
    WebCamera camera_;
    DesktopRating rating_;

    bool sdlStarted_ = false;
    bool paused_ = false;       // the frame callback stands still
    bool rested_ = false;       // ... because nothing was due: the next step covers the rest whole
    bool inCommand_ = false;    // a script command steps the frames itself
    bool redraw_ = true;
    bool lastChanged_ = true;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_;
    double lastFrameAt_ = -1;
    long framesRun_ = 0, framesPresented_ = 0;
    int timerId_ = 0;
};

}  // namespace engine
