// Find-the-letter rules on their own: the reward, the difficulty table and its bounds, the
// letter draw, dealing, the clock and the count of right answers to a level.
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"
#include "states/SalatRules.h"

// The reward is a base that falls from 9 to 1 as the hand turns, times a factor for speed and one
// for the number of letters. The rows fit speed + 0.3 and 1 + 0.03 * letters, so 0.5 and 15 give
// 0.8 * 1.45. The product is rounded, two coins go for each wrong tap, and at least 1 is paid. A
// turn of exactly 20 degrees already has the lower base.
TEST(SalatRules, RewardByTurnSpeedLettersAndWrongTaps) {
    struct Case {
        double degrees, speed;
        int letters, mistakes, want;
    };
    const Case cases[] = {
        // At the start (speed 0.5, 15 letters) the factor is 0.8 * 1.45 = 1.16.
        {0, 0.5, 15, 0, 10},      // before the clock starts: base 9, eleven coins with the chain
        {19.9, 0.5, 15, 0, 10},   // base 9
        {20, 0.5, 15, 0, 8},      // base 7: 8.12
        {50, 0.5, 15, 0, 7},      // base 6: 6.96
        {100, 0.5, 15, 0, 6},     // base 5: 5.8
        {150, 0.5, 15, 0, 5},     // base 4: 4.64
        {200, 0.5, 15, 0, 3},     // base 3: 3.48
        {250, 0.5, 15, 0, 2},     // base 2: 2.32
        {300, 0.5, 15, 0, 1},     // base 1: 1.16
        {359.9, 0.5, 15, 0, 1},
        {120, 0.7, 10, 0, 7},     // 5 * 1.0 * 1.3 = 6.5: halves go up
        {0, 0.5, 15, 3, 4},       // two coins less per wrong tap
        {0, 0.5, 15, 5, 1},       // never below 1
        {300, 0.5, 15, 2, 1},
        {0, 1.2, 35, 0, 28},      // fast and full: 9 * 1.5 * 2.05 = 27.675
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SalatRules::reward(c.degrees, c.speed, c.letters, c.mistakes), c.want)
            << c.degrees << " deg, speed " << c.speed << ", " << c.letters << " letters, " << c.mistakes
            << " wrong";
    }
}

TEST(SalatRules, AnswerRightUsesTheBoardsStateAndClearsWrongTaps) {
    SalatRules r;
    r.deal([] { return 0.0; });
    // The wrong tap comes after deal, which sets both the mistakes and the clock back to zero.
    r.wrongTap();
    for (int i = 0; i < 60; ++i) r.turnClock();  // 30 degrees: base 7
    EXPECT_EQ(r.answerRight(), 8 - 2);
    EXPECT_EQ(r.howManyCoinsToFly, 6);
    EXPECT_EQ(r.numberOfMistakes, 0);
}

// The reward of the last board sets the next one: 0 takes off 0.06 of speed and 3 letters, 4 to 6
// add 0.01 and 1, 7 to 9 add 0.02 and 2, above 9 adds 0.03 and 3. The results are then held to 6
// to 35 letters and a speed of at least 0.1, so 34 + 3 gives 35 and 0.12 - 0.06 gives 0.1.
TEST(SalatRules, DifficultyTableAndBounds) {
    struct Case {
        int n;
        double speed;
        int letters;
        double wantSpeed;
        int wantLetters;
    };
    const Case cases[] = {
        {0, 0.5, 15, 0.44, 12},   // time-out
        {10, 0.5, 15, 0.53, 18},  // above 9
        {31, 0.5, 15, 0.53, 18},
        {9, 0.5, 15, 0.52, 17},   // 7 to 9
        {7, 0.5, 15, 0.52, 17},
        {6, 0.5, 15, 0.51, 16},   // 4 to 6
        {4, 0.5, 15, 0.51, 16},
        {3, 0.5, 15, 0.5, 15},    // 1 to 3: unchanged
        {1, 0.5, 15, 0.5, 15},
        {12, 2.0, 35, 2.03, 35},  // the count stays 35, the speed has no ceiling
        {10, 0.5, 34, 0.53, 35},
        {0, 0.12, 6, 0.1, 6},     // at 6 letters a time-out keeps 6 and the speed floor is 0.1
        {0, 0.1, 8, 0.1, 6},
        {0, 0.5, 7, 0.44, 6},
        {5, 0.1, 6, 0.11, 7},
    };
    for (const auto& c : cases) {
        SalatRules r;
        r.howManyCoinsToFly = c.n;
        r.clockSpeed = c.speed;
        r.HowManyLetters = c.letters;
        r.adjustDifficulty();
        EXPECT_NEAR(r.clockSpeed, c.wantSpeed, 1e-9) << "N " << c.n << " from speed " << c.speed;
        EXPECT_EQ(r.HowManyLetters, c.wantLetters) << "N " << c.n << " from " << c.letters << " letters";
    }
}

TEST(SalatRules, LongRunsStayWithinBounds) {
    engine::Random random(20261223);
    SalatRules r;
    for (int i = 0; i < 5000; ++i) {
        r.howManyCoinsToFly = int(random.random() * 13);  // 0 (time-out) to 12
        r.adjustDifficulty();
        ASSERT_GE(r.HowManyLetters, SalatRules::kMinLetters) << "seed 20261223, step " << i;
        ASSERT_LE(r.HowManyLetters, SalatRules::kMaxLetters) << "seed 20261223, step " << i;
        ASSERT_GE(r.clockSpeed, SalatRules::kMinSpeed - 1e-12) << "seed 20261223, step " << i;
    }
    // The speed has no ceiling and grows by about 0.009 a step on average, some 46 over the 5000
    // steps; 2000 time-outs at 0.06 can take off 120.
    for (int i = 0; i < 2000; ++i) {  // enough time-outs in a row to reach both floors
        r.timeOut();
        r.adjustDifficulty();
    }
    EXPECT_EQ(r.HowManyLetters, 6);
    EXPECT_DOUBLE_EQ(r.clockSpeed, 0.1);
}

// The draw behaves like 1 + 26u rounded to the nearest whole number. Letters 2 to 26 each own 1/26
// of the range, 1 and 27 only half of that at the ends. The 1e-6 offsets test just beside an edge
// and leave the edge itself open.
TEST(SalatRules, LetterDrawGivesOneToTwentySevenWithHalfWeightEnds) {
    EXPECT_EQ(SalatRules::drawLetter(0.0), 1);
    EXPECT_EQ(SalatRules::drawLetter(0.5 / 26 - 1e-6), 1);
    EXPECT_EQ(SalatRules::drawLetter(0.5 / 26 + 1e-6), 2);
    EXPECT_EQ(SalatRules::drawLetter(0.5), 14);
    EXPECT_EQ(SalatRules::drawLetter(25.5 / 26 - 1e-6), 26);
    EXPECT_EQ(SalatRules::drawLetter(25.5 / 26 + 1e-6), 27);
    EXPECT_EQ(SalatRules::drawLetter(0.9999999), 27);

    engine::Random random(99);
    int counts[28] = {};
    // An inner letter is expected 10000 times and each end 5000 times. The margin of 500 is about
    // five standard deviations of an inner count.
    const int draws = 260000;
    for (int i = 0; i < draws; ++i) ++counts[SalatRules::drawLetter(random.random())];
    const double inner = draws / 26.0;
    for (int n = 2; n <= 26; ++n) EXPECT_NEAR(counts[n], inner, inner * 0.05) << "letter " << n << ", seed 99";
    EXPECT_NEAR(counts[1], inner / 2, inner * 0.05) << "seed 99";
    EXPECT_NEAR(counts[27], inner / 2, inner * 0.05) << "seed 99";
}

TEST(SalatRules, DealUsesDistinctPlacesAndResetsTheBoard) {
    for (int letters : {6, 15, 35}) {
        engine::Random random{uint64_t(letters)};
        SalatRules r;
        r.HowManyLetters = letters;
        // Left-over values as from an earlier board, which deal must clear.
        r.sumClockSpeed = 123;
        r.numberOfMistakes = 4;
        auto board = r.deal([&] { return random.random(); });
        ASSERT_EQ(int(board.size()), letters);
        std::set<int> places;
        for (const auto& d : board) {
            EXPECT_GE(d.letter, 1);
            EXPECT_LE(d.letter, 27);
            EXPECT_TRUE(places.insert(d.place).second) << "place " << d.place << " used twice, seed " << letters;
            EXPECT_LT(d.place, SalatRules::kPlaceCount);
        }
        EXPECT_EQ(r.sumClockSpeed, 0);
        EXPECT_EQ(r.numberOfMistakes, 0);
        EXPECT_EQ(r.HowManyLettersBefore, letters);
    }
}

TEST(SalatRules, DealDrawsLetterThenPlaceFromThePlacesLeft) {
    // Draws alternate letter, place; a place draw of 0.99 always takes the last place left.
    std::vector<double> draws = {0.0, 0.99, 0.99, 0.99, 0.5, 0.0};
    size_t i = 0;
    SalatRules r;
    r.HowManyLetters = 3;
    // Three letters use up the six draws, two each. For letters, 0.0 gives 1, 0.99 gives 26.74
    // rounded to 27, and 0.5 gives 14. For places, 0.99 of 37 gives index 36, 0.99 of the 36 left
    // gives 35, and 0.0 gives the first.
    auto board = r.deal([&] { return draws[i++]; });
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0].letter, 1);
    EXPECT_EQ(board[0].place, 36);
    EXPECT_EQ(board[1].letter, 27);
    EXPECT_EQ(board[1].place, 35);
    EXPECT_EQ(board[2].letter, 14);
    EXPECT_EQ(board[2].place, 0);
}

TEST(SalatRules, ClockTimesOutAfterAFullTurn) {
    SalatRules r;  // 0.5 degrees a frame: 720 frames
    // 719 frames reach 359.5 degrees and the next one exactly 360, which already counts as a
    // time-out. Steps of 0.5 add up without rounding error.
    for (int f = 1; f < 720; ++f) ASSERT_FALSE(r.turnClock()) << "frame " << f;
    EXPECT_TRUE(r.turnClock());
    EXPECT_DOUBLE_EQ(r.sumClockSpeed, 360);
}

TEST(SalatRules, SixPaidAnswersMakeALevelAndTheCountStartsAgain) {
    SalatRules r;
    for (int level = 0; level < 2; ++level) {
        for (int i = 1; i < 6; ++i) EXPECT_FALSE(r.countPaidAnswer()) << "answer " << i;
        EXPECT_TRUE(r.countPaidAnswer());
        EXPECT_EQ(r.counteeSuccess, 0);
    }
}

TEST(SalatRules, HalfTheLettersFlyToTheLeftAtAnyHeight) {
    struct Case {
        double u, v;
        float x, y;
    };
    const Case cases[] = {
        {0.0, 0.5, -300, 360},  {0.24, 1.0, -300, 720}, {0.25, 0.5, 1536, 360}, {0.49, 0.0, 1536, 0},
        {0.5, 0.25, -300, 180}, {0.74, 0.5, -300, 360}, {0.75, 0.5, 1536, -360}, {0.99, 1.0, 1536, -720},
    };
    for (const auto& c : cases) {
        // The quarter that u falls in picks the side: the first and third go to x -300, the second
        // and fourth to 1.2 times the width, 1536. v scales the height, and the last quarter turns
        // it negative: v 0.5 gives 360, but -360 for u 0.75.
        auto p = SalatRules::flyOutTarget(c.u, c.v, 1280, 720);
        EXPECT_FLOAT_EQ(p.x, c.x) << "u " << c.u;
        EXPECT_FLOAT_EQ(p.y, c.y) << "u " << c.u;
    }
}
