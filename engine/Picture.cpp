// Copying, area-averaged and bilinear scaling, and PNG coding of in-memory pictures.
#include "engine/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/PngFile.h"

namespace engine {

uint32_t Picture::pixel(int x, int y) const {
    // A point outside the picture reads as 0, the same value as a transparent black pixel, so
    // callers may probe past the edges.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const unsigned char* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    // Packed by shifts rather than copied as a word, so the result does not depend on the
    // machine's byte order: bytes 255, 0, 0, 128 give 0xFF000080.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

Picture Picture::copyRect(double x, double y, double w, double h) const {
    const int x0 = std::clamp(int(std::lround(x)), 0, width), y0 = std::clamp(int(std::lround(y)), 0, height);
    // The far edges are rounded, not the width and height, so rectangles that share an edge
    // neither overlap nor leave a gap. With x = 0.4 and w = 1.2 the columns run from 0 up to
    // lround(1.6) = 2, two columns wide.
    const int x1 = std::clamp(int(std::lround(x + w)), 0, width), y1 = std::clamp(int(std::lround(y + h)), 0, height);
    Picture out;
    // Nothing is left when the rectangle lies outside the picture or rounds to no pixels; the
    // result is then the empty picture.
    if (x1 <= x0 || y1 <= y0) return out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    for (int row = 0; row < out.height; ++row)
        std::copy_n(&rgba[(size_t(y0 + row) * size_t(width) + size_t(x0)) * 4], size_t(out.width) * 4,
                    &out.rgba[size_t(row) * size_t(out.width) * 4]);
    return out;
}

namespace {

// For each output column (or row), the source span it covers and each source pixel's weight.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

// Used for shrinking. Output pixel i covers the source from i * step to (i + 1) * step, and each
// source pixel weighs as much as its share of that stretch, so the weights of a span add up to
// about 1. From 5 to 2 the step is 2.5: the first span is pixels 0, 1, 2 with weights 0.4, 0.4,
// 0.2, the second pixels 2, 3, 4 with 0.2, 0.4, 0.4.
std::vector<Span> areaSpans(int src, int dst) {
    std::vector<Span> spans(static_cast<size_t>(dst));
    const double step = double(src) / dst;
    for (int i = 0; i < dst; ++i) {
        const double a = i * step, b = (i + 1) * step;
        Span& s = spans[size_t(i)];
        s.first = int(std::floor(a));
        // A pixel that starts exactly at b is not covered, hence the ceil less one; the min keeps
        // a b rounded slightly past the end from reaching beyond the last source pixel.
        const int last = std::min(src - 1, int(std::ceil(b)) - 1);
        for (int k = s.first; k <= last; ++k) {
            const double cover = std::min(b, double(k + 1)) - std::max(a, double(k));
            s.weights.push_back(float(cover / step));
        }
    }
    return spans;
}

// Bilinear: the two nearest source pixels of each output pixel's centre.
std::vector<Span> linearSpans(int src, int dst) {
    std::vector<Span> spans(static_cast<size_t>(dst));
    for (int i = 0; i < dst; ++i) {
        // Pixel centres are lined up, not corners. From 2 to 4 the centres fall at -0.25, 0.25,
        // 0.75 and 1.25; the second takes 0.75 of pixel 0 and 0.25 of pixel 1.
        const double c = (i + 0.5) * src / dst - 0.5;
        const int k = std::clamp(int(std::floor(c)), 0, src - 1);
        // Before the first centre c - k is negative; clamped, the edge pixel is repeated instead
        // of getting a weight above 1.
        const double f = std::clamp(c - k, 0.0, 1.0);
        Span& s = spans[size_t(i)];
        s.first = k;
        // The last source pixel has no right neighbour, so its span holds one weight and the loops
        // in resized never read past the row.
        if (k + 1 < src)
            s.weights = {float(1 - f), float(f)};
        else
            s.weights = {1.0f};
    }
    return spans;
}

}  // namespace

Picture Picture::resized(int w, int h) const {
    Picture out;
    if (empty() || w <= 0 || h <= 0) return out;
    // Each axis picks its own method: 100 x 50 brought to 50 x 80 is averaged across and blended
    // down. An unchanged side goes through linearSpans, where each pixel gets its own source pixel
    // at full weight.
    const auto xs = w < width ? areaSpans(width, w) : linearSpans(width, w);
    const auto ys = h < height ? areaSpans(height, h) : linearSpans(height, h);
    // Row by row: each source row the output row covers is resampled across, weighted and summed.
    // Colours are weighted by alpha so transparent pixels lend no colour to their neighbours.
    out.width = w;
    out.height = h;
    out.rgba.resize(size_t(w) * size_t(h) * 4);
    std::vector<float> acc(size_t(w) * 4);
    for (int y = 0; y < h; ++y) {
        const Span& s = ys[size_t(y)];
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (size_t k = 0; k < s.weights.size(); ++k) {
            const unsigned char* row = &rgba[size_t(s.first + int(k)) * size_t(width) * 4];
            const float wy = s.weights[k];
            for (int x = 0; x < w; ++x) {
                const Span& sx = xs[size_t(x)];
                float* o = &acc[size_t(x) * 4];
                for (size_t j = 0; j < sx.weights.size(); ++j) {
                    const unsigned char* p = row + size_t(sx.first + int(j)) * 4;
                    // This pixel's alpha times its weight on both axes; the sum of these is the
                    // output alpha and also the divisor for the colours below.
                    const float a = p[3] * sx.weights[j] * wy;
                    o[0] += p[0] * a, o[1] += p[1] * a, o[2] += p[2] * a, o[3] += a;
                }
            }
        }
        unsigned char* o = &out.rgba[size_t(y) * size_t(w) * 4];
        for (int x = 0; x < w; ++x, o += 4) {
            const float* p = &acc[size_t(x) * 4];
            const float a = p[3];
            // Dividing by the summed alpha undoes the weighting. Opaque red and a fully
            // transparent pixel, half each, give alpha 127.5, stored as 128, and red still 255.
            // Where the alpha sum is 0 there is nothing to divide by, and the colour becomes
            // black.
            for (int c = 0; c < 3; ++c) o[c] = a > 0 ? uint8_t(std::clamp(std::lround(p[c] / a), 0L, 255L)) : 0;
            o[3] = uint8_t(std::clamp(std::lround(a), 0L, 255L));
        }
    }
    return out;
}

Picture Picture::scaled(double factor) const {
    return resized(std::max(1, int(std::lround(width * factor))), std::max(1, int(std::lround(height * factor))));
}

void Picture::makeOpaque() {
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

Picture Picture::oriented(int o) const {
    if (o < 2 || o > 8 || empty()) return *this;
    const bool turned = o >= 5;  // a quarter turn: width and height change places
    Picture out;
    out.width = turned ? height : width;
    out.height = turned ? width : height;
    out.rgba.resize(rgba.size());
    const int w = width, h = height;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // The stored pixel that is seen at (x, y).
            int sx = x, sy = y;
            // The loops walk the output and look up the source, so each output pixel is written
            // exactly once. Case 6 on a stored 4 x 3 picture gives 3 x 4: output (2, 0) reads
            // stored (0, 0), so the stored top left lands at the top right.
            switch (o) {
                case 2: sx = w - 1 - x; break;
                case 3: sx = w - 1 - x, sy = h - 1 - y; break;
                case 4: sy = h - 1 - y; break;
                case 5: sx = y, sy = x; break;
                case 6: sx = y, sy = h - 1 - x; break;
                case 7: sx = w - 1 - y, sy = h - 1 - x; break;
                case 8: sx = w - 1 - y, sy = x; break;
            }
            std::copy_n(&rgba[(size_t(sy) * size_t(w) + size_t(sx)) * 4], 4,
                        &out.rgba[(size_t(y) * size_t(out.width) + size_t(x)) * 4]);
        }
    return out;
}

std::string Picture::png() const { return empty() ? std::string() : encodePng(rgba, width, height); }

Picture Picture::fromPng(const std::string& bytes) {
    Picture out;
    if (bytes.empty()) return out;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return out;
    // The 1 makes SDL_image close rw itself, on failure too, so it must not be closed here.
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
    if (!decoded) return out;
    // RGBA32 names the byte order in memory, R, G, B, A on any machine, which is the layout of
    // rgba.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!s) return out;
    out.width = s->w;
    out.height = s->h;
    out.rgba.resize(size_t(s->w) * size_t(s->h) * 4);
    SDL_LockSurface(s);
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < s->h; ++y)
        std::copy_n(static_cast<const unsigned char*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(s->w) * 4,
                    &out.rgba[size_t(y) * size_t(s->w) * 4]);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace engine
