// Atlas and bitmap-font descriptors: what they yield, what they refuse, and UTF-8 decoding.
#include <gtest/gtest.h>

#include "engine/Texture.h"

using namespace engine;

namespace {

// Only a size is given, no pixels: the descriptor tests below need a picture's width and height to
// hold regions against, never its contents.
std::shared_ptr<Texture> picture(int w, int h) { return std::make_shared<Texture>(w, h); }

// Eight entries, of which six are usable: the last two lack a name or a readable x. The numbered
// names stand out of order so that sorting shows, and "corner" ends exactly at 128. The name
// counts and the 128 x 128 pictures below depend on this text.
const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="General.png">
  <SubTexture name="coin" x="0" y="0" width="32" height="32"/>
  <SubTexture name="levelUpCoins2" x="32" y="0" width="20" height="10"/>
  <SubTexture name="levelUpCoins10" x="32" y="10" width="20" height="10"/>
  <SubTexture name="levelUpCoins0" x="32" y="20" width="20" height="10" frameX="-4" frameY="-6" frameWidth="30" frameHeight="24"/>
  <SubTexture name="level" x="0" y="32" width="16" height="16"/>
  <SubTexture name="corner" x="120" y="120" width="8" height="8"/>
  <SubTexture x="0" y="0" width="8" height="8"/>
  <SubTexture name="nonsense" x="zz" y="0" width="8" height="8"/>
</TextureAtlas>)";

}  // namespace

TEST(TextureAtlas, GivesRegionsByNameWithTrimmedFrames) {
    auto tex = picture(128, 128);
    auto atlas = TextureAtlas::fromXml(tex, kAtlas);
    ASSERT_TRUE(atlas);

    TextureRegion coin = atlas->getTexture("coin");
    ASSERT_TRUE(coin);
    // The region shares the atlas's texture rather than holding a picture of its own.
    EXPECT_EQ(coin.texture, tex);
    EXPECT_EQ(coin.name, "coin");
    EXPECT_FLOAT_EQ(coin.width(), 32);
    // Without frame attributes the frame stays empty, and width() falls back to the region's own
    // 32.
    EXPECT_FALSE(coin.frame);

    // A trimmed picture keeps its untrimmed size for layout.
    TextureRegion trimmed = atlas->getTexture("levelUpCoins0");
    // With a frame, width() and height() answer from it (30 x 24), while region keeps the 20 x 10
    // actually stored in the picture. The negative offsets come through with their sign.
    ASSERT_TRUE(trimmed.frame);
    EXPECT_FLOAT_EQ(trimmed.region.w, 20);
    EXPECT_FLOAT_EQ(trimmed.width(), 30);
    EXPECT_FLOAT_EQ(trimmed.height(), 24);
    EXPECT_FLOAT_EQ(trimmed.frame->x, -4);
    EXPECT_FLOAT_EQ(trimmed.frame->y, -6);

    // An unknown name yields an empty region that tests false, so callers can check the result
    // itself.
    EXPECT_FALSE(atlas->getTexture("missing"));
    EXPECT_FALSE(atlas->has("missing"));
}

TEST(TextureAtlas, ListsByPrefixSortedByName) {
    auto atlas = TextureAtlas::fromXml(picture(128, 128), kAtlas);
    ASSERT_TRUE(atlas);
    // Names sort as text, character by character: '1' comes before '2', so 10 lands ahead of 2.
    // Numbered frames that must play in order need leading zeros.
    EXPECT_EQ(atlas->getNames("levelUpCoins"),
              (std::vector<std::string>{"levelUpCoins0", "levelUpCoins10", "levelUpCoins2"}));
    auto regions = atlas->getTextures("level");
    // The prefix may be the whole name: "level" matches itself and the three longer names, and
    // being shortest it sorts first.
    ASSERT_EQ(regions.size(), 4u);
    EXPECT_EQ(regions[0].name, "level");
    EXPECT_EQ(regions[3].name, "levelUpCoins2");
    EXPECT_TRUE(atlas->getTextures("zzz").empty());
    EXPECT_EQ(atlas->getNames().size(), 6u);  // all the usable ones
}

TEST(TextureAtlas, DropsUnusableEntriesAndRefusesARegionOutsideItsPicture) {
    auto atlas = TextureAtlas::fromXml(picture(128, 128), kAtlas);
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->has("corner")) << "a region ending on the picture's edge is inside";
    EXPECT_FALSE(atlas->has("nonsense"));
    EXPECT_FALSE(atlas->has(""));

    // Any region reaching past an edge: the descriptor is not this picture's, and is refused.
    const std::string full = kAtlas;
    // The extra entry goes in just before the closing tag, so the XML stays well formed and the
    // added region alone can cause the refusal.
    const std::string end = "</TextureAtlas>";
    // In turn: past the right and bottom edges (120 + 20 = 140), starting wholly outside, starting
    // left of 0, and a single pixel too low (121 + 8 = 129 against 128).
    for (const char* region : {R"(x="120" y="120" width="20" height="20")", R"(x="200" y="0" width="8" height="8")",
                               R"(x="-1" y="0" width="8" height="8")", R"(x="0" y="121" width="8" height="8")"}) {
        SCOPED_TRACE(region);
        const std::string xml =
            full.substr(0, full.rfind(end)) + "<SubTexture name=\"out\" " + region + "/>\n" + end;
        // One region outside refuses the whole atlas, whereas an entry with an unreadable number
        // is merely dropped.
        EXPECT_FALSE(TextureAtlas::fromXml(picture(128, 128), xml));
        // Without a picture (parsing only) nothing can be measured.
        EXPECT_TRUE(TextureAtlas::fromXml(nullptr, xml));
    }
}

TEST(TextureAtlas, RefusesDamagedDescriptors) {
    const std::string full = kAtlas;
    // The last string passes its length, 14 + 1 + 15 = 30, because a plain literal would be cut at
    // the zero byte and never test one in the middle.
    const std::vector<std::string> bad = {
        "",
        "not xml at all",
        "<TextureAtlas imagePath='a.png'><SubTexture name='a' x='0' y='0' width='4' height='4'/>",  // unclosed
        full.substr(0, full.size() / 2),  // truncated mid-way
        "<Atlas><SubTexture name='a' x='0' y='0' width='4' height='4'/></Atlas>",  // wrong root
        std::string("<TextureAtlas>\0</TextureAtlas>", 30),
    };
    for (const auto& xml : bad) EXPECT_FALSE(TextureAtlas::fromXml(picture(64, 64), xml)) << xml;
}

namespace {

// The chars count says 3 but five are listed, and glyphs beyond the third are still expected to
// load. Glyph 1488 hangs over the 256 page, and 9999999 is past the last Unicode code point,
// 1114111.
const char* kFont = R"(<?xml version="1.0"?>
<font>
  <info face="NumbersForMapCoin" size="-40" bold="0"/>
  <common lineHeight="48" base="38" scaleW="256" scaleH="256" pages="1"/>
  <pages><page id="0" file="NumbersForMapCoin.png"/></pages>
  <chars count="3">
    <char id="48" x="0" y="0" width="20" height="30" xoffset="1" yoffset="8" xadvance="22" page="0" chnl="15"/>
    <char id="49" x="20" y="0" width="12" height="30" xoffset="2" yoffset="8" xadvance="16" page="0" chnl="15"/>
    <char id="1488" x="250" y="250" width="20" height="20" xoffset="0" yoffset="0" xadvance="20" page="0" chnl="15"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="10" page="0" chnl="15"/>
    <char id="9999999" x="0" y="0" width="5" height="5" xoffset="0" yoffset="0" xadvance="5"/>
  </chars>
  <kernings count="1"><kerning first="48" second="49" amount="-3"/></kernings>
</font>)";

}  // namespace

TEST(BitmapFont, ParsesFaceMetricsGlyphsAndKerning) {
    auto font = BitmapFont::fromXml(picture(256, 256), kFont);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face(), "NumbersForMapCoin");
    EXPECT_FLOAT_EQ(font->size(), 40);  // negative size in the file means "matched by height"
    EXPECT_FLOAT_EQ(font->lineHeight(), 48);
    EXPECT_FLOAT_EQ(font->base(), 38);

    const BitmapFont::Glyph* zero = font->glyph(U'0');
    ASSERT_NE(zero, nullptr);
    EXPECT_FLOAT_EQ(zero->region.w, 20);
    EXPECT_FLOAT_EQ(zero->xOffset, 1);
    EXPECT_FLOAT_EQ(zero->yOffset, 8);
    EXPECT_FLOAT_EQ(zero->xAdvance, 22);
    // Kerning belongs to an ordered pair: 48 then 49 is listed, and the reverse, which is not,
    // gives 0.
    EXPECT_FLOAT_EQ(font->kerning(U'0', U'1'), -3);
    EXPECT_FLOAT_EQ(font->kerning(U'1', U'0'), 0);

    // The space has no picture but keeps its advance; a glyph hanging off the page is clipped.
    ASSERT_NE(font->glyph(U' '), nullptr);
    EXPECT_FLOAT_EQ(font->glyph(U' ')->xAdvance, 10);
    ASSERT_NE(font->glyph(U'א'), nullptr);
    // 250 + 20 reaches 270 on a page of 256, leaving 6. A font trims such a glyph where an atlas
    // would refuse the file.
    EXPECT_FLOAT_EQ(font->glyph(U'א')->region.w, 6);
    EXPECT_EQ(font->glyph(U'2'), nullptr);
    // A picture with no height is no picture, however wide (found by fuzzing).
    auto flat = BitmapFont::fromXml(picture(128, 128), R"(<font><info face="f" size="10"/><common lineHeight="10"/>
        <chars><char id="48" x="0" y="0" width="200" xadvance="7"/></chars></font>)");
    // The missing height does not sink the font: the glyph loses its region, even its width of
    // 200, but keeps its advance so text still spaces correctly.
    ASSERT_TRUE(flat);
    EXPECT_FLOAT_EQ(flat->glyph(U'0')->region.w, 0);
    EXPECT_FLOAT_EQ(flat->glyph(U'0')->xAdvance, 7);
    // The impossible code point is left out while the rest of the font loads.
    EXPECT_EQ(font->glyph(char32_t(9999999)), nullptr);
}

TEST(BitmapFont, RefusesDamagedDescriptors) {
    const std::string full = kFont;
    // Taking 40 characters off the end cuts inside the kerning tag, so even a file whose glyphs
    // are all complete is refused.
    const std::vector<std::string> bad = {
        "",
        full.substr(0, full.size() - 40),
        "<font><common lineHeight='10'/></font>",              // no info
        "<font><info face='x' size='10'/></font>",             // no common
        "<font><info size='10'/><common lineHeight='10'/></font>",  // no face
        "<font><info face='x' size='nan'/><common lineHeight='0'/></font>",  // no usable size
    };
    for (const auto& xml : bad) EXPECT_FALSE(BitmapFont::fromXml(picture(64, 64), xml)) << xml;
}

TEST(FontRegistry, RegistersByFaceAndKeepsAddressesOnReRegistration) {
    FontRegistry fonts;
    // The result is dereferenced unchecked, so kFont must parse. No picture is needed to register
    // a font.
    fonts.registerFont(*BitmapFont::fromXml(nullptr, kFont));
    const BitmapFont* first = fonts.get("NumbersForMapCoin");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fonts.get("fontForTitles"), nullptr);
    fonts.registerFont(*BitmapFont::fromXml(nullptr, kFont));
    // Registering the same face again must not move the font, or pointers handed out earlier by
    // get() would dangle.
    EXPECT_EQ(fonts.get("NumbersForMapCoin"), first);
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // A malformed sequence becomes one U+FFFD as a whole, not one per byte: C0 AF would spell '/'
    // in two bytes, ED A0 80 is D800, F4 90 80 80 is 110000. Literals are split after \xFF and
    // \xD7 because a following a or b would be read as another hex digit.
    const std::vector<Case> cases = {
        {"abc", U"abc"},
        {"שלום", U"שלום"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFF" "b", U"a\uFFFD" "b"},                 // stray byte
        {"a\xD7", U"a\uFFFD"},                   // cut short at the end
        {"\xD7" "a", U"\uFFFDa"},                // cut short by an ASCII byte, which survives
        {"\xC0\xAF", U"\uFFFD"},                 // overlong
        {"\xED\xA0\x80", U"\uFFFD"},             // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},         // beyond U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.in), c.out) << c.in;
}
