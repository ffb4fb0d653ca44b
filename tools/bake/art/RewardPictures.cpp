// The reward overlay's present, in three parts that stack into one box and come apart when the
// lid lifts, and the games' coin badge.
#include <cmath>

#include "art/GeneralPictures.h"
#include "art/Style.h"

namespace art {

namespace {

// All three present parts share one canvas size and one origin: drawn at the same place they
// make one closed present; "presentC" (the lid) lifted away shows the inside of "presentA" over
// the top edge of "presentB", where a coin placed between A and B appears.
constexpr int pw = 360, ph = 400;
constexpr double boxL = 46, boxR = pw - 46, frontTop = 200, boxBottom = ph - 16, backTop = 168;
const Rgba boxColor = Rgba::hex(0xff4f86), ribbon = Rgba::hex(0xffd23f);

Canvas presentA() {
    Canvas c(pw, ph);
    c.softShadow([](cairo_t* k) { bake::roundRectPath(k, boxL, backTop, boxR - boxL, boxBottom - backTop, 14); },
                 palette::shadow, 10, 0, 8);
    // the back wall seen from inside, and the dark inside of the box
    c.pathRoundRect(boxL + 6, backTop, boxR - boxL - 12, boxBottom - backTop - 10, 12);
    c.fillVertical(boxColor.darker(0.25), boxColor.darker(0.55), backTop, frontTop + 40);
    c.pathRoundRect(boxL + 6, backTop, boxR - boxL - 12, boxBottom - backTop - 10, 12);
    c.stroke(boxColor.darker(0.6), 4);
    c.roundRect(pw / 2.0 - 22, backTop, 44, frontTop - backTop + 10, 6, ribbon.darker(0.3));
    return c;
}

Canvas presentB() {
    Canvas c(pw, ph);
    c.pathRoundRect(boxL, frontTop, boxR - boxL, boxBottom - frontTop, 16);
    c.fillVertical(boxColor.lighter(0.2), boxColor, frontTop, boxBottom, true);
    c.stroke(boxColor.darker(0.35), 5);
    c.pathRoundRect(pw / 2.0 - 24, frontTop, 48, boxBottom - frontTop, 4);
    c.fillVertical(ribbon.lighter(0.3), ribbon, frontTop, boxBottom, true);
    c.stroke(ribbon.darker(0.3), 3);
    // polka dots
    for (auto [x, y] : {std::pair{90., 250.}, {110., 330.}, {250., 262.}, {275., 340.}, {80., 355.}, {290., 225.}})
        c.circle(x, y, 11, Rgba::hex(0xffffff, 0.55));
    return c;
}

Canvas presentC() {
    Canvas c(pw, ph);
    const double lidL = boxL - 16, lidR = boxR + 16, lidTop = 130, lidBottom = 206;
    c.softShadow([&](cairo_t* k) { bake::roundRectPath(k, lidL, lidTop, lidR - lidL, lidBottom - lidTop, 16); },
                 palette::shadow, 6, 0, 5);
    c.pathRoundRect(lidL, lidTop, lidR - lidL, lidBottom - lidTop, 16);
    c.fillVertical(boxColor.lighter(0.3), boxColor.darker(0.05), lidTop, lidBottom, true);
    c.stroke(boxColor.darker(0.35), 5);
    c.pathRoundRect(pw / 2.0 - 26, lidTop, 52, lidBottom - lidTop, 4);
    c.fillVertical(ribbon.lighter(0.3), ribbon, lidTop, lidBottom, true);
    c.stroke(ribbon.darker(0.3), 3);
    // the bow on top
    const double bx = pw / 2.0, by = lidTop + 4;
    for (int side : {-1, 1}) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), bx, by);
        cairo_curve_to(c.cr(), bx + side * 40, by - 110, bx + side * 130, by - 80, bx + side * 96, by - 10);
        cairo_curve_to(c.cr(), bx + side * 80, by + 14, bx + side * 30, by + 6, bx, by);
        c.fillVertical(ribbon.lighter(0.35), ribbon, by - 100, by + 10, true);
        c.stroke(ribbon.darker(0.35), 4);
        cairo_new_path(c.cr());  // the loop's inner fold
        cairo_move_to(c.cr(), bx + side * 12, by - 6);
        cairo_curve_to(c.cr(), bx + side * 40, by - 70, bx + side * 90, by - 60, bx + side * 76, by - 18);
        c.stroke(ribbon.darker(0.2), 4);
    }
    c.pathCircle(bx, by - 6, 20);
    c.fillVertical(ribbon.lighter(0.2), ribbon.darker(0.1), by - 26, by + 14, true);
    c.stroke(ribbon.darker(0.35), 4);
    return c;
}

// The games' coin badge: 0.08 of the stage wide, 0.413 of that high; a coin on the left and a
// dark pill for the balance, which the game writes left-aligned after the coin.
Canvas sumGames() {
    const int w = 206, h = 85;
    Canvas c(w, h);
    raised(c, 26, 12, w - 32, h - 24, (h - 24) / 2.0, Rgba::hex(0x5b3fd6), 4);
    c.pathRoundRect(78, 20, w - 94, h - 42, (h - 42) / 2.0);
    c.fill(Rgba::hex(0x1a1030, 0.3));
    coin(c, 38, h / 2.0, 32);
    return c;
}

}  // namespace

void addRewardPictures(bake::AtlasPacker& atlas) {
    atlas.add("presentA", presentA());
    atlas.add("presentB", presentB());
    atlas.add("presentC", presentC());
    atlas.add("sumGames", sumGames());
}

}  // namespace art
