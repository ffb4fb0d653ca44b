// Photos from outside: format and size judged from the header, JPEG decoded scaled with its EXIF
// orientation, PNG through libpng's simplified reader, both brought to the size asked for.
#include "engine/PhotoDecoder.h"

#include <libexif/exif-data.h>
#include <png.h>

#include <algorithm>
#include <memory>

#include "engine/JpegDecoder.h"
#include "engine/PictureSize.h"

namespace engine {
namespace {

// An APP1 block is at most 64 KiB and comes before the picture data; a little more is plenty.
constexpr size_t kExifSearchBytes = 256 * 1024;

Picture fromRgba(RgbaPicture&& p) {
    Picture out;
    out.width = p.width;
    out.height = p.height;
    out.rgba = std::move(p.pixels);
    return out;
}

DecodedPhoto png(const std::string& bytes, int w, int h) {
    // The product is widened first because two int sides can overflow: 50000 by 50000 is 2.5
    // billion. The check comes before any pixel buffer is allocated.
    if (static_cast<long long>(w) * h > kMaxPngPhotoPixels) return {{}, PhotoFault::TooLarge};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {{}, PhotoFault::Damaged};
    // The limit was checked against the probed size, so libpng must agree with it before its own
    // figures size the buffer.
    if (int(image.width) != w || int(image.height) != h) {
        png_image_free(&image);
        return {{}, PhotoFault::Damaged};
    }
    // The format must be set before PNG_IMAGE_SIZE, which depends on it: RGBA makes four bytes a
    // pixel.
    image.format = PNG_FORMAT_RGBA;
    Picture out;
    out.width = w;
    out.height = h;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return {{}, PhotoFault::Damaged};
    }
    return {std::move(out), PhotoFault::None};
}

DecodedPhoto jpeg(const std::string& bytes, int w, int h, const PhotoSizeRule& sizeFor) {
    if (static_cast<long long>(w) * h > kMaxPhotoPixels) return {{}, PhotoFault::TooLarge};
    // Decoded at the smallest of 1, 1/2, 1/4, 1/8 that is still no smaller than the size asked
    // for, then brought to it exactly.
    const auto [tw, th] = sizeFor(w, h);
    const int want = std::max(std::max(tw, th), 1);
    int maxSide = std::max(w, h);
    // For 4000 by 3000 with 1000 by 750 wanted, the halvings give 2000, 1000 and 500; 500 is too
    // small, so maxSide ends at 1000. Division rounds up.
    for (int denom = 2; denom <= 8; denom *= 2)
        if ((std::max(w, h) + denom - 1) / denom >= want) maxSide = (std::max(w, h) + denom - 1) / denom;
    auto decoded = decodeJpegWithin(bytes, maxSide, kMaxJpegScans);
    if (!decoded) return {{}, PhotoFault::Damaged};
    return {fromRgba(std::move(*decoded)), PhotoFault::None};
}

}  // namespace

// Returns 1, meaning as stored, whenever the tag is absent, malformed or outside 1 to 8.
int jpegOrientation(const std::string& bytes) {
    const size_t n = std::min(bytes.size(), kExifSearchBytes);
    std::unique_ptr<ExifData, void (*)(ExifData*)> exif(
        exif_data_new_from_data(reinterpret_cast<const unsigned char*>(bytes.data()), unsigned(n)), exif_data_unref);
    if (!exif) return 1;
    ExifEntry* e = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    // The type and length are checked before two bytes are read as a short. The entry belongs to
    // exif and is not released separately.
    if (!e || e->format != EXIF_FORMAT_SHORT || e->components < 1 || !e->data || e->size < 2) return 1;
    const int o = exif_get_short(e->data, exif_data_get_byte_order(exif.get()));
    return o >= 1 && o <= 8 ? o : 1;
}

// Cheap checks come first: byte count, then header, then decoding.
DecodedPhoto decodePhoto(const std::string& bytes, const PhotoSizeRule& sizeFor) {
    if (bytes.size() > kMaxPhotoBytes) return {{}, PhotoFault::TooManyBytes};
    const auto size = probePicture(bytes);
    if (!size) return {{}, PhotoFault::NotAPicture};
    DecodedPhoto out = size->format == PictureSize::Format::Png ? png(bytes, size->width, size->height)
                                                                : jpeg(bytes, size->width, size->height, sizeFor);
    if (out.picture.empty()) {
        if (out.fault == PhotoFault::None) out.fault = PhotoFault::Damaged;
        return out;
    }
    // The rule is asked again with the decoded size, which for a JPEG may already be reduced.
    const auto [w, h] = sizeFor(out.picture.width, out.picture.height);
    if (w != out.picture.width || h != out.picture.height) out.picture = out.picture.resized(w, h);
    // Turning comes after resizing because sizeFor was given the sides as stored, and a quarter
    // turn swaps them.
    if (size->format == PictureSize::Format::Jpeg) out.picture = out.picture.oriented(jpegOrientation(bytes));
    if (out.picture.empty()) out.fault = PhotoFault::Damaged;
    return out;
}

// The worker captures the queue by reference, so the queue must outlive it. The future is kept
// because discarding one from std::async would wait on the spot.
void PhotoDecoder::decode(std::string bytes, PhotoSizeRule sizeFor, std::function<void(DecodedPhoto)> done) {
    MainQueue& queue = queue_;
    const bool repeatable = repeatable_;
    running_ = std::async(std::launch::async, [&queue, repeatable, bytes = std::move(bytes), sizeFor, done]() {
                   DecodedPhoto photo = decodePhoto(bytes, sizeFor);
                   if (repeatable) return photo;
                   queue.post([done, photo = std::move(photo)]() mutable { done(std::move(photo)); });
                   // The photo has gone to the queue, so the future holds only an empty result.
                   return DecodedPhoto{};
               }).share();
    // Posting at once fixes the callback's place in the queue whatever the decoding speed; get()
    // waits there if the worker is unfinished.
    if (repeatable)
        queue.post([running = running_, done] { done(running.get()); });
}

}  // namespace engine
