// PNG writing and reading for the baker. Writing is deterministic: no time, text or gamma chunks,
// fixed compression settings, so the same pixels always give the same bytes.
#pragma once
#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bake {

// Straight-alpha RGBA pixels, row-major, 4 bytes per pixel.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    uint8_t* at(int x, int y) { return &pixels[(size_t(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
};

// Encodes an ARGB32 (premultiplied) or RGB24 cairo image surface as an RGBA PNG.
std::string encodePng(cairo_surface_t* surface);
std::string encodePng(const RgbaImage& image);
// A palette PNG: one index a pixel, row-major, into `palette` (RGBA entries, at most 256).
std::string encodePalettePng(int width, int height, const std::vector<uint8_t>& index,
                             const std::vector<std::array<uint8_t, 4>>& palette);
// Decodes any PNG into straight RGBA; throws on malformed data.
RgbaImage decodePng(const std::string& bytes);

}  // namespace bake
