// Emoji art: names of Twemoji files, vector drawing at large sizes, an emoji not kept refused.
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

TEST(Emoji, AnEmojiThatIsNotKeptStopsTheBakeNamingTheFile) {
    try {
        bake::Emoji::render("10ffff", 64);
        ADD_FAILURE() << "drew an emoji that is not kept";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("keep_twemoji.sh 10ffff"), std::string::npos) << e.what();
    }
}

}  // namespace

namespace {

// Pictures are often mirrored (a fish swimming the other way) or turned; the emoji must still
// be drawn, where the transform puts it.
TEST(Emoji, DrawsUnderMirroredAndTurnedTransforms) {
    struct Case { const char* name; double sx, rot; };
    for (const Case& k : {Case{"mirrored", -1, 0}, Case{"turned", 1, 0.5}, Case{"mirroredAndTurned", -1, 0.3}}) {
        bake::Canvas c(200, 200);
        cairo_save(c.cr());
        cairo_translate(c.cr(), 100, 100);
        cairo_rotate(c.cr(), k.rot);
        cairo_scale(c.cr(), k.sx, 1);
        ASSERT_NO_THROW(bake::Emoji::draw(c, "1f420", -60, -60, 120)) << k.name;
        cairo_restore(c.cr());
        EXPECT_GT(opaqueShare(c), 0.08) << k.name;
    }
    // mirrored: the fish's head (facing left in the art) now faces right
    bake::Canvas plain(120, 120), flipped(120, 120);
    bake::Emoji::draw(plain, "1f420", 0, 0, 120);
    cairo_translate(flipped.cr(), 120, 0);
    cairo_scale(flipped.cr(), -1, 1);
    bake::Emoji::draw(flipped, "1f420", 0, 0, 120);
    cairo_surface_flush(plain.surface());
    cairo_surface_flush(flipped.surface());
    const auto* a = cairo_image_surface_get_data(plain.surface());
    const auto* b = cairo_image_surface_get_data(flipped.surface());
    const int stride = cairo_image_surface_get_stride(plain.surface());
    int same = 0, opaque = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            const bool pa = a[y * stride + x * 4 + 3] > 200, pb = b[y * stride + (119 - x) * 4 + 3] > 200;
            opaque += pa;
            same += pa && pb;
        }
    EXPECT_GT(same, opaque * 9 / 10);
}

}  // namespace
