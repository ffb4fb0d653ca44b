/*
 * Reads a picture's dimensions from its leading bytes, and checks a PNG's chunk structure, without
 * decoding pixels. probePicture tries the PNG header and then walks JPEG segments; pngIntact
 * starts with the same PNG header test before it follows the chunks to the end. The helpers take a
 * raw pointer and do no bounds checks in be32 and be16, so each caller tests the remaining length
 * first.
 */
#include "engine/PictureSize.h"

#include <cstdint>
#include <cstring>

#include <zlib.h>

namespace engine {
namespace {

uint32_t be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
int be16(const unsigned char* p) { return p[0] << 8 | p[1]; }

std::optional<PictureSize> png(const unsigned char* p, size_t n) {
    // Signature, then the first chunk, which must be IHDR: length 13, width, height.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the height: signature 8, chunk length 4, type 4, width 4, height 4.
    if (n < 24 || std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0) return std::nullopt;
    const uint32_t w = be32(p + 16), h = be32(p + 20);
    // The upper limit keeps the conversion to int from going negative.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
    return PictureSize{PictureSize::Format::Png, int(w), int(h)};
}

// Walks from marker to marker until a frame header gives the size; the height is stored before the
// width.
std::optional<PictureSize> jpeg(const unsigned char* p, size_t n) {
    if (n < 4 || p[0] != 0xff || p[1] != 0xd8) return std::nullopt;
    size_t i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xff) return std::nullopt;
        const unsigned char marker = p[i + 1];
        if (marker == 0xff) {  // fill byte
            ++i;
            continue;
        }
        i += 2;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
        if (marker == 0xd9 || marker == 0xda) return std::nullopt;          // no frame header before the data
        if (i + 2 > n) return std::nullopt;
        const int length = be16(p + i);
        if (length < 2) return std::nullopt;
        // Start of frame: every SOFn but DHT (c4), JPG (c8) and DAC (cc).
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
            if (length < 7 || i + 7 > n) return std::nullopt;
            const int h = be16(p + i + 3), w = be16(p + i + 5);
            if (w == 0 || h == 0) return std::nullopt;
            return PictureSize{PictureSize::Format::Jpeg, w, h};
        }
        // The length counts its own two bytes, and i stands on them: a segment with length 16 at i
        // = 4 leads to the next marker at 20.
        i += size_t(length);
    }
    return std::nullopt;
}

}  // namespace

bool pngIntact(const std::string& bytes) {
    if (!png(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t i = 8;
    bool first = true, data = false;
    while (i + 12 <= bytes.size()) {
        const uint32_t length = be32(p + i);
        // The loop condition guarantees that this subtraction cannot wrap. It proves the data and
        // checksum lie inside the bytes before either is read.
        if (length > bytes.size() - i - 12) return false;
        const unsigned char* type = p + i + 4;
        const uint32_t stored = be32(p + i + 8 + length);
        // The checksum covers the type and the data but not the length field, hence the start at
        // `type` and the extra 4.
        if (uint32_t(::crc32(0, type, uInt(length + 4))) != stored) return false;
        // One comparison holds both rules: the first chunk must be IHDR, and no later one may be.
        if (first != (std::memcmp(type, "IHDR", 4) == 0)) return false;
        first = false;
        if (std::memcmp(type, "IDAT", 4) == 0) data = true;
        // IEND must finish exactly at the last byte, so trailing bytes fail, as does a file
        // without IDAT.
        if (std::memcmp(type, "IEND", 4) == 0) return data && i + 12 + length == bytes.size();
        i += 12 + length;
    }
    return false;
}

std::optional<PictureSize> probePicture(const std::string& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (auto s = png(p, bytes.size())) return s;
    return jpeg(p, bytes.size());
}

}  // namespace engine
