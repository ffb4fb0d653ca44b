// Smaller PNGs where the eye cannot tell: a picture is palette-quantised (libimagequant) and kept
// so only when the result's structural similarity to the full-colour picture is at least
// kMinSimilarity; otherwise the full-colour bytes stay. PNGs that carry chunks of their own (a
// figure's skeleton) are left as they are.
#pragma once
#include <string>

#include "lib/Png.h"

namespace bake {

inline constexpr double kMinSimilarity = 0.98;

struct Shrunk {
    std::string bytes;     // what to write
    double similarity = 1; // of the quantised picture to the full-colour one (1 when not tried)
    bool quantised = false;
    size_t fullBytes = 0;  // the full-colour PNG's size
};

Shrunk shrinkPng(const std::string& fullColourPng);

// Mean structural similarity of two same-sized pictures (8 x 8 windows, every 4 pixels): of the
// colour, the mean over the premultiplied red, green and blue channels as colour similarity is
// usually reported; and of the alpha channel on its own, so an outline cannot hide behind its
// colours. The lower of the two; 0 for pictures of different sizes.
double similarity(const RgbaImage& a, const RgbaImage& b);

}  // namespace bake
