// Touch dispatch: the top-most hit, grabs, several fingers, bubbling, buttons, and nodes that
// remove themselves while handling a touch.
#include <gtest/gtest.h>

#include "engine/Nodes.h"
#include "engine/Stage.h"

using namespace engine;

namespace {

// There is no default case; a value outside the four phases falls through to the "?" below.
const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Hover: return "hover";
    }
    return "?";
}

// Two overlapping squares: a (0..100) below b (50..150), and a log of what each saw.
struct TwoSquares : ::testing::Test {
    Stage stage{400, 300};
    Quad* a = nullptr;
    Quad* b = nullptr;
    // Entries read "handler's node:phase:finger id:target's name".
    std::vector<std::string> log;

    void SetUp() override {
        // Siblings added later lie on top, so b must be added after a for the hit tests to find it
        // first.
        a = static_cast<Quad*>(stage.root().add<Quad>(100, 100));
        b = static_cast<Quad*>(stage.root().add<Quad>(100, 100));
        b->x = b->y = 50;
        a->name = "a";
        b->name = "b";
        listen(a);
        listen(b);
    }
    // The first name is the node whose handler runs, the last the node that was hit. They differ
    // once an event bubbles, as in "b:began:0:child".
    void listen(Node* n) {
        n->onTouch = [this, n](const TouchEvent& e) {
            log.push_back(n->name + ":" + phaseName(e.phase) + ":" + std::to_string(e.id) + ":" + e.target->name);
        };
    }
};

}  // namespace

TEST_F(TwoSquares, TheTopMostNodeUnderTheFingerGetsIt) {
    EXPECT_EQ(stage.hitTest({75, 75}), b);
    EXPECT_EQ(stage.hitTest({25, 25}), a);
    EXPECT_EQ(stage.hitTest({300, 250}), nullptr);
    stage.touch(0, TouchPhase::Began, {75, 75});
    EXPECT_EQ(log, std::vector<std::string>{"b:began:0:b"});
}

TEST_F(TwoSquares, UntouchableOrHiddenNodesAndTheirChildrenAreSkipped) {
    b->touchable = false;
    // The point lies in both squares; with b out of play the search goes on to a below it.
    EXPECT_EQ(stage.hitTest({75, 75}), a);
    b->touchable = true;
    b->visible = false;
    EXPECT_EQ(stage.hitTest({75, 75}), a);
    b->visible = true;

    // A child of an untouchable parent cannot be hit either, even where it sticks out.
    Quad* child = static_cast<Quad*>(b->add<Quad>(40, 40));
    // 120 is in b's space, so the child covers 170..210 by 50..90 on the stage. The point (180,
    // 60) is on the child but outside b's own 50..150 square.
    child->x = 120;
    EXPECT_EQ(stage.hitTest({180, 60}), child);
    // The flag on b shuts out its whole subtree, though the child itself is still touchable.
    b->touchable = false;
    EXPECT_EQ(stage.hitTest({180, 60}), nullptr);
}

TEST_F(TwoSquares, ATouchStaysWithTheNodeItBeganOn) {
    stage.touch(0, TouchPhase::Began, {25, 25});
    stage.touch(0, TouchPhase::Moved, {120, 120});  // over b now
    stage.touch(0, TouchPhase::Ended, {120, 120});
    stage.touch(0, TouchPhase::Moved, {30, 30});  // after its end: nobody
    EXPECT_EQ(log, (std::vector<std::string>{"a:began:0:a", "a:moved:0:a", "a:ended:0:a"}));
}

TEST_F(TwoSquares, SeveralFingersAtOnce) {
    // Each finger id keeps its own grab: the two fingers swap squares below, yet every later event
    // goes to the node where that finger began.
    stage.touch(1, TouchPhase::Began, {25, 25});
    stage.touch(2, TouchPhase::Began, {140, 140});
    stage.touch(1, TouchPhase::Moved, {140, 140});
    stage.touch(2, TouchPhase::Moved, {10, 10});
    stage.touch(2, TouchPhase::Ended, {10, 10});
    stage.touch(1, TouchPhase::Ended, {140, 140});
    EXPECT_EQ(log, (std::vector<std::string>{"a:began:1:a", "b:began:2:b", "a:moved:1:a", "b:moved:2:b",
                                             "b:ended:2:b", "a:ended:1:a"}));
}

TEST_F(TwoSquares, HoverGoesToWhateverIsUnderThePointer) {
    // Hover makes no grab, so each event is hit-tested afresh and the second one goes to b.
    stage.touch(0, TouchPhase::Hover, {25, 25});
    stage.touch(0, TouchPhase::Hover, {75, 75});
    EXPECT_EQ(log, (std::vector<std::string>{"a:hover:0:a", "b:hover:0:b"}));
}

TEST_F(TwoSquares, TouchesBubbleToAncestorsUntilStopped) {
    // The child sits at b's corner and covers 50..60 on the stage, so (52, 52) hits it. It has no
    // handler yet, so b is the one that logs, with the child as target.
    Quad* child = static_cast<Quad*>(b->add<Quad>(10, 10));
    child->name = "child";
    stage.touch(0, TouchPhase::Began, {52, 52});
    EXPECT_EQ(log, std::vector<std::string>{"b:began:0:child"});

    log.clear();
    // This handler is set after the finger went down and still gets the Ended event, since the
    // grab is on the node. Stopping the event there keeps b out of the log.
    child->onTouch = [&](const TouchEvent& e) {
        log.push_back("child");
        e.stopPropagation();
    };
    stage.touch(0, TouchPhase::Ended, {52, 52});
    EXPECT_EQ(log, std::vector<std::string>{"child"});
}

TEST_F(TwoSquares, ATouchOnEmptyStageGoesToTheRoot) {
    int rootSaw = 0;
    // Adds 1 only when the root itself is the target, so an event that bubbled up from a square
    // would not count. Began and Ended make 2.
    stage.root().onTouch = [&](const TouchEvent& e) { rootSaw += e.target == &stage.root(); };
    stage.touch(0, TouchPhase::Began, {300, 250});
    stage.touch(0, TouchPhase::Ended, {300, 250});
    EXPECT_EQ(rootSaw, 2);
}

TEST_F(TwoSquares, TheOverlayIsHitBeforeTheScene) {
    // Covers the full stage from the overlay, so it wins over both squares until it is hidden.
    Quad* modal = static_cast<Quad*>(stage.overlay().add<Quad>(400, 300));
    EXPECT_EQ(stage.hitTest({75, 75}), modal);
    modal->visible = false;
    EXPECT_EQ(stage.hitTest({75, 75}), b);
}

TEST(StageButton, TapsOnlyWhenTheTouchEndsInside) {
    struct Case {
        const char* what;
        Point down, up;
        bool enabled;
        int taps;
    };
    // The lifting point decides. In the second case the Moved event at (80, 80) is still on the
    // button, and the lift at (150, 150) cancels the tap. In the third the touch began on the
    // root, which keeps the grab, so the button gets no tap from a lift over it.
    const Case cases[] = {
        {"down and up inside", {10, 10}, {90, 90}, true, 1},
        {"slid off before lifting", {10, 10}, {150, 150}, true, 0},
        {"began outside, ended inside", {150, 150}, {50, 50}, true, 0},
        {"disabled", {10, 10}, {20, 20}, false, 0},
    };
    for (const Case& c : cases) {
        Stage stage(300, 300);
        int taps = 0;
        // The region spans the whole 100 by 100 texture, which gives the button its size; no
        // renderer is needed.
        auto pic = TextureRegion::whole(std::make_shared<Texture>(100, 100), "btn");
        Button* btn = static_cast<Button*>(stage.root().add<Button>(pic, [&] { ++taps; }));
        btn->enabled = c.enabled;
        stage.touch(0, TouchPhase::Began, c.down);
        // One move to the midpoint, so the button sees a drag before the lift.
        stage.touch(0, TouchPhase::Moved, {(c.down.x + c.up.x) / 2, (c.down.y + c.up.y) / 2});
        stage.touch(0, TouchPhase::Ended, c.up);
        EXPECT_EQ(taps, c.taps) << c.what;
        EXPECT_FALSE(btn->pressed()) << c.what;
    }
}

TEST(StageButton, ShowsPressedWhileTheFingerIsOnItAndIgnoresASecondFinger) {
    Stage stage(300, 300);
    int taps = 0;
    auto pic = TextureRegion::whole(std::make_shared<Texture>(100, 100), "btn");
    Button* btn = static_cast<Button*>(stage.root().add<Button>(pic, [&] { ++taps; }));
    // At x 100 and half scale the 100 px picture covers 100..150 by 0..50 on the stage. Stage
    // point (110, 10) is (20, 20) in the button's space, (170, 10) is (140, 20) and outside, and
    // (140, 40) is (80, 80) and inside again.
    btn->x = 100;  // moved and scaled: "inside" is in the button's own space
    btn->setScale(0.5f);
    stage.touch(1, TouchPhase::Began, {110, 10});
    EXPECT_TRUE(btn->pressed());
    stage.touch(1, TouchPhase::Moved, {170, 10});
    EXPECT_FALSE(btn->pressed());
    stage.touch(1, TouchPhase::Moved, {140, 40});
    EXPECT_TRUE(btn->pressed());
    // The second finger goes down and up inside the button while the first still holds it, and
    // must not cause a tap.
    stage.touch(2, TouchPhase::Began, {120, 20});
    stage.touch(2, TouchPhase::Ended, {120, 20});
    EXPECT_EQ(taps, 0);
    stage.touch(1, TouchPhase::Ended, {140, 40});
    EXPECT_EQ(taps, 1);
}

namespace {

// Reports its own destruction through a flag held by reference, so the flag must outlive the node.
// The 50 by 50 content rectangle is what lets a touch hit it.
struct Watched : Node {
    explicit Watched(bool& gone) : gone_(gone) {}
    ~Watched() override { gone_ = true; }
    Rect contentRect() const override { return {0, 0, 50, 50}; }
    bool& gone_;
};

}  // namespace

TEST(StageRetire, ANodeRemovingItselfLivesUntilTheEventIsOver) {
    Stage stage(100, 100);
    bool gone = false, parentSaw = false;
    Node* holder = stage.root().add<Node>();
    holder->onTouch = [&](const TouchEvent&) { parentSaw = true; };
    Node* n = holder->add<Watched>(gone);
    n->onTouch = [&](const TouchEvent&) {
        // Removal during the node's own handler only retires it. Destroying it here would free the
        // handler, and its captures, while they are still in use.
        n->removeFromParent();
        EXPECT_FALSE(gone);  // still running inside it
    };
    stage.touch(0, TouchPhase::Began, {10, 10});
    // The end of touch() does not destroy it either; that waits for collectRetired(), although the
    // holder has already lost it as a child.
    EXPECT_FALSE(gone);
    EXPECT_TRUE(parentSaw);  // bubbling went on to where it used to hang
    EXPECT_EQ(holder->numChildren(), 0);
    stage.collectRetired();
    EXPECT_TRUE(gone);
    stage.touch(0, TouchPhase::Ended, {10, 10});  // its grab died with it
}

TEST(StageRetire, OffStageRemovalDestroysAtOnce) {
    bool gone = false;
    Node parent;
    // This parent belongs to no stage, so there is no retired list to wait on and the node dies
    // within the call.
    parent.add<Watched>(gone)->removeFromParent();
    EXPECT_TRUE(gone);
    EXPECT_EQ(parent.numChildren(), 0);
}

TEST(StageRetire, NodesKnowTheirStage) {
    Stage stage(100, 100);
    Node* a = stage.root().add<Node>();
    Node* b = a->add<Node>();
    Node* c = stage.overlay().add<Node>();
    EXPECT_EQ(b->stage(), &stage);
    EXPECT_EQ(c->stage(), &stage);
    EXPECT_TRUE(b->onStage());
    // b's own flag stays true; a hidden ancestor is enough to make it not shown.
    a->visible = false;
    EXPECT_FALSE(b->shownOnStage());
    // Holding the result keeps a alive, and b with it, so that b can still be asked for its stage.
    auto loose = stage.root().removeChild(a);
    EXPECT_EQ(b->stage(), nullptr);
}

TEST(StageLifeCycle, HandlersRunOnChangesOnly) {
    Stage stage(10, 10);
    std::vector<std::string> log;
    stage.onActivate = [&] { log.push_back("on"); };
    stage.onDeactivate = [&] { log.push_back("off"); };
    // A stage starts out active, so this first call changes nothing and logs nothing. The repeated
    // false below is silent too, which leaves one "off" and one "on".
    stage.setActive(true);
    stage.setActive(false);
    stage.setActive(false);
    stage.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"off", "on"}));
}

namespace {

// A node that, as it dies, takes another node off the stage (as a screen's pieces may).
struct TakesAnotherAlong : Node {
    explicit TakesAnotherAlong(Node* other) : other_(other) {}
    ~TakesAnotherAlong() override { other_->removeFromParent(); }
    Node* other_;
};

}  // namespace

TEST(StageRetire, NodesRetiredWhileCollectingAreCollectedToo) {
    Stage stage(10, 10);
    bool gone = false;
    Node* second = stage.root().add<Watched>(gone);
    // Only the new node is retired here; the Watched one is still on the stage.
    stage.root().add<TakesAnotherAlong>(second)->removeFromParent();
    // Destroying the first node retires the second while the collection is under way. One call
    // must take both, so it cannot stop at the nodes that were retired when it began.
    stage.collectRetired();
    EXPECT_TRUE(gone);
    EXPECT_EQ(stage.root().numChildren(), 0);
}
