// The word window's rules: pool sizes per level from the word list, the two draw formulas, the
// scramble over many seeds, and judging taps (final forms are letters of their own).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "MainP/Words_Collection.h"
#include "engine/Random.h"
#include "managers/MazeWordsRules.h"

TEST(MazeWordsRules, PoolPerLevelHoldsTheWordsOfThatLengthAndOneLess) {
    const Words_Collection list;
    const std::map<int, size_t> sizes{{2, 13}, {3, 80}, {4, 159}, {5, 134}, {6, 59}};
    for (auto [level, want] : sizes) {
        const auto pool = MazeWordsRules::poolFor(level, list.wordsCollection);
        EXPECT_EQ(pool.size(), want) << "level " << level;
        for (size_t i = 0; i < pool.size(); ++i) {
            const auto len = int(MazeWordsRules::lettersOf(list.wordsCollection[size_t(pool[i])]).size());
            EXPECT_TRUE(len == level || len == level - 1) << pool[i];
            if (i) EXPECT_LT(pool[i - 1], pool[i]) << "in list order";
        }
        // Refilled around the word in play: everything else, and that word not at all.
        const int inPlay = pool[pool.size() / 2];
        auto without = MazeWordsRules::poolFor(level, list.wordsCollection, inPlay);
        EXPECT_EQ(without.size(), want - 1) << "level " << level;
        EXPECT_EQ(std::count(without.begin(), without.end(), inPlay), 0);
        const int otherLength = MazeWordsRules::poolFor(level <= 4 ? 6 : 2, list.wordsCollection).front();
        EXPECT_EQ(MazeWordsRules::poolFor(level, list.wordsCollection, otherLength).size(), want);
    }
}

TEST(MazeWordsRules, FirstAndLaterDrawsTakeTheirEntryOut) {
    struct Case {
        double r;
        int first, later;  // entry of {10, 11, 12, 13} each formula takes
    };
    // First: round(4r - 1), -1 meaning the last. Later: round(3r).
    const Case cases[] = {{0.0, 13, 10},  {0.12, 13, 10}, {0.13, 10, 10}, {0.37, 10, 11}, {0.5, 11, 12},
                          {0.62, 11, 12}, {0.63, 12, 12}, {0.84, 12, 13}, {0.999, 13, 13}};
    // The rows sit on both sides of the rounding steps: 0.12 gives 4r - 1 = -0.52, which rounds to
    // -1 and takes the last entry, while 0.13 gives -0.48, which rounds to 0.
    for (const auto& c : cases) {
        std::vector<int> a{10, 11, 12, 13}, b = a;
        EXPECT_EQ(MazeWordsRules::drawFirst(a, c.r), c.first) << c.r;
        EXPECT_EQ(MazeWordsRules::drawLater(b, c.r), c.later) << c.r;
        EXPECT_EQ(a.size(), 3u);
        EXPECT_EQ(std::count(a.begin(), a.end(), c.first), 0);
        EXPECT_EQ(std::count(b.begin(), b.end(), c.later), 0);
    }
    std::vector<int> empty;
    EXPECT_EQ(MazeWordsRules::drawLater(empty, 0.5), -1);
}

TEST(MazeWordsRules, ScrambleMovesEveryLetterButTheLastOffItsPlace) {
    for (int L = 2; L <= 6; ++L)
        for (uint64_t seed = 1; seed <= 300; ++seed) {
            engine::Random random(seed);
            const auto placed = MazeWordsRules::scramble(L, [&] { return random.random(); });
            ASSERT_EQ(int(placed.size()), L);
            std::vector<int> seen(size_t(L), 0);
            for (int k = 0; k < L; ++k) {
                // Stops before a negative value becomes a huge index on the next line.
                ASSERT_GE(placed[size_t(k)], 0);
                ++seen[size_t(placed[size_t(k)])];
                if (placed[size_t(k)] == k)
                    EXPECT_EQ(k, L - 1) << "only the last letter may keep its place; L " << L << " seed " << seed;
            }
            EXPECT_EQ(seen, std::vector<int>(size_t(L), 1)) << "every letter once";
            if (L == 2) EXPECT_EQ(placed, (std::vector<int>{1, 0})) << "two letters always swap";
        }
}

TEST(MazeWordsRules, ScrambleFollowsTheDrawsAsGiven) {
    // "abc": letter 0 draws round(3r): 1.5 -> 2; letter 1 draws 0; the last letter finds place 2
    // taken, draws 3 (too big), then 1.
    const std::vector<double> draws{0.5, 0.1, 0.9, 0.3};
    size_t i = 0;
    const auto placed = MazeWordsRules::scramble(3, [&] { return draws.at(i++); });
    // The result is indexed by place and holds letters: letter 0 went to place 2, so the 0 stands
    // last.
    EXPECT_EQ(placed, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(i, draws.size());
}

TEST(MazeWordsRules, TapsFillTheWordInOrderAndCountWrongLetters) {
    MazeWordsRules w;
    w.setWord(27, "לחם");
    EXPECT_FALSE(w.tap("ח")) << "out of order";
    EXPECT_TRUE(w.tap("ל"));
    EXPECT_FALSE(w.tap("ל")) << "the same tile again is wrong again";
    EXPECT_TRUE(w.tap("ח"));
    EXPECT_FALSE(w.tap("מ")) << "a plain mem is not a final mem";
    EXPECT_FALSE(w.finished());
    EXPECT_TRUE(w.tap("ם"));
    EXPECT_TRUE(w.finished());
    EXPECT_EQ(w.failed, 3);
    EXPECT_EQ(w.placeOfTheWord, 3);
    // Either tile of a doubled letter serves either place.
    w.setWord(15, "אבא");
    EXPECT_TRUE(w.tap("א") && w.tap("ב") && w.tap("א"));
    // The three misses of the word before are gone, so setWord restarts the count.
    EXPECT_EQ(w.failed, 0);
}
