// Palette quantisation of baked pictures: kept only where the eye cannot tell, judged by
// structural similarity; pictures with chunks of their own are never touched.
#include "lib/ShrinkPng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "lib/Canvas.h"
#include "lib/Figure.h"

namespace {

// Goes out to PNG bytes and back, so a drawn canvas reaches similarity() in the same decoded form
// as the shrunk bytes it is compared with.
bake::RgbaImage decoded(const bake::Canvas& c) { return bake::decodePng(c.png()); }

// The 0.6 red lies wholly inside the opaque yellow circle and so blends to one more flat colour;
// besides the smoothed edges there is little for a palette to lose.
bake::Canvas flatArt() {
    bake::Canvas c(160, 120);
    c.roundRect(10, 10, 140, 100, 20, bake::Rgba::hex(0x3d9bff));
    c.circle(80, 60, 30, bake::Rgba::hex(0xffd23f));
    c.circle(80, 60, 12, bake::Rgba::hex(0xff5a5f, 0.6));
    return c;
}

// A faint grain over every hue, as in a photograph: far more colours than a palette holds, in
// differences too small for dithering to keep.
bake::Canvas grain(int amplitude) {
    bake::Canvas c(128, 128);
    std::mt19937 rng(5);
    // Cairo needs a flush before its pixels are written directly, and the mark_dirty below before
    // it uses them again.
    cairo_surface_flush(c.surface());
    unsigned char* d = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // The three ramps stay in range before the grain: 0 to 254, 0 to 254, and 65 (255 -
            // 127 - 63) to 255.
            const int base[3] = {x * 2, y * 2, 255 - x - y / 2};
            // With amplitude 4 the remainder runs from 0 to 8, so each channel shifts by -4 to 4;
            // the clamp stops the ramp ends from wrapping round in uint8_t.
            for (int k = 0; k < 3; ++k)
                d[y * stride + x * 4 + k] = uint8_t(std::clamp(base[k] + int(rng() % (2 * amplitude + 1)) - amplitude, 0, 255));
            // At full alpha the premultiplied and the straight colour are equal, so the bytes
            // written above need no scaling.
            d[y * stride + x * 4 + 3] = 255;
        }
    cairo_surface_mark_dirty(c.surface());
    return c;
}

TEST(ShrinkPng, FlatArtIsQuantisedSmallerAndStaysAlikeAFineGrainStaysFullColour) {
    struct Case {
        const char* what;
        bake::Canvas picture;
        bool quantised;
    };
    Case cases[] = {{"flat shapes", flatArt(), true}, {"a faint grain over every hue", grain(4), false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string full = c.picture.png();
        const bake::Shrunk s = bake::shrinkPng(full);
        EXPECT_EQ(s.quantised, c.quantised) << "similarity " << s.similarity;
        EXPECT_EQ(s.fullBytes, full.size());
        const auto written = bake::decodePng(s.bytes);
        // Measured afresh from the drawn picture and the written bytes, so the reported similarity
        // is checked against an independent figure.
        const double kept = bake::similarity(decoded(c.picture), written);
        EXPECT_GE(kept, bake::kMinSimilarity) << "what is written must look like the picture";
        if (c.quantised) {
            EXPECT_LT(s.bytes.size(), full.size());
            // Offset 25 is the PNG colour type: 8 signature bytes, 8 of chunk length and name, 8
            // of width and height, 1 of bit depth. Type 3 means palette.
            EXPECT_EQ(s.bytes[25], 3) << "a palette PNG";
            EXPECT_NEAR(s.similarity, kept, 1e-9) << "the reported similarity is the written picture's";
        } else {
            EXPECT_TRUE(s.bytes == full) << "the full-colour bytes are kept";
            // Here the reported figure is that of the palette attempt that was turned down, not of
            // the full-colour bytes returned.
            EXPECT_LT(s.similarity, bake::kMinSimilarity);
        }
    }
}

TEST(ShrinkPng, APictureWithAChunkOfItsOwnIsLeftAsItIs) {
    const std::string withSkeleton = bake::addPngChunk(flatArt().png(), "skEl", "{\"parts\": []}");
    EXPECT_TRUE(bake::shrinkPng(withSkeleton).bytes == withSkeleton);
}

TEST(ShrinkPng, SimilarityIsOneForTheSamePictureAndLowForAnother) {
    const auto a = decoded(flatArt());
    EXPECT_DOUBLE_EQ(bake::similarity(a, a), 1.0);
    EXPECT_EQ(bake::similarity(a, decoded(grain(4))), 0) << "pictures of different sizes are not alike";
    bake::Canvas moved(160, 120);
    // Same size as the flat art, but 20 px further right and without the circles, so the low score
    // comes from the content and not from the size check.
    moved.roundRect(30, 10, 140, 100, 20, bake::Rgba::hex(0x3d9bff));
    EXPECT_LT(bake::similarity(a, decoded(moved)), bake::kMinSimilarity);
}

}  // namespace
