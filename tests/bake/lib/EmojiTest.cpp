// Emoji art: names of Twemoji files, vector drawing at large sizes, the Noto fallback.
#include <gtest/gtest.h>

#include "lib/Emoji.h"

namespace {

double opaqueShare(const bake::Canvas& c) {
    cairo_surface_flush(c.surface());
    const unsigned char* d = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) n += d[y * stride + x * 4 + 3] > 200;
    return double(n) / (c.width() * c.height());
}

TEST(Emoji, CodepointNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"\U0001F981", "1f981"},                                     // lion
        {"\u26BD", "26bd"},                                          // football
        {"\u2764\uFE0F", "2764-fe0f"},                               // heart with its variation selector
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", "1f468-200d-1f469-200d-1f467"},
    };
    for (auto [e, cp] : cases) EXPECT_EQ(bake::Emoji::codepoints(e), cp);
    EXPECT_EQ(bake::Emoji::codepoints("\u2764\uFE0F", false), "2764");
}

TEST(Emoji, FindsTwemojiFilesWithOrWithoutTheVariationSelector) {
    EXPECT_TRUE(bake::Emoji::twemojiFile("\U0001F981"));
    EXPECT_TRUE(bake::Emoji::twemojiFile("1f981"));
    EXPECT_TRUE(bake::Emoji::twemojiFile("\u2764\uFE0F"));  // the file is named 2764.svg
    EXPECT_FALSE(bake::Emoji::twemojiFile("10ffff"));
}

TEST(Emoji, DrawsVectorArtAtAnySize) {
    for (int size : {32, 256, 600}) {
        bake::Canvas c = bake::Emoji::render("\U0001F981", size);
        EXPECT_EQ(c.width(), size);
        EXPECT_GT(opaqueShare(c), 0.4) << size;  // a lion's face fills most of its square
    }
}

TEST(Emoji, FallsBackToTheNotoFont) {
    auto noto = bake::Emoji::renderNoto("\U0001F981", 128);
    ASSERT_TRUE(noto);
    EXPECT_GT(opaqueShare(*noto), 0.3);
    EXPECT_THROW(bake::Emoji::render("10ffff", 64), std::runtime_error);
}

}  // namespace
