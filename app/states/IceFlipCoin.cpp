/*
 * Makes a coin seem to spin by narrowing and widening its picture, one frame per call of turn().
 * placeAt() has to come first, since a hidden or caught coin stands still.
 */
#include "states/IceFlipCoin.h"

#include <cmath>

namespace {
constexpr int kTurnFrames = 90;  // one full turn
}

IceFlipCoin::IceFlipCoin(engine::TextureRegion coin, float side) : engine::Image(coin), side_(side) {
    name = "coinSparkling";
    touchable = false;
    setSize(side, side);
    alignPivotCenter();
    visible = false;
}

void IceFlipCoin::placeAt(float px, float py, float phase) {
    x = placedX = px;
    y = placedY = py;
    caught = false;
    alpha = 1;
    // The remainder brings a phase of 1, which gives frame 90, back to frame 0.
    frame_ = int(phase * kTurnFrames) % kTurnFrames;
    setSize(side_, side_);
    visible = true;
    turn();
}

void IceFlipCoin::turn() {
    if (!visible || caught) return;
    frame_ = (frame_ + 1) % kTurnFrames;
    // Turning about its upright axis: the width follows the cosine, never quite vanishing.
    const float c = std::cos(float(frame_) * 6.2831853f / kTurnFrames);
    setWidth(side_ * std::max(0.15f, std::fabs(c)));
}
