// Canvas drawing helpers whose mistakes would not show as a crash: shadows cut short, trimming.
#include <gtest/gtest.h>

#include <cstring>

#include "lib/Canvas.h"

namespace {

std::string pixels(const bake::Canvas& c) {
    cairo_surface_flush(c.surface());
    return std::string(reinterpret_cast<const char*>(cairo_image_surface_get_data(c.surface())),
                       size_t(cairo_image_surface_get_stride(c.surface())) * c.height());
}

// The shadow blurs only around its shape; it must equal a blur of the whole picture, also when
// the callback strokes (whose ink reaches past the fill) and under a transform.
TEST(CanvasShadow, MatchesABlurOfTheWholePicture) {
    struct Case {
        const char* name;
        double blur, dx, dy, rotate;
        bool stroked;
    };
    for (const Case& k : {Case{"plain", 8, 0, 5, 0, false}, Case{"stroked", 6, 2, 3, 0, true},
                          Case{"turned", 10, -3, 4, 0.6, true}}) {
        auto path = [&](cairo_t* cr) {
            bake::roundRectPath(cr, -40, -25, 80, 50, 12);
            if (k.stroked) {
                cairo_set_line_width(cr, 18);
                cairo_stroke_preserve(cr);
            }
        };
        bake::Canvas got(200, 160);
        cairo_translate(got.cr(), 100, 80);
        cairo_rotate(got.cr(), k.rotate);
        got.softShadow(path, bake::Rgba::hex(0x000000, 0.5), k.blur, k.dx, k.dy);

        // reference: the same mask drawn whole and blurred whole
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, 200, 160);
        cairo_t* m = cairo_create(mask);
        cairo_translate(m, 100, 80);
        cairo_rotate(m, k.rotate);
        path(m);
        cairo_fill(m);
        cairo_destroy(m);
        bake::blurSurface(mask, k.blur);
        bake::Canvas want(200, 160);
        cairo_set_source_rgba(want.cr(), 0, 0, 0, 0.5);
        cairo_mask_surface(want.cr(), mask, k.dx, k.dy);
        cairo_surface_destroy(mask);
        EXPECT_TRUE(pixels(got) == pixels(want)) << k.name;
    }
}

TEST(CanvasTrim, CutsToTheInkAndKeepsAMargin) {
    bake::Canvas c(100, 80);
    c.roundRect(30, 20, 10, 15, 0, bake::Rgba::hex(0xff0000));
    const bake::Canvas t = c.trimmed(3);
    EXPECT_EQ(t.width(), 10 + 6);
    EXPECT_EQ(t.height(), 15 + 6);
    EXPECT_EQ(bake::Canvas(5, 5).trimmed().width(), 1);  // nothing drawn: a 1 x 1 picture, not a crash
}

}  // namespace
