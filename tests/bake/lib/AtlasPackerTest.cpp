// The atlas packer: every picture placed once, inside the sheet, never overlapping (padding
// included), pixels copied to the right place, and the same input giving the same bytes.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "lib/AtlasPacker.h"
#include "lib/Png.h"

namespace {

// One packing problem: `name` becomes the end of the test's name, and entry i of `sizes` is the
// width and height of the picture that build() calls "pic" plus i.
struct Case {
    const char* name;
    std::vector<std::pair<int, int>> sizes;
};

// Each picture gets a colour of its own so the test can find it again in the sheet.
bake::Canvas solid(int w, int h, int i) {
    bake::Canvas c(w, h);
    // Picture 1 gets (37, 91, 53). Full alpha keeps the colour exact through cairo's premultiplied
    // pixels, so the test can compare bytes for equality.
    cairo_set_source_rgba(c.cr(), (i * 37 % 256) / 255.0, (i * 91 % 256) / 255.0, (i * 53 % 256) / 255.0, 1);
    cairo_paint(c.cr());
    return c;
}

// Uses a padding of 2, the same number the placement test has written into its checks, so the two
// must change together. Colours are numbered from i + 1 because number 0 would be plain black.
bake::AtlasPacker build(const Case& k) {
    bake::AtlasPacker p(2);
    for (size_t i = 0; i < k.sizes.size(); ++i)
        p.add("pic" + std::to_string(i), solid(k.sizes[i].first, k.sizes[i].second, int(i) + 1));
    return p;
}

class AtlasPackerCases : public ::testing::TestWithParam<Case> {};

TEST_P(AtlasPackerCases, PlacesEveryPictureOnceWithoutOverlap) {
    const Case& k = GetParam();
    // The name passed to pack() is only expected back in the descriptor; the picture and the XML
    // are both returned in memory.
    auto packed = build(k).pack("Sheet.png");

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(packed.xml.c_str()));
    auto root = doc.child("TextureAtlas");
    EXPECT_STREQ(root.attribute("imagePath").value(), "Sheet.png");
    std::map<std::string, bake::PackedRect> rects;
    for (auto s : root.children("SubTexture")) {
        bake::PackedRect r{s.attribute("x").as_int(), s.attribute("y").as_int(), s.attribute("width").as_int(),
                           s.attribute("height").as_int()};
        // emplace refuses a key it already holds, so a picture listed twice is reported here and
        // not silently overwritten.
        EXPECT_TRUE(rects.emplace(s.attribute("name").value(), r).second) << "repeated " << s.attribute("name").value();
    }
    // Together with the unique names this shows that no picture was dropped or added.
    ASSERT_EQ(rects.size(), k.sizes.size());

    const bake::RgbaImage sheet = bake::decodePng(packed.png);
    EXPECT_EQ(sheet.width, packed.width);
    EXPECT_EQ(sheet.height, packed.height);
    for (size_t i = 0; i < k.sizes.size(); ++i) {
        const auto& r = rects.at("pic" + std::to_string(i));
        EXPECT_EQ(r.width, k.sizes[i].first);
        EXPECT_EQ(r.height, k.sizes[i].second);
        // The padding is also kept along the sheet's border, on all four sides.
        EXPECT_GE(r.x, 2);
        EXPECT_GE(r.y, 2);
        EXPECT_LE(r.x + r.width + 2, sheet.width);
        EXPECT_LE(r.y + r.height + 2, sheet.height);
        // the picture's own colour sits in its corners
        const int c = int(i) + 1;
        // Looks at the top left and the bottom right pixel, hence the - 1. For the 1 x 1 picture
        // both are the same pixel. A copy that is shifted or cut short would miss one of them.
        for (auto [x, y] : {std::pair{r.x, r.y}, {r.x + r.width - 1, r.y + r.height - 1}}) {
            const uint8_t* px = sheet.at(x, y);
            EXPECT_EQ(px[0], c * 37 % 256);
            EXPECT_EQ(px[1], c * 91 % 256);
            EXPECT_EQ(px[3], 255);
        }
    }
    // no two rectangles (grown by the padding) overlap
    for (auto a = rects.begin(); a != rects.end(); ++a)
        for (auto b = std::next(a); b != rects.end(); ++b) {
            const auto& p = a->second;
            const auto& q = b->second;
            // Being clear of each other on one axis is enough. A picture at x = 2 with width 10
            // ends at 12, so a neighbour to its right may start at 14 but not at 13.
            const bool apart = p.x + p.width + 2 <= q.x || q.x + q.width + 2 <= p.x || p.y + p.height + 2 <= q.y ||
                               q.y + q.height + 2 <= p.y;
            EXPECT_TRUE(apart) << a->first << " and " << b->first << " are closer than the padding";
        }
}

// Builds two separate packers from the same case, so anything that varies between runs, such as an
// unstable order of equal heights, would show as a difference in the bytes.
TEST_P(AtlasPackerCases, SameInputGivesSameBytes) {
    auto first = build(GetParam()).pack("Sheet.png");
    auto second = build(GetParam()).pack("Sheet.png");
    EXPECT_EQ(first.png, second.png);
    EXPECT_EQ(first.xml, second.xml);
}

// The sizes cover a single picture, ties in height, very uneven shapes with a 1 x 1 among them,
// many equal pictures and one much wider than the rest. The last argument names each test after
// its case; gtest needs those names unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Sizes, AtlasPackerCases,
                         ::testing::Values(Case{"one", {{10, 10}}},
                                           Case{"equalHeights", {{30, 20}, {30, 20}, {30, 20}, {30, 20}, {30, 20}}},
                                           Case{"mixed", {{200, 40}, {13, 170}, {64, 64}, {1, 1}, {120, 7}, {64, 65}, {90, 90}}},
                                           Case{"manySmall", std::vector<std::pair<int, int>>(60, {17, 23})},
                                           Case{"wideOne", {{900, 12}, {40, 40}, {40, 41}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AtlasPacker, RefusesARepeatedName) {
    bake::AtlasPacker p;
    p.add("coin", bake::Canvas(4, 4));
    // The repeat is refused by add() itself, before anything is packed.
    EXPECT_THROW(p.add("coin", bake::Canvas(4, 4)), std::runtime_error);
}

TEST(AtlasPacker, RefusesPicturesThatCannotFit) {
    bake::AtlasPacker p(2, 256);
    // add() takes the 300 pixel wide picture; the refusal has to come from pack(), where the limit
    // of 256 is applied.
    p.add("big", bake::Canvas(300, 10));
    EXPECT_THROW(p.pack("x.png"), std::runtime_error);
}

TEST(AtlasPacker, EscapesNamesInTheDescriptor) {
    bake::AtlasPacker p;
    p.add("a\"<&>b", bake::Canvas(4, 4));
    auto packed = p.pack("we&you.png");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(packed.xml.c_str()));
    // The parser undoes the escaping, so getting the raw names back shows that they were escaped,
    // and escaped only once.
    EXPECT_STREQ(doc.child("TextureAtlas").attribute("imagePath").value(), "we&you.png");
    EXPECT_STREQ(doc.child("TextureAtlas").child("SubTexture").attribute("name").value(), "a\"<&>b");
}

}  // namespace

namespace {

TEST(AtlasPacker, WritesPictureAndDescriptorBesideEachOther) {
    namespace fs = std::filesystem;
    bake::Context ctx;
    // The process id keeps test processes that run at the same time out of each other's folder.
    ctx.out = fs::temp_directory_path() / ("atlas-write-" + std::to_string(::getpid()));
    bake::AtlasPacker p;
    p.add("ball", bake::Canvas(8, 8));
    // The path carries no extension, and write() adds .png and .xml. Nothing here creates the
    // readLetters folder, so write() has to.
    p.write(ctx, "readLetters/atlas");
    ASSERT_TRUE(fs::exists(ctx.out / "readLetters/atlas.png"));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((ctx.out / "readLetters/atlas.xml").c_str()));
    // the descriptor names the picture by its file name, which the loader finds beside it
    EXPECT_STREQ(doc.child("TextureAtlas").attribute("imagePath").value(), "atlas.png");
    fs::remove_all(ctx.out);
}

}  // namespace
