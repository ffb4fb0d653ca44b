// Fuzzes the texture-atlas descriptor parser: any bytes must give an atlas or nullopt, and every
// region of an atlas must lie inside its picture.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string xml(reinterpret_cast<const char*>(data), size);
    // A picture without a device part: parsing needs only its size.
    static auto picture = std::make_shared<engine::Texture>(256, 128);
    auto atlas = engine::TextureAtlas::fromXml(picture, xml);
    if (!atlas) return 0;
    for (const auto& name : atlas->getNames()) {
        engine::TextureRegion r = atlas->getTexture(name);
        if (!r || r.region.x < 0 || r.region.y < 0 || r.region.w <= 0 || r.region.h <= 0 ||
            r.region.right() > 256 || r.region.bottom() > 128)
            std::abort();
        if (r.frame && (r.frame->w <= 0 || r.frame->h <= 0)) std::abort();
    }
    // Listing by prefix agrees with listing names, and is sorted.
    auto names = atlas->getNames();
    if (!names.empty()) {
        std::string prefix = names.front().substr(0, 1);
        if (atlas->getTextures(prefix).size() != atlas->getNames(prefix).size()) std::abort();
    }
    for (size_t i = 1; i < names.size(); ++i)
        if (!(names[i - 1] < names[i])) std::abort();
    return 0;
}
