// The app's icon: one picture at every desktop size, the SVG drawing the same as the PNGs.
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <cmath>

#include "content/AppIcon.h"
#include "lib/Canvas.h"
#include "lib/Png.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

fs::path icons() { return testfiles::assetsDir() / "GeneralAssets" / appicon::kFolder; }

// Draws the SVG with librsvg onto a blank canvas of the asked size, then encodes and decodes it as
// PNG, so its pixels come in the same form as a baked picture's.
bake::RgbaImage svgAt(int size) {
    const std::string svg = testfiles::readFile(icons() / "otipele.svg");
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
    EXPECT_NE(h, nullptr) << (err ? err->message : "");
    bake::Canvas c(size, size);
    // The expectation above does not end the function, so a null handle must be kept from the
    // render and unref calls.
    if (h) {
        RsvgRectangle vp{0, 0, double(size), double(size)};
        EXPECT_TRUE(rsvg_handle_render_document(h, c.cr(), &vp, nullptr));
        g_object_unref(h);
    }
    return bake::decodePng(c.png());
}

TEST(AppIcon, EverySizeIsBakedSquareWithClearCorners) {
    for (int size : appicon::kSizes) {
        SCOPED_TRACE(size);
        const auto png = bake::decodePng(testfiles::readFile(icons() / ("otipele-" + std::to_string(size) + ".png")));
        // These two stop the test on a wrong size, because the pixel reads below count on it.
        ASSERT_EQ(png.width, size);
        ASSERT_EQ(png.height, size);
        EXPECT_EQ(png.at(0, 0)[3], 0) << "a rounded tile leaves its corners clear";
        EXPECT_EQ(png.at(size / 2, size / 2)[3], 255) << "the middle is the tile";
    }
}

TEST(AppIcon, TheSvgDrawsWhatThePngsShow) {
    constexpr int size = 128;
    const auto png = bake::decodePng(testfiles::readFile(icons() / "otipele-128.png"));
    const auto svg = svgAt(size);
    double diff = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (int k = 0; k < 4; ++k) diff += std::abs(int(png.at(x, y)[k]) - int(svg.at(x, y)[k]));
    // The sum runs over 128 * 128 * 4 = 65536 channel values, so it must stay under 131072; slight
    // differences along edges pass.
    EXPECT_LT(diff / (size * size * 4), 2.0) << "mean difference per channel";
}

}  // namespace
