// Decoding a JPEG photo scaled down as it is decoded (libjpeg's 1/2, 1/4 or 1/8 steps), so that a
// camera's picture larger than the picture cap never needs its full size in memory. Pure
// function, any thread.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RgbaPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // RGBA, row after row
};

// The largest photo taken in at all, in pixels: a 48-megapixel camera's, with room to spare.
constexpr long long kMaxPhotoPixels = 100'000'000;

// libjpeg's own working memory at most (a progressive picture keeps all its coefficients).
constexpr long kMaxJpegWorkingBytes = 160L << 20;

// The picture at the largest of 1, 1/2, 1/4 and 1/8 of its size that fits maxSide on both sides;
// nullopt for damaged bytes, a picture over kMaxPhotoPixels, one too large even at 1/8, one that
// needs more working memory than kMaxJpegWorkingBytes, or one of more than maxScans scans (0: any).
std::optional<RgbaPicture> decodeJpegWithin(const std::string& bytes, int maxSide, int maxScans = 0);

}  // namespace engine
