// The puzzles' content tables: 2048's tiles cover every value a board can reach, each with its own
// colour and readable digits; Hanoi's disk count and the box its pictures are drawn for.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "A2048Tiles.h"
#include "HanoiArt.h"
#include "states/A2048Rules.h"

namespace {

double luminance(uint32_t rgb) {
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(((rgb >> 16) & 0xff) / 255.0) + 0.7152 * channel(((rgb >> 8) & 0xff) / 255.0) +
           0.0722 * channel((rgb & 0xff) / 255.0);
}

double contrast(uint32_t a, uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

TEST(PuzzleContent, A2048TilesAreThePowersOfTwoUpToTheLargestReachable) {
    // Sixteen cells and new tiles of at most 4: the best a board can hold is 4 * 2^15 = 131072.
    EXPECT_EQ(a2048::kLargestTile, 4 << (A2048Rules::kSize * A2048Rules::kSize - 1));
    ASSERT_EQ(a2048::kTiles.size(), 17u);
    int want = 2;
    for (const auto& t : a2048::kTiles) {
        EXPECT_EQ(t.value, want);
        want *= 2;
    }
    EXPECT_EQ(a2048::kTiles.back().value, a2048::kLargestTile);
    EXPECT_EQ(a2048::kEmpty, 99);
}

TEST(PuzzleContent, A2048TileColoursDifferAndTheirDigitsStandOut) {
    std::set<uint32_t> fills;
    for (size_t i = 0; i < a2048::kTiles.size(); ++i) {
        const auto& t = a2048::kTiles[i];
        fills.insert(t.fill);
        const uint32_t digits = t.darkDigits ? a2048::kDarkDigits : a2048::kLightDigits;
        // At least the 3:1 asked of large text.
        EXPECT_GE(contrast(t.fill, digits), 3.0) << t.value;
        // Joins step to the next value: neighbours must not look alike.
        if (i + 1 < a2048::kTiles.size()) {
            const uint32_t a = t.fill, b = a2048::kTiles[i + 1].fill;
            const double d = std::hypot(double(a >> 16) - double(b >> 16), double((a >> 8) & 0xff) - double((b >> 8) & 0xff),
                                        double(a & 0xff) - double(b & 0xff));
            EXPECT_GT(d, 60) << t.value << " and the next";
        }
    }
    EXPECT_EQ(fills.size(), a2048::kTiles.size());
}

TEST(PuzzleContent, HanoiCountsAndTheDiskBody) {
    EXPECT_EQ(hanoi::kMinDisks, 3);
    EXPECT_EQ(hanoi::kMaxDisks, 9);
    // The body is half a box high: each disk stands half a box above the one below, so bodies touch.
    EXPECT_DOUBLE_EQ(hanoi::kBodyBottom - hanoi::kBodyTop, 0.5);
    EXPECT_DOUBLE_EQ(hanoi::kBodyBottom, 0.68);
}
