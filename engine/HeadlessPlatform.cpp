#include "engine/HeadlessPlatform.h"

#include <SDL.h>

#include <iostream>

#include "engine/AlertOverlay.h"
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

bool HeadlessPlatform::screenshot(const std::string& path) {
    // Open alerts are only recorded here; the picture shows them as the window's overlay draws
    // them, over the stage, for as long as the shot takes.
    std::vector<Node*> views;
    const float W = float(engine_->stage.width()), H = float(engine_->stage.height());
    for (const auto& a : alerts_.openRequests()) {
        auto view = AlertOverlay::makeView(a, W, H, &renderer_->textCache());
        views.push_back(view.get());
        engine_->stage.overlay().addChild(std::move(view));
    }
    const bool ok = drawToPng(*renderer_, path);
    for (auto* v : views) v->removeFromParent();
    return ok;
}

bool HeadlessPlatform::lastFrameChanged() const { return renderer_->frameChanged(); }

}  // namespace engine
