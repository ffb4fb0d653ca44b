#include "Objects/Utils.h"

Utils::Utils(engine::Engine& engine) : engine_(engine) {}

void Utils::loadImage(const std::string& path, std::function<void(std::shared_ptr<engine::Texture>)> callback,
                      const engine::Lifetime& owner) {
    const unsigned request = ++pictureRequest_;
    engine_.assets.loadTexture(path, owner, [this, request, callback = std::move(callback)](std::shared_ptr<engine::Texture> t) {
        if (request == pictureRequest_) callback(std::move(t));  // a newer request replaced this one
    });
}

void Utils::loadBoth(engine::Engine& engine, const std::string& picture, const std::string& descriptor,
                     const engine::Lifetime& owner, PairBuilder build) {
    // The halves of one request and the count of those arrived (0 or 1).
    struct Halves {
        std::shared_ptr<engine::Texture> picture;
        std::string descriptor;
        int count = 0;
    };
    auto halves = std::make_shared<Halves>();
    auto arrived = [halves, build = std::move(build)] {
        if (halves->count++ == 0) return;
        build(halves->picture, halves->descriptor);
    };
    engine.assets.loadTexture(picture, owner, [halves, arrived](std::shared_ptr<engine::Texture> t) {
        halves->picture = std::move(t);
        arrived();
    });
    engine.assets.loadBytes(descriptor, owner, [halves, arrived](std::string text) {
        halves->descriptor = std::move(text);
        arrived();
    });
}

void Utils::loadPair(const std::string& dir, const std::string& name, const std::string& descriptorExt,
                     PairBuilder build, const engine::Lifetime& owner) {
    const unsigned request = ++pairRequest_;
    loadBoth(engine_, dir + name + ".png", dir + name + descriptorExt, owner,
             [this, request, build = std::move(build)](std::shared_ptr<engine::Texture> t, const std::string& d) {
                 if (request == pairRequest_) build(std::move(t), d);
             });
}

void Utils::loadAtlas(const std::string& dir, const std::string& name,
                      std::function<void(std::shared_ptr<engine::TextureAtlas>)> callback,
                      const engine::Lifetime& owner) {
    loadPair(dir, name, ".xml",
             [callback = std::move(callback)](std::shared_ptr<engine::Texture> picture, const std::string& xml) {
                 auto atlas = engine::TextureAtlas::fromXml(std::move(picture), xml);
                 if (atlas) callback(std::make_shared<engine::TextureAtlas>(std::move(*atlas)));
             },
             owner);
}

void Utils::loadFont(const std::string& dir, const std::string& name, std::function<void()> callback,
                     const engine::Lifetime& owner) {
    loadPair(dir, name, ".fnt",
             [this, callback = std::move(callback)](std::shared_ptr<engine::Texture> picture, const std::string& fnt) {
                 auto font = engine::BitmapFont::fromXml(std::move(picture), fnt);
                 if (!font) return;  // an unreadable descriptor is a missing font: no callback
                 engine_.fonts.registerFont(std::move(*font));
                 callback();
             },
             owner);
}

std::pair<int, int> Utils::calcProportion(double maxWidth, double maxHeight, double ratio) {
    int w = int(maxWidth), h = int(maxHeight);
    // An empty box or a ratio that is not positive has no answer: stepping would never stop
    // (or divide by zero), so it comes back as given.
    if (w <= 0 || h <= 0 || ratio <= 0) return {std::max(w, 0), std::max(h, 0)};
    if (double(w) / h > ratio) {
        while (w > 0 && double(w) / h > ratio) --w;
    } else {
        do {
            --h;
        } while (h > 0 && double(w) / h < ratio);
    }
    return {w, h};
}
