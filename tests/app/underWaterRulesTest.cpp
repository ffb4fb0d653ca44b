// The fish game's rules without a scene: the row bands and their gaps, the branch and coin hit
// tests, the branch places, the four pictures of four different letters, and the pops.
#include "states/underWaterRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "content/Letters.h"
#include "engine/Random.h"

namespace rules = underWaterRules;

TEST(underWaterRules, RowBandsWithTheRowFoundLastInTheirGaps) {
    constexpr double H = 1000;
    struct Case {
        double fishY;
        int last, row;
    };
    // With H at 1000, 209 and 221 lie on either side of the first gap and give rows 0 and 1
    // whatever was found last. Inside it, 215 hands back the last row unchanged, even row 2, which
    // does not border on this gap. 425 and 635 probe the other two gaps.
    const Case cases[] = {
        {0, 3, 0},   {209, 2, 0}, {215, 2, 2},  {215, 0, 0},  {221, 3, 1}, {300, 0, 1}, {425, 1, 1},
        {425, 3, 3}, {500, 0, 2}, {635, 1, 1},  {635, 2, 2},  {641, 0, 3}, {999, 1, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(rules::rowOf(c.fishY, H, c.last), c.row) << c.fishY << " after row " << c.last;
}

TEST(underWaterRules, BranchesHitOnlyWithinReachAndOnTheirSide) {
    // Stage 1280 x 720: fish 128 x 89.6 with its nose at 384; branches 123 x 432.
    constexpr double H = 720, bw = 0.28484 * 432, bh = 432;
    const double fishW = 128, fishH = 89.6, nose = 384;
    auto fish = [&](double y) { return rules::Fish{nose, y, fishW, fishH}; };
    struct Case {
        double branchX, fishY;
        bool standing, hanging;
    };
    // The first four cases keep y at 400, where both kinds can hit, so x decides: the branch must
    // span 0.3 fish widths (38.4) to both sides of the nose, so x lies between about 299.4 and
    // 345.6. The rest put x at 324, inside that window, so y decides: a standing branch's top is
    // at 720 - 432 = 288, touched once y + 89.6 passes it, and a hanging one ends at 432.
    const Case cases[] = {
        {nose - 0.3 * fishW - 1, 400, true, true},        // the nose just inside the standing reach
        {nose - 0.3 * fishW + 1, 400, false, false},      // not yet there
        {nose + 0.3 * fishW - bw + 1, 400, true, true},   // about to leave it
        {nose + 0.3 * fishW - bw - 1, 400, false, false}, // gone by
        {nose - 60, 720 - 432 - 89.6 + 1, true, true},    // just low enough to touch a standing one
        {nose - 60, 720 - 432 - 89.6 - 1, false, true},   // just over it
        {nose - 60, 431, true, true},
        {nose - 60, 433, true, false},                    // just under a hanging one
        {nose - 60, 100, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules::hitsStanding(c.branchX, fish(c.fishY), H, bw, bh), c.standing) << c.branchX << ", " << c.fishY;
        EXPECT_EQ(rules::hitsHanging(c.branchX, fish(c.fishY), bw, bh), c.hanging) << c.branchX << ", " << c.fishY;
    }
}

TEST(underWaterRules, ACoinIsCaughtInsideTheFishsSquare) {
    const rules::Fish f{384, 300, 128, 89.6};
    EXPECT_TRUE(rules::catches(300, 350, f));
    EXPECT_FALSE(rules::catches(250, 350, f)) << "behind the tail";
    EXPECT_FALSE(rules::catches(390, 350, f)) << "ahead of the nose";
    EXPECT_FALSE(rules::catches(300, 299, f));
    // The lower edge is 300 + 128 = 428. Measured with the fish's height it would be 389.6, and
    // this coin would be missed.
    EXPECT_TRUE(rules::catches(300, 427, f)) << "the square reaches a fish width down";
    EXPECT_FALSE(rules::catches(300, 429, f));
}

TEST(underWaterRules, FiveOfTheSixBranchesStandInTheSeries) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        const auto xs = rules::placeBranches([&] { return random.random(); }, 1000);
        std::set<double> places;
        int hidden = 0;
        for (double x : xs) {
            // NaN marks the hidden branch and must stay out of the set: it compares false with
            // every number, which breaks the ordering std::set relies on.
            if (std::isnan(x)) ++hidden;
            else places.insert(x);
        }
        EXPECT_EQ(hidden, 1) << "seed " << seed;
        EXPECT_EQ(places, (std::set<double>{1300, 1600, 1900, 2200, 2500})) << "seed " << seed;
    }
}

TEST(underWaterRules, FourPicturesOfFourDifferentLettersAndEveryRowAskedFor) {
    std::map<int, int> asked;
    std::set<int> codesSeen;
    for (uint64_t seed = 1; seed <= 2000; ++seed) {
        engine::Random random(seed);
        const auto c = rules::chooseElements([&] { return random.random(); }, letters::kPictureCounts);
        std::set<int> codes;
        for (const auto& b : c.bubbles) {
            codes.insert(b.code);
            codesSeen.insert(b.code);
            ASSERT_GE(b.picture, 1) << "seed " << seed;
            ASSERT_LE(b.picture, letters::kPictureCounts[size_t(b.code)]) << "seed " << seed;
        }
        EXPECT_EQ(codes.size(), 4u) << "seed " << seed;
        ++asked[c.theOne];
    }
    EXPECT_EQ(codesSeen.size(), 22u);
    // 2000 draws over four rows should give 500 each with a standard deviation near 19, so 80
    // allows about four deviations.
    for (int row = 0; row < 4; ++row) EXPECT_NEAR(asked[row], 500, 80) << "row " << row;
}

TEST(underWaterRules, PopsThreeInFourAreTheSoftOnes) {
    // The first number picks the group, soft below 0.75 and touchBubble3 from 0.75 itself; the
    // second picks between the two soft pops.
    EXPECT_EQ(rules::popFor(0.1, 0.2), "underWater/touchBubble1");
    EXPECT_EQ(rules::popFor(0.74, 0.6), "underWater/touchBubble2");
    EXPECT_EQ(rules::popFor(0.75, 0.1), "underWater/touchBubble3");
}
