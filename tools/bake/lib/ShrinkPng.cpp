// Palette quantisation of baked pictures, judged by structural similarity.
#include "lib/ShrinkPng.h"

#include <libimagequant.h>

#include <algorithm>
#include <memory>

namespace bake {

namespace {

// True when the PNG has only the chunks a plain picture needs.
bool plainChunks(const std::string& png) {
    // The chunks begin after the eight-byte signature.
    size_t pos = 8;
    while (pos + 8 <= png.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(png.data() + pos);
        // Chunk lengths are stored with the highest byte first.
        const size_t len = (size_t(p[0]) << 24) | (size_t(p[1]) << 16) | (size_t(p[2]) << 8) | p[3];
        const std::string type(png.data() + pos + 4, 4);
        if (type != "IHDR" && type != "IDAT" && type != "IEND" && type != "PLTE" && type != "tRNS") return false;
        // The 12 covers length, type and checksum, four bytes each. IHDR carries 13 bytes of data,
        // so the second chunk starts at 8 + 25 = 33.
        pos += 12 + len;
    }
    return true;
}

// One deleter for all three libimagequant handles; the pointer's type picks the right destroy
// call.
struct LiqFree {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

}  // namespace

double similarity(const RgbaImage& a, const RgbaImage& b) {
    if (a.width != b.width || a.height != b.height) return 0;
    constexpr int kWin = 8, kStep = 4;
    // The usual steadying constants of structural similarity for a range of 255; they keep the
    // division defined in flat or black windows, where means and variances are 0.
    constexpr double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    // A picture under 8 pixels in width or height has no window at all, and its channels stay at
    // 1.
    double channel[4] = {1, 1, 1, 1};
    for (int ch = 0; ch < 4; ++ch) {
        auto value = [ch](const RgbaImage& img, int x, int y) {
            const uint8_t* p = img.at(x, y);
            // Colour is weighted by alpha, so differences under clear pixels count for nothing:
            // 200 at alpha 51 compares as 40.
            return ch == 3 ? double(p[3]) : p[ch] * (p[3] / 255.0);
        };
        double sum = 0;
        long windows = 0;
        // Only windows that fit whole are measured. At width 18 they start at 0, 4 and 8, and the
        // last two columns are not looked at.
        for (int y = 0; y + kWin <= a.height; y += kStep)
            for (int x = 0; x + kWin <= a.width; x += kStep) {
                double ma = 0, mb = 0, va = 0, vb = 0, cov = 0;
                for (int j = 0; j < kWin; ++j)
                    for (int i = 0; i < kWin; ++i) {
                        const double pa = value(a, x + i, y + j), pb = value(b, x + i, y + j);
                        ma += pa;
                        mb += pb;
                        va += pa * pa;
                        vb += pb * pb;
                        cov += pa * pb;
                    }
                constexpr double n = kWin * kWin;
                ma /= n;
                mb /= n;
                // Turns the sums into variances and covariance, as the mean of the products less
                // the product of the means. The means must already be divided by n here.
                va = va / n - ma * ma;
                vb = vb / n - mb * mb;
                cov = cov / n - ma * mb;
                sum += ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
                ++windows;
            }
        if (windows) channel[ch] = sum / windows;
    }
    return std::min((channel[0] + channel[1] + channel[2]) / 3, channel[3]);
}

Shrunk shrinkPng(const std::string& fullColourPng) {
    // Starts as the untouched picture, so every early return below hands back the full-colour
    // bytes with quantised false.
    Shrunk out{fullColourPng, 1, false, fullColourPng.size()};
    if (!plainChunks(fullColourPng)) return out;
    const RgbaImage full = decodePng(fullColourPng);
    if (full.width < 16 || full.height < 16) return out;  // too small to be worth a palette
    std::unique_ptr<liq_attr, LiqFree> attr(liq_attr_create());
    liq_set_speed(attr.get(), 4);
    // The image refers to the pixels of `full` without copying them, so `full` must stay alive and
    // unchanged until the image is gone.
    std::unique_ptr<liq_image, LiqFree> image(
        liq_image_create_rgba(attr.get(), full.pixels.data(), full.width, full.height, 0));
    liq_result* raw = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) return out;
    std::unique_ptr<liq_result, LiqFree> result(raw);
    // Full dithering hides a palette's steps best; where its grain is what falls short (fine
    // texture), half dithering keeps the texture's own structure.
    std::vector<unsigned char> index(size_t(full.width) * full.height);
    std::vector<std::array<uint8_t, 4>> palette;
    for (float dithering : {1.0f, 0.5f}) {
        liq_set_dithering_level(result.get(), dithering);
        if (liq_write_remapped_image(result.get(), image.get(), index.data(), index.size()) != LIQ_OK) return out;
        // Has to be fetched after each remapping, since the palette from before it may not match
        // the indices just written.
        const liq_palette& pal = *liq_get_palette(result.get());  // refined by the remapping
        palette.clear();
        for (unsigned i = 0; i < pal.count; ++i)
            palette.push_back({pal.entries[i].r, pal.entries[i].g, pal.entries[i].b, pal.entries[i].a});
        RgbaImage remapped{full.width, full.height, std::vector<uint8_t>(full.pixels.size())};
        // Rebuilds the picture as a decoder would show it, so that the comparison covers both
        // palette and dithering.
        for (size_t i = 0; i < index.size(); ++i) std::copy_n(palette[index[i]].data(), 4, &remapped.pixels[i * 4]);
        out.similarity = similarity(full, remapped);
        // Stopping here leaves index and palette from the try that passed; they are what gets
        // encoded below.
        if (out.similarity >= kMinSimilarity) break;
    }
    // The bytes stay full colour, but the similarity of the last try is still reported to the
    // caller.
    if (out.similarity < kMinSimilarity) return out;
    std::string small = encodePalettePng(full.width, full.height, index, palette);
    // A palette PNG that saves no bytes is dropped, even though its likeness was good enough.
    if (small.size() >= fullColourPng.size()) return out;
    out.bytes = std::move(small);
    out.quantised = true;
    return out;
}

}  // namespace bake
