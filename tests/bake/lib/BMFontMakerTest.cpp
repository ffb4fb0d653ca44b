// Bitmap fonts: every required glyph is in the descriptor, inside the page, and drawn white with
// a dark edge; the descriptor's numbers agree with the page.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>

#include "lib/BMFontMaker.h"
#include "lib/Png.h"

namespace {

// The descriptor's fields as plain numbers, with the glyphs keyed by code point, so the test can
// hold them against the decoded page.
struct ParsedFont {
    std::string face, pageFile;
    int size = 0, lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
    struct Char { int x, y, w, h, xoff, yoff, adv; };
    std::map<char32_t, Char> chars;
};

// An attribute that is missing reads as 0 or as an empty string, so it shows up as a failed
// comparison in the caller. The EXPECT records a parse error but does not stop the test.
ParsedFont parse(const std::string& fnt) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(fnt.c_str()));
    auto f = doc.child("font");
    ParsedFont p;
    p.face = f.child("info").attribute("face").value();
    p.size = f.child("info").attribute("size").as_int();
    auto common = f.child("common");
    p.lineHeight = common.attribute("lineHeight").as_int();
    p.base = common.attribute("base").as_int();
    p.scaleW = common.attribute("scaleW").as_int();
    p.scaleH = common.attribute("scaleH").as_int();
    p.pages = common.attribute("pages").as_int();
    p.pageFile = f.child("pages").child("page").attribute("file").value();
    for (auto c : f.child("chars").children("char"))
        p.chars[char32_t(c.attribute("id").as_uint())] = {c.attribute("x").as_int(), c.attribute("y").as_int(),
                                                          c.attribute("width").as_int(), c.attribute("height").as_int(),
                                                          c.attribute("xoffset").as_int(), c.attribute("yoffset").as_int(),
                                                          c.attribute("xadvance").as_int()};
    return p;
}

TEST(BMFontMaker, StandardCharsHoldTheHebrewLettersAndMore) {
    const std::u32string s = bake::BMFontMaker::standardChars();
    int hebrew = 0;
    // The range from U+05D0 to U+05EA has 27 code points. Occurrences are counted, so a letter
    // listed twice would give 28.
    for (char32_t c : s) hebrew += c >= 0x05D0 && c <= 0x05EA;
    EXPECT_EQ(hebrew, 27);  // 22 letters and 5 final forms
    for (char32_t c : std::u32string(U"ךםןףץ0123456789 !?.,:;-'\"()/+AZaz")) EXPECT_NE(s.find(c), std::u32string::npos) << unsigned(c);
}

TEST(BMFontMaker, EveryGlyphIsInsideThePageAndDrawnLightOnDark) {
    bake::BMFontSpec spec;
    spec.face = "TestFace";
    spec.font = "NachlieliCLM-Bold.otf";
    spec.size = 40;
    // spec.chars is left as it is, and the loop below expects the standard characters, so this
    // also checks the default set.
    const auto files = bake::BMFontMaker::make(spec);
    const ParsedFont f = parse(files.fnt);
    EXPECT_EQ(f.face, "TestFace");
    EXPECT_EQ(f.pageFile, "TestFace.png");
    EXPECT_EQ(f.pages, 1);
    EXPECT_EQ(f.size, 40);
    // The line must reach below the baseline, to leave room for descending strokes.
    EXPECT_GT(f.lineHeight, f.base);
    EXPECT_GT(f.base, 20);

    const bake::RgbaImage page = bake::decodePng(files.png);
    EXPECT_EQ(page.width, f.scaleW);
    EXPECT_EQ(page.height, f.scaleH);
    for (char32_t c : bake::BMFontMaker::standardChars()) {
        ASSERT_TRUE(f.chars.count(c)) << "missing U+" << std::hex << unsigned(c);
        const auto& g = f.chars.at(c);
        EXPECT_GT(g.adv, 0) << unsigned(c);
        // A space has an advance but no ink, so the box and colour checks do not apply to it.
        if (c == U' ') continue;
        // An empty box would leave nothing to search for ink, so the test stops here.
        ASSERT_GT(g.w, 0) << unsigned(c);
        EXPECT_LE(g.x + g.w, page.width);
        EXPECT_LE(g.y + g.h, page.height);
        // a glyph's box lies within the line, give or take its outline and shadow
        EXPECT_GT(g.yoff + g.h, 0) << unsigned(c);
        EXPECT_LT(g.yoff, f.lineHeight) << unsigned(c);
        // One pixel of each kind is enough, since thin marks such as the full stop have little
        // body. Blended pixels between body and edge count as neither. The limit for blue is a
        // little higher, so a bluish edge such as (20, 20, 100) still counts as dark.
        int light = 0, dark = 0;
        for (int y = g.y; y < g.y + g.h; ++y)
            for (int x = g.x; x < g.x + g.w; ++x) {
                const uint8_t* p = page.at(x, y);
                if (p[3] > 220 && p[0] > 220 && p[1] > 220 && p[2] > 220) ++light;
                if (p[3] > 150 && p[0] < 90 && p[1] < 90 && p[2] < 110) ++dark;
            }
        EXPECT_GT(light, 0) << "no white body in U+" << std::hex << unsigned(c);
        EXPECT_GT(dark, 0) << "no dark edge in U+" << std::hex << unsigned(c);
    }
}

TEST(BMFontMaker, RefusesAFontThatLacksAGlyph) {
    bake::BMFontSpec spec;
    spec.face = "Broken";
    spec.font = "NachlieliCLM-Bold.otf";
    spec.size = 20;
    // The font has the alef but not the lion emoji. One missing glyph must fail the whole font, so
    // that a gap is noticed when baking and not as a missing letter on screen.
    spec.chars = U"א\U0001F981";
    EXPECT_THROW(bake::BMFontMaker::make(spec), std::runtime_error);
}

}  // namespace
