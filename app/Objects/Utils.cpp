/*
 * Loads pictures, atlases and fonts through the engine's assets and drops results that a newer
 * request has overtaken. Atlas and font loads both go through loadPair, which numbers the request
 * and hands it to loadBoth, where the picture and its descriptor meet. The parsing happens only
 * once both halves are in. calcProportion stands apart and fits a size to a ratio.
 */
#include "Objects/Utils.h"

#include <utility>

Utils::Utils(engine::Engine& engine) : engine_(engine) {}

void Utils::loadImage(const std::string& path, std::function<void(std::shared_ptr<engine::Texture>)> callback,
                      const engine::Lifetime& owner, std::function<void()> failed) {
    // The callbacks keep this number and compare it with the counter when they run. An overtaken
    // load is not stopped here; its result, or its failure, is ignored on arrival. They also read
    // the counter through `this`, so this object must still exist whenever `owner` lets them run.
    const unsigned request = ++pictureRequest_;
    std::function<void()> onFailed;
    if (failed)
        onFailed = [this, request, failed = std::move(failed)] {
            if (request == pictureRequest_) failed();
        };
    engine_.assets.loadTexture(
        path, owner,
        [this, request, callback = std::move(callback)](std::shared_ptr<engine::Texture> t) {
            if (request == pictureRequest_) callback(std::move(t));  // a newer request replaced this one
        },
        std::move(onFailed));
}

void Utils::loadBoth(engine::Engine& engine, const std::string& picture, const std::string& descriptor,
                     const engine::Lifetime& owner, PairBuilder build, std::function<void()> failed) {
    // The halves of one request, the count of those arrived (0 or 1), and whether one failed.
    struct Halves {
        std::shared_ptr<engine::Texture> picture;
        std::string descriptor;
        int count = 0;
        bool failed = false;
    };
    // Both completions share these halves, which therefore outlive this call.
    auto halves = std::make_shared<Halves>();
    auto arrived = [halves, build = std::move(build)] {
        // The first arrival finds count 0, raises it to 1 and leaves; the second finds 1 and
        // builds. After a reported failure neither builds. Without a `failed` callback the flag is
        // never set, but a missing half then keeps the count from reaching its second arrival.
        if (halves->failed || halves->count++ == 0) return;
        build(halves->picture, halves->descriptor);
    };
    std::function<void()> halfFailed;
    if (failed)
        halfFailed = [halves, failed = std::move(failed)] {
            if (std::exchange(halves->failed, true)) return;  // the other half failing too says nothing new
            failed();
        };
    engine.assets.loadTexture(
        picture, owner,
        [halves, arrived](std::shared_ptr<engine::Texture> t) {
            // The half must be stored before arrived(), which may build at once.
            halves->picture = std::move(t);
            arrived();
        },
        halfFailed);
    engine.assets.loadBytes(
        descriptor, owner,
        [halves, arrived](std::string text) {
            halves->descriptor = std::move(text);
            arrived();
        },
        halfFailed);
}

void Utils::loadPair(const std::string& dir, const std::string& name, const std::string& descriptorExt,
                     PairBuilder build, const engine::Lifetime& owner, std::function<void()> failed) {
    // Atlases and fonts share this counter, so starting a font load drops an atlas still on its
    // way, and the other way round. A caller that needs both has to wait for the first before
    // asking for the second.
    const unsigned request = ++pairRequest_;
    std::function<void()> onFailed;
    if (failed)
        onFailed = [this, request, failed = std::move(failed)] {
            if (request == pairRequest_) failed();
        };
    loadBoth(
        engine_, dir + name + ".png", dir + name + descriptorExt, owner,
        [this, request, build = std::move(build)](std::shared_ptr<engine::Texture> t, const std::string& d) {
            if (request == pairRequest_) build(std::move(t), d);
        },
        std::move(onFailed));
}

void Utils::loadAtlas(const std::string& dir, const std::string& name,
                      std::function<void(std::shared_ptr<engine::TextureAtlas>)> callback,
                      const engine::Lifetime& owner, std::function<void()> failed) {
    // `failed` is used twice: loadPair calls it when a half cannot be loaded, and the builder
    // calls it when both came but the descriptor does not parse.
    loadPair(
        dir, name, ".xml",
        [callback = std::move(callback), failed](std::shared_ptr<engine::Texture> picture, const std::string& xml) {
            auto atlas = engine::TextureAtlas::fromXml(std::move(picture), xml);
            if (atlas) callback(std::make_shared<engine::TextureAtlas>(std::move(*atlas)));
            else if (failed) failed();
        },
        owner, failed);
}

void Utils::loadFont(const std::string& dir, const std::string& name, std::function<void()> callback,
                     const engine::Lifetime& owner) {
    loadPair(dir, name, ".fnt",
             [this, callback = std::move(callback)](std::shared_ptr<engine::Texture> picture, const std::string& fnt) {
                 auto font = engine::BitmapFont::fromXml(std::move(picture), fnt);
                 if (!font) return;  // an unreadable descriptor is a missing font: no callback
                 // The font is registered before the callback, so the callback can already use it.
                 engine_.fonts.registerFont(std::move(*font));
                 callback();
             },
             owner);
}

// Shrinks one side of the box a pixel at a time until width / height meets the ratio; the
// fractions of the given sizes are cut off first.
std::pair<int, int> Utils::calcProportion(double maxWidth, double maxHeight, double ratio) {
    int w = int(maxWidth), h = int(maxHeight);
    // An empty box or a ratio that is not positive has no answer: stepping would never stop
    // (or divide by zero), so it comes back as given.
    if (w <= 0 || h <= 0 || ratio <= 0) return {std::max(w, 0), std::max(h, 0)};
    // Too wide: 300 by 100 at ratio 2 loses width until it is 200 by 100.
    if (double(w) / h > ratio) {
        while (w > 0 && double(w) / h > ratio) --w;
    } else {
        // Otherwise the height gives way: 100 by 100 at ratio 2 ends at 100 by 50. The body runs
        // before the test, so an exact fit of 100 by 50 comes back as 100 by 49. Testing h > 0
        // first keeps the division from meeting zero.
        do {
            --h;
        } while (h > 0 && double(w) / h < ratio);
    }
    return {w, h};
}
