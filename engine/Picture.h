// A picture in memory (RGBA, row after row) for what is made of pixels rather than drawn: the
// stage rendered to a picture, a rectangle copied out of it, a copy scaled with smoothing, a
// camera photo brought to size, and PNG in and out. Plain data; any thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y) as 0xRRGGBBAA.
    uint32_t pixel(int x, int y) const;

    // The rectangle's whole pixels that lie in the picture (x, y, w, h rounded to the nearest).
    Picture copyRect(double x, double y, double w, double h) const;
    // A copy w x h: each new pixel is the average of the part of the picture it covers (smooth
    // when shrinking), or blended from its four nearest pixels when growing.
    Picture resized(int w, int h) const;
    // resized to the nearest whole size of `factor` times this (at least 1 x 1).
    Picture scaled(double factor) const;
    // Every pixel's alpha set to opaque.
    void makeOpaque();
    // The picture as it is meant to be seen, for an EXIF orientation 1 to 8 (6: turned a quarter
    // clockwise, as a phone held upright stores it); other values leave it as it is.
    Picture oriented(int exifOrientation) const;

    std::string png() const;  // empty on failure
    // A decoded PNG (or any format SDL_image reads); empty when the bytes are no picture.
    static Picture fromPng(const std::string& bytes);
};

}  // namespace engine
