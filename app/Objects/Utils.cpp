#include "Objects/Utils.h"

Utils::Utils(engine::Engine& engine) : engine_(engine) {}

void Utils::loadImage(const std::string& path, std::function<void(std::shared_ptr<engine::Texture>)> callback,
                      const engine::Lifetime& owner) {
    const unsigned request = ++pictureRequest_;
    engine_.assets.loadTexture(path, owner, [this, request, callback = std::move(callback)](std::shared_ptr<engine::Texture> t) {
        if (request == pictureRequest_) callback(std::move(t));  // a newer request replaced this one
    });
}

namespace {
// The two halves of an atlas or font request; whichever arrives second builds the result.
struct PairLoad {
    std::shared_ptr<engine::Texture> picture;
    std::string descriptor;
};
}  // namespace

void Utils::loadPair(const std::string& dir, const std::string& name, const std::string& descriptorExt,
                     int& arrivals, std::function<void(std::shared_ptr<engine::Texture>, const std::string&)> build,
                     const engine::Lifetime& owner) {
    const unsigned request = ++pairRequest_;
    arrivals = 0;
    auto halves = std::make_shared<PairLoad>();
    auto arrived = [this, request, halves, &arrivals, build = std::move(build)] {
        if (request != pairRequest_) return;
        if (arrivals == 0) {
            arrivals = 1;
            return;
        }
        arrivals = 0;
        build(halves->picture, halves->descriptor);
    };
    engine_.assets.loadTexture(dir + name + ".png", owner, [halves, arrived](std::shared_ptr<engine::Texture> t) {
        halves->picture = std::move(t);
        arrived();
    });
    engine_.assets.loadBytes(dir + name + descriptorExt, owner, [halves, arrived](std::string descriptor) {
        halves->descriptor = std::move(descriptor);
        arrived();
    });
}

void Utils::loadAtlas(const std::string& dir, const std::string& name,
                      std::function<void(std::shared_ptr<engine::TextureAtlas>)> callback,
                      const engine::Lifetime& owner) {
    loadPair(dir, name, ".xml", atlasCount_,
             [callback = std::move(callback)](std::shared_ptr<engine::Texture> picture, const std::string& xml) {
                 auto atlas = engine::TextureAtlas::fromXml(std::move(picture), xml);
                 if (atlas) callback(std::make_shared<engine::TextureAtlas>(std::move(*atlas)));
             },
             owner);
}

void Utils::loadFont(const std::string& dir, const std::string& name, std::function<void()> callback,
                     const engine::Lifetime& owner) {
    loadPair(dir, name, ".fnt", fontCount_,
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
