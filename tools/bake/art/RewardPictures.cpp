// The reward overlay's present, in three parts that make one box and come apart when the lid
// lifts, and the games' coin badge.
#include <cmath>

#include "art/GeneralPictures.h"
#include "art/Style.h"

namespace art {

namespace {

// The present's parts are laid out by the overlay in units of the present's width w: the base
// "presentA" fills (0, 0)-(w, 0.95w), the coin lies at 0.12w from the top, the box front
// "presentB" fills (0, 0.35w)-(w, 0.95w) and the lid "presentC" fills (-0.04w, 0.02w)-(1.04w,
// 0.42w). Drawn at w = 360 here, each part is cut to its own box, so the closed present is one
// box with its lid on, and lifting the lid shows the coin standing in the box.
constexpr double w = 360;
const Rgba boxColor = Rgba::hex(0xff4f86), ribbon = Rgba::hex(0xffd23f);
constexpr double frontTop = 0.39 * w;  // the front's visible top edge, in present units

// The box's back half: the inner back wall seen over the front once the lid is off.
Canvas presentA() {
    Canvas c(int(w), int(std::lround(0.95 * w)));
    const double top = 0.2 * w, bottom = c.height() - 6;
    c.softShadow([&](cairo_t* k) { bake::roundRectPath(k, 10, top, w - 20, bottom - top, 14); }, palette::shadow, 10, 0,
                 8);
    c.pathRoundRect(10, top, w - 20, bottom - top, 14);
    c.fillVertical(boxColor.darker(0.2), boxColor.darker(0.55), top, frontTop + 10, true);
    c.stroke(boxColor.darker(0.6), 4);
    c.roundRect(w / 2 - 24, top + 2, 48, frontTop - top + 10, 4, ribbon.darker(0.3));
    c.line(16, top + 4, w - 16, top + 4, boxColor.lighter(0.25), 4);  // the back wall's rim
    return c;
}

// The box's front, with the ribbon running down it.
Canvas presentB() {
    Canvas c(int(w), int(std::lround(0.6 * w)));
    const double top = frontTop - 0.35 * w, bottom = c.height() - 6;
    c.pathRoundRect(8, top, w - 16, bottom - top, 16);
    c.fillVertical(boxColor.lighter(0.2), boxColor, top, bottom, true);
    c.stroke(boxColor.darker(0.35), 5);
    c.pathRoundRect(w / 2 - 24, top, 48, bottom - top, 4);
    c.fillVertical(ribbon.lighter(0.3), ribbon, top, bottom, true);
    c.stroke(ribbon.darker(0.3), 3);
    for (auto [x, y] : {std::pair{60., 60.}, {95., 150.}, {265., 70.}, {300., 160.}, {45., 175.}, {220., 180.}})
        c.circle(x, y, 11, Rgba::hex(0xffffff, 0.55));
    return c;
}

// The lid with its bow. In present units it spans 0.02w to 0.42w: the band covers the coin and
// the front's top edge while the present is closed.
Canvas presentC() {
    Canvas c(int(std::lround(1.08 * w)), int(std::lround(0.4 * w)));
    const double lw = c.width(), bandTop = 48, bandBottom = c.height() - 2;
    c.softShadow([&](cairo_t* k) { bake::roundRectPath(k, 4, bandTop, lw - 8, bandBottom - bandTop - 4, 16); },
                 palette::shadow, 5, 0, 3);
    c.pathRoundRect(4, bandTop, lw - 8, bandBottom - bandTop - 4, 16);
    c.fillVertical(boxColor.lighter(0.3), boxColor.darker(0.05), bandTop, bandBottom, true);
    c.stroke(boxColor.darker(0.35), 5);
    c.pathRoundRect(lw / 2 - 26, bandTop, 52, bandBottom - bandTop - 4, 4);
    c.fillVertical(ribbon.lighter(0.3), ribbon, bandTop, bandBottom, true);
    c.stroke(ribbon.darker(0.3), 3);
    c.gloss(lw / 2, bandTop + 16, lw * 0.38, 10, 0.3);
    const double bx = lw / 2, by = bandTop + 4;
    for (int side : {-1, 1}) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), bx, by);
        cairo_curve_to(c.cr(), bx + side * 30, by - 62, bx + side * 120, by - 52, bx + side * 92, by - 2);
        cairo_curve_to(c.cr(), bx + side * 76, by + 16, bx + side * 28, by + 8, bx, by);
        c.fillVertical(ribbon.lighter(0.35), ribbon, by - 56, by + 10, true);
        c.stroke(ribbon.darker(0.35), 4);
        cairo_new_path(c.cr());  // the loop's inner fold
        cairo_move_to(c.cr(), bx + side * 12, by - 4);
        cairo_curve_to(c.cr(), bx + side * 34, by - 40, bx + side * 84, by - 36, bx + side * 74, by - 8);
        c.stroke(ribbon.darker(0.2), 4);
    }
    c.pathCircle(bx, by - 2, 17);
    c.fillVertical(ribbon.lighter(0.2), ribbon.darker(0.1), by - 19, by + 15, true);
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
