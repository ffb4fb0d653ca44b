// Tweens on the frame clock: easing curves, delays, chains, and tweens whose node dies.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Nodes.h"
#include "engine/Stage.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// Sixty frames make one second.
void frames(TweenScheduler& s, int n) {
    for (int i = 0; i < n; ++i) s.advance(kFrame);
}

}  // namespace

TEST(Tween, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::EaseOut, Ease::EaseOutElastic, Ease::EaseInElastic, Ease::EaseInOutBounce}) {
        EXPECT_FLOAT_EQ(TweenScheduler::ease(e, 0), 0) << int(e);
        EXPECT_FLOAT_EQ(TweenScheduler::ease(e, 1), 1) << int(e);
    }
}

TEST(Tween, CurvesHaveTheirShape) {
    EXPECT_FLOAT_EQ(TweenScheduler::ease(Ease::Linear, 0.25f), 0.25f);
    // Matches a cubic: 1 - (1 - 0.5)^3 = 0.875.
    EXPECT_FLOAT_EQ(TweenScheduler::ease(Ease::EaseOut, 0.5f), 0.875f);  // fast start, slow end
    // Elastic out overshoots past the target; elastic in swings below the start.
    float maxOut = 0, minIn = 0;
    // The ends are left out, since there the curves are exactly 0 and 1.
    for (int i = 1; i < 100; ++i) {
        maxOut = std::max(maxOut, TweenScheduler::ease(Ease::EaseOutElastic, i / 100.0f));
        minIn = std::min(minIn, TweenScheduler::ease(Ease::EaseInElastic, i / 100.0f));
    }
    EXPECT_GT(maxOut, 1.1f);
    EXPECT_LT(minIn, -0.1f);
    // Bounce in-out is point-symmetric about the middle and bounces below its own path early on.
    EXPECT_NEAR(TweenScheduler::ease(Ease::EaseInOutBounce, 0.5f), 0.5f, 1e-6);
    // Symmetry about (0.5, 0.5) means that the values at t and 1 - t add up to 1.
    for (float t : {0.1f, 0.2f, 0.3f, 0.45f})
        EXPECT_NEAR(TweenScheduler::ease(Ease::EaseInOutBounce, t) + TweenScheduler::ease(Ease::EaseInOutBounce, 1 - t),
                    1.0f, 1e-5);
    bool dips = false;
    // Compares each sample in the first half with the one before; a single fall proves that the
    // curve is not simply rising.
    for (int i = 1; i < 50; ++i)
        dips |= TweenScheduler::ease(Ease::EaseInOutBounce, i / 100.0f) < TweenScheduler::ease(Ease::EaseInOutBounce, (i - 1) / 100.0f);
    EXPECT_TRUE(dips);
}

TEST(Tween, MovesOverItsDurationAndCompletesOnce) {
    TweenScheduler s;
    Node n;
    int done = 0;
    // The node is on no stage and is tweened all the same. Half of the 60 frames brings it to (50,
    // 25).
    s.tween(n, 1.0, TweenTo{}.moveTo(100, 50), Ease::Linear, 0, [&] { ++done; });
    frames(s, 30);
    EXPECT_NEAR(n.x, 50, 1e-3);
    EXPECT_NEAR(n.y, 25, 1e-3);
    EXPECT_TRUE(s.isTweening(n));
    frames(s, 30);
    EXPECT_FLOAT_EQ(n.x, 100);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(s.count(), 0);
    frames(s, 10);
    EXPECT_EQ(done, 1);
}

TEST(Tween, ChainStartsFromWhereTheFirstEnded) {
    TweenScheduler s;
    Node n;
    std::vector<std::string> log;
    s.tween(n, 0.5, TweenTo{}.moveTo(60, 0), Ease::EaseOut, 0, [&] {
        log.push_back("first");
        // Adds a tween from inside a completion, while the scheduler is still advancing. The first
        // move ends at frame 30, so the fade waits until frame 45 and ends at frame 75.
        s.tween(n, 0.5, TweenTo{}.fadeTo(0), Ease::Linear, 0.25, [&] { log.push_back("second"); });
    });
    // Written after the first, with a delay: it reads its start when the delay runs out.
    s.tween(n, 0.5, TweenTo{}.moveTo(0, 0), Ease::Linear, 0.5);
    frames(s, 30);
    EXPECT_FLOAT_EQ(n.x, 60);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    frames(s, 15);  // the fade's delay
    EXPECT_FLOAT_EQ(n.alpha, 1);
    EXPECT_NEAR(n.x, 30, 0.5);  // the delayed move is half-way back
    frames(s, 15);
    EXPECT_NEAR(n.alpha, 0.5, 1e-3);
    EXPECT_NEAR(n.x, 0, 1e-3);
    frames(s, 15);
    EXPECT_FLOAT_EQ(n.alpha, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(Tween, ScaleAndRotationReachTheirTargets) {
    TweenScheduler s;
    Node n;
    s.tween(n, 0.25, TweenTo{}.scaleTo(2).rotateTo(1.5f), Ease::EaseOutElastic);
    // 15 frames are the full 0.25 s. The elastic curve swings past its target on the way, but the
    // last step must land on it exactly.
    frames(s, 15);
    EXPECT_FLOAT_EQ(n.scaleX, 2);
    EXPECT_FLOAT_EQ(n.scaleY, 2);
    EXPECT_FLOAT_EQ(n.rotation, 1.5f);
}

TEST(Tween, ADeadNodeRunsNoCompletion) {
    TweenScheduler s;
    int done = 0;
    auto n = std::make_unique<Node>();
    s.tween(*n, 1.0, TweenTo{}.moveTo(10, 10), Ease::Linear, 0, [&] { ++done; });
    frames(s, 20);
    // The node dies a third of the way through its tween. The scheduler has to notice by itself,
    // since nobody cancels the tween, and it drops the entry too.
    n.reset();
    frames(s, 60);  // would touch freed memory if it were still applied
    EXPECT_EQ(done, 0);
    EXPECT_EQ(s.count(), 0);
}

TEST(Tween, RemovedFromTheStageRunsNoCompletion) {
    TweenScheduler s;
    Stage stage(100, 100);
    Node* n = stage.root().add<Node>();
    int done = 0;
    s.tween(*n, 0.5, TweenTo{}.fadeTo(0), Ease::Linear, 0, [&] { ++done; });
    frames(s, 10);
    // The node is retired but not yet destroyed during the next 60 frames, so the scheduler must
    // go by its having left the stage, not by its death.
    n->removeFromParent();
    frames(s, 60);
    stage.collectRetired();
    frames(s, 5);
    EXPECT_EQ(done, 0);
}

TEST(Tween, ChildrenOfARemovedScreenRunNoCompletionInThatFrame) {
    TweenScheduler s;
    Stage stage(100, 100);
    Node* screen = stage.root().add<Node>();
    // The coin is two levels below the screen. When the screen is removed the coin keeps its own
    // parent, so looking at the parent alone would not show that it is off the stage.
    Node* coin = screen->add<Node>()->add<Node>();
    int done = 0;
    s.tween(*coin, 0.1, TweenTo{}.moveTo(5, 5), Ease::Linear, 0, [&] { ++done; });
    frames(s, 3);
    screen->removeFromParent();  // the screen is left; its nodes are destroyed after the frame
    frames(s, 30);
    EXPECT_EQ(done, 0);
    stage.collectRetired();
}

TEST(Tween, RemoveAndRemoveTweensOfSkipCompletions) {
    TweenScheduler s;
    Node a, b;
    int done = 0;
    TweenId id = s.tween(a, 0.1, TweenTo{}.moveTo(5, 5), Ease::Linear, 0, [&] { ++done; });
    s.tween(b, 0.1, TweenTo{}.moveTo(5, 5), Ease::Linear, 0, [&] { ++done; });
    s.tween(b, 0.1, TweenTo{}.fadeTo(0), Ease::Linear, 0.05, [&] { ++done; });
    s.remove(id);
    // Takes both of b's tweens, including the fade that is still waiting out its delay.
    s.removeTweensOf(b);
    frames(s, 30);
    EXPECT_EQ(done, 0);
    // No frame ran before the removal, so the values are still those the nodes began with.
    EXPECT_FLOAT_EQ(a.x, 0);
    EXPECT_FLOAT_EQ(b.alpha, 1);
}
