// The sign of a wrong answer on what the child tapped: a quick sideways shake, as a head says
// no, while it dims for a moment. The piece ends where it rests, at full strength, so a second
// wrong tap during a shake starts it again from its rest and never walks it away.
#pragma once

namespace engine {
class Node;
class TweenScheduler;
}  // namespace engine

namespace wrongShake {

constexpr double kSeconds = 0.36;  // the whole sign
constexpr float kDimmed = 0.45f;   // its opacity at the dimmest
constexpr float kReach = 0.12f;    // of the piece's width, either side

// Shakes `piece` about x = restX (stage units of its parent), dimming it from and back to full.
void play(engine::TweenScheduler& tweens, engine::Node& piece, float restX);

}  // namespace wrongShake
