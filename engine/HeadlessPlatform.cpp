#include "engine/HeadlessPlatform.h"

#include <SDL.h>

#include <iostream>

#include "engine/Backends.h"
#include "engine/Renderer.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(const Options& options) : Platform(options) {}

std::unique_ptr<HeadlessPlatform> HeadlessPlatform::create(const Options& options, std::string& error) {
    std::unique_ptr<HeadlessPlatform> p(new HeadlessPlatform(options));
    if (!p->init(error)) return nullptr;
    return p;
}

bool HeadlessPlatform::init(std::string& error) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        error = std::string("cannot make the off-screen picture: ") + SDL_GetError();
        return false;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        error = std::string("cannot start the software renderer: ") + SDL_GetError();
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdl_);
    renderer_->fullRedraw = renderer_->keepPixels = !frugalMode();
    if (!startEngine(alerts_, share_, urls_, camera_, rating_, *renderer_, makeVirtualAudio, error)) return false;
    alerts_.attach(engine_->queue);
    share_.attach(engine_->queue);
    camera_.attach(engine_->queue);
    return true;
}

HeadlessPlatform::~HeadlessPlatform() {
    stopGame();
    engine_.reset();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

int HeadlessPlatform::run() {
    int code = 0;
    if (runDriver(code, &camera_, &rating_)) return code;
    std::cerr << "nothing to run: the headless mode needs --script or --monkey" << std::endl;
    return 2;
}

void HeadlessPlatform::frame(double dt) {
    // Only the draw list is collected each frame (it runs every node's drawing code); the
    // pixels are made when a screenshot asks for them.
    stepFrame(dt, [this] { renderer_->collect(engine_->stage); });
}

bool HeadlessPlatform::screenshot(const std::string& path) { return drawToPng(*renderer_, path); }

bool HeadlessPlatform::lastFrameChanged() const { return renderer_->frameChanged(); }

}  // namespace engine
