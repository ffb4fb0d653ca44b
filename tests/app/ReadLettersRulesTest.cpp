// Letter football's rules without a scene: the letter window, dealing and shuffling, the goal
// test against mouth and keeper, the kick and the flight, the field keepers, the reverse roll,
// the level table with its keeper changes, the coins per goal and the step after a shot.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>

#include "states/ReadLettersRules.h"

namespace {

// The stage the rules are built for. Expected positions below are fractions of it, so 0.05 H is 36
// px and 0.9 W is 1152 px.
constexpr float W = 1280, H = 720;

// Draws from a list, then 0.5 for ever.
struct Draws {
    // Draws still to be handed out, taken from the front. A test that lists too few goes on with
    // 0.5 rather than failing.
    std::deque<double> next;
    ReadLettersRules::RandomSource source() {
        // The lambda holds a pointer to this object, so the Draws must outlive the source, and two
        // sources from one object share the same list.
        return [this] {
            if (next.empty()) return 0.5;
            const double d = next.front();
            next.pop_front();
            return d;
        };
    }
};

// A constant middle draw, for tests where the random choice does not matter but must be the same
// each run.
ReadLettersRules::RandomSource half() {
    return [] { return 0.5; };
}

// A rules object with its letters chosen, a set dealt and a ball at the kick spot.
ReadLettersRules ready() {
    ReadLettersRules r(W, H);
    r.chooseLetters(half());
    r.chooseKeepers(half());
    r.deal(half());
    // Calling a ball does not yet allow a kick. It has to arrive first, which is why both calls
    // are needed before a test can swipe.
    r.callBall();
    r.ballArrived();
    return r;
}

// Shoots the ball straight at stage x (from the kick spot) until it stops.
ReadLettersRules::Shot shootAt(ReadLettersRules& r, float x) {
    r.ballX = x;
    // Direction 0 is straight up, so the ball keeps this x for the whole flight and the goal test
    // sees exactly the value passed in.
    r.ballDirection = 0;
    // These two flags are the state a successful swipe leaves behind, so the shot can skip the
    // touch code.
    r.ballIsRolling = true;
    r.allowTouch = false;
    // The limit keeps a ball that never stops from hanging the test. Flying is then returned,
    // which fails the caller's comparison with Goal or Miss.
    for (int i = 0; i < 100; ++i) {
        const auto s = r.cycle();
        if (s != ReadLettersRules::Shot::Flying) return s;
    }
    return ReadLettersRules::Shot::Flying;
}

}  // namespace

TEST(ReadLettersRules, TheEightLettersAreConsecutiveAndWrapFrom27To1) {
    using A = std::array<int, 8>;
    // The argument counts from zero while letters count from one: 19 gives 20 to 27, the last
    // window that fits, and 25 runs 26, 27 and then on from 1.
    EXPECT_EQ(ReadLettersRules::lettersFrom(0), (A{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(ReadLettersRules::lettersFrom(19), (A{20, 21, 22, 23, 24, 25, 26, 27}));
    EXPECT_EQ(ReadLettersRules::lettersFrom(25), (A{26, 27, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ReadLettersRules::lettersFrom(26), (A{27, 1, 2, 3, 4, 5, 6, 7}));
    ReadLettersRules r(W, H);
    r.chooseLetters([] { return 0.9999; });
    EXPECT_EQ(r.eightLettersNow, (A{27, 1, 2, 3, 4, 5, 6, 7})) << "the highest draw starts at 27";
}

TEST(ReadLettersRules, DealsThreeDistinctLettersOfTheWindowAndAnnouncesTheTarget) {
    ReadLettersRules r(W, H);
    r.chooseLetters([] { return 0.0; });  // 1..8
    Draws d;
    // Three draws choose letters from those still left, the fourth the goal. After 1 and 2 are
    // gone six remain, so 0.99 * 6 = 5.94 takes index 5, the letter 8; 0.7 * 3 = 2.1 takes goal 2.
    d.next = {0.0, 0.0, 0.99, 0.7};  // letters 1, 2 (what is left: 2..8), 8; target goal 2
    auto first = r.deal(d.source());
    EXPECT_EQ(r.lettersNow, (std::array<int, 3>{1, 2, 8}));
    EXPECT_EQ(r.theOne, 2);
    EXPECT_EQ(r.theOneLetter, 8);
    // While the letters are being shown, the dark sign marks the target's goal.
    EXPECT_TRUE(r.signDark(2));
    EXPECT_FALSE(r.signDark(0));
    EXPECT_STREQ(first.lead, "footBall/Football1") << "the visit's first set opens with the instruction";
    EXPECT_EQ(first.letter, 8);
    EXPECT_STREQ(r.deal(half()).lead, "footBall/Football3");
    r.ballsToShoot = -1;
    EXPECT_FALSE(r.deal(half())) << "no ball left: the set waits silently for the next round";

    // A shuffle keeps the letters and follows the target to its new goal.
    for (double u : {0.0, 0.4, 0.8, 0.99}) {
        ReadLettersRules s(W, H);
        s.chooseLetters(half());
        s.deal(half());
        // A multiset ignores order, so this compares which letters are there and not where they
        // stand.
        const auto before = std::multiset<int>(s.lettersNow.begin(), s.lettersNow.end());
        const int target = s.theOneLetter;
        s.shuffle([u] { return u; });
        EXPECT_EQ(std::multiset<int>(s.lettersNow.begin(), s.lettersNow.end()), before);
        // The target is followed by its letter, since its goal index may change with the shuffle.
        EXPECT_EQ(s.lettersNow[size_t(s.theOne)], target);
        EXPECT_FALSE(s.firstTimeGoal);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.signDark(i)) << "the find phase shows only plain signs";
    }
}

TEST(ReadLettersRules, KeeperPicturesAreThreeDistinctOfSeventeen) {
    for (double u : {0.0, 0.3, 0.9999}) {
        ReadLettersRules r(W, H);
        // Each draw returns the same number, so the three pictures can only differ if a picture
        // already taken is ruled out for the next keeper.
        r.chooseKeepers([u] { return u; });
        std::set<int> seen;
        for (const auto& k : r.goalKeepers) {
            EXPECT_GE(k.picture, 1);
            EXPECT_LE(k.picture, 17);
            seen.insert(k.picture);
        }
        EXPECT_EQ(seen.size(), 3u);
    }
}

TEST(ReadLettersRules, TheGoalTestWeighsTheBallAgainstMouthAndKeeper) {
    // Goal at x = 300.4, 332.8 wide: L = 300, R = 633, the mouth 315 < x < 601.35; the keeper
    // inside it at 200 (its span 500.4 .. 581.65).
    const float goalX = 300.4f, goalW = 332.8f, keeperX = 200, side = 81.25f;
    struct Case {
        float ball;
        bool goal;
        const char* why;
    };
    // Whole pixels on both sides of every edge: 315 and 316, 601 and 602 for the mouth, 500 and
    // 501, 581 and 582 for the keeper. An edge that shifts by a pixel or more fails at least one
    // case.
    const Case cases[] = {
        {310, false, "left of 1.05 L"},      {315, false, "on 1.05 L"},
        {316, true, "just inside the mouth"}, {400, true, "beside the keeper"},
        {500, true, "on the keeper's left edge"}, {501, false, "on the keeper"},
        {581, false, "still on the keeper"}, {582, true, "past the keeper"},
        {601, true, "inside 0.95 R"},        {602, false, "beyond 0.95 R"},
        {700, false, "right of the goal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ReadLettersRules::isGoal(c.ball, goalX, goalW, keeperX, side), c.goal) << c.ball;
    }
}

TEST(ReadLettersRules, ASwipeKicksOnlyWhenItRisesMoreThanAHeightTwentieth) {
    struct Case {
        engine::Point to;
        bool kicks;
        // Degrees from straight up, positive to the right: from (640, 600) to (740, 500) is 100
        // across and 100 up, hence 45.
        double direction;
    };
    const engine::Point down{640, 600};
    const Case cases[] = {
        {{640, 564}, false, 0},       // 36 px: exactly 0.05 H
        {{700, 564.5f}, false, 0},    // less than that, however far sideways
        {{640, 563}, true, 0},        // straight up
        {{740, 500}, true, 45},       // up and right
        {{540, 500}, true, -45},      // up and left
        {{640, 700}, false, 0},       // downwards
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.to.x) + "," + std::to_string(c.to.y));
        // Every case needs a fresh object, because a kick sets the ball rolling and switches touch
        // off.
        auto r = ready();
        r.touchDown(down);
        EXPECT_EQ(r.touchMoved(c.to), c.kicks);
        EXPECT_EQ(r.ballIsRolling, c.kicks);
        EXPECT_EQ(r.allowTouch, !c.kicks);
        if (c.kicks) EXPECT_NEAR(r.ballDirection, c.direction, 1e-4);
    }
    auto r = ready();
    r.touchDown(down);
    ASSERT_TRUE(r.touchMoved({640, 400}));
    r.touchDown(down);
    EXPECT_FALSE(r.touchMoved({640, 300})) << "a rolling ball takes no second kick";
    ReadLettersRules coming(W, H);
    // No ball was called or has arrived here, so a swipe long enough to kick must still be
    // refused.
    coming.touchDown(down);
    EXPECT_FALSE(coming.touchMoved({640, 300})) << "nor does a ball still on its way";
}

TEST(ReadLettersRules, TheBallFliesStepByStepShrinkingUntilTheGoalLineOrTheSides) {
    auto r = ready();
    const auto& g = r.g;
    // At 30 degrees the sideways and upward parts of a step differ, so swapping sine and cosine
    // would show.
    r.ballDirection = 30;
    r.ballIsRolling = true;
    const float x0 = r.ballX, y0 = r.ballY;
    ASSERT_EQ(r.cycle(), ReadLettersRules::Shot::Flying);
    EXPECT_NEAR(r.ballY, y0 - std::cos(M_PI / 6) * g.step, 1e-3);
    EXPECT_NEAR(r.ballX, x0 + std::sin(M_PI / 6) * g.step, 1e-3);
    EXPECT_NEAR(r.ratio, 0.96, 1e-9);
    // The step is about 42.4 px on this stage, and the tolerance is 1.28 px.
    EXPECT_NEAR(g.step, 0.03314 * W, 0.01 * W / 10);

    // Counts the steps that leave the ball flying, starting with the one above. The cycle that
    // ends the loop is not counted, which the ratio check below relies on.
    int steps = 1;
    ReadLettersRules::Shot s;
    while ((s = r.cycle()) == ReadLettersRules::Shot::Flying) ++steps;
    EXPECT_LT(r.ballY, r.goalLineY());
    EXPECT_FALSE(r.ballIsRolling);
    EXPECT_TRUE(r.movieReverse) << "the reverse roll starts";
    EXPECT_NEAR(r.ratio, 1 - 0.04 * steps, 1e-9) << "the stopping step does not shrink";

    // Out at the side: a miss before the goal line.
    auto side = ready();
    // At 80 degrees a step goes about 42 px across but only 7 px up, so the ball leaves the stage
    // at the side while still below the goal line.
    side.ballDirection = 80;
    side.ballIsRolling = true;
    while ((s = side.cycle()) == ReadLettersRules::Shot::Flying) {}
    EXPECT_EQ(s, ReadLettersRules::Shot::Miss);
    EXPECT_GT(side.ballX, W);
    EXPECT_GT(side.ballY, side.goalLineY());
}

TEST(ReadLettersRules, OnlyTheTargetGoalScoresAndItsKeeperSaves) {
    auto r = ready();
    const auto& g = r.g;
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        // Setting the target by hand lets one object try all three goals without a new deal.
        r.theOne = t;
        // With the keeper's left edge at 0.85 of the goal's width, a ball at 0.3 finds the mouth
        // open.
        r.goalKeepers[size_t(t)].x = 0.85f * g.goalW;
        const float left = g.goalX[size_t(t)] + 0.3f * g.goalW;
        EXPECT_EQ(shootAt(r, left), ReadLettersRules::Shot::Goal);
        EXPECT_TRUE(r.goalNow);
        EXPECT_EQ(shootAt(r, g.goalX[size_t(t)] + 0.9f * g.goalW), ReadLettersRules::Shot::Miss) << "saved";
        // The next goal, wrapping from 2 to 0, so each goal is once the wrong one.
        const int other = (t + 1) % 3;
        EXPECT_EQ(shootAt(r, g.goalX[size_t(other)] + 0.3f * g.goalW), ReadLettersRules::Shot::Miss)
            << "a ball into another goal is a miss";
        EXPECT_FALSE(r.goalNow);
    }
}

TEST(ReadLettersRules, AFieldKeeperInTheBallsWayStopsItAsAMiss) {
    auto r = ready();
    // Level 3 is the first that puts a keeper on the field.
    r.whichLevel = 3;
    r.applyLevel(half());
    ASSERT_EQ(r.howManyDinosOnField, 1);
    const auto& k = r.dinosField[0];
    EXPECT_FLOAT_EQ(k.x, 0.9f * W);
    EXPECT_FLOAT_EQ(k.y, 0.2f * H);
    struct Case {
        float dx, dy;  // the ball's centre from the keeper's top-left
        bool blocks;
    };
    const float side = r.g.keeperSide;
    // The blocking area is only the left half of the keeper's square, and its edges do not count:
    // dx of 0 and side / 2 let the ball pass, side / 4 stops it, and dy must lie between 0 and
    // side.
    const Case cases[] = {
        {side / 4, side / 2, true}, {0, side / 2, false},        {side / 2, side / 2, false},
        {side / 4, 0, false},       {side / 4, side - 1, true}, {side / 4, side, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        // Set again for every case, since a block stops the ball and a resting ball is not tested.
        r.ballIsRolling = true;
        r.ballX = k.x + c.dx;
        r.ballY = k.y + c.dy;
        EXPECT_EQ(r.fieldBlock(), c.blocks);
        EXPECT_EQ(r.ballIsRolling, !c.blocks);
        if (c.blocks) EXPECT_FALSE(r.goalNow);
    }
    r.ballIsRolling = false;
    r.ballX = k.x + side / 4;
    r.ballY = k.y + side / 2;
    EXPECT_FALSE(r.fieldBlock()) << "a ball at rest is not blocked again";
}

TEST(ReadLettersRules, KeepersSwayToTheirTurnAndTakeANewStep) {
    ReadLettersRules r(W, H);
    const float x0 = r.goalKeepers[0].x;
    r.sway(half());
    // Steps are fractions of the stage width: 0.0008 * 1280 is about 1 px a call, to the left
    // while the direction is -1.
    EXPECT_NEAR(r.goalKeepers[0].x, x0 - 0.0008f * W, 1e-3);
    EXPECT_NEAR(r.goalKeepers[2].x, x0 - 0.0012f * W, 1e-3);
    // Keeper 0 turns once its travel passes 0.15: after 188 steps of 0.0008.
    for (int i = 1; i < 187; ++i) r.sway(half());
    // After 187 calls the travel is 0.1496, still short of the turn; the next call brings it to
    // 0.1504.
    EXPECT_EQ(r.goalKeepers[0].direction, -1);
    // The turning call gets its own draw, since that is when the new step is chosen.
    r.sway([] { return 0.99; });
    EXPECT_EQ(r.goalKeepers[0].direction, 1);
    EXPECT_DOUBLE_EQ(r.goalKeepers[0].step, 0.0016) << "turn steps come from entries 8..11";
    EXPECT_EQ(r.goalKeepers[0].travelled, 0);
}

TEST(ReadLettersRules, TheLevelTableMovesTheKeepersUpDownBelowZeroAndBackToFive) {
    ReadLettersRules r(W, H);
    const auto& g = r.g;
    // applyLevel works on what the level before left in place, so the order of these calls is part
    // of the test.
    auto go = [&](int level) {
        r.whichLevel = level;
        r.applyLevel(half());
    };
    auto shownField = [&] {
        // The field array keeps its entries at every level; hiding one only clears its shown flag,
        // so the flags are counted and not the size.
        int n = 0;
        for (const auto& k : r.dinosField) n += k.shown;
        return n;
    };
    go(1);
    EXPECT_FALSE(r.dinoSideBySide);
    for (const auto& k : r.goalKeepers) {
        EXPECT_FLOAT_EQ(k.x, 0.65f * g.goalW);
        EXPECT_FLOAT_EQ(k.y, 0.46f * g.frameH);
        EXPECT_EQ(k.direction, -1);
    }
    r.sway(half());
    EXPECT_FLOAT_EQ(r.goalKeepers[0].x, 0.65f * g.goalW) << "standing in the mouth";
    go(2);
    EXPECT_TRUE(r.dinoSideBySide);
    EXPECT_EQ(r.howManyDinosOnField, 0);
    go(3);
    EXPECT_EQ(r.howManyDinosOnField, 1);
    EXPECT_TRUE(r.moveDinoField);
    EXPECT_EQ(shownField(), 1);
    go(4);
    EXPECT_EQ(r.howManyDinosOnField, 2);
    EXPECT_FLOAT_EQ(r.dinosField[1].x, 0.1f * W);
    EXPECT_FLOAT_EQ(r.dinosField[1].y, 0.4f * H);
    EXPECT_EQ(shownField(), 2);
    go(5);
    EXPECT_EQ(shownField(), 3);
    EXPECT_FLOAT_EQ(r.dinosField[2].x, 0.9f * W);
    EXPECT_EQ(r.dinosField[1].direction, 1);
    // Above 5 nothing changes, also on the way down to 6.
    for (int i = 0; i < 50; ++i) r.sway(half());
    // The sways have carried this keeper away from 0.9 W. Without them, a position left alone at
    // level 6 could not be told from one set up again at level 5.
    const float moved = r.dinosField[0].x;
    go(6);
    go(7);
    go(6);
    EXPECT_FLOAT_EQ(r.dinosField[0].x, moved);
    go(5);
    EXPECT_FLOAT_EQ(r.dinosField[0].x, 0.9f * W) << "back at 5 the three are set up afresh";
    EXPECT_EQ(r.dinosField[0].travelled, 0);
    // Down again.
    go(4);
    EXPECT_EQ(shownField(), 2);
    go(3);
    EXPECT_EQ(shownField(), 1);
    go(2);
    EXPECT_EQ(shownField(), 0);
    EXPECT_FALSE(r.moveDinoField);
    go(1);
    // Coming from level 1, x goes from 0.65 to 0.85 of the goal's width, while y keeps the value
    // level 1 gave it.
    go(0);
    EXPECT_FLOAT_EQ(r.goalKeepers[0].x, 0.85f * g.goalW);
    EXPECT_FLOAT_EQ(r.goalKeepers[0].y, 0.46f * g.frameH) << "level 0 moves the keepers along x only";
    EXPECT_FALSE(r.dinoSideBySide);
    // A copy, not a reference, so the later comparison is with the positions from before the level
    // fell below 0.
    const auto keepers = r.goalKeepers;
    go(-1);
    go(-4);
    EXPECT_EQ(r.goalKeepers[1].x, keepers[1].x) << "below 0 nothing changes";
    EXPECT_EQ(r.howManyDinosOnField, 0);
}

TEST(ReadLettersRules, CoinsPerGoalAddGoalsAndLevelUpToFour) {
    struct Case {
        int goals, level, coins;
    };
    // The sum is held between 0 and 4: 3 + 3 = 6 pays 4, 2 - 5 = -3 pays nothing, and 3 - 1 pays
    // 2.
    const Case cases[] = {
        {1, 1, 2}, {2, 2, 4}, {3, 3, 4}, {6, 9, 4}, {1, 0, 1}, {1, -1, 0}, {2, -5, 0}, {3, -1, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadLettersRules::coinsFor(c.goals, c.level), c.coins) << c.goals << " goals, level " << c.level;
}

TEST(ReadLettersRules, TheReverseRollShowsTwentyFramesBackwardsAndStepsOnceBack) {
    auto r = ready();
    r.ballDirection = 0;
    r.movieReverse = true;
    const float y0 = r.ballY;
    std::vector<int> shown;
    bool skip = true;
    // Half the calls are skipped, so twenty frames take about forty calls. The limit of 200 only
    // stops a roll that never ends.
    for (int i = 0; i < 200 && r.movieReverse; ++i) {
        skip = !skip;  // every other frame is skipped by a low draw
        // The two draws sit on either side of the limit: 0.2 still skips the frame, 0.21 shows it.
        const int f = r.reverseRoll([skip] { return skip ? 0.2 : 0.21; });
        if (f >= 0) shown.push_back(f);
    }
    ASSERT_EQ(shown.size(), 20u);
    // Ten frames run from 9 down to 0, twice over: i = 9 shows frame 0 and i = 10 starts again at
    // 9.
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(shown[i], 9 - int(i % 10));
    // Direction 0 flew upwards, so rolling back adds to y, and by a single step over both passes.
    EXPECT_NEAR(r.ballY, y0 + r.g.step, 1e-3);
    EXPECT_EQ(r.reverseCycles, 2);
    EXPECT_EQ(r.reverseRoll(half()), -1);
}

TEST(ReadLettersRules, TheStepAfterAShotFollowsGoalsAndMissesThroughAPhaseAndASet) {
    auto r = ready();
    ASSERT_TRUE(r.firstTimeGoal);
    const int target = r.theOneLetter;

    // A first miss in the show phase: silence, the same ball again.
    r.goalNow = false;
    // afterShot reads goalNow, so setting it by hand stands in for a flight.
    auto a = r.afterShot(half());
    EXPECT_FALSE(a.announce);
    EXPECT_FALSE(a.flashTarget);
    EXPECT_FALSE(a.callBall);
    EXPECT_TRUE(r.allowTouch);
    // Counts the misses on the current target; a goal or a second miss sets it back to 0.
    EXPECT_EQ(r.chanceNumber, 1);

    // A goal: the same letters shuffled, the target named once, a new ball.
    r.goalNow = true;
    a = r.afterShot(half());
    EXPECT_STREQ(a.announce.lead, "footBall/Football3");
    EXPECT_EQ(a.announce.letter, target);
    EXPECT_FALSE(r.firstTimeGoal);
    EXPECT_EQ(r.chanceNumber, 0);
    EXPECT_EQ(r.whichLevel, 1);
    EXPECT_EQ(r.prizeCount, 1);
    EXPECT_TRUE(a.callBall && a.hideKickBall && a.newKeepers);
    EXPECT_FALSE(r.allowTouch) << "no kick until the next ball is there";
    // A goal uses up the ball, so the next one must be called and arrive before the find phase can
    // be played.
    ASSERT_TRUE(r.callBall());
    r.ballArrived();

    // A first miss in the find phase: the target again and its sign flashes.
    r.goalNow = false;
    a = r.afterShot(half());
    EXPECT_TRUE(a.flashTarget);
    EXPECT_EQ(a.announce.letter, target);
    // The second: the level drops, a new set in the show phase, the ball used up.
    a = r.afterShot(half());
    // The goal had raised the level to 1, and the second miss takes it back to 0.
    EXPECT_EQ(r.whichLevel, 0);
    EXPECT_TRUE(r.firstTimeGoal);
    EXPECT_EQ(r.chanceNumber, 0);
    EXPECT_TRUE(a.newSigns && a.callBall && a.hideKickBall);
    EXPECT_STREQ(a.announce.lead, "footBall/Football3");
    EXPECT_EQ(a.announce.letter, r.theOneLetter);
    EXPECT_FALSE(a.roundEnded);
}

TEST(ReadLettersRules, ARoundIsSixBallsAndItsLastShotAnnouncesNothing) {
    auto r = ready();  // the first ball is in play: 4 more to call after it
    int balls = 1;
    for (;;) {
        // Every shot is a goal, so each uses up its ball. A first miss would keep the same ball in
        // play and the count below would not hold.
        r.goalNow = true;
        const auto a = r.afterShot(half());
        if (a.roundEnded) {
            EXPECT_EQ(r.ballsToShoot, -1);
            EXPECT_FALSE(a.announce) << "neither the goal nor the set after it speaks";
            EXPECT_FALSE(a.callBall);
            EXPECT_FALSE(r.allowTouch);
            break;
        }
        ASSERT_TRUE(r.callBall());
        // Places count from 0, so the second ball stands at 1 and the one before it at 0.
        EXPECT_EQ(r.stakePlace, balls);
        EXPECT_EQ(r.previousStake, balls - 1);
        r.ballArrived();
        ++balls;
    }
    EXPECT_EQ(balls, 6);
    EXPECT_EQ(r.prizeCount, 6);
    // Once the round is over no ball can be called until newRound refills the count and clears the
    // prizes.
    EXPECT_FALSE(r.callBall());
    r.newRound();
    EXPECT_EQ(r.ballsToShoot, 5);
    EXPECT_EQ(r.prizeCount, 0);
    ASSERT_TRUE(r.callBall());
    EXPECT_EQ(r.stakePlace, 0);
    // -1 means that no ball of this round came before.
    EXPECT_EQ(r.previousStake, -1);
}
