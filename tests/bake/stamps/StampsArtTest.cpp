// The sticker table and the baked sticker room: 17 stickers a tier with their prices, each a
// Twemoji vector picture of its own; the atlas holds exactly those names at the baked size with
// something drawn in each; the two full-stage pictures; and a second bake gives the same bytes.
#include <gtest/gtest.h>


#include <regex>
#include <set>

#include "Bake.h"
#include "content/Stickers.h"
#include "lib/Canvas.h"
#include "lib/Emoji.h"
#include "stamps/StickerPictures.h"
#include "support/FreshBake.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using testfiles::readFile;

fs::path stampsDir() { return testfiles::assetsDir() / "GeneralAssets/stamps"; }

TEST(StickersTable, SeventeenATierEachWithAPictureOfItsOwn) {
    ASSERT_EQ(stickers::kStickers.size(), 51u);
    std::set<std::string> names, pictures;
    std::map<char, int> perTier;
    for (const auto& s : stickers::kStickers) {
        EXPECT_TRUE(names.insert(std::string(s.name)).second) << "twice: " << s.name;
        EXPECT_TRUE(pictures.insert(std::string(s.twemoji)).second) << "picture used twice: " << s.twemoji;
        EXPECT_FALSE(s.hebrew.empty()) << s.name;
        ++perTier[s.name[0]];
        EXPECT_TRUE(bake::Emoji::twemojiFile(std::string(s.twemoji))) << s.name << ": no vector picture " << s.twemoji;
    }
    for (const auto& t : stickers::kTiers) {
        EXPECT_EQ(perTier[t.letter], 17) << t.letter;
        for (int k = 1; k <= 17; ++k) EXPECT_TRUE(names.count(t.letter + std::to_string(k))) << t.letter << k;
    }
    EXPECT_EQ(perTier.size(), 3u);
    EXPECT_EQ(stickers::kTiers[0].price, 80);
    EXPECT_EQ(stickers::kTiers[1].price, 130);
    EXPECT_EQ(stickers::kTiers[2].price, 170);
}

TEST(StampsArt, AtlasHoldsTheFiftyOneStickersAtTheBakedSize) {
    const std::string xml = readFile(stampsDir() / "atlas.xml");
    ASSERT_FALSE(xml.empty());
    const bake::Canvas atlas = bake::Canvas::fromPng(readFile(stampsDir() / "atlas.png"));
    static const std::regex sub(R"re(<SubTexture name="([^"]*)" x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)")re");
    std::set<std::string> names;
    cairo_surface_flush(atlas.surface());
    const unsigned char* px = cairo_image_surface_get_data(atlas.surface());
    const int stride = cairo_image_surface_get_stride(atlas.surface());
    auto alphaAt = [&](int x, int y) { return px[y * stride + x * 4 + 3]; };
    for (std::sregex_iterator it(xml.begin(), xml.end(), sub), end; it != end; ++it) {
        const std::string name = (*it)[1];
        names.insert(name);
        const int x = std::stoi((*it)[2]), y = std::stoi((*it)[3]), w = std::stoi((*it)[4]), h = std::stoi((*it)[5]);
        EXPECT_EQ(w, bake::stamps::kStickerPx) << name;
        EXPECT_EQ(h, bake::stamps::kStickerPx) << name;
        // A sticker fills its middle and leaves its corners clear (only sparkles reach out there).
        int solid = 0;
        for (int dy = w / 4; dy < 3 * w / 4; dy += 8)
            for (int dx = w / 4; dx < 3 * w / 4; dx += 8) solid += alphaAt(x + dx, y + dy) > 200;
        EXPECT_GT(solid, 40) << name << " has little drawn in its middle";
        EXPECT_LT(alphaAt(x + 1, y + h - 2), 60) << name;
    }
    std::set<std::string> want;
    for (const auto& s : stickers::kStickers) want.insert(std::string(s.name));
    EXPECT_EQ(names, want);
}

TEST(StampsArt, RoomAndBuyWindowCoverAWideStage) {
    const auto room = bake::Canvas::fromPng(readFile(stampsDir() / "roomWindow.png"));
    const auto window = bake::Canvas::fromPng(readFile(stampsDir() / "buyStickersWindow.png"));
    for (const auto* c : {&room, &window}) {
        EXPECT_EQ(c->width(), bake::stamps::kBackW);
        EXPECT_EQ(c->height(), bake::stamps::kBackH);
    }
    // The room is opaque everywhere (it is drawn without blending); the window lets the room show
    // dimmed at its edge.
    cairo_surface_flush(room.surface());
    cairo_surface_flush(window.surface());
    const auto* rp = cairo_image_surface_get_data(room.surface());
    const auto* wp = cairo_image_surface_get_data(window.surface());
    const int rs = cairo_image_surface_get_stride(room.surface()), ws = cairo_image_surface_get_stride(window.surface());
    for (int y = 0; y < room.height(); y += 37)
        for (int x = 0; x < room.width(); x += 41) ASSERT_EQ(rp[y * rs + x * 4 + 3], 255) << x << "," << y;
    const int edgeAlpha = wp[5 * ws + 5 * 4 + 3];
    EXPECT_GT(edgeAlpha, 80);
    EXPECT_LT(edgeAlpha, 220);
}

TEST(StampsArt, RebakeMatchesTheBuiltTree) {
    const testfiles::FreshBake fresh({"stamps"}, "stamps-art");
    ASSERT_EQ(fresh.ran, 1);
    int files = 0;
    EXPECT_EQ(fresh.differingFromBuilt(files), std::vector<std::string>{}) << "differ between two bakes";
    EXPECT_EQ(files, 4);
}

}  // namespace
