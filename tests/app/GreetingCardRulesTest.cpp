// The card maker's rules by tables: the pulse and its shared phase, the delete-sign and list
// counts, drag bounds per axis, pinching, the drawing threshold, frame choices, photo sizes; and
// the content table's counts.
#include "states/GreetingCardRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GreetingCards.h"

namespace R = GreetingCardRules;
using engine::Point;

namespace {
// A width of 1000 makes one hundredth of the width exactly 10 px, so limits given as shares of the
// width are easy to read in the tables. The pixel values below are worked out for this size and
// must be recomputed if either number changes.
constexpr float W = 1000, H = 600;
const R::Card kCard = R::card(W, H);  // x 135.8, y 69.6, 770 x 438: right 905.8, bottom 507.6
}  // namespace

TEST(GreetingCardRules, TheCardArea) {
    EXPECT_FLOAT_EQ(kCard.x, 135.8f);
    EXPECT_FLOAT_EQ(kCard.y, 69.6f);
    EXPECT_FLOAT_EQ(kCard.w, 770);
    EXPECT_FLOAT_EQ(kCard.h, 438);
}

// A step first moves d by 0.02 and then returns a change in width of 2 x d at this W. The first d
// below -1 therefore comes at about the 51st frame, and the changes add up to 0.04 x (1 + 2 + ...
// + 51), about 53 px, within 5 px of the 50 expected.
TEST(GreetingCardRules, AHalfPulseOfAnElementTakesFiftyFramesAndAboutFiveHundredthsOfTheWidth) {
    R::Pulse p;
    const float s = R::kPulseStepElement * W;
    float width = 150, smallest = width;
    int frames = 0;
    // pulseStep flips shrinking inside the call that returns the last and largest shrinking
    // change, so the turning frame is counted and its change is in the sum. The loop ends only
    // through that flip.
    while (p.shrinking) {
        width += R::pulseStep(p, s, W);
        smallest = std::min(smallest, width);
        ++frames;
    }
    EXPECT_NEAR(frames, 51, 1);
    EXPECT_NEAR(150 - smallest, 0.05f * W, 0.005f * W);
    EXPECT_EQ(p.d, 0) << "the turn starts the other way from nothing";
    // Growing mirrors it back to about the size it started at.
    while (!p.shrinking) width += R::pulseStep(p, s, W);
    EXPECT_NEAR(width, 150, 0.003f * W);
}

// The greeting's step moves d by 0.2 a frame, ten times the element's. Six frames take off 0.4 x
// (1 + ... + 6) = 8.4 px. Rounding may put the fifth d just past -1, hence the tolerance of one
// frame.
TEST(GreetingCardRules, TheGreetingsPulseIsQuickAndSmall) {
    R::Pulse p;
    float width = 150, smallest = width;
    int frames = 0;
    while (p.shrinking) {
        width += R::pulseStep(p, R::kPulseStepGreeting * W, W);
        smallest = std::min(smallest, width);
        ++frames;
    }
    EXPECT_NEAR(frames, 6, 1);
    EXPECT_NEAR(150 - smallest, 0.008f * W, 0.003f * W);
}

TEST(GreetingCardRules, ThePhaseIsSharedAndNeverReset) {
    // Two kinds pulsing in one frame both move the same d; a piece made later picks up from there.
    R::Pulse p;
    const float s = R::kPulseStepElement * W;
    struct Step {
        float s;
        float change;
        bool shrinkingAfter;
    };
    // The rows are one sequence, not separate cases, since each starts from the d the row before
    // left. Each expected change is 2 x d after the step: d -0.04 less 0.2 gives -0.24, so -0.48.
    // The last row starts from the 0 set by the turn, so d is 0.02 and the width grows by 0.04.
    const Step steps[] = {
        {s, -0.04f, true},            // d -0.02
        {s, -0.08f, true},            // d -0.04 (a second kind in the same frame)
        {R::kPulseStepGreeting * W, -0.48f, true},  // d -0.24
        {R::kPulseStepGreeting * W, -0.88f, true},  // d -0.44
        {R::kPulseStepGreeting * W, -1.28f, true},  // d -0.64
        {R::kPulseStepGreeting * W, -1.68f, true},  // d -0.84
        {R::kPulseStepGreeting * W, -2.08f, false}, // d -1.04 < -1: turns, d back to 0
        {s, 0.04f, false},
    };
    for (const Step& st : steps) {
        EXPECT_NEAR(R::pulseStep(p, st.s, W), st.change, 1e-4f);
        EXPECT_EQ(p.shrinking, st.shrinkingAfter);
    }
}

// Left alone, the timer would hide at frames 181 and 362. The restart at frame 100 moves the first
// hide to 280 and the second past the end of the loop.
TEST(GreetingCardRules, TheSignTimerHidesEvery181stFrameAndARestartPutsItOff) {
    int t = R::kSignFrames;
    int hides = 0, firstHide = -1;
    for (int f = 1; f <= 400; ++f) {
        if (f == 100) t = R::kSignFrames;  // a touch on a piece of the kind
        if (R::signTimerStep(t)) {
            ++hides;
            if (firstHide < 0) firstHide = f;
        }
    }
    EXPECT_EQ(firstHide, 100 + 181 - 1);  // 180 counted down after the restart, then the hide
    EXPECT_EQ(hides, 1);
    // The hide itself refills the timer, so the 120 frames after frame 280 count down from the
    // full value again.
    EXPECT_EQ(t, R::kSignFrames - (400 - 280));
}

TEST(GreetingCardRules, TheListHidesAfterSixHundredFramesUnlessItScrolls) {
    struct Case {
        int timer;
        bool scrolling;
        bool hide;
        int after;
    };
    // Scrolling matters only once the timer is at 0, where it refills it to 600 instead of hiding.
    // At 5 it counts down to 4 all the same. A hide leaves the timer at 0.
    const Case cases[] = {
        {600, false, false, 599}, {1, false, false, 0}, {0, false, true, 0}, {0, true, false, 600}, {5, true, false, 4},
    };
    for (const Case& c : cases) {
        int t = c.timer;
        EXPECT_EQ(R::hideListStep(t, c.scrolling), c.hide) << c.timer << " " << c.scrolling;
        EXPECT_EQ(t, c.after) << c.timer << " " << c.scrolling;
    }
}

TEST(GreetingCardRules, DraggingFollowsTheFingerOnEachAxisWhileThePieceStaysOnTheCard) {
    // A 100 x 50 piece: x allowed in (185.8, 855.8), y in (94.6, 477.6).
    const R::Piece piece{{500, 300}, 100, 50};
    struct Case {
        Point finger, expected;
        const char* what;
    };
    // The margins are half the width at the sides (135.8 + 50 = 185.8), half the height at the top
    // (69.6 + 25 = 94.6) but 0.6 of the height at the bottom (507.6 - 30 = 477.6). That is why 480
    // is refused although half the height would still fit.
    const Case cases[] = {
        {{600, 200}, {600, 200}, "inside: both axes follow"},
        {{180, 200}, {500, 200}, "too far left: x stays, y follows"},
        {{860, 200}, {500, 200}, "too far right"},
        {{600, 90}, {600, 300}, "too high: y stays, x follows"},
        {{600, 480}, {600, 300}, "0.6 of the height from the bottom is too low"},
        {{600, 476}, {600, 476}, "just above it"},
        {{100, 700}, {500, 300}, "off the card both ways: nothing moves"},
    };
    for (const Case& c : cases) {
        Point p = R::dragTo(piece, c.finger, kCard);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.what;
    }
}

TEST(GreetingCardRules, PinchingGrowsOnlyOnTheCardAndShrinksToAFloor) {
    struct Case {
        R::Piece piece;
        float change;
        R::PinchChange expected;
        const char* what;
    };
    // Growing needs the piece to be inside the card before the change: 810 + 100 = 910 is past
    // 905.8. The bottom again uses 0.6 of the height, so 450 + 60 = 510 is refused where 450 + 50
    // would pass. Shrinking looks only at the width, and its limit falls between 134 and 135.
    const Case cases[] = {
        {{{500, 300}, 200, 100}, 11, R::PinchChange::Grow, "spread by more than 0.01 W"},
        {{{500, 300}, 200, 100}, 10, R::PinchChange::None, "exactly 0.01 W is not more"},
        {{{500, 300}, 200, 100}, -11, R::PinchChange::Shrink, "closed by more than 0.01 W"},
        {{{810, 300}, 200, 100}, 11, R::PinchChange::None, "touching the right edge: no growing"},
        {{{230, 300}, 200, 100}, 11, R::PinchChange::None, "over the left edge"},
        {{{500, 115}, 200, 100}, 11, R::PinchChange::None, "over the top"},
        {{{500, 450}, 200, 100}, 11, R::PinchChange::None, "too near the bottom"},
        {{{810, 300}, 200, 100}, -11, R::PinchChange::Shrink, "shrinking works anywhere"},
        {{{500, 300}, 135, 68}, -11, R::PinchChange::Shrink, "down to the floor of 2.5 delete signs"},
        {{{500, 300}, 134, 67}, -11, R::PinchChange::None, "no smaller than 2.5 delete signs"},
    };
    for (const Case& c : cases) EXPECT_EQ(R::pinch(c.piece, c.change, kCard, W), c.expected) << c.what;
}

TEST(GreetingCardRules, DrawingNeedsAMoveOfMoreThanAHundredthOfTheWidth) {
    struct Case {
        Point last, now;
        bool moved, moveToLast, lineToNow;
    };
    // The two functions are independent: movedEnough compares each axis with 10 px, while penStep
    // looks only at which ends are on the card, so it answers true for both even after a short
    // move. Here x 100 is left of the card's edge at 135.8 and x 150 is on it.
    const Case cases[] = {
        {{300, 300}, {310, 300}, false, true, true},   // 10 px is not more than 10
        {{300, 300}, {311, 300}, true, true, true},
        {{300, 300}, {300, 289}, true, true, true},    // either axis
        {{300, 300}, {307, 307}, false, true, true},   // 9.9 px diagonally, but 7 on each axis
        {{100, 300}, {150, 300}, true, false, true},   // from off the card: no move, a line
        {{150, 300}, {100, 300}, true, true, false},   // onto the panel: the pen moves, no line
    };
    for (const Case& c : cases) {
        EXPECT_EQ(R::movedEnough(c.last, c.now, W), c.moved) << c.now.x << "," << c.now.y;
        const R::PenStep s = R::penStep(c.last, c.now, kCard);
        EXPECT_EQ(s.moveToLast, c.moveToLast);
        EXPECT_EQ(s.lineToNow, c.lineToNow);
    }
}

TEST(GreetingCardRules, FrameOneHidesAShownFrameAndOtherwiseLoadsLikeAnyFrame) {
    using F = R::FrameChoice;
    struct Case {
        int n;
        bool shown, loading;
        F expected;
    };
    // Hiding is decided before loading is looked at, so frame 1 hides a shown frame even while
    // another loads. Every other choice made during a load is ignored.
    const Case cases[] = {{1, true, false, F::Hide},  {1, false, false, F::Load}, {1, true, true, F::Hide},
                          {1, false, true, F::Ignore}, {7, true, false, F::Load},  {7, false, true, F::Ignore}};
    for (const Case& c : cases) EXPECT_EQ(R::chooseFrame(c.n, c.shown, c.loading), c.expected) << c.n;
}

TEST(GreetingCardRules, APhotoIsBroughtToAtMost2048OnItsLongerSide) {
    struct Case {
        int w, h, ew, eh;
    };
    // The shorter side is cut to a whole number, not rounded: 1001 x 2048 / 2049 is about 1000.5
    // and gives 1000, and 3 x 0.2048 gives 0. Photos already within the limit keep their size and
    // are never enlarged.
    const Case cases[] = {{4000, 3000, 2048, 1536}, {3000, 4000, 1536, 2048}, {2048, 1000, 2048, 1000},
                          {640, 480, 640, 480},     {2049, 1001, 2048, 1000}, {10000, 3, 2048, 0}};
    for (const Case& c : cases) {
        auto [w, h] = R::photoSize(c.w, c.h);
        EXPECT_EQ(w, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.eh) << c.w << "x" << c.h;
    }
}

TEST(GreetingCardContent, TheListsHaveTheirCountsAndNoRepeats) {
    namespace gc = greetingcards;
    // The screen test expects its lists to hold these same four counts, so adding or removing an
    // entry means changing both tests.
    EXPECT_EQ(gc::kElementEmoji.size(), 106u);
    EXPECT_EQ(gc::kGreetingTexts.size(), 19u);
    EXPECT_EQ(gc::kFrameThemes.size(), 26u);
    EXPECT_EQ(gc::kPenColors.size(), 14u);
    // A set keeps equal texts once, so its size matches the list's only when no text repeats.
    EXPECT_EQ(std::set<std::string_view>(gc::kElementEmoji.begin(), gc::kElementEmoji.end()).size(), 106u);
    EXPECT_EQ(std::set<std::string_view>(gc::kGreetingTexts.begin(), gc::kGreetingTexts.end()).size(), 19u);
    // The counts would not notice colours changing places, so the first and the last two are
    // pinned by position.
    EXPECT_EQ(gc::kPenColors[0], 0xFFFFFFu);
    EXPECT_EQ(gc::kPenColors[12], 0x231F20u);
    EXPECT_EQ(gc::kPenColors[13], 0xFCE056u);
}
