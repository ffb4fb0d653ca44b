// The baked shared art (atlas, fonts, splash): every name the app asks for is there, the pieces
// that are stacked or swapped agree in size, and the pictures show what they should.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "lib/AtlasPacker.h"
#include "lib/BMFontMaker.h"
#include "lib/Png.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using testfiles::readFile;

fs::path assets() { return testfiles::assetsDir() / "GeneralAssets"; }

fs::path source() { return testfiles::sourceDir(); }

// Pairs the decoded General.png with the rectangle that General.xml gives for each name, so the
// tests below can measure a picture where it lies in the sheet.
struct Atlas {
    bake::RgbaImage image;
    std::map<std::string, bake::PackedRect> rects;

    // Loaded on the first call and then shared, read-only, by the tests that run in the same
    // process, so the sheet is decoded once.
    static const Atlas& general() {
        static const Atlas a = [] {
            Atlas at;
            at.image = bake::decodePng(readFile(assets() / "General.png"));
            pugi::xml_document doc;
            const std::string xml = readFile(assets() / "General.xml");
            // The parse result converts to true on success. After a failed parse the map stays
            // empty, and the listed-names test then fails at its first name.
            if (doc.load_string(xml.c_str()))
                for (auto s : doc.child("TextureAtlas").children("SubTexture"))
                    at.rects[s.attribute("name").value()] = {s.attribute("x").as_int(), s.attribute("y").as_int(),
                                                             s.attribute("width").as_int(), s.attribute("height").as_int()};
            return at;
        }();
        return a;
    }
    // A name that is not in the sheet throws std::out_of_range, which fails the calling test
    // instead of measuring an empty rectangle.
    const bake::PackedRect& at(const std::string& n) const { return rects.at(n); }
    // Share of a picture's pixels for which `pred(r, g, b, a)` holds.
    template <class P>
    double share(const std::string& n, P pred, int x0 = 0, int y0 = 0, int w = -1, int h = -1) const {
        // x0 and y0 count from the picture's own corner, not the sheet's. A negative w or h stands
        // for the picture's full size, not for what remains after x0 or y0, so a caller that
        // shifts the start must give a size too. Nothing clips the window to the picture.
        const auto& r = at(n);
        if (w < 0) w = r.width;
        if (h < 0) h = r.height;
        int hit = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const uint8_t* p = image.at(r.x + x, r.y + y);
                hit += pred(p[0], p[1], p[2], p[3]);
            }
        return double(hit) / (w * h);
    }
};

// Returns what follows the prefix `kind` on each manifest line that starts with it, so the prefix
// must include its separator: "font " turns "font Abc" into "Abc". A manifest that cannot be
// opened gives an empty list, so callers check the count before they loop.
std::vector<std::string> manifestNames(const char* kind) {
    std::vector<std::string> out;
    std::ifstream in(source() / "tests/manifest/shared-art.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(kind, 0) == 0) out.push_back(line.substr(std::string(kind).size()));
    }
    return out;
}

TEST(SharedArt, AtlasHoldsEveryListedName) {
    const Atlas& a = Atlas::general();
    const auto names = manifestNames("atlas GeneralAssets/General:");
    ASSERT_GT(names.size(), 50u);
    for (const auto& n : names) {
        // ASSERT rather than EXPECT, because at() on the next line would throw for a missing name.
        ASSERT_TRUE(a.rects.count(n)) << "missing " << n;
        const auto& r = a.at(n);
        EXPECT_LE(r.x + r.width, a.image.width) << n;
        EXPECT_LE(r.y + r.height, a.image.height) << n;
    }
}

TEST(SharedArt, EveryPictureButTheTransparentOneShowsSomething) {
    const Atlas& a = Atlas::general();
    for (const auto& [name, r] : a.rects) {
        const double opaque = a.share(name, [](int, int, int, int al) { return al > 200; });
        // "transparent" may not hold a single pixel with alpha above 0, while any other picture
        // needs more than 5% of its pixels nearly opaque.
        if (name == "transparent") EXPECT_EQ(a.share(name, [](int, int, int, int al) { return al > 0; }), 0.0);
        else EXPECT_GT(opaque, 0.05) << name;
    }
}

TEST(SharedArt, StackedPiecesShareTheirSize) {
    const Atlas& a = Atlas::general();
    const auto& bubble = a.at("level");
    // The map draws all bubble pictures at one size with ratio 0.93495.
    EXPECT_NEAR(double(bubble.height) / bubble.width, 0.93495, 0.01);
    // Compared exactly in both directions: a difference of one pixel would already show when one
    // picture replaces or covers another.
    for (std::string n : {"levelSuccess", "backLevel", "levelUpCoins0", "levelUpCoins3", "levelUpCoins6"}) {
        EXPECT_EQ(a.at(n).width, bubble.width) << n;
        EXPECT_EQ(a.at(n).height, bubble.height) << n;
    }
    // The overlay lays the present's parts out in units of the present's width w: base w x 0.95w,
    // front w x 0.6w, lid 1.08w x 0.4w. Pictures of other shapes would be squashed.
    const double w = a.at("presentA").width;
    // w is a double, so these are real ratios and not integer divisions. With w = 200 the
    // tolerance of 0.01 accepts heights from 188 to 192.
    EXPECT_NEAR(a.at("presentA").height / w, 0.95, 0.01);
    EXPECT_NEAR(a.at("presentB").width / w, 1.0, 0.01);
    EXPECT_NEAR(a.at("presentB").height / w, 0.6, 0.01);
    EXPECT_NEAR(a.at("presentC").width / w, 1.08, 0.01);
    EXPECT_NEAR(a.at("presentC").height / w, 0.4, 0.01);
    EXPECT_NEAR(double(a.at("characterPlace").height) / a.at("characterPlace").width, 0.32 / 1.1, 0.02);
    for (int i = 2; i <= 8; ++i) EXPECT_EQ(a.at("character" + std::to_string(i)).width, a.at("character1").width);
    EXPECT_EQ(a.at("characterBackLock").width, a.at("characterBack").width);
    // the title field's ratio is fixed by the title widget
    EXPECT_NEAR(double(a.at("titleNameField").height) / a.at("titleNameField").width, 0.239929, 0.005);
    EXPECT_NEAR(double(a.at("home").height) / a.at("home").width, 0.581, 0.02);
    EXPECT_NEAR(double(a.at("gameButtonFootball").height) / a.at("gameButtonFootball").width, 0.74643, 0.01);
    EXPECT_EQ(a.at("hanoi").width, a.at("hanoi").height);
}

// Nearly opaque, strong red, middling green and little blue: (255, 200, 40, 255) counts, while
// white fails on both its green and its blue.
bool gold(int r, int g, int b, int al) { return al > 200 && r > 200 && g > 120 && g < 235 && b < 110; }

TEST(SharedArt, FillStagesGrowFromEmptyToFull) {
    const Atlas& a = Atlas::general();
    // Starts below any possible share, so that stage 0 passes the strict comparison even with no
    // gold at all.
    double before = -1;
    for (int s = 0; s <= 6; ++s) {
        const double g = a.share("levelUpCoins" + std::to_string(s), gold);
        EXPECT_GT(g, before) << "stage " << s << " is not fuller than the one before";
        before = g;
    }
    EXPECT_LT(a.share("levelUpCoins0", gold), 0.01);
    EXPECT_GT(a.share("levelUpCoins6", gold), 0.2);  // the glass is about 38% of the picture
}

TEST(SharedArt, LevelRingIsOpenInTheMiddleSoTheFillShows) {
    const Atlas& a = Atlas::general();
    // This rectangle also centres the window on backLevel further down, which works because
    // StackedPiecesShareTheirSize holds the two pictures to one size.
    const auto& r = a.at("level");
    const double seeThrough =
        a.share("level", [](int, int, int, int al) { return al < 128; }, r.width / 2 - 20, r.height / 2 - 20, 40, 40);
    // The window is 40 x 40 pixels around the centre, so more than 1440 of its 1600 pixels must be
    // see-through.
    EXPECT_GT(seeThrough, 0.9);
    // while the background disc is solid there
    const double solid = a.share("backLevel", [](int, int, int, int al) { return al > 250; }, r.width / 2 - 20,
                                 r.height / 2 - 20, 40, 40);
    EXPECT_GT(solid, 0.9);
}

TEST(SharedArt, FontsHoldEveryGlyphAndNameTheirFace) {
    const auto faces = manifestNames("font ");
    ASSERT_EQ(faces.size(), 4u);
    for (const auto& face : faces) {
        pugi::xml_document doc;
        const std::string fnt = readFile(assets() / "fonts" / (face + ".fnt"));
        ASSERT_TRUE(doc.load_string(fnt.c_str())) << face;
        auto f = doc.child("font");
        // The face name, the descriptor's file name and the page's file name must all agree, since
        // each is derived from the one manifest entry.
        EXPECT_EQ(std::string(f.child("info").attribute("face").value()), face);
        EXPECT_EQ(std::string(f.child("pages").child("page").attribute("file").value()), face + ".png");
        const bake::RgbaImage page = bake::decodePng(readFile(assets() / "fonts" / (face + ".png")));
        // Glyph positions are given in pixels of a page of the declared size, so a page of another
        // size would shift what they point at.
        EXPECT_EQ(page.width, f.child("common").attribute("scaleW").as_int());
        EXPECT_EQ(page.height, f.child("common").attribute("scaleH").as_int());
        std::map<unsigned, bool> have;
        for (auto c : f.child("chars").children("char")) have[c.attribute("id").as_uint()] = true;
        // Only the presence of the code point is checked here; the glyph's box and ink are
        // examined in BMFontMakerTest.
        for (char32_t c : bake::BMFontMaker::standardChars()) EXPECT_TRUE(have.count(unsigned(c))) << face << " U+" << std::hex << unsigned(c);
    }
}

TEST(SharedArt, SplashIsAFullOpaqueScreen) {
    const bake::RgbaImage s = bake::decodePng(readFile(assets() / "LoadingScreen.png"));
    EXPECT_EQ(s.width, 1920);
    EXPECT_EQ(s.height, 1080);
    // Samples a grid instead of all two million pixels: rows 0 to 1073 and columns 0 to 1886,
    // which is 30 x 47 = 1410 points. ASSERT stops at the first one that is not opaque, so a bad
    // splash does not flood the log.
    for (int y = 0; y < s.height; y += 37)
        for (int x = 0; x < s.width; x += 41) ASSERT_EQ(s.at(x, y)[3], 255) << x << "," << y;
}

}  // namespace
