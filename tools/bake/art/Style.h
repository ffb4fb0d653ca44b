// The look shared by every drawn picture of the shared atlas and the splash: one palette and a
// few recurring pieces (raised buttons, emoji with soft shadows, coins, Hebrew labels), so that
// all of it looks drawn by one hand, in the same flat bright way as the emoji art.
#pragma once
#include <string>

#include "lib/Canvas.h"

namespace art {

using bake::Canvas;
using bake::Rgba;

namespace palette {
inline constexpr Rgba blue = Rgba::hex(0x3d9bff);
inline constexpr Rgba sky = Rgba::hex(0x8fd3ff);
inline constexpr Rgba green = Rgba::hex(0x4cc760);
inline constexpr Rgba grass = Rgba::hex(0x7ed957);
inline constexpr Rgba yellow = Rgba::hex(0xffd23f);
inline constexpr Rgba gold = Rgba::hex(0xffc21a);
inline constexpr Rgba orange = Rgba::hex(0xff8c42);
inline constexpr Rgba red = Rgba::hex(0xff5a5f);
inline constexpr Rgba pink = Rgba::hex(0xff7eb6);
inline constexpr Rgba purple = Rgba::hex(0x8e6cff);
inline constexpr Rgba teal = Rgba::hex(0x2ec4b6);
inline constexpr Rgba cream = Rgba::hex(0xfff8e7);
inline constexpr Rgba ink = Rgba::hex(0x2a2140);  // outlines and letters
inline constexpr Rgba shadow = Rgba::hex(0x1a1030, 0.30);
}  // namespace palette

// The font for letters drawn into pictures: clear print letters.
inline const std::string letterFont = "NachlieliCLM-Bold.otf";

// A raised rounded panel: soft shadow, fill graded from a lighter top, darker rim, top gloss.
void raised(Canvas& c, double x, double y, double w, double h, double r, const Rgba& color, double rim = 5);
// A round raised button face.
void roundButton(Canvas& c, double cx, double cy, double r, const Rgba& color);
// An emoji centred at (cx, cy), `size` square, with a soft shadow under it.
void emoji(Canvas& c, const std::string& codepoints, double cx, double cy, double size, double rotation = 0,
           bool withShadow = true);
// The "hear it again" sign: a speaker on a round light button, filling a size x size canvas.
Canvas speakerSign(int size);
// A gold coin with a star, centred.
void coin(Canvas& c, double cx, double cy, double r);
// `count` wedge rays around (cx, cy), `length` long, each `halfAngle` radians either side of its
// direction; the first points right.
void sunRays(Canvas& c, double cx, double cy, int count, double length, double halfAngle, const Rgba& color);
// Four-pointed sparkles.
void sparkle(Canvas& c, double cx, double cy, double r, const Rgba& color = Rgba::hex(0xffffff));
// Hebrew (reading order) centred on cx with its ink box centred on cy.
void label(Canvas& c, const std::string& text, double cx, double cy, double size, const Rgba& fill,
           const Rgba& outline = palette::ink, double outlineWidth = 0, const std::string& font = letterFont);
// A letter on a round or square tile (letter games' recurring motif).
void letterTile(Canvas& c, const std::string& letter, double cx, double cy, double size, const Rgba& color,
                bool round, double rotation = 0);
// A picture's soft drop shadow from its own alpha (for emoji and composed pieces).
void dropShadow(Canvas& into, const Canvas& pic, double x, double y, double w, double h, double blur, double dy,
                double alpha = 0.3);

}  // namespace art
