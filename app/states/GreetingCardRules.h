// The greeting-card maker's rules, without nodes, sounds or time: the card area, the list's
// hiding count, the drawing threshold, what a frame choice does, the pieces' shared pulse, the
// delete-sign count, where a dragged piece may go, how a pinch resizes it, and the photo's size.
// The screen `GreetingCard` and its pieces drive them once per frame or per touch; every length
// is in stage pixels, from the stage width W and height H.
#pragma once
#include <utility>

#include "engine/Geometry.h"

namespace GreetingCardRules {

// The card area, used for every hit test, the drawing and the shared picture.
struct Card {
    float x, y, w, h;
    float right() const { return x + w; }
    float bottom() const { return y + h; }
    bool contains(engine::Point p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom(); }
};
Card card(float W, float H);

// --- the item list ---
constexpr int kHideListFrames = 600;
// One frame of the list's hiding count: true when the list is to be out of the way now. At 0 a
// list that is being scrolled earns another 600 frames instead.
bool hideListStep(int& timerHideList, bool scrolling);

// --- drawing ---
constexpr float kRadius = 0.01f;        // of W: the pen's thickness
constexpr float kDrawStep = 0.01f;      // of W: the movement, in x or in y, that draws
bool movedEnough(engine::Point last, engine::Point now, float W);
struct PenStep {
    bool moveToLast;  // the pen goes to the last point (it lies on the card)
    bool lineToNow;   // a line is drawn to the current point (it lies on the card)
};
PenStep penStep(engine::Point last, engine::Point now, const Card& c);

// --- frames ---
enum class FrameChoice { Hide, Load, Ignore };
// Frame 1 hides a frame that is shown; any other choice loads, unless a frame is loading.
FrameChoice chooseFrame(int n, bool frameShown, bool frameLoading);

// --- the pulse of new pieces ---
// One phase shared by every kind: never reset, so a new piece starts where the last pulse stood.
struct Pulse {
    bool shrinking = true;
    float d = 0;
};
constexpr float kPulseStepPicture = 0.00002f, kPulseStepElement = 0.00002f, kPulseStepGreeting = 0.0002f;  // of W
constexpr float kPulseTurn = 0.001f;  // of W
// One step of step s (pixels): returns the change of width (2d, before the turn); the height
// changes by that times the piece's ratio.
float pulseStep(Pulse& p, float s, float W);

// --- delete signs ---
constexpr int kSignFrames = 180;
// One frame of a kind's count: true when the kind's signs are to be hidden now.
bool signTimerStep(int& timer);

// --- moving and resizing pieces ---
struct Piece {
    engine::Point centre;
    float w, h;
};
// The centre after a one-finger drag to `finger`: each axis follows the finger only where the
// piece stays more than half its width inside the card's sides, more than half its height below
// its top and more than 0.6 of its height above its bottom.
engine::Point dragTo(const Piece& p, engine::Point finger, const Card& c);
// The piece lies wholly on the card (the centre plus 0.6 of the height above the bottom).
bool wholeInside(const Piece& p, const Card& c);
constexpr float kPinchStep = 0.01f;  // of W: the change of finger distance that resizes, and the resize
constexpr float kSignW = 0.05f;      // of W: the delete sign, square
// No piece is pinched smaller than this, so none vanishes and none hides under its delete sign
// (the next touch meant to pinch it would delete it).
constexpr float kMinPieceW = 2.5f * kSignW;  // of W
enum class PinchChange { None, Grow, Shrink };
// What a pinch does with the fingers `change` pixels further apart than at the reference.
PinchChange pinch(const Piece& p, float change, const Card& c, float W);

// --- the photo ---
constexpr int kMaxPhotoSide = 2048;
// The size a camera picture is drawn at: at most 2048 on the longer side, whole pixels, cut.
std::pair<int, int> photoSize(int w, int h);
constexpr float kPhotoW = 0.3f;                           // of W
constexpr float kPieceW = 0.15f;                          // of W: a new element or greeting

}  // namespace GreetingCardRules
