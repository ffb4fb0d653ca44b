// A colour for the baker's drawing helpers: straight (not premultiplied) RGBA in 0..1.
#pragma once
#include <cstdint>

namespace bake {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    // 0xRRGGBB with a separate alpha, the way the palette is written down.
    static constexpr Rgba hex(uint32_t rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    constexpr Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Mix towards black (f = 0 unchanged, 1 black) or towards white.
    constexpr Rgba darker(double f) const { return {r * (1 - f), g * (1 - f), b * (1 - f), a}; }
    constexpr Rgba lighter(double f) const { return {r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f, a}; }
};

}  // namespace bake
