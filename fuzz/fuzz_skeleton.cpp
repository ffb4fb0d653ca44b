// Packed skeletal figures: any bytes either parse or are refused, and a parsed figure can be built
// and animated.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Skeleton.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = engine::SkeletonData::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!parsed) return 0;
    for (const auto& [name, figure] : parsed->figures) {
        engine::SkeletonFigure built(figure, nullptr);
        for (const auto& [anim, unused] : figure.animations) {
            built.play(anim);
            built.advance(0.37f);
            built.advance(5.0f);
        }
    }
    return 0;
}
