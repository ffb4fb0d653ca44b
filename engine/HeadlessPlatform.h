// The headless back end: no window and no sound card. The same Renderer draws with SDL's
// software renderer onto an off-screen surface, the virtual mixer ends sounds on the clock, the
// services record what was asked, and the automation script or the monkey drives the run. The
// clock advances exactly 1/60 s per frame, so a seed and a script give the same run every time.
// Owns everything it makes, the Engine included; main thread only.
#pragma once
#include <memory>

#include "engine/DeferredServices.h"
#include "engine/HeadlessServices.h"
#include "engine/Platform.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Renderer;

class HeadlessPlatform : public Platform {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    static std::unique_ptr<HeadlessPlatform> create(const Options& options, std::string& error);
    ~HeadlessPlatform() override;

    int run() override;
    void frame(double dt) override;
    bool screenshot(const std::string& path) override;
    bool lastFrameChanged() const override;

    HeadlessAlerts& alerts() { return alerts_; }
    HeadlessShare& share() { return share_; }
    HeadlessUrls& urls() { return urls_; }
    HeadlessCamera& camera() { return camera_; }
    RecordedRating& rating() { return rating_; }
    Renderer& renderer() { return *renderer_; }
    // The audio slot; tests may plug their own service into it.
    DeferredAudio& audio() { return audio_; }

private:
    explicit HeadlessPlatform(const Options& options);
    bool init(std::string& error);

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    HeadlessAlerts alerts_;
    HeadlessShare share_;
    HeadlessUrls urls_;
    HeadlessCamera camera_;
    RecordedRating rating_;
};

}  // namespace engine
