/*
 * Pure decisions and arithmetic for the card screen. Nothing is stored here: the hiding count, the
 * sign count and the pulse are the caller's, passed by reference and advanced one step per call.
 * The other functions only read their arguments and return a choice, a point or a size, which the
 * caller must apply.
 */
#include "states/GreetingCardRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace GreetingCardRules {

Card card(float W, float H) { return {0.1358f * W, 0.116f * H, 0.77f * W, 0.73f * H}; }

bool hideListStep(int& timerHideList, bool scrolling) {
    if (timerHideList > 0) {
        --timerHideList;
        return false;
    }
    // Scrolling matters only once the count is at 0. Without it the count stays at 0, so every
    // later call returns true until the caller sets it again.
    if (scrolling) {
        timerHideList = kHideListFrames;
        return false;
    }
    return true;
}

bool movedEnough(engine::Point last, engine::Point now, float W) {
    const float step = kDrawStep * W;
    return std::fabs(now.x - last.x) > step || std::fabs(now.y - last.y) > step;
}

PenStep penStep(engine::Point last, engine::Point now, const Card& c) { return {c.contains(last), c.contains(now)}; }

FrameChoice chooseFrame(int n, bool frameShown, bool frameLoading) {
    // Tested before the loading check, so a shown frame can be hidden even while another loads.
    if (n == 1 && frameShown) return FrameChoice::Hide;
    return frameLoading ? FrameChoice::Ignore : FrameChoice::Load;
}

float pulseStep(Pulse& p, float s, float W) {
    p.d += p.shrinking ? -s : s;
    // Taken before d is zeroed below, so the turning step still returns its full change.
    const float change = 2 * p.d;
    if (p.d < -kPulseTurn * W) {
        p.shrinking = false;
        p.d = 0;
    } else if (p.d > kPulseTurn * W) {
        p.shrinking = true;
        p.d = 0;
    }
    return change;
}

bool signTimerStep(int& timer) {
    if (timer > 0) {
        --timer;
        return false;
    }
    timer = kSignFrames;
    return true;
}

engine::Point dragTo(const Piece& p, engine::Point finger, const Card& c) {
    engine::Point to = p.centre;
    // A refused axis keeps its old coordinate, so the piece can still slide along an edge.
    if (finger.x - p.w / 2 > c.x && finger.x + p.w / 2 < c.right()) to.x = finger.x;
    if (finger.y - p.h / 2 > c.y && finger.y + 0.6f * p.h < c.bottom()) to.y = finger.y;
    return to;
}

bool wholeInside(const Piece& p, const Card& c) {
    return p.centre.x + p.w / 2 < c.right() && p.centre.x - p.w / 2 > c.x && p.centre.y - p.h / 2 > c.y &&
           p.centre.y + 0.6f * p.h < c.bottom();
}

PinchChange pinch(const Piece& p, float change, const Card& c, float W) {
    const float step = kPinchStep * W;
    if (change > step) return wholeInside(p, c) ? PinchChange::Grow : PinchChange::None;
    // With W = 1000, a width of 50 may shrink to 40, but 49 may not.
    if (change < -step) return p.w - step >= kMinPieceW * W ? PinchChange::Shrink : PinchChange::None;
    return PinchChange::None;
}

std::pair<int, int> photoSize(int w, int h) {
    const int longer = std::max(w, h);
    if (longer <= kMaxPhotoSide) return {w, h};
    // In whole numbers, so 4000 x 3000 comes out at exactly 2048 x 1536.
    return {int(int64_t(w) * kMaxPhotoSide / longer), int(int64_t(h) * kMaxPhotoSide / longer)};
}

}  // namespace GreetingCardRules
