// libpng encode/decode through memory buffers.
#include "lib/Png.h"

#include <png.h>

#include <cstring>
#include <functional>
#include <stdexcept>

namespace bake {

namespace {

// libpng hands over the file in pieces of varying length; appending them in order builds the whole
// PNG in the string.
void writeToString(png_structp png, png_bytep data, png_size_t len) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), len);
}

// Given a null flush callback, libpng would fall back on its own, which takes the io pointer for a
// FILE.
void flushNothing(png_structp) {}

// libpng requires that its error callback does not return. Throwing meets that, and the catch
// blocks below free the libpng structs before passing the exception on.
void fail(png_structp, png_const_charp msg) { throw std::runtime_error(std::string("png: ") + msg); }

// Borrows the PNG bytes, which must outlive the reading; pos is the next byte to hand out and
// never passes the end.
struct Reader {
    const std::string* bytes;
    size_t pos = 0;
};

void readFromString(png_structp png, png_bytep data, png_size_t len) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // png_error ends in fail, which throws, so the copy below is never reached with too few bytes
    // left.
    if (r->pos + len > r->bytes->size()) png_error(png, "truncated");
    std::memcpy(data, r->bytes->data() + r->pos, len);
    r->pos += len;
}

// Writes the header `setUp` gives, then each row, with the one set of settings every baked PNG uses.
template <class SetUp>
std::string writePng(int width, int height, int colourType, SetUp setUp, const std::function<const uint8_t*(int)>& row) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, nullptr);
    png_infop info = png_create_info_struct(png);
    // Both a libpng error and an exception from the row callback land in the catch, so the write
    // struct is freed either way.
    try {
        png_set_write_fn(png, &out, writeToString, flushNothing);
        png_set_IHDR(png, info, uint32_t(width), uint32_t(height), 8, colourType, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // Runs after the header is set, since the colour type decides whether a palette is
        // allowed, and before png_write_info, which writes the palette and transparency chunks.
        setUp(png, info);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(row(y)));
        png_write_end(png, nullptr);
    } catch (...) {
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

std::string encodePng(const RgbaImage& image) {
    // The rows point straight into the image, so its pixels must hold width * height * 4 bytes.
    return writePng(image.width, image.height, PNG_COLOR_TYPE_RGB_ALPHA, [](png_structp, png_infop) {},
                    [&](int y) { return image.at(0, y); });
}

std::string encodePalettePng(int width, int height, const std::vector<uint8_t>& index,
                             const std::vector<std::array<uint8_t, 4>>& palette) {
    std::vector<png_color> colours;
    std::vector<png_byte> alpha;
    // A tRNS chunk may be shorter than the palette, and entries beyond its end count as opaque.
    // Alphas 255, 0, 128, 255 make this 2, so three alpha bytes are written; a fully opaque
    // palette leaves it at -1 and gets no chunk.
    int lastTranslucent = -1;
    for (const auto& e : palette) {
        colours.push_back({e[0], e[1], e[2]});
        alpha.push_back(e[3]);
        if (e[3] != 255) lastTranslucent = int(alpha.size()) - 1;
    }
    const auto setUp = [&](png_structp png, png_infop info) {
        png_set_PLTE(png, info, colours.data(), int(colours.size()));
        if (lastTranslucent >= 0) png_set_tRNS(png, info, alpha.data(), lastTranslucent + 1, nullptr);
    };
    // The index must hold width * height entries with no padding between rows, as each row starts
    // at y * width.
    return writePng(width, height, PNG_COLOR_TYPE_PALETTE, setUp, [&](int y) { return &index[size_t(y) * width]; });
}

std::string encodePng(cairo_surface_t* surface) {
    // cairo may hold back drawing, so it has to be flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    RgbaImage img{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the stride, as cairo may pad them beyond w * 4 bytes.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            // In RGB24 the top byte is undefined, so it is ignored and the pixel taken as opaque.
            uint32_t a = hasAlpha ? (p >> 24) : 255, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (a != 0 && a != 255) {  // cairo keeps colours premultiplied
                // Adding a / 2 rounds to nearest: red 64 at alpha 128 gives (16320 + 64) / 128 =
                // 128.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            } else if (a == 0) {
                // Nothing can be recovered at alpha 0, and dividing by it is impossible; black
                // gives all clear pixels the same bytes.
                r = g = b = 0;
            }
            uint8_t* o = img.at(x, y);
            // A channel greater than its alpha would come out above 255 and wrap when narrowed, so
            // it is clamped.
            o[0] = uint8_t(r > 255 ? 255 : r);
            o[1] = uint8_t(g > 255 ? 255 : g);
            o[2] = uint8_t(b > 255 ? 255 : b);
            o[3] = uint8_t(a);
        }
    }
    return encodePng(img);
}

RgbaImage decodePng(const std::string& bytes) {
    // The length is tested first because the signature check reads eight bytes.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8))
        throw std::runtime_error("png: not a PNG");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, nullptr);
    png_infop info = png_create_info_struct(png);
    // Starts at byte 0, signature included: libpng checks it again, as it was not told to skip it.
    Reader reader{&bytes};
    RgbaImage img;
    try {
        png_set_read_fn(png, &reader, readFromString);
        png_read_info(png, info);
        // Together these four settings bring palette, grey, 16-bit and alpha-less pictures to
        // 8-bit RGBA. The buffer below counts on exactly four bytes a pixel.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        // Has to follow the settings above, so that they take effect before any row is read.
        png_read_update_info(png, info);
        img.width = int(png_get_image_width(png, info));
        img.height = int(png_get_image_height(png, info));
        img.pixels.resize(size_t(img.width) * img.height * 4);
        std::vector<png_bytep> rows(size_t(img.height));
        // The row pointers are taken only after the resize, which may move the pixels.
        for (int y = 0; y < img.height; ++y) rows[size_t(y)] = img.at(0, y);
        // Reading the whole picture in one call lets libpng put the passes of an interlaced PNG
        // together.
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
    } catch (...) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return img;
}

}  // namespace bake
