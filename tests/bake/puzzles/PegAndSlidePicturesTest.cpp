// The peg solitaire and sliding puzzle pictures: a rebake gives the built bytes, every name the
// content tables promise is in its atlas, and each picture has the shape the screen sizes it to.
#include <gtest/gtest.h>

#include <cairo.h>
#include <pugixml.hpp>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Bake.h"
#include "content/PegSolitareBoard.h"
#include "content/SlidePuzzleLevels.h"
#include "lib/Canvas.h"
#include "support/FreshBake.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using testfiles::readFile;

// A picture's place in its atlas, in pixels, with x and y at the top left corner.
struct Sub {
    int x, y, w, h;
};

// Reads an atlas descriptor into a map from picture name to place. A file that cannot be opened
// gives an empty map, since pugixml's null nodes have no children, so the tests check count()
// before they call at(). If a name came twice, the later entry would win.
std::map<std::string, Sub> atlasRects(const fs::path& xml) {
    pugi::xml_document doc;
    doc.load_file(xml.c_str());
    std::map<std::string, Sub> out;
    for (auto s : doc.child("TextureAtlas").children("SubTexture"))
        out[s.attribute("name").as_string()] = {s.attribute("x").as_int(), s.attribute("y").as_int(),
                                                s.attribute("width").as_int(), s.attribute("height").as_int()};
    return out;
}

// Alpha (0..255) of one pixel of a decoded picture.
int alphaAt(const bake::Canvas& c, int x, int y) {
    // Cairo may still hold drawing back, so the surface is flushed before its memory is read
    // directly. Rows are stride bytes apart, which can be more than width * 4. In cairo's 32-bit
    // ARGB on a little-endian machine the bytes run blue, green, red, alpha, so alpha is at offset
    // 3.
    cairo_surface_flush(c.surface());
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    return data[y * stride + x * 4 + 3];
}

// The bytes of one picture of an atlas, for telling pictures apart.
std::string pixels(const bake::Canvas& c, const Sub& s) {
    cairo_surface_flush(c.surface());
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    std::string out;
    // Copies only the picture's own columns, row by row, leaving out the row padding and its
    // neighbours. Two pictures of one size with the same pixels therefore give equal strings
    // wherever they stand in the atlas.
    for (int y = s.y; y < s.y + s.h; ++y) out.append(reinterpret_cast<const char*>(data + y * stride + s.x * 4), size_t(s.w) * 4);
    return out;
}

// Both puzzles are baked once for the whole suite and the tests share the result through fresh_.
// They must only read it, as they may run in any order.
class PegAndSlidePictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fresh_ = std::make_unique<testfiles::FreshBake>(
            std::initializer_list<std::string>{"puzzles.pegSolitare", "puzzles.slidePuzzle"}, "peg-slide-art");
    }
    // Releases the bake when the suite ends, not at program exit among the other statics.
    static void TearDownTestSuite() { fresh_.reset(); }
    static std::unique_ptr<testfiles::FreshBake> fresh_;
};
std::unique_ptr<testfiles::FreshBake> PegAndSlidePictures::fresh_;

TEST_F(PegAndSlidePictures, RebakeMatchesTheBuiltTree) {
    // Both names given in the set-up must have matched a bake; otherwise the comparison below
    // would cover less than it claims.
    ASSERT_EQ(fresh_->ran, 2);
    int files = 0;
    // The call also sets files. The count matters because an empty list of differences would also
    // come from comparing nothing.
    EXPECT_EQ(fresh_->differingFromBuilt(files), std::vector<std::string>{}) << "differ between two bakes";
    EXPECT_EQ(files, 6);  // per puzzle a background and an atlas picture with its descriptor
}

TEST_F(PegAndSlidePictures, PegCellsAreSquareAndOnlyTheOutsideIsClear) {
    // The pictures come from the fresh bake, not the built tree; the rebake test above is what
    // ties the two together.
    const fs::path dir = fresh_->dir / std::string(pegsolitare::kDir);
    const auto rects = atlasRects(dir / (std::string(pegsolitare::kAtlasName) + ".xml"));
    const auto sheet = bake::Canvas::fromPng(readFile(dir / (std::string(pegsolitare::kAtlasName) + ".png")));
    // Holds the pixels of each cell. A set drops repeats, so its size reaches kCellKinds only if
    // no two cells are alike.
    std::set<std::string> looks;
    for (int k = 0; k < pegsolitare::kCellKinds; ++k) {
        const std::string name(pegsolitare::kCellTextures[size_t(k)]);
        ASSERT_TRUE(rects.count(name)) << name;
        const Sub s = rects.at(name);
        EXPECT_EQ(s.w, s.h) << name;
        const int centre = alphaAt(sheet, s.x + s.w / 2, s.y + s.h / 2);
        if (k == pegsolitare::BLOCK) EXPECT_EQ(centre, 0) << "outside the cross the background shows";
        else EXPECT_EQ(centre, 255) << name;
        looks.insert(pixels(sheet, s));
    }
    EXPECT_EQ(looks.size(), size_t(pegsolitare::kCellKinds)) << "each cell state looks different";
    for (auto label : {pegsolitare::kScoreLabel, pegsolitare::kTopScoreLabel}) {
        ASSERT_TRUE(rects.count(std::string(label))) << label;
        const Sub s = rects.at(std::string(label));
        // The label's height is a whole number of pixels, so the ratio cannot be met exactly. The
        // tolerance 1 / w allows one pixel of height: at a width of 200, a ratio off by up to
        // 0.005 passes.
        EXPECT_NEAR(double(s.h) / s.w, pegsolitare::kLabelRatio, 1.0 / s.w) << label;
    }
}

TEST_F(PegAndSlidePictures, SlidePiecesWallAndLevelButtons) {
    const fs::path dir = fresh_->dir / std::string(slidepuzzle::kDir);
    const auto rects = atlasRects(dir / (std::string(slidepuzzle::kAtlasName) + ".xml"));
    const auto sheet = bake::Canvas::fromPng(readFile(dir / (std::string(slidepuzzle::kAtlasName) + ".png")));
    std::set<std::string> looks;
    // The pieces are named by their plain numbers, from "1" up to kMaxPieces; there is no piece 0.
    for (int n = 1; n <= slidepuzzle::kMaxPieces; ++n) {
        const std::string name = std::to_string(n);
        ASSERT_TRUE(rects.count(name)) << name;
        const Sub s = rects.at(name);
        EXPECT_EQ(s.w, s.h) << "piece " << n << " is square";
        looks.insert(pixels(sheet, s));
    }
    EXPECT_EQ(looks.size(), size_t(slidepuzzle::kMaxPieces)) << "every piece shows its own number";
    // The next number must be absent, so the atlas stops where the table does.
    EXPECT_FALSE(rects.count(std::to_string(slidepuzzle::kMaxPieces + 1)));
    ASSERT_TRUE(rects.count(std::string(slidepuzzle::kWall)));
    const Sub wall = rects.at(std::string(slidepuzzle::kWall));
    // Here the ratio is width over height, so the tolerance is one pixel of width.
    EXPECT_NEAR(double(wall.w) / wall.h, slidepuzzle::kWallRatio, 1.0 / wall.h);
    for (const auto& level : slidepuzzle::kLevels) {
        const std::string name = std::string(slidepuzzle::kLevelPrefix) + std::string(level.buttonName);
        ASSERT_TRUE(rects.count(name)) << name;
        EXPECT_EQ(rects.at(name).w, rects.at(name).h) << name;
        // Goes into the same set as the pieces, so a button must differ from every piece as well
        // as from the other buttons.
        looks.insert(pixels(sheet, rects.at(name)));
    }
    EXPECT_EQ(looks.size(), size_t(slidepuzzle::kMaxPieces + slidepuzzle::kLevelCount));
    const auto back = bake::Canvas::fromPng(readFile(dir / std::string(slidepuzzle::kBackground)));
    // The 16:9 shape checked in whole numbers, free of rounding: 1920 x 1080 would give 17280 on
    // both sides.
    EXPECT_EQ(back.width() * 9, back.height() * 16);
}

}  // namespace
