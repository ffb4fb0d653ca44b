// The penguin game's rules without a scene: the jump over the floes on stages of several widths,
// straight-up jumps, swipes, falling and sinking with the fading counter, the adaptations after a
// level, the piece dealing for many draws and the letter-piece table's counts.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "content/IcePieces.h"
#include "states/IceRules.h"

namespace {

using R = IceRules;

// Expectations in these tests are mostly fractions of W or H, so one set of numbers serves each
// stage shape.
struct Stage {
    double W, H;
};
// By the table in StepsPerFrameFollowTheStageWidth these widths take 1, 2 and 3 steps per frame,
// so each pace has its stage.
const Stage kStages[] = {{1024, 768}, {1280, 720}, {2400, 1350}};

// Puts the three floes at one height: x scales with the width, y with the height. A fraction of
// 0.3 on 1024 by 768 gives y = 230.4.
std::array<R::Floe, 3> floesAt(double yFractionOfH, const Stage& s) {
    std::array<R::Floe, 3> f;
    for (size_t i = 0; i < 3; ++i) f[i] = {R::kFloeX[i] * s.W, yFractionOfH * s.H};
    return f;
}

// `landing` is filled in only when `end` is Landed; after Home it stays at its defaults. `x` and
// `y` are where the jump itself stopped, while `landing.x` is the place that R::land gives the
// penguin.
struct Outcome {
    R::Step end;
    R::Landing landing;
    double x, y;
};

// Plays one jump to its end, as the screen does step by step.
Outcome jump(R::Swipe swipe, double x, double y, const std::array<R::Floe, 3>& floes, const Stage& s) {
    // The jump's whole state is in `j`, which R::step advances in place, so a test gets the same
    // path whatever the number of steps per frame.
    auto j = R::startJump(swipe, x, y, s.W);
    // The bound turns a jump that never ends into a failed test instead of a hang.
    for (int i = 0; i < 10000; ++i) {
        const auto st = R::step(j, s.W, true);
        if (st == R::Step::Home) return {st, {}, j.x, j.y};
        // Only a jump that came down is matched with the floes. They stand still during the flight
        // here, so their positions at the start decide the landing.
        if (st == R::Step::Landed) return {st, R::land(j.x, j.y, floes, s.W), j.x, j.y};
    }
    // The fatal gtest macros return without a value and can't be used in a function returning
    // Outcome, so the failure is recorded and an empty result handed back.
    ADD_FAILURE() << "the jump never came down";
    return {};
}

TEST(IceJump, FourLeftJumpsFromTheBaseOrAnyFloeReachHomeAtDifficulty0) {
    for (const auto& s : kStages) {
        const auto floes = floesAt(IceRules::kDifficulty0FloeY, s);
        // Start on the base (0) or on floe 1, 2, 3; each jump lands on the next floe, the last at home.
        for (int start = 0; start <= 3; ++start) {
            // `start` counts floes from 1 and the array from 0. The penguin stands 0.05 of the
            // width to the right of its floe's x.
            double x = start == 0 ? R::kBaseX * s.W : floes[size_t(start - 1)].x + 0.05 * s.W;
            const double y = R::kBaseY * s.H;
            // `floe` is the index of the next floe to reach. With start 2 the penguin stands on
            // floes[1], the loop makes one jump to index 2, and the jump after the loop goes home;
            // with start 3 only that last jump is left.
            for (int floe = start; floe < 3; ++floe) {
                const auto o = jump(R::Swipe::Left, x, y, floes, s);
                ASSERT_EQ(o.end, R::Step::Landed) << s.W << " from " << start;
                ASSERT_EQ(o.landing.floe, floe) << s.W << " from " << start << " x " << o.x / s.W;
                EXPECT_DOUBLE_EQ(o.y, y);
                // The next jump starts from the landing's x, so an error in one landing would
                // carry on into the following jumps.
                x = o.landing.x;
            }
            const auto home = jump(R::Swipe::Left, x, y, floes, s);
            EXPECT_EQ(home.end, R::Step::Home) << s.W << " from " << start;
            EXPECT_LT(home.x, R::kHomeX * s.W);
        }
    }
}

TEST(IceJump, ADiagonalJumpCoversAboutAFifthOfTheWidthOnEveryStage) {
    for (const auto& s : kStages) {
        const double x = 0.9 * s.W;
        const auto o = jump(R::Swipe::Left, x, 0.4 * s.H, floesAt(0.3, s), s);
        // On the 1024 stage this is about 216 pixels, give or take 12. Only the distance counts
        // here; what lies under the landing isn't checked.
        EXPECT_NEAR((x - o.x) / s.W, 0.211, 0.012) << s.W;
        const auto right = jump(R::Swipe::Right, 0.5 * s.W, 0.4 * s.H, floesAt(0.3, s), s);
        EXPECT_NEAR((right.x - 0.5 * s.W) / s.W, 0.211, 0.012) << s.W;
    }
}

TEST(IceJump, AStraightUpJumpLandsWhereItStarted) {
    for (const auto& s : kStages) {
        const auto floes = floesAt(0.3, s);
        const double y = 0.4 * s.H;
        for (int floe = 0; floe < 3; ++floe) {
            const double x = floes[size_t(floe)].x + 0.05 * s.W;
            const auto o = jump(R::Swipe::Up, x, y, floes, s);
            ASSERT_EQ(o.end, R::Step::Landed);
            EXPECT_EQ(o.landing.floe, floe);
            EXPECT_NEAR(o.landing.x, x, 1e-6);
            EXPECT_DOUBLE_EQ(o.y, y);
        }
        // From the base it comes down on the bank, on no floe.
        const auto base = jump(R::Swipe::Up, 0.9 * s.W, y, floes, s);
        // kNoFloe and kWater are different results: the first means solid bank without a floe, the
        // second a fall.
        EXPECT_EQ(base.landing.floe, R::kNoFloe);
        EXPECT_NEAR(base.x, 0.9 * s.W, 1e-6);
        // A floe that drifted away meanwhile is not under it: into the water.
        auto drifted = floes;
        // Only the middle floe of the copy moves. On 1024 by 768 it goes from 230.4 to 384 while
        // the jump comes down at 307.2, and the penguin's x still comes from the unmoved floes.
        drifted[1].y = 0.1 * s.H + 0.3 * s.W;
        const auto fall = jump(R::Swipe::Up, floes[1].x + 0.05 * s.W, y, drifted, s);
        EXPECT_EQ(fall.landing.floe, R::kWater);
    }
}

TEST(IceJump, StepsPerFrameFollowTheStageWidth) {
    // The pairs 1247/1248 and 2207/2208 sit on both sides of each change, so a threshold off by
    // one pixel fails.
    const std::pair<double, int> cases[] = {{800, 1}, {1024, 1}, {1247, 1}, {1248, 2}, {1920, 2}, {2207, 2}, {2208, 3}, {2400, 3}};
    for (auto [w, n] : cases) EXPECT_EQ(R::stepsPerFrame(w), n) << w;
}

TEST(IceJump, Swipes) {
    const double W = 1024, H = 768;
    const R::Point down{500, 400};
    // The move is `now` minus `down`, with y growing downwards: {480, 300} is 20 to the left and
    // 100 up. `penguinX` matters too, since the same 10 pixels to the right give None at 0.9 of
    // the width and Right at 0.6.
    struct Case {
        R::Point now;
        double penguinX;
        R::Swipe want;
    } cases[] = {
        {{490, 400}, 0.9 * W, R::Swipe::Left},
        {{510, 400}, 0.9 * W, R::Swipe::None},   // to the right from the base: nothing
        {{510, 400}, 0.6 * W, R::Swipe::Right},
        {{500, 390}, 0.9 * W, R::Swipe::Up},
        {{500, 410}, 0.9 * W, R::Swipe::None},   // downwards
        {{503, 398}, 0.9 * W, R::Swipe::None},   // too small a move
        {{480, 300}, 0.9 * W, R::Swipe::Left},   // sideways wins over up
    };
    for (const auto& c : cases) EXPECT_EQ(R::swipe(down, c.now, c.penguinX, W, H), c.want) << c.now.x << "," << c.now.y;
}

TEST(IceJump, AJumpThatComesDownBesideAFloesHeightFallsIn) {
    const Stage s{1024, 768};
    auto floes = floesAt(0.3, s);
    floes[0].y = 0.75 * s.H;  // floe 1 drifted far down
    // The jump comes down at about 0.69 of the width and at its starting height, 307.2, while floe
    // 1 now lies at 576. A matching x alone doesn't make a landing.
    const auto o = jump(R::Swipe::Left, 0.9 * s.W, 0.4 * s.H, floes, s);
    EXPECT_EQ(o.landing.floe, R::kWater);
}

TEST(IceSinking, TheFourthFadingSinksAndTheCounterRunsAlphaTimePlusTwoFrames) {
    for (int alphaTime : {30, 50, 70, 120}) {
        R::Sinking s;
        std::vector<int> fadedAt;
        R::Fade last = R::Fade::None;
        // Frames count from 1, so `fadedAt` holds how many frames had passed. The limit of ten
        // fadings ends the loop even if Sank never comes.
        for (int frame = 1; frame <= 10 * (alphaTime + 2) && last != R::Fade::Sank; ++frame) {
            last = R::standFrame(s, alphaTime);
            if (last != R::Fade::None) fadedAt.push_back(frame);
        }
        ASSERT_EQ(last, R::Fade::Sank) << alphaTime;
        // Must hold before fadedAt[k] is read below. For an alphaTime of 30 the four entries are
        // 32, 64, 96 and 128.
        ASSERT_EQ(fadedAt.size(), 4u);
        // One fading every alphaTime + 2 frames on the floes.
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(fadedAt[k], int(k + 1) * (alphaTime + 2)) << alphaTime;
        EXPECT_NEAR(s.floeAlpha, 0.2, 1e-9);
        EXPECT_NEAR(s.penguinAlpha, 0.4, 1e-9);  // faded with the floe from its second fading on
    }
}

TEST(IceDifficulty, TheTable) {
    // A fixed seed makes the drawn speeds the same on each run.
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> u(0, 1);
    auto random = [&] { return u(gen); };
    const struct {
        int level;
        bool drifting, sinking;
        int alphaTime, coins;
        // The lowest speed a floe can draw, without its sign; read only from level 2 on, as levels
        // 0 and 1 have fixed speeds.
        double base;
    } rows[] = {{0, false, false, 0, 10, 0},   {1, true, false, 0, 14, 0.8},  {2, true, false, 0, 16, 0.65},
                {3, true, true, 120, 18, 0.75}, {4, true, true, 70, 22, 0.85}, {5, true, true, 50, 24, 0.95},
                {6, true, true, 30, 28, 1.25}};
    for (const auto& row : rows) {
        const auto d = R::difficulty(row.level, random);
        EXPECT_EQ(d.drifting, row.drifting) << row.level;
        EXPECT_EQ(d.sinking, row.sinking) << row.level;
        EXPECT_EQ(d.alphaTime, row.alphaTime) << row.level;
        EXPECT_EQ(d.coins, row.coins) << row.level;
        if (row.level == 0) {
            for (double v : d.speeds) EXPECT_EQ(v, 0);
        } else if (row.level == 1) {
            EXPECT_EQ(d.speeds[0], -0.8);
            EXPECT_EQ(d.speeds[1], 0.8);
            EXPECT_EQ(d.speeds[2], -0.8);
        } else {
            for (size_t i = 0; i < 3; ++i) {
                // From level 2 on the middle floe has the negative speed and its neighbours
                // positive ones, the reverse of level 1. With the sign removed, all three must lie
                // in [base, base + 1), for level 3 from 0.75 up to 1.75.
                const double v = i == 1 ? -d.speeds[i] : d.speeds[i];
                EXPECT_GE(v, row.base) << row.level;
                EXPECT_LT(v, row.base + 1) << row.level;
            }
            EXPECT_NE(d.speeds[0], d.speeds[2]);  // a separate draw for each floe
        }
    }
}

TEST(IceAdapt, AfterALevel) {
    // Falls: fewer than 2 harder, exactly 2 the same, more easier. Failed placements: none one
    // more letter, exactly one the same, more one fewer.
    const struct {
        int falls, failed, difficulty, letters;
    } cases[] = {{0, 0, 4, 4}, {1, 1, 4, 3}, {2, 0, 3, 4}, {2, 1, 3, 3}, {3, 2, 2, 2}, {3, 0, 2, 4}, {0, 2, 4, 2}};
    for (const auto& c : cases) {
        // Each case starts from difficulty 3 and 3 letters. The two counts act separately: 3 falls
        // with 0 failed placements give difficulty 2 but 4 letters.
        const auto a = R::afterLevel({3, 3}, c.falls, c.failed);
        EXPECT_EQ(a.difficulty, c.difficulty) << c.falls << " falls";
        EXPECT_EQ(a.howManyLetters, c.letters) << c.failed << " failed";
    }
    // At the ends of the ranges nothing moves further: difficulty stays within 0 to 6 and the
    // letters within 1 to 12.
    EXPECT_EQ(R::afterLevel({6, 12}, 0, 0).difficulty, 6);
    EXPECT_EQ(R::afterLevel({6, 12}, 0, 0).howManyLetters, 12);
    EXPECT_EQ(R::afterLevel({0, 1}, 3, 2).difficulty, 0);
    EXPECT_EQ(R::afterLevel({0, 1}, 3, 2).howManyLetters, 1);
}

// A name is a letter's number followed by a capital for the piece. For "12C" stoi stops at the C
// and gives 12, and C gives index 2, so the piece exists if kCuts[11] has more than two. The name
// must start with a digit, or stoi throws.
bool hasPiece(const std::string& name) {
    const int n = std::stoi(name);
    const int piece = name.back() - 'A';
    // The range of `n` is tested first, so the table is never indexed outside its 27 letters.
    return n >= 1 && n <= 27 && piece >= 0 && piece < ice::kCuts[size_t(n - 1)].pieces;
}

TEST(IceDeal, TheFirstThreeLettersOfEveryDrawHaveAllTheirPiecesOnTheBlock) {
    std::mt19937 gen(17);
    std::uniform_real_distribution<double> u(0, 1);
    auto random = [&] { return u(gen); };
    for (int draw = 0; draw < 2000; ++draw) {
        const auto letters = R::drawLetters(random);
        ASSERT_EQ(letters.size(), 12u);
        ASSERT_EQ(std::set<std::string>(letters.begin(), letters.end()).size(), 12u);
        const auto dealt = R::dealPieces(letters, hasPiece, random);
        std::set<int> places;
        int lastLetter = 0;
        for (const auto& d : dealt) {
            ASSERT_FALSE(d.texture.empty());
            ASSERT_TRUE(hasPiece(d.texture));
            EXPECT_GE(d.letter, lastLetter);  // the walk goes letter by letter
            lastLetter = d.letter;
            // `d.letter` is the position in the draw counted from 1, not the letter's own number;
            // the texture without its last character is that letter's name.
            EXPECT_EQ(d.texture.substr(0, d.texture.size() - 1), letters[size_t(d.letter - 1)]);
            places.insert(d.place);
        }
        // Twelve different places mean that no two pieces lie on top of each other.
        EXPECT_EQ(places.size(), 12u);
        for (int k = 1; k <= 3; ++k) {
            const int wanted = ice::kCuts[size_t(std::stoi(letters[size_t(k - 1)]) - 1)].pieces;
            ASSERT_EQ(R::piecesOf(dealt, k), wanted) << "letter " << k << " of draw " << draw;
        }
        // The pieces of a letter come in order from "A".
        EXPECT_EQ(dealt[0].texture, letters[0] + "A");
    }
}

TEST(IceDeal, LettersWithoutPiecesAreSkippedAndTheBlockMayStayPartlyEmpty) {
    const std::vector<std::string> letters = {"1", "2"};
    // Letter "1" has no piece at all and letter "2" ends before "2C", so both ways of running out
    // are met.
    auto few = [](const std::string& n) { return n == "2A" || n == "2B"; };
    double r = 0;
    const auto dealt = R::dealPieces(letters, few, [&] { return r; });
    EXPECT_EQ(dealt[0].texture, "2A");
    EXPECT_EQ(dealt[0].letter, 2);
    EXPECT_EQ(dealt[1].texture, "2B");
    // An unfilled entry stays in the result with an empty texture, so whoever reads the deal must
    // check for that.
    EXPECT_TRUE(dealt[2].texture.empty());
    EXPECT_EQ(dealt[0].place, 0);
    EXPECT_EQ(dealt[1].place, 1);
}

TEST(IcePieces, EveryLetterHasTwoToFivePiecesAndAnyTwoFewerThanTwelve) {
    for (size_t i = 0; i < ice::kCuts.size(); ++i) {
        EXPECT_GE(ice::kCuts[i].pieces, 2) << i + 1;
        EXPECT_LE(ice::kCuts[i].pieces, 5) << i + 1;
        // Two letters with fewer than twelve pieces together leave at least one of the block's
        // twelve places for a third.
        for (size_t j = i + 1; j < ice::kCuts.size(); ++j)
            EXPECT_LT(ice::kCuts[i].pieces + ice::kCuts[j].pieces, 12) << i + 1 << " and " << j + 1;
    }
}

TEST(IceSnap, ASnappedPieceLiesOverItsFloesLetter) {
    for (const auto& s : kStages) {
        for (int k = 1; k <= 3; ++k) {
            const auto snap = R::snapPoint(k, s.W, s.H);
            const auto at = R::snappedPosition(snap, s.W);
            const double letterX = R::kFloeX[k - 1] * s.W + R::kLetterInFloeX * s.W;
            // The floe's start follows the stage height, but the letter's offset inside the floe
            // follows the width in both directions.
            const double letterY = R::kFloeStartY * s.H + R::kLetterInFloeY * s.W;
            // The snapped x is relative to the block, so the block's own x is added before
            // comparing; y is compared as it is.
            EXPECT_NEAR(at.x + R::kBlockX * s.W, letterX, 0.001 * s.W) << k;
            EXPECT_NEAR(at.y, letterY, 0.5) << k;
            // A piece of the letter dragged to the point snaps; one of another letter never does.
            const R::Point pointer{snap.x + 3 * R::kPieceSide * s.W, snap.y};
            // The pointer is held three piece sides to the right of the snap point, a shift that
            // dragPosition takes off again, so the piece lies at distance zero.
            EXPECT_TRUE(R::snaps(R::dragPosition(pointer, s.W), snap, true, s.W));
            EXPECT_FALSE(R::snaps(R::dragPosition(pointer, s.W), snap, false, s.W));
            // A child lets go near the outline: within 0.4 of a piece it snaps, from any side.
            const struct {
                double dx, dy;  // piece sides from the snap point
                bool snaps;
            } near[] = {{0.3, 0, true},    {-0.39, 0, true},  {0, 0.39, true},  {0.27, -0.27, true},
                        {0.41, 0, false}, {0, -0.41, false}, {0.3, 0.3, false}, {1, 0, false}};
            // The limit is a straight-line distance, not one for each axis: 0.27 both ways is
            // about 0.38 and snaps, 0.3 both ways is about 0.42 and doesn't.
            for (const auto& n : near) {
                const R::Point off{pointer.x + n.dx * R::kPieceSide * s.W, pointer.y + n.dy * R::kPieceSide * s.W};
                EXPECT_EQ(R::snaps(R::dragPosition(off, s.W), snap, true, s.W), n.snaps) << n.dx << ", " << n.dy;
            }
        }
    }
}

}  // namespace
