// Two-finger pinching from touch phases: the pair forms whenever the second finger comes, the
// reference is taken then, and a lifted finger of the pair starts a fresh measure.
#include "engine/Pinch.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TouchEvent ev(int id, TouchPhase phase, float x, float y) {
    TouchEvent e;
    e.id = id;
    e.phase = phase;
    e.stage = {x, y};
    return e;
}

}  // namespace

TEST(Pinch, FollowsTheFingersInTheOrderTheyCame) {
    struct Step {
        TouchEvent e;
        int fingers;
        float distance, reference;
    };
    const Step steps[] = {
        {ev(3, TouchPhase::Began, 0, 0), 1, 0, 0},
        {ev(3, TouchPhase::Moved, 10, 0), 1, 0, 0},
        {ev(3, TouchPhase::Hover, 90, 90), 1, 0, 0},      // hovering is no finger
        {ev(7, TouchPhase::Began, 10, 30), 2, 30, 30},    // a later frame: the pair forms here
        {ev(7, TouchPhase::Moved, 10, 50), 2, 50, 30},    // spreading: change +20
        {ev(9, TouchPhase::Began, 500, 500), 3, 50, 30},  // a third finger does not count
        {ev(9, TouchPhase::Ended, 500, 500), 2, 50, 30},
        {ev(3, TouchPhase::Ended, 10, 0), 1, 0, 30},      // the pair broke
        {ev(4, TouchPhase::Began, 10, 10), 2, 40, 40},    // a new pair measures afresh
        {ev(5, TouchPhase::Moved, 0, 0), 2, 40, 40},      // not one of ours
    };
    Pinch p;
    int k = 0;
    for (const Step& s : steps) {
        const bool two = p.feed(s.e);
        EXPECT_EQ(p.fingers(), s.fingers) << "step " << k;
        EXPECT_EQ(two, s.fingers >= 2) << "step " << k;
        EXPECT_FLOAT_EQ(p.distance(), s.distance) << "step " << k;
        EXPECT_FLOAT_EQ(p.reference(), s.reference) << "step " << k;
        ++k;
    }
}

TEST(Pinch, RebaseMovesTheReferenceToTheCurrentDistance) {
    Pinch p;
    p.feed(ev(1, TouchPhase::Began, 0, 0));
    p.feed(ev(2, TouchPhase::Began, 0, 100));
    p.feed(ev(2, TouchPhase::Moved, 0, 80));
    EXPECT_FLOAT_EQ(p.change(), -20);
    p.rebase();
    EXPECT_FLOAT_EQ(p.change(), 0);
    p.feed(ev(1, TouchPhase::Began, 0, 40));  // finger 1 again without its end: re-enters last
    EXPECT_EQ(p.fingers(), 2);
    EXPECT_FLOAT_EQ(p.distance(), 40);
    p.reset();
    EXPECT_EQ(p.fingers(), 0);
}
