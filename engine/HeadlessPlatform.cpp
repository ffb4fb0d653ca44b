#include "engine/HeadlessPlatform.h"

#include <SDL.h>

#include <fstream>
#include <iostream>

#include "engine/Automation.h"
#include "engine/Backends.h"
#include "engine/Monkey.h"
#include "engine/PngFile.h"
#include "engine/Renderer.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(const Options& options) : options_(options) {}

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
    engine_ = std::make_unique<Engine>(options_, audio_, alerts_, share_, urls_, http_, camera_, rating_, *renderer_);
    audio_.plug(makeVirtualAudio(engine_->queue, engine_->assets.root()));
    http_.plug(makeCurlHttp(engine_->queue));
    alerts_.attach(engine_->queue);
    share_.attach(engine_->queue);
    camera_.attach(engine_->queue);
    if (!options_.configFile.empty() && !engine_->settings.loadFile(options_.configFile)) {
        error = "cannot read settings from '" + options_.configFile + "'";
        return false;
    }
    return true;
}

HeadlessPlatform::~HeadlessPlatform() {
    // The game goes first (it may still talk to the services), then the services with threads
    // that post to the Engine's queue, then the Engine, then the device.
    if (engine_) {
        engine_->stage.root().removeChildren();
        engine_->stage.overlay().removeChildren();
        engine_->stage.collectRetired();
    }
    http_.plug(nullptr);
    audio_.plug(nullptr);
    engine_.reset();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

int HeadlessPlatform::run() {
    if (options_.monkey >= 0) {
        Monkey monkey(*this, options_.monkey, std::cout, &camera_);
        return monkey.run();
    }
    if (options_.script.empty()) {
        std::cerr << "nothing to run: the headless mode needs --script or --monkey" << std::endl;
        return 2;
    }
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options_.script != "-") {
        file.open(options_.script);
        if (!file) {
            std::cerr << "cannot read the script '" << options_.script << "'" << std::endl;
            return 2;
        }
        in = &file;
    }
    Automation automation(*this, *in, std::cout, std::cerr, &camera_, &rating_);
    return automation.run();
}

void HeadlessPlatform::frame(double dt) {
    // Only the draw list is collected each frame (it runs every node's drawing code); the
    // pixels are made when a screenshot asks for them.
    stepFrame(dt, [this] { renderer_->collect(engine_->stage); });
}

bool HeadlessPlatform::screenshot(const std::string& path) {
    renderer_->collect(engine_->stage);
    renderer_->submit();
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    if (!renderer_->readPixels(rgba, w, h)) return false;
    return writePng(path, rgba, w, h);
}

}  // namespace engine
