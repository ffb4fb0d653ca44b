// The asset loader every screen uses: one picture request in flight (a newer one replaces it and
// the older callback never runs), and atlas and font requests sharing one pair of loaders, each
// built on the second of its two completions, whichever arrives first.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/Engine.h"

class Utils {
public:
    explicit Utils(engine::Engine& engine);

    // Callbacks are bound to `owner`: a screen passes its own lifetime so that nothing arrives
    // after it has been destroyed. `failed`, when given, runs instead of the callback when the
    // file is missing or damaged (an atlas: either half, or a descriptor that does not read).
    void loadImage(const std::string& path, std::function<void(std::shared_ptr<engine::Texture>)> callback,
                   const engine::Lifetime& owner, std::function<void()> failed = {});
    void loadAtlas(const std::string& dir, const std::string& name,
                   std::function<void(std::shared_ptr<engine::TextureAtlas>)> callback, const engine::Lifetime& owner,
                   std::function<void()> failed = {});
    void loadFont(const std::string& dir, const std::string& name, std::function<void()> callback,
                  const engine::Lifetime& owner);
    static std::pair<int, int> calcProportion(double maxWidth, double maxHeight, double ratio);

    using PairBuilder = std::function<void(std::shared_ptr<engine::Texture>, const std::string&)>;
    // The two-completion pattern: loads a picture and its descriptor at once; `build` runs with
    // both on the second arrival, whichever it is. No request replaces another here.
    // `failed` runs once, when either half cannot be had.
    static void loadBoth(engine::Engine& engine, const std::string& picture, const std::string& descriptor,
                         const engine::Lifetime& owner, PairBuilder build, std::function<void()> failed = {});

private:
    // loadBoth for <dir><name>.png and <dir><name><descriptorExt>, dropped if a newer atlas or
    // font request started meanwhile (they share one pair of loaders).
    void loadPair(const std::string& dir, const std::string& name, const std::string& descriptorExt,
                  PairBuilder build, const engine::Lifetime& owner, std::function<void()> failed = {});

    engine::Engine& engine_;
    unsigned pictureRequest_ = 0;  // id of the picture request in flight
    unsigned pairRequest_ = 0;     // id of the atlas or font request in flight
};
