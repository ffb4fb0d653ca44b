// Hebrew layout: reading order to glyph order, and text drawn right to left on the canvas.
#include <gtest/gtest.h>

#include "lib/Canvas.h"
#include "lib/FontLibrary.h"

namespace {

struct OrderCase {
    const char* logical;
    const char* visual;
};

TEST(VisualOrder, ReversesHebrewAndKeepsNumbersAndLatin) {
    const OrderCase cases[] = {
        {"אבג", "גבא"},
        {"לכיתה א", "א התיכל"},
        {"abc", "abc"},                 // no Hebrew: untouched
        {"שלב 12", "12 בלש"},           // digits keep their order
        {"יש 2048 נקודות", "תודוקנ 2048 שי"},
        {"(אב)", "(בא)"},               // brackets mirror
        {"מה?", "?המ"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(bake::utf8(bake::visualOrder(bake::utf32(k.logical))), k.visual) << k.logical;
}

TEST(Utf, RoundTripsAndMarksBadBytes) {
    const std::string s = "a\xd7\x90\xf0\x9f\xa6\x81";  // a, alef, lion
    EXPECT_EQ(bake::utf32(s), (std::u32string{U'a', U'\u05D0', U'\U0001F981'}));
    EXPECT_EQ(bake::utf8(bake::utf32(s)), s);
    EXPECT_EQ(bake::utf32("\xff"), std::u32string(1, U'\uFFFD'));
}

// The lowest inked row of each column (-1 where a column has no ink).
std::vector<int> inkBottoms(const bake::Canvas& c) {
    cairo_surface_flush(c.surface());
    const unsigned char* d = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    std::vector<int> bottom(size_t(c.width()), -1);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (d[y * stride + x * 4 + 3] > 128) bottom[size_t(x)] = y;
    return bottom;
}

TEST(CanvasText, DrawsHebrewRightToLeft) {
    // "אי" in reading order: alef first, so alef must stand on the right. The yod hangs near the
    // top of the line while the alef reaches the baseline, which tells the two apart.
    bake::Canvas c(300, 140);
    bake::TextStyle st;
    st.size = 100;
    st.align = 0;
    const double baseline = 110;
    c.text("אי", 10, baseline, st);
    const auto bottom = inkBottoms(c);
    int first = -1, last = -1;
    for (int x = 0; x < int(bottom.size()); ++x)
        if (bottom[size_t(x)] >= 0) { if (first < 0) first = x; last = x; }
    ASSERT_GT(last - first, 40);
    int leftLowest = -1, rightLowest = -1;
    for (int x = first; x < first + 8; ++x) leftLowest = std::max(leftLowest, bottom[size_t(x)]);
    for (int x = last - 7; x <= last; ++x) rightLowest = std::max(rightLowest, bottom[size_t(x)]);
    EXPECT_LT(leftLowest, baseline - 25) << "the left end should be the short yod";
    EXPECT_GT(rightLowest, baseline - 8) << "the right end should be the alef, down to the baseline";
}

TEST(CanvasText, AlignsOnTheGivenPoint) {
    bake::Canvas c(400, 120);
    bake::TextStyle st;
    st.size = 60;
    st.align = 0.5;
    const bake::TextBox box = c.text("שלום", 200, 90, st);
    EXPECT_NEAR(box.x + box.width / 2, 200, 8);
    EXPECT_LT(box.y, 90);
    EXPECT_GT(box.width, 60);
}

}  // namespace
