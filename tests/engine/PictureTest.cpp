// In-memory pictures: copying a rectangle, smooth shrinking and growing, PNG round trips, and a
// node tree rendered to a picture.
#include "engine/Picture.h"

#include <gtest/gtest.h>

#include "SoftwareCanvas.h"
#include "engine/Nodes.h"

using namespace engine;

namespace {

Picture filled(int w, int h, const std::vector<uint32_t>& px) {
    Picture p;
    p.width = w;
    p.height = h;
    for (uint32_t c : px)
        for (int s : {24, 16, 8, 0}) p.rgba.push_back(uint8_t(c >> s));
    return p;
}

}  // namespace

TEST(Picture, CopyRectTakesTheWholePixelsInsideThePicture) {
    Picture p = filled(3, 2, {0x010101ff, 0x020202ff, 0x030303ff, 0x040404ff, 0x050505ff, 0x060606ff});
    Picture c = p.copyRect(1, 0, 2, 2);
    ASSERT_EQ(c.width, 2);
    ASSERT_EQ(c.height, 2);
    EXPECT_EQ(c.pixel(0, 0), 0x020202ffu);
    EXPECT_EQ(c.pixel(1, 1), 0x060606ffu);
    Picture over = p.copyRect(2, 1, 5, 5);  // runs off the edge: cut
    EXPECT_EQ(over.width, 1);
    EXPECT_EQ(over.height, 1);
    EXPECT_EQ(over.pixel(0, 0), 0x060606ffu);
    EXPECT_TRUE(p.copyRect(5, 5, 2, 2).empty());
}

TEST(Picture, ShrinkingAveragesTheAreaEachPixelCovers) {
    // 4 x 1: black, white, red, blue; halved, each new pixel is the mean of two.
    Picture p = filled(4, 1, {0x000000ff, 0xffffffff, 0xff0000ff, 0x0000ffff});
    Picture h = p.resized(2, 1);
    EXPECT_EQ(h.pixel(0, 0), 0x808080ffu);
    EXPECT_EQ(h.pixel(1, 0), 0x800080ffu);
    // 0.7 of 10 is 7 wide; a uniform picture stays uniform (weights add up to one).
    Picture g = filled(10, 10, std::vector<uint32_t>(100, 0x336699ff)).scaled(0.7);
    EXPECT_EQ(g.width, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) ASSERT_EQ(g.pixel(x, y), 0x336699ffu) << x << "," << y;
}

TEST(Picture, TransparentPixelsLendNoColourWhenScaled) {
    // Red beside a fully transparent (black) pixel: the mean is half-covered red, not dark red.
    Picture p = filled(2, 1, {0xff0000ff, 0x00000000});
    Picture h = p.resized(1, 1);
    EXPECT_EQ(h.pixel(0, 0), 0xff000080u);
    Picture up = p.resized(4, 1);  // growing blends neighbours the same way
    EXPECT_EQ(up.pixel(0, 0) >> 8, 0xff0000u);
    EXPECT_EQ(up.pixel(3, 0) & 0xff, 0u);
}

TEST(Picture, PngRoundTripAndBadBytes) {
    Picture p = filled(2, 2, {0x102030ff, 0x405060ff, 0x708090ff, 0xa0b0c080});
    Picture back = Picture::fromPng(p.png());
    ASSERT_EQ(back.width, 2);
    EXPECT_EQ(back.rgba, p.rgba);
    EXPECT_TRUE(Picture::fromPng("not a picture").empty());
    EXPECT_TRUE(Picture::fromPng("").empty());
    back.makeOpaque();
    EXPECT_EQ(back.pixel(1, 1), 0xa0b0c0ffu);
}

TEST(Picture, ATreeRendersToAPictureOffTheFrame) {
    SoftwareCanvas canvas(40, 30);
    ASSERT_TRUE(canvas.ok());
    auto* q = canvas.stage.root().add<Quad>(10, 10, Color::rgb(0x00ff00));
    q->x = 30;
    q->y = 20;
    Picture pic;
    pic.width = 40;
    pic.height = 30;
    ASSERT_TRUE(canvas.renderer->renderToRgba(canvas.stage.root(), 40, 30, pic.rgba));
    EXPECT_EQ(pic.pixel(35, 25), 0x00ff00ffu);
    EXPECT_EQ(pic.pixel(5, 5) & 0xffffff00u, 0u);
    Picture corner = pic.copyRect(30, 20, 10, 10).scaled(0.5);
    EXPECT_EQ(corner.width, 5);
    EXPECT_EQ(corner.pixel(2, 2), 0x00ff00ffu);
}
