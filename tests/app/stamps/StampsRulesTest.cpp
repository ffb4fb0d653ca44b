// The sticker room's rules on their own: names, the size rule when bought and when loaded, the
// offer draw, the drag corner and the stage bound, and the stored records, damaged ones included.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Random.h"
#include "states/StampsRules.h"

TEST(StampsRules, StickerNamesAreATierLetterAndOneToSeventeen) {
    for (const char* good : {"c1", "c17", "b4", "a9", "a10", "b17"}) EXPECT_TRUE(StampsRules::isSticker(good)) << good;
    // Each bad name breaks the pattern in its own way: a number outside the range (c0, c18, a100),
    // a leading zero (a01), a capital (C3), an unknown tier (d3), or characters that do not belong
    // (b4x, b 4).
    for (const char* bad : {"", "c", "c0", "c18", "a01", "d3", "C3", "b4x", "b-1", "b 4", "a100", "1", "plusSign"})
        EXPECT_FALSE(StampsRules::isSticker(bad)) << bad;
}

TEST(StampsRules, OnlyTheFirstFiveExpensiveAreLargeWhenBoughtAndB4TooWhenLoaded) {
    struct Case {
        const char* name;
        bool bought, loaded;
    };
    // a17 begins like the large a1, and b14 ends like the special b4. Both must stay small, which
    // shows that the whole number is compared and not a part of the name.
    const Case cases[] = {
        {"a1", true, true}, {"a5", true, true},   {"a6", false, false}, {"a17", false, false},
        {"b4", false, true}, {"b5", false, false}, {"c4", false, false}, {"b14", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StampsRules::largeWhenBought(c.name), c.bought) << c.name;
        EXPECT_EQ(StampsRules::largeWhenLoaded(c.name), c.loaded) << c.name;
    }
    // 0.7 of an offer bubble (0.2715 W), and half of that.
    EXPECT_NEAR(StampsRules::side(1280, true), 0.7 * 0.2715 * 1280, 1e-3);
    // On a 1280-wide stage a bubble is 347.52 pixels, so a large sticker has a side of 243.264 and
    // a small one 121.632.
    EXPECT_NEAR(StampsRules::side(1280, false), 0.35 * 0.2715 * 1280, 1e-3);
}

TEST(StampsRules, OfferNumberIsRandomTimesSixteenPlusOneRoundedHalvesUp) {
    // The cases sit on both sides of a rounding step. 0.03125 gives 0.5 + 1 = 1.5, which rounds to
    // 2, and 0.96875 gives 16.5, which rounds to 17. The ends 1 and 17 therefore own half as wide
    // a slice of the draw as the numbers between them.
    const std::pair<double, int> cases[] = {
        {0.0, 1}, {0.03124, 1}, {0.03125, 2}, {0.5, 9}, {0.96874, 16}, {0.96875, 17}, {0.9999999, 17},
    };
    for (auto [r, k] : cases) EXPECT_EQ(StampsRules::drawNumber(r), k) << r;
}

TEST(StampsRules, ThreeOffersCheapMediumExpensiveWithTheirPrices) {
    const double draws[] = {0.0, 0.5, 0.99};
    int i = 0;
    // The draws are used in offer order: 0.0 gives c1, 0.5 gives 8 + 1 = b9, and 0.99 gives 16.84,
    // rounded to a17.
    const auto offers = StampsRules::drawOffers([&] { return draws[i++]; });
    ASSERT_EQ(i, 3) << "one draw per offer";
    EXPECT_EQ(offers[0].picName, "c1");
    EXPECT_EQ(offers[0].price, 80);
    EXPECT_EQ(offers[1].picName, "b9");
    EXPECT_EQ(offers[1].price, 130);
    EXPECT_EQ(offers[2].picName, "a17");
    EXPECT_EQ(offers[2].price, 170);

    // Over many visits every number comes up, the two ends about half as often as the others.
    engine::Random random(5);
    // Eighteen slots let the sticker number be the index; slot 0 stays unused.
    int count[18] = {};
    const int visits = 64000;
    for (int v = 0; v < visits; ++v) {
        const auto o = StampsRules::drawOffers([&] { return random.random(); });
        for (const auto& offer : o) ASSERT_TRUE(StampsRules::isSticker(offer.picName)) << offer.picName;
        // Only the medium offer is tallied. Dropping the tier letter leaves the number, and the
        // assertion before it has already ruled out a name that would not parse or would fall
        // outside the array.
        ++count[std::stoi(o[1].picName.substr(1))];
    }
    // An inner number is expected 64000 / 16 = 4000 times and an end 2000 times. Both get the same
    // margin of 400, and the fixed seed makes the counts repeat.
    const double inner = visits / 16.0;
    for (int k = 2; k <= 16; ++k) EXPECT_NEAR(count[k], inner, inner * 0.1) << k;
    for (int k : {1, 17}) EXPECT_NEAR(count[k], inner / 2, inner * 0.1) << k;
}

TEST(StampsRules, DragCornerSitsJustLeftOfTheFinger) {
    // The gap is 0.01 of the stage width, 12.8 pixels here; the height is taken over unchanged.
    const auto c = StampsRules::dragCorner({500, 300}, 1280);
    EXPECT_FLOAT_EQ(c.x, 500 - 12.8f);
    EXPECT_FLOAT_EQ(c.y, 300);
}

TEST(StampsRules, StageBoundKeepsEveryStickersCentreOnTheStage) {
    const float W = 1280, H = 720, side = 100;
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        engine::Point in, out;
    };
    // With a side of 100 the corner may range from -50 to 1230 across and from -50 to 670 down.
    // Infinity is not clamped like a large number: plus infinity goes to -50 as well, not to 1230.
    const Case cases[] = {
        {{300, 200}, {300, 200}},     // inside: unchanged
        {{-50, -50}, {-50, -50}},     // half off in both: exactly a quarter shows, still allowed
        {{-51, 200}, {-50, 200}},     // a pixel more off to the left
        {{-5000, -9000}, {-50, -50}}, // far off the top-left
        {{1230, 670}, {1230, 670}},   // half off right and bottom
        {{1900, 1400}, {1230, 670}},  // a corner stored on a larger stage
        {{inf, -inf}, {-50, -50}},    // nothing usable: put where it can be found
    };
    for (const auto& c : cases) {
        const auto p = StampsRules::keepOnStage(c.in, side, W, H);
        EXPECT_FLOAT_EQ(p.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_FLOAT_EQ(p.y, c.out.y) << c.in.x << "," << c.in.y;
    }
}

TEST(StampsRules, RecordCutsTheFractionOff) {
    // Fractions are cut towards zero, not rounded down, so -5.7 becomes -5 and not -6.
    EXPECT_EQ(StampsRules::record("b4", {640.9f, 360.2f}), (StampsOneStamp{"b4", 640, 360}));
    EXPECT_EQ(StampsRules::record("c1", {-5.7f, 0.99f}), (StampsOneStamp{"c1", -5, 0}));
}

TEST(StampsRules, StoredRecordsReadBackInOrderWithTheirThreeFields) {
    // The a3 entry appears twice at one place on purpose: identical stickers must both survive, in
    // their order.
    const std::vector<StampsOneStamp> room = {{"a3", 10, 20}, {"c1", -40, 700}, {"a3", 10, 20}, {"b17", 1200, 5}};
    const auto stored = StampsRules::toStored(room);
    ASSERT_EQ(stored.size(), room.size());
    EXPECT_EQ(stored[1].toJson(), R"({"stampX":-40,"stampY":700,"textureStamp":"c1"})");
    EXPECT_EQ(StampsRules::fromStored(stored), room);
    EXPECT_TRUE(StampsRules::fromStored({}).empty());
}

TEST(StampsRules, DamagedEntriesAreLeftOutAndTheRestLoad) {
    const auto parsed = engine::Value::fromJson(R"([
        {"textureStamp": "c1", "stampX": 10, "stampY": 20},
        7, "a1", null, [], {},
        {"textureStamp": "z9", "stampX": 1, "stampY": 1},
        {"textureStamp": 4, "stampX": 1, "stampY": 1},
        {"textureStamp": "b2", "stampX": "10", "stampY": 1},
        {"textureStamp": "b3", "stampY": 1},
        {"textureStamp": "b4", "stampX": 1e300, "stampY": -1e300},
        {"textureStamp": "a2", "stampX": 12.75, "stampY": -3.5, "extra": true},
        {"textureStamp": "a5", "stampX": 99999999999, "stampY": 0}
    ])");
    ASSERT_TRUE(parsed);
    // Numbers too large for an int are held at its limits instead of dropping the entry, while
    // fractions are cut and the extra field is ignored. A coordinate given as text, such as "10",
    // is not converted, so b2 is left out.
    const std::vector<StampsOneStamp> want = {
        {"c1", 10, 20},
        {"b4", std::numeric_limits<int>::max(), std::numeric_limits<int>::min()},
        {"a2", 12, -3},
        {"a5", std::numeric_limits<int>::max(), 0},
    };
    EXPECT_EQ(StampsRules::fromStored(parsed->asList()), want);
}
