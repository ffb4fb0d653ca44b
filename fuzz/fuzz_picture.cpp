// libFuzzer target for the picture header reader and the PNG integrity check: any bytes must
// read without a crash, a size read is positive, and a PNG found whole has a size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/PictureSize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto s = engine::probePicture(bytes);
    if (s && (s->width <= 0 || s->height <= 0)) std::abort();
    const bool whole = engine::pngIntact(bytes);
    if (whole && !(s && s->format == engine::PictureSize::Format::Png)) std::abort();
    return 0;
}
