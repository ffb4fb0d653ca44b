// PNG round trip: straight alpha survives cairo's premultiplied pixels, and the bytes carry
// nothing that changes between runs.
#include <gtest/gtest.h>

#include "lib/Canvas.h"
#include "lib/Png.h"

namespace {

TEST(Png, RoundTripKeepsStraightColoursAndAlpha) {
    bake::Canvas c(3, 1);
    const double alphas[3] = {1.0, 0.5, 0.0};
    for (int x = 0; x < 3; ++x) {
        cairo_set_source_rgba(c.cr(), 1.0, 0.4, 0.2, alphas[x]);
        cairo_rectangle(c.cr(), x, 0, 1, 1);
        cairo_fill(c.cr());
    }
    const bake::RgbaImage img = bake::decodePng(c.png());
    ASSERT_EQ(img.width, 3);
    ASSERT_EQ(img.height, 1);
    EXPECT_EQ(img.at(0, 0)[0], 255);
    EXPECT_NEAR(img.at(0, 0)[1], 102, 1);
    EXPECT_EQ(img.at(0, 0)[3], 255);
    // half transparent: the colour comes back unpremultiplied (within rounding)
    EXPECT_NEAR(img.at(1, 0)[0], 255, 2);
    EXPECT_NEAR(img.at(1, 0)[1], 102, 3);
    EXPECT_NEAR(img.at(1, 0)[3], 128, 1);
    EXPECT_EQ(img.at(2, 0)[3], 0);
}

TEST(Png, HasNoTimeOrTextChunks) {
    bake::Canvas c(8, 8);
    const std::string bytes = c.png();
    for (const char* chunk : {"tIME", "tEXt", "zTXt", "iTXt"}) EXPECT_EQ(bytes.find(chunk), std::string::npos) << chunk;
}

TEST(Png, RejectsWhatIsNotAPng) {
    EXPECT_THROW(bake::decodePng("GIF89a......"), std::runtime_error);
    bake::Canvas c(8, 8);
    std::string cut = c.png();
    cut.resize(cut.size() / 2);
    EXPECT_THROW(bake::decodePng(cut), std::runtime_error);
}

}  // namespace

namespace {

TEST(Png, CanvasFromPngGivesBackThePixels) {
    bake::Canvas c(5, 4);
    c.roundRect(0, 0, 5, 4, 1, bake::Rgba::hex(0x3d9bff, 0.75));
    const std::string once = c.png();
    const bake::Canvas back = bake::Canvas::fromPng(once);
    EXPECT_EQ(back.width(), 5);
    EXPECT_EQ(back.height(), 4);
    // decode and re-encode is stable after one trip (premultiplying rounds only once)
    EXPECT_EQ(bake::Canvas::fromPng(back.png()).png(), back.png());
    const bake::RgbaImage a = bake::decodePng(once), b = bake::decodePng(back.png());
    for (size_t i = 0; i < a.pixels.size(); ++i) EXPECT_NEAR(a.pixels[i], b.pixels[i], 2) << i;
}

}  // namespace
