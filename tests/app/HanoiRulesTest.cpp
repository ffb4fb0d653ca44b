// Towers of Hanoi rules on their own: choosing a pole by x, lifting, the drag's pole steps, the
// release and its refusals, the count's bounds, the win on the middle or right pole, and a whole
// tower moved by the classic solution through the same calls the screen makes.
#include <gtest/gtest.h>

#include <functional>

#include "states/HanoiRules.h"

namespace {

const float W = 1280, H = 720;
const HanoiRules::Layout L = HanoiRules::layout(W, H);

// The x of a finger over pole p.
float over(int p) { return L.baseX[size_t(p)] + L.baseW / 2; }

// Lifts at `from`, drags in small steps to `to`, releases there.
HanoiRules::Release drag(HanoiRules& r, int from, int to) {
    EXPECT_TRUE(r.lift(over(from), L)) << "pole " << from << " is empty";
    const float a = over(from), b = over(to);
    for (int i = 1; i <= 40; ++i) r.dragTo(a + (b - a) * float(i) / 40, L);
    return r.release();
}

}  // namespace

TEST(HanoiRules, PoleChosenByXAlone) {
    struct Case {
        float fraction;
        int pole;
    };
    const Case cases[] = {{0, 0}, {0.3249f, 0}, {0.325f, 1}, {0.5f, 1}, {0.675f, 1}, {0.6751f, 2}, {0.999f, 2}};
    for (const auto& c : cases) EXPECT_EQ(HanoiRules::poleAt(c.fraction * W, W), c.pole) << c.fraction;
}

TEST(HanoiRules, LayoutOfBasesAndTheDiskBox) {
    EXPECT_FLOAT_EQ(L.baseW, 384);
    EXPECT_NEAR(L.baseH, 40.013, 0.001);
    // The box: at most one base wide and (0.74 H - base) / 6 high, ratio 3.064327, whole pixels.
    EXPECT_EQ(L.boxH, 82);
    EXPECT_EQ(L.boxW, 251);
    EXPECT_FLOAT_EQ(L.diskX(1), 448 + (384 - 251) / 2.0f);
    EXPECT_FLOAT_EQ(L.diskY(0), 0.74f * H - L.baseH - 0.68f * 82);
    EXPECT_FLOAT_EQ(L.diskY(0) - L.diskY(2), 82);  // each disk half a box above the one below
}

TEST(HanoiRules, SetUpBoundsTheCountAndPutsTheTowerLeft) {
    HanoiRules r;
    r.setUp(5);
    EXPECT_EQ(r.disks[0], (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(r.disks[1].empty() && r.disks[2].empty());
    r.setUp(12);
    EXPECT_EQ(r.howManyDisks, 9);
    r.setUp(1);
    EXPECT_EQ(r.howManyDisks, 3);

    struct Case {
        int start;
        bool plus;
        int want;
    };
    const Case cases[] = {{3, true, 4}, {9, true, 9}, {4, false, 3}, {3, false, 3}};
    for (const auto& c : cases) {
        HanoiRules h;
        h.setUp(c.start);
        c.plus ? h.plus() : h.minus();
        EXPECT_EQ(h.howManyDisks, c.want) << c.start << (c.plus ? " plus" : " minus");
    }
}

TEST(HanoiRules, LiftingFromAnEmptyPoleDoesNothing) {
    HanoiRules r;
    r.setUp(3);
    EXPECT_FALSE(r.lift(over(2), L));
    EXPECT_FALSE(r.allowMove);
    EXPECT_FALSE(r.dragTo(over(0), L));
    ASSERT_TRUE(r.lift(over(0), L));
    EXPECT_EQ(r.diskMovingNow, 3);  // the top disk, the smallest
    EXPECT_FLOAT_EQ(r.startXX, over(0));
}

TEST(HanoiRules, DragStepsOnePoleAtATimeFromTheReference) {
    HanoiRules r;
    r.setUp(3);
    ASSERT_TRUE(r.lift(100, L));
    EXPECT_FALSE(r.dragTo(100 + L.boxW, L));  // not more than one box width
    EXPECT_TRUE(r.dragTo(100 + L.boxW + 1, L));
    EXPECT_EQ(r.diskNowXPosition, 1);
    EXPECT_FLOAT_EQ(r.startXX, L.diskX(1));  // the reference is where a disk stands on the new pole
    // One step per movement, even for a finger far to the right.
    EXPECT_TRUE(r.dragTo(W, L));
    EXPECT_EQ(r.diskNowXPosition, 2);
    EXPECT_FALSE(r.dragTo(W + 5 * L.boxW, L));  // no pole beyond the right
    EXPECT_TRUE(r.dragTo(L.diskX(2) - L.boxW - 1, L));
    EXPECT_EQ(r.diskNowXPosition, 1);
    EXPECT_TRUE(r.dragTo(0, L));
    EXPECT_FALSE(r.dragTo(-5 * L.boxW, L));
    EXPECT_EQ(r.diskNowXPosition, 0);
}

TEST(HanoiRules, ReleaseLandsOrIsRefused) {
    HanoiRules r;
    r.setUp(3);
    // Smallest disk to the right: lands on the base.
    auto rel = drag(r, 0, 2);
    EXPECT_FALSE(rel.refused);
    EXPECT_EQ(rel.pole, 2);
    EXPECT_EQ(rel.level, 0);
    EXPECT_EQ(r.disks[2], std::vector<int>{3});
    EXPECT_EQ(r.disks[0], (std::vector<int>{1, 2}));

    // Disk 2 onto the smaller disk 3: refused, back on the left at its place.
    rel = drag(r, 0, 2);
    EXPECT_TRUE(rel.refused);
    EXPECT_EQ(rel.pole, 0);
    EXPECT_EQ(rel.level, 1);
    EXPECT_EQ(r.disks[0], (std::vector<int>{1, 2}));
    EXPECT_EQ(r.disks[2], std::vector<int>{3});
    EXPECT_FALSE(r.allowMove);

    // Released over its own pole: back where it was, not refused.
    rel = drag(r, 2, 2);
    EXPECT_FALSE(rel.refused);
    EXPECT_EQ(rel.pole, 2);
    EXPECT_EQ(rel.level, 0);
    EXPECT_FALSE(r.solved());

    // A smaller disk onto a larger one is fine.
    rel = drag(r, 2, 0);
    EXPECT_EQ(rel.pole, 0);
    EXPECT_EQ(rel.level, 2);
    EXPECT_EQ(r.disks[0], (std::vector<int>{1, 2, 3}));
}

TEST(HanoiRules, ClassicSolutionWinsOnTheMiddleOrRightPoleForEveryCount) {
    for (int n = HanoiRules::kMinDisks; n <= HanoiRules::kMaxDisks; ++n) {
        for (int goal : {1, 2}) {
            HanoiRules r;
            r.setUp(n);
            int moves = 0;
            std::function<void(int, int, int, int)> solve = [&](int k, int from, int to, int via) {
                if (k == 0) return;
                solve(k - 1, from, via, to);
                EXPECT_FALSE(r.solved()) << n << " disks, before move " << moves;
                const auto rel = drag(r, from, to);
                EXPECT_FALSE(rel.refused);
                ++moves;
                solve(k - 1, via, to, from);
            };
            solve(n, 0, goal, 3 - goal);
            EXPECT_TRUE(r.solved()) << n << " disks to pole " << goal;
            EXPECT_EQ(moves, (1 << n) - 1);
            EXPECT_EQ(r.levelUp(), n);
            EXPECT_EQ(r.howManyDisks, n == 9 ? 9 : n + 1);
        }
    }
}

TEST(HanoiRules, ATowerBackOnTheLeftIsNoWin) {
    HanoiRules r;
    r.setUp(3);
    EXPECT_FALSE(r.solved());
    drag(r, 0, 0);
    EXPECT_FALSE(r.solved());
}
