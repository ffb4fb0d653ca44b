// The size a PNG or JPEG picture claims, read from its header without decoding it, so that a
// picture too large to hold (a few hundred bytes can claim 60,000 x 60,000 pixels) is refused
// before any memory is asked for. Any thread.
#pragma once
#include <optional>
#include <string>

namespace engine {

struct PictureSize {
    enum class Format { Png, Jpeg };
    Format format;
    int width, height;
};

// nullopt for anything that is not a PNG or JPEG with a readable size.
std::optional<PictureSize> probePicture(const std::string& bytes);

// Whether PNG bytes are whole: every chunk complete with its checksum right, IHDR first, image
// data, IEND last. Finds a truncated or damaged file without decoding its pixels.
bool pngIntact(const std::string& bytes);

// No baked picture exceeds this on a side; a decoded picture never may.
constexpr int kMaxPictureSide = 4096;

}  // namespace engine
