// Decoding a photo that comes from outside the app (a camera's picture, a file the user put in the
// photo folder), which may be anything at all. Only PNG and JPEG are taken, judged by their bytes;
// no more than kMaxPhotoBytes are looked at; the size is read from the header and the picture
// refused or brought down before its pixels are decoded (a JPEG through libjpeg's scaled decoder),
// so no photo takes more than a bounded time and memory. A JPEG's EXIF orientation is applied, so
// a portrait photo from a phone stands upright.
// decodePhoto is a pure function (any thread); PhotoDecoder runs it on a worker thread and hands
// the result to the main thread through the MainQueue.
#pragma once
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include "engine/MainQueue.h"
#include "engine/Picture.h"

namespace engine {

constexpr size_t kMaxPhotoBytes = size_t(64) << 20;
// A PNG is decoded whole before it is brought down, so it may be smaller than a JPEG (which is
// scaled while decoded): 16 megapixels (a 4000 x 4000 screenshot or a 4900 x 3265 photo), 64 MB
// of pixels at most, so that a whole decoding stays well under a second.
constexpr long long kMaxPngPhotoPixels = 16'000'000;
// A progressive JPEG of more scans than this is a decoding bomb, not a photo (cameras write ten).
constexpr int kMaxJpegScans = 200;

enum class PhotoFault { None, NotAPicture, TooManyBytes, TooLarge, Damaged };

struct DecodedPhoto {
    Picture picture;  // empty when refused
    PhotoFault fault = PhotoFault::None;
};

// The size a picture of w x h (as stored, before its orientation is applied) is brought to.
using PhotoSizeRule = std::function<std::pair<int, int>(int w, int h)>;

DecodedPhoto decodePhoto(const std::string& bytes, const PhotoSizeRule& sizeFor);

// The EXIF orientation (1 to 8) a JPEG's bytes carry; 1 when they carry none.
int jpegOrientation(const std::string& bytes);

class PhotoDecoder {
public:
    // repeatable: the result is waited for at the next drain of the queue, so a headless run is the
    // same at every run; otherwise it is posted whenever the worker has it.
    PhotoDecoder(MainQueue& queue, bool repeatable) : queue_(queue), repeatable_(repeatable) {}
    // Waits for a decoding under way (its result still goes to the queue).
    ~PhotoDecoder() = default;

    void decode(std::string bytes, PhotoSizeRule sizeFor, std::function<void(DecodedPhoto)> done);

private:
    MainQueue& queue_;
    bool repeatable_;
    std::shared_future<DecodedPhoto> running_;
};

}  // namespace engine
