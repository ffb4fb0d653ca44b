// Find-the-monster's rules without a scene: the set size over sequences of clean and failed
// sets, the pool's growth, the praise and the payment, and the draws.
#include "states/MonstersRules.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/Random.h"

// Plays each string through the rules set by set and compares the end state. Two clean sets in a
// row add one monster and restart the count, so "cc" gives 3 and 0. A failed set takes one away,
// so "cccccf" goes 2, 3, 4, then back to 3 with the count at 0. The size stays between 2 and 8: at
// 2 a failure changes neither number, which is why "cf" keeps its count of 1.
TEST(MonstersRules, SetSizeFollowsCleanAndFailedSets) {
    struct Case {
        const char* sets;  // c: a clean set, f: a set with a wrong tap
        int size, cleanInARow;
    };
    const Case cases[] = {
        {"", 2, 0},          {"c", 2, 1},         {"cc", 3, 0},      {"f", 2, 0},      {"ff", 2, 0},
        {"cf", 2, 1},        {"ccf", 2, 0},       {"cccc", 4, 0},    {"ccccf", 3, 0},  {"cccccf", 3, 0},
        {"cccccccccccccccc", 8, 0}, {"cccccccccccccccccc", 8, 0}, {"ccccccccccccf", 7, 0}, {"ccfcc", 3, 0},
    };
    for (const auto& c : cases) {
        MonstersRules r;
        for (const char* s = c.sets; *s; ++s) {
            // The wrong tap has to come before prizeSet, which acts on the mark and clears it.
            if (*s == 'f') r.wrongTap();
            r.prizeSet();
            // Longer strings run past the end of a level, so the level is turned over here as in
            // play; the set size has to survive that.
            if (r.levelWon()) r.nextLevel();
        }
        EXPECT_EQ(r.numberOfMonsters, c.size) << c.sets;
        EXPECT_EQ(r.numbofsuccess, c.cleanInARow) << c.sets;
        EXPECT_FALSE(r.failedOntheWay) << "the mark is cleared with the prize";
    }
}

// A failed set withholds the coins but still counts its prize, so a child who taps wrongly moves
// on through the level.
TEST(MonstersRules, AFailedSetPaysNothingButStillWinsItsPrize) {
    MonstersRules r;
    r.numberOfMonsters = 5;
    EXPECT_TRUE(r.paysCoins());
    EXPECT_EQ(r.coinsN(), 4) << "a chain of N = 4 lands five coins, one per monster";
    r.wrongTap();
    EXPECT_FALSE(r.paysCoins());
    // The result tells that the size changed: 5 monsters with a failure become 4.
    EXPECT_TRUE(r.prizeSet()) << "the set shrinks";
    EXPECT_EQ(r.prizesCount, 1);
}

// The pool starts at 12, is 13 after the first level and reaches 21 after the ninth; the last
// three rounds of the loop check that it stays there.
TEST(MonstersRules, SixPrizesMakeALevelAndEachLevelAddsAMonsterToThePool) {
    MonstersRules r;
    for (int level = 0; level < 12; ++level) {
        for (int prize = 1; prize <= MonstersRules::howManyPrizes; ++prize) {
            EXPECT_FALSE(r.levelWon());
            // The argument is the random draw. It is asked before prizeSet counts the prize, so on
            // the sixth pass prizesCount is still 5.
            EXPECT_EQ(r.praises(0.99), prize < 6) << "the sixth prize is never praised";
            EXPECT_FALSE(r.praises(0.2)) << "one time in five, no praise";
            r.prizeSet();
        }
        EXPECT_TRUE(r.levelWon());
        r.nextLevel();
        EXPECT_EQ(r.prizesCount, 0);
        EXPECT_EQ(r.numberOfPossibleMonsters, std::min(21, 13 + level));
    }
}

// Sizes run over 2 to 8 and pools over 12 to 21. As 7 and 10 share no factor, 200 seeds meet each
// pairing of the two at least twice.
TEST(MonstersRules, SetsTakeDistinctMonstersFromThePoolOnDistinctPlaces) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        MonstersRules r;
        r.numberOfMonsters = 2 + int(seed % 7);
        r.numberOfPossibleMonsters = 12 + int(seed % 10);
        const auto set = r.drawSet([&] { return random.random(); });
        ASSERT_EQ(int(set.size()), r.numberOfMonsters) << "seed " << seed;
        std::set<int> monsters, places;
        for (const auto& p : set) {
            EXPECT_GE(p.monster, 1);
            EXPECT_LE(p.monster, r.numberOfPossibleMonsters);
            monsters.insert(p.monster);
            places.insert(p.place);
        }
        EXPECT_EQ(int(monsters.size()), r.numberOfMonsters) << "seed " << seed;
        EXPECT_EQ(int(places.size()), r.numberOfMonsters) << "seed " << seed;
        if (r.numberOfMonsters == 8) EXPECT_EQ(places.size(), 8u) << "all eight places used";
    }
}

TEST(MonstersRules, TheEndsOfEachDrawAreHalfAsLikely) {
    // First pick of a set of two from twelve: index round(r x 11); indices 0 and 11 come up half
    // as often as the ten between. The target of three: round(r x 2), the middle twice as often.
    engine::Random random(99);
    MonstersRules r;
    std::map<int, int> first, target;
    const int draws = 110000;
    for (int i = 0; i < draws; ++i) {
        ++first[r.drawSet([&] { return random.random(); })[0].monster];
        // drawTarget picks among numberOfMonsters, so the size is 3 for this draw only and goes
        // back to 2 before the next set.
        r.numberOfMonsters = 3;
        ++target[r.drawTarget(random.random())];
        r.numberOfMonsters = 2;
    }
    // Rounding r x 11 gives the ten inner indices a full unit of r x 11 and the two ends half a
    // unit: 10000 draws for monsters 2 to 11, 5000 for 1 and 12, with 600 allowed either way.
    const double inner = draws / 11.0;
    EXPECT_NEAR(first[1], inner / 2, inner * 0.06);
    EXPECT_NEAR(first[12], inner / 2, inner * 0.06);
    for (int m = 2; m <= 11; ++m) EXPECT_NEAR(first[m], inner, inner * 0.06) << m;
    EXPECT_NEAR(target[1], draws / 2.0, draws * 0.02);
    EXPECT_NEAR(target[0], draws / 4.0, draws * 0.02);
}
