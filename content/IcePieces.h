// How each letter of the penguin game is cut into pieces along its strokes, shared by the baker
// (which cuts the print letter into the piece pictures "<number>A", "<number>B", ...) and the
// tests. A cut is a rectangle in fractions of the letter's ink box (x to the right, y downward);
// piece i is the part of the letter inside its rectangle and inside none of the earlier ones, and
// the last piece is whatever is left, so the pieces always make up the whole letter once each.
#pragma once
#include <array>

namespace ice {

struct Cut {
    double x0, y0, x1, y1;
};

struct LetterCuts {
    int pieces;                 // 2..5
    std::array<Cut, 4> cuts;    // the first pieces - 1 are used
};

// The floes and their letters are baked at this opacity, the one they show at their brightest;
// the game scales the opacities it sets by it. (A picture drawn with an opacity of its own costs
// far more to draw on a software renderer than one drawn as it is.)
constexpr double kFloeOpacity = 0.9;

constexpr double kLo = -1, kHi = 2;  // beyond the ink box on that side

// By letter number (index = number - 1), in the order of content/Letters.h.
constexpr std::array<LetterCuts, 27> kCuts = {{
    {3, {{{0.55, kLo, kHi, 0.48}, {kLo, 0.52, 0.45, kHi}}}},                        // א arm, leg, diagonal
    {3, {{{kLo, kLo, kHi, 0.3}, {kLo, 0.72, kHi, kHi}}}},                           // ב roof, base, back
    {2, {{{kLo, kLo, kHi, 0.55}}}},                                                  // ג neck, foot
    {2, {{{kLo, kLo, 0.7, 0.4}}}},                                                   // ד roof, leg
    {3, {{{kLo, kLo, kHi, 0.3}, {kLo, kLo, 0.4, kHi}}}},                             // ה roof, inner leg, back
    {2, {{{kLo, kLo, kHi, 0.3}}}},                                                   // ו head, stem
    {2, {{{kLo, kLo, kHi, 0.3}}}},                                                   // ז head, stem
    {3, {{{kLo, kLo, kHi, 0.3}, {kLo, kLo, 0.5, kHi}}}},                             // ח roof, two legs
    {3, {{{kLo, 0.6, kHi, kHi}, {kLo, kLo, 0.4, kHi}}}},                             // ט bowl, left side, hook
    {2, {{{kLo, kLo, kHi, 0.5}}}},                                                   // י head, tail
    {3, {{{kLo, kLo, kHi, 0.3}, {kLo, 0.7, kHi, kHi}}}},                             // כ roof, base, back
    {3, {{{kLo, kLo, kHi, 0.33}, {kLo, 0.62, kHi, kHi}}}},                           // ל flag, neck, hook
    {3, {{{kLo, kLo, 0.4, kHi}, {kLo, kLo, kHi, 0.5}}}},                             // מ left stroke, roof, base
    {3, {{{kLo, kLo, kHi, 0.3}, {kLo, 0.7, kHi, kHi}}}},                             // נ head, stem, base
    {3, {{{kLo, kLo, kHi, 0.42}, {kLo, kLo, 0.5, kHi}}}},                            // ס top, two halves below
    {3, {{{kLo, 0.62, kHi, kHi}, {kLo, kLo, 0.45, kHi}}}},                           // ע tail, left arm, right arm
    {3, {{{kLo, kLo, kHi, 0.32}, {kLo, 0.7, kHi, kHi}}}},                            // פ roof, base, back and tongue
    {3, {{{kLo, 0.55, kHi, kHi}, {kLo, kLo, 0.5, kHi}}}},                            // צ base, left arm, right arm
    {3, {{{kLo, kLo, kHi, 0.3}, {kLo, kLo, 0.38, kHi}}}},                            // ק roof, leg, back
    {2, {{{kLo, kLo, 0.7, 0.4}}}},                                                   // ר roof, back
    {4, {{{kLo, 0.62, kHi, kHi}, {kLo, kLo, 0.36, kHi}, {kLo, kLo, 0.64, kHi}}}},    // ש base, three arms
    {3, {{{kLo, kLo, kHi, 0.3}, {kLo, kLo, 0.45, kHi}}}},                            // ת roof, two legs
    {2, {{{kLo, kLo, kHi, 0.3}}}},                                                   // ך roof, long leg
    {3, {{{kLo, kLo, kHi, 0.4}, {kLo, kLo, 0.5, kHi}}}},                             // ם top, two sides
    {2, {{{kLo, kLo, kHi, 0.25}}}},                                                  // ן head, long stem
    {2, {{{kLo, kLo, kHi, 0.4}}}},                                                   // ף head, long stem
    {3, {{{kLo, kLo, 0.5, 0.42}, {kLo, kLo, kHi, 0.42}}}},                           // ץ two arms, long leg
}};

}  // namespace ice
