// Where the sticker room's pieces sit, as fractions of the stage width W or height H, shared by
// the game and the baker so that the drawn buy window and the offers on it line up.
#pragma once
#include <array>

namespace stampsLayout {

constexpr double kBubbleW = 0.2715;  // an offer's bubble, square, of W
// Left edges of the three offers (cheap, medium, expensive), of W: equal gaps round them.
constexpr double kGap = (1 - 3 * kBubbleW) / 4;
constexpr std::array<double, 3> kOfferX = {kGap, 2 * kGap + kBubbleW, 3 * kGap + 2 * kBubbleW};
constexpr double kBubbleY = 0.2;     // top of the bubbles, of H
constexpr double kPriceGap = 0.015;  // from the bubble's bottom to the price row, of H
constexpr double kPriceH = 0.085;    // the price row, of H
constexpr double kWordH = 0.08;      // the word under the price, of H
constexpr double kPlusW = 0.06;      // the plus sign at the bubble's top right, of W
constexpr double kCardPad = 0.008;   // the drawn card round each offer reaches this far past it, of W
constexpr double kPlusButtonW = 0.08;  // the room's own plus button, bottom-left, of W

}  // namespace stampsLayout
