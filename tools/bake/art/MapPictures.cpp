// The map's pictures: level bubbles and their fill stages, coins, the coin plate, the present bubble.
#include <cmath>

#include "art/GeneralPictures.h"
#include "art/Style.h"

namespace art {

namespace {

// All bubble pictures share one size (their ratio is the map's 0.93495) and one circle, so that
// they can be stacked: "backLevel" under a fill stage under the "level" ring.
constexpr int bubbleW = 184, bubbleH = 172;
constexpr double bubbleCx = bubbleW / 2.0, bubbleCy = bubbleH / 2.0 - 2, bubbleR = 76;
constexpr double ringWidth = 15;

void bubbleBack(Canvas& c) {
    c.softShadow([](cairo_t* m) { bake::circlePath(m, bubbleCx, bubbleCy, bubbleR); }, palette::shadow, 7, 0, 5);
    c.pathCircle(bubbleCx, bubbleCy, bubbleR - ringWidth / 2);
    c.fillRadial(Rgba::hex(0xeaf8ff), Rgba::hex(0x9fd6f5), bubbleCx - 20, bubbleCy - 25, bubbleR * 1.2);
}

// The ring of a bubble, open in the middle so the fill under it shows; a glassy glint on top.
void ring(Canvas& c, const Rgba& color) {
    c.pathCircle(bubbleCx, bubbleCy, bubbleR);
    c.pathCircle(bubbleCx, bubbleCy, bubbleR - ringWidth);
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    c.fillVertical(color.lighter(0.35), color.darker(0.1), bubbleCy - bubbleR, bubbleCy + bubbleR);
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
    c.pathCircle(bubbleCx, bubbleCy, bubbleR);
    c.stroke(color.darker(0.35), 3);
    c.pathCircle(bubbleCx, bubbleCy, bubbleR - ringWidth);
    c.stroke(color.darker(0.35), 2.5);
    // glint: a curved white stroke at the top left of the glass
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), bubbleCx, bubbleCy, bubbleR - ringWidth - 10, M_PI * 1.1, M_PI * 1.45);
    c.stroke(Rgba::hex(0xffffff, 0.8), 7);
    c.circle(bubbleCx - 52, bubbleCy - 10, 4, Rgba::hex(0xffffff, 0.8));
}

Canvas levelPicture() {
    Canvas c(bubbleW, bubbleH);
    ring(c, palette::blue);
    return c;
}

// A finished level: a golden ring, a green glass and a star on the ring's top.
Canvas levelSuccessPicture() {
    Canvas c(bubbleW, bubbleH);
    c.pathCircle(bubbleCx, bubbleCy, bubbleR - ringWidth);
    c.fill(Rgba::hex(0x5bd46a, 0.45));
    ring(c, Rgba::hex(0xffb300));
    const double sx = bubbleCx + bubbleR * 0.62, sy = bubbleCy - bubbleR * 0.62;
    c.softShadow([&](cairo_t* m) { bake::starPath(m, sx, sy, 24, 11, 5); }, palette::shadow, 4, 0, 2);
    c.pathStar(sx, sy, 24, 11, 5);
    c.fillVertical(Rgba::hex(0xfff59d), Rgba::hex(0xffc400), sy - 24, sy + 20, true);
    c.stroke(Rgba::hex(0xc77800), 2.5);
    return c;
}

Canvas backLevelPicture() {
    Canvas c(bubbleW, bubbleH);
    bubbleBack(c);
    return c;
}

// Fill stage s of 6: the bubble's glass filled from below with gold coins up to s/6 of its
// height; drawn whole (back, coins, ring) because the map shows a fill stage on its own.
Canvas fillPicture(int stage) {
    Canvas c(bubbleW, bubbleH);
    bubbleBack(c);
    const double inner = bubbleR - ringWidth + 1;
    const double level = bubbleCy + inner - (2 * inner) * stage / 6.0;
    if (stage > 0) {
        cairo_save(c.cr());
        c.pathCircle(bubbleCx, bubbleCy, inner);
        cairo_clip(c.cr());
        // the liquid of coins: a golden body with a wavy top
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), bubbleCx - inner - 4, level);
        for (int i = 0; i <= 8; ++i) {
            const double x = bubbleCx - inner + i * (2 * inner) / 8;
            cairo_line_to(c.cr(), x, level + ((i % 2) ? 5 : -5) * (stage < 6 ? 1 : 0));
        }
        cairo_line_to(c.cr(), bubbleCx + inner + 4, bubbleCy + inner + 4);
        cairo_line_to(c.cr(), bubbleCx - inner - 4, bubbleCy + inner + 4);
        cairo_close_path(c.cr());
        c.fillVertical(Rgba::hex(0xffe066), Rgba::hex(0xf0a000), level, bubbleCy + inner);
        // coins lying in it, rows from the bottom up to the level
        const double r = 13;
        int row = 0;
        for (double y = bubbleCy + inner - r * 0.9; y > level + r * 0.3; y -= r * 1.5, ++row)
            for (double x = bubbleCx - inner + r + (row % 2) * r; x < bubbleCx + inner; x += r * 2.1) coin(c, x, y, r);
        cairo_restore(c.cr());
    }
    ring(c, palette::blue);
    return c;
}

Canvas coinPicture(int size, bool sparkling) {
    Canvas c(size, size);
    const double r = sparkling ? size * 0.38 : size * 0.46;
    coin(c, size / 2.0, size / 2.0, r);
    if (sparkling) {
        sparkle(c, size * 0.84, size * 0.16, size * 0.13);
        sparkle(c, size * 0.14, size * 0.78, size * 0.09);
        sparkle(c, size * 0.82, size * 0.82, size * 0.07, Rgba::hex(0xfff6b0));
        sparkle(c, size * 0.2, size * 0.2, size * 0.06, Rgba::hex(0xfff6b0));
    }
    return c;
}

// The map's coin counter: a plate with a coin on its left and room for the balance.
Canvas coinSumPicture() {
    const int w = 296, h = 141;
    Canvas c(w, h);
    raised(c, 36, 26, w - 46, h - 48, (h - 48) / 2.0, Rgba::hex(0xff9d2e), 5);
    c.pathRoundRect(108, 40, w - 132, h - 76, (h - 76) / 2.0);
    c.fill(Rgba::hex(0x8a3f00, 0.28));
    coin(c, 62, h / 2.0 - 3, 54);
    return c;
}

// A surprise waiting at a bubble: a speech bubble with a bow, its tail towards the level bubble
// (which lies to its lower right). The coin and its number are drawn over its middle.
Canvas presentBubblePicture() {
    const int w = 228, h = 182;
    Canvas c(w, h);
    auto shape = [&](cairo_t* m) {
        bake::roundRectPath(m, 10, 30, w - 26, h - 66, 42);
        cairo_new_sub_path(m);
        cairo_move_to(m, w - 80, h - 40);
        cairo_line_to(m, w - 12, h - 6);
        cairo_line_to(m, w - 50, h - 44);
        cairo_close_path(m);
    };
    c.softShadow(shape, palette::shadow, 6, 0, 4);
    shape(c.cr());
    c.fillVertical(Rgba::hex(0xffffff), Rgba::hex(0xffe3f0), 30, h - 36, true);
    c.stroke(Rgba::hex(0xe0457b), 5);
    // ribbon across the top edge and a bow
    const double bx = w / 2.0 - 8, by = 30;
    for (int side : {-1, 1}) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), bx, by);
        cairo_curve_to(c.cr(), bx + side * 30, by - 34, bx + side * 56, by - 18, bx + side * 44, by + 6);
        cairo_curve_to(c.cr(), bx + side * 36, by + 16, bx + side * 14, by + 8, bx, by);
        c.fill(Rgba::hex(0xff4f86), true);
        c.stroke(Rgba::hex(0xb8174d), 3);
    }
    c.circle(bx, by, 11, Rgba::hex(0xe0457b));
    return c;
}

// The stand under the child's character on the map: a grassy disc, 1.1 x 0.32 bubble widths.
Canvas characterPlacePicture() {
    const int w = 220, h = 64;
    Canvas c(w, h);
    c.softShadow([&](cairo_t* m) { bake::ellipsePath(m, w / 2.0, h / 2.0 + 5, w / 2.0 - 10, h / 2.0 - 10); },
                 palette::shadow, 6, 0, 3);
    c.ellipse(w / 2.0, h / 2.0 + 6, w / 2.0 - 10, h / 2.0 - 12, Rgba::hex(0x8a5a2b));
    c.pathEllipse(w / 2.0, h / 2.0 - 2, w / 2.0 - 10, h / 2.0 - 12);
    c.fillVertical(Rgba::hex(0xa8ec7a), Rgba::hex(0x56b83c), 10, h - 14, true);
    c.stroke(Rgba::hex(0x3d8a2a), 4);
    c.gloss(w / 2.0, h / 2.0 - 9, w * 0.3, 7, 0.3);
    return c;
}

}  // namespace

void addMapPictures(bake::AtlasPacker& atlas) {
    atlas.add("level", levelPicture());
    atlas.add("levelSuccess", levelSuccessPicture());
    atlas.add("backLevel", backLevelPicture());
    for (int s = 0; s <= 6; ++s) atlas.add("levelUpCoins" + std::to_string(s), fillPicture(s));
    atlas.add("coin", coinPicture(96, false));
    atlas.add("coinSparkling", coinPicture(160, true));
    atlas.add("coinSum", coinSumPicture());
    atlas.add("presentBubble", presentBubblePicture());
    atlas.add("characterPlace", characterPlacePicture());
}

}  // namespace art
