/*
 * Turns JPEG bytes in memory into RGBA pixels, letting libjpeg shrink the picture while it
 * decodes. Fatal libjpeg errors and the scan limit both leave through onError, which jumps back to
 * the setjmp in decodeJpegWithin; that branch frees the decompressor and returns nullopt. Size
 * checks run on the header, before the pixel buffer is allocated.
 */
#include "engine/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace engine {
namespace {

// base must stay the first member: onError casts libjpeg's pointer to it back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void onMessage(j_common_ptr, int) {}  // warnings of damaged data are not for standard error

struct ScanLimit {
    jpeg_progress_mgr base;
    int maxScans;
};

// Called as the decoder works through the input: a picture of too many scans is given up.
void onProgress(j_common_ptr info) {
    auto* limit = reinterpret_cast<ScanLimit*>(info->progress);
    auto* d = reinterpret_cast<j_decompress_ptr>(info);
    if (limit->maxScans > 0 && d->input_scan_number > limit->maxScans) onError(info);
}

}  // namespace

std::optional<RgbaPicture> decodeJpegWithin(const std::string& bytes, int maxSide, int maxScans) {
    // Everything with a destructor lives outside the part a longjmp may leave.
    RgbaPicture out;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    ScanLimit limit{{}, maxScans};
    limit.base.progress_monitor = onProgress;
    // Set before the decompressor is created, since creation can already fail; info starts zeroed
    // so destroying it then is harmless.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    // This and info.progress must follow creation, which clears the struct and sets up info.mem.
    info.mem->max_memory_to_use = kMaxJpegWorkingBytes;
    info.progress = &limit.base;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        static_cast<long long>(info.image_width) * info.image_height > kMaxPhotoPixels) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    unsigned denom = 1;
    // Rounds up as libjpeg does: 4000x3000 within 1024 tries 4000, 2000, then 1000, giving denom
    // 4. If 1/8 is still too large, denom ends at 16.
    while (denom <= 8 && ((info.image_width + denom - 1) / denom > unsigned(maxSide) ||
                          (info.image_height + denom - 1) / denom > unsigned(maxSide)))
        denom *= 2;
    if (denom > 8) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    info.scale_num = 1;
    info.scale_denom = denom;
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    out.width = int(info.output_width);
    out.height = int(info.output_height);
    out.pixels.resize(size_t(out.width) * size_t(out.height) * 4);
    while (info.output_scanline < info.output_height) {
        // jpeg_read_scanlines advances output_scanline, which moves the row and ends the loop.
        JSAMPROW row = out.pixels.data() + size_t(info.output_scanline) * size_t(out.width) * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

}  // namespace engine
