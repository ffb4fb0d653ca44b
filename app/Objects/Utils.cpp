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

void Utils::loadAtlas(const std::string& dir, const std::string& name,
                      std::function<void(std::shared_ptr<engine::TextureAtlas>)> callback,
                      const engine::Lifetime& owner) {
    const unsigned request = ++pairRequest_;
    atlasCount_ = 0;
    auto halves = std::make_shared<PairLoad>();
    auto arrived = [this, request, halves, callback = std::move(callback)] {
        if (request != pairRequest_) return;
        if (atlasCount_ == 0) {
            atlasCount_ = 1;
            return;
        }
        auto atlas = engine::TextureAtlas::fromXml(halves->picture, halves->descriptor);
        if (atlas) callback(std::make_shared<engine::TextureAtlas>(std::move(*atlas)));
    };
    engine_.assets.loadTexture(dir + name + ".png", owner, [halves, arrived](std::shared_ptr<engine::Texture> t) {
        halves->picture = std::move(t);
        arrived();
    });
    engine_.assets.loadBytes(dir + name + ".xml", owner, [halves, arrived](std::string xml) {
        halves->descriptor = std::move(xml);
        arrived();
    });
}

void Utils::loadFont(const std::string& dir, const std::string& name, std::function<void()> callback,
                     const engine::Lifetime& owner) {
    const unsigned request = ++pairRequest_;
    fontCount_ = 0;
    auto halves = std::make_shared<PairLoad>();
    auto arrived = [this, request, halves, callback = std::move(callback)] {
        if (request != pairRequest_) return;
        if (fontCount_ == 0) {
            fontCount_ = 1;
            return;
        }
        fontCount_ = 0;
        auto font = engine::BitmapFont::fromXml(halves->picture, halves->descriptor);
        if (!font) return;  // an unreadable descriptor is a missing font: no callback
        engine_.fonts.registerFont(std::move(*font));
        callback();
    };
    engine_.assets.loadTexture(dir + name + ".png", owner, [halves, arrived](std::shared_ptr<engine::Texture> t) {
        halves->picture = std::move(t);
        arrived();
    });
    engine_.assets.loadBytes(dir + name + ".fnt", owner, [halves, arrived](std::string fnt) {
        halves->descriptor = std::move(fnt);
        arrived();
    });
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
