// The penguin game's baked atlas: every picture the screen asks for, and each letter's pieces
// making up exactly its floe letter (same square, every inked pixel in one piece only, each
// piece a visible part of the letter), so a snapped piece lies over its place.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>

#include "content/IcePieces.h"
#include "content/Letters.h"
#include "lib/Canvas.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using testfiles::readFile;

struct Rect {
    int x, y, w, h;
};

struct Atlas {
    std::map<std::string, Rect> rects;
    bake::Canvas picture{1, 1};
    const unsigned char* px = nullptr;
    int stride = 0;
    Atlas() {
        const fs::path dir = testfiles::assetsDir() / "GeneralAssets/ice";
        const std::string xml = readFile(dir / "atlas.xml");
        static const std::regex sub(R"re(<SubTexture name="([^"]*)" x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)")re");
        for (std::sregex_iterator it(xml.begin(), xml.end(), sub), end; it != end; ++it)
            rects[(*it)[1]] = {std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4]), std::stoi((*it)[5])};
        picture = bake::Canvas::fromPng(readFile(dir / "atlas.png"));
        cairo_surface_flush(picture.surface());
        px = cairo_image_surface_get_data(picture.surface());
        stride = cairo_image_surface_get_stride(picture.surface());
    }
    int alpha(const std::string& name, int dx, int dy) const {
        const Rect& r = rects.at(name);
        return px[(r.y + dy) * stride + (r.x + dx) * 4 + 3];
    }
};

TEST(IceArt, TheAtlasHoldsEveryPictureTheScreenNames) {
    const Atlas atlas;
    for (const char* name : {"snowBack", "left", "right", "bankSnow", "mid1", "mid2", "mid3", "midUp", "snow1"})
        EXPECT_TRUE(atlas.rects.count(name)) << name;
    for (int n = 1; n <= letters::kLetterCount; ++n) {
        const std::string number = std::to_string(n);
        EXPECT_TRUE(atlas.rects.count(number)) << number;
        const int pieces = ice::kCuts[size_t(n - 1)].pieces;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(atlas.rects.count(number + char('A' + i)), i < pieces ? 1u : 0u) << number << char('A' + i);
    }
    // The floes keep the shape the screen sizes them to (1.14456 times as high as wide).
    for (const char* floe : {"mid1", "mid2", "mid3"})
        EXPECT_NEAR(double(atlas.rects.at(floe).h) / atlas.rects.at(floe).w, 1.14456, 0.01) << floe;
}

TEST(IceArt, EachLettersPiecesMakeUpExactlyItsFloeLetter) {
    const Atlas atlas;
    for (int n = 1; n <= letters::kLetterCount; ++n) {
        const std::string number = std::to_string(n);
        const Rect whole = atlas.rects.at(number);
        const int pieces = ice::kCuts[size_t(n - 1)].pieces;
        std::vector<int> ink(size_t(pieces), 0);
        int letterInk = 0, mismatched = 0, shared = 0;
        for (int i = 0; i < pieces; ++i) {
            const Rect r = atlas.rects.at(number + char('A' + i));
            ASSERT_EQ(r.w, whole.w) << number << char('A' + i);
            ASSERT_EQ(r.h, whole.h) << number << char('A' + i);
        }
        for (int y = 0; y < whole.h; ++y)
            for (int x = 0; x < whole.w; ++x) {
                // The floe letter is baked at the floes' opacity; the pieces at full.
                const int want = int(std::lround(atlas.alpha(number, x, y) / ice::kFloeOpacity));
                int sum = 0, inked = 0;
                for (int i = 0; i < pieces; ++i) {
                    const int a = atlas.alpha(number + char('A' + i), x, y);
                    sum += a;
                    if (a > 0) ++inked;
                    if (a > 128) ++ink[size_t(i)];
                }
                letterInk += want > 128;
                mismatched += std::abs(sum - want) > 3;
                shared += inked > 1;
            }
        EXPECT_EQ(mismatched, 0) << "letter " << n << ": the pieces do not cover the letter exactly";
        EXPECT_EQ(shared, 0) << "letter " << n << ": two pieces draw the same pixel";
        for (int i = 0; i < pieces; ++i)
            EXPECT_GT(ink[size_t(i)], letterInk / 12) << "letter " << n << " piece " << char('A' + i) << " is a sliver";
    }
}

}  // namespace
