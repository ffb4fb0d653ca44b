// The sticker room's two full-stage pictures: a child's room whose wall and floor are left free
// for stickers, and the buy window, a shop board over a dimmed room with a card behind each offer.
#include <cmath>

#include "art/Style.h"
#include "content/StampsLayout.h"
#include "stamps/StickerPictures.h"

namespace bake::stamps {

namespace {

namespace palette = art::palette;
constexpr double W = kBackW, H = kBackH;
constexpr double kFloorY = 0.76 * H;

void wall(Canvas& c) {
    c.pathRoundRect(0, 0, W, kFloorY, 0);
    c.fillVertical(Rgba::hex(0xfff1dc), Rgba::hex(0xffe2c4), 0, kFloorY);
    // soft stripes, and little hearts and dots between them
    for (int i = 0; i * 120 < W; ++i) {
        const double x = i * 120.0 + 30;
        c.roundRect(x, 0, 60, kFloorY, 0, Rgba::hex(0xffd7b0, 0.35));
    }
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 17; ++col) {
            const double x = col * 120.0 + 120 * ((row % 2) ? 0.5 : 0) + 90, y = 140 + row * 110.0;
            if (y > kFloorY - 40) continue;
            c.circle(x, y, 5, Rgba::hex(0xf2a7a0, 0.35));
        }
}

// Bunting across the top of the wall.
void bunting(Canvas& c) {
    const Rgba flags[] = {palette::red, palette::yellow, palette::teal, palette::purple, palette::orange, palette::pink};
    const double y0 = 50, sag = 40;
    auto rope = [&](double x) { return y0 + sag * std::sin(M_PI * x / W) + 20 * std::sin(M_PI * 3 * x / W); };
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    for (int x = 0; x <= W; x += 16) {
        if (x == 0) cairo_move_to(cr, x, rope(x));
        else cairo_line_to(cr, x, rope(x));
    }
    c.stroke(Rgba::hex(0x8a5a3b), 4);
    int k = 0;
    for (double x = 190; x < W - 120; x += 110, ++k) {
        const double y = rope(x), y2 = rope(x + 70);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 70, y2);
        cairo_line_to(cr, x + 35, (y + y2) / 2 + 80);
        cairo_close_path(cr);
        const Rgba f = flags[k % 6];
        c.fill(f, true);
        c.stroke(f.darker(0.25), 3);
    }
}

// The window (its curtains too) and the shelf stand inside the middle 1350 pixels of the width:
// what a 5:4 screen keeps of the room when it is drawn to cover the stage.
void window(Canvas& c) {
    const double x = 1070, y = 240, w = 380, h = 360;
    c.softShadow([&](cairo_t* k) { bake::roundRectPath(k, x - 22, y - 22, w + 44, h + 44, 26); }, palette::shadow, 12, 0, 8);
    c.roundRect(x - 22, y - 22, w + 44, h + 44, 26, Rgba::hex(0xffffff));
    c.pathRoundRect(x, y, w, h, 12);
    c.fillVertical(Rgba::hex(0x7fc8ff), Rgba::hex(0xd4f0ff), y, y + h);
    c.circle(x + 290, y + 90, 46, Rgba::hex(0xffd23f));
    for (auto [cx, cy, s] : {std::tuple{x + 110, y + 120, 1.0}, {x + 250, y + 230, 0.8}}) {
        c.circle(cx, cy, 34 * s, Rgba::hex(0xffffff));
        c.circle(cx + 40 * s, cy - 10 * s, 40 * s, Rgba::hex(0xffffff));
        c.circle(cx + 85 * s, cy + 2 * s, 30 * s, Rgba::hex(0xffffff));
        c.roundRect(cx - 10 * s, cy, 110 * s, 32 * s, 16 * s, Rgba::hex(0xffffff));
    }
    c.pathRoundRect(x, y + h - 90, w, 90, 0);  // far hills
    c.fillVertical(Rgba::hex(0x8fdc6a), Rgba::hex(0x5fbf4a), y + h - 90, y + h);
    c.line(x + w / 2, y, x + w / 2, y + h, Rgba::hex(0xffffff), 14);
    c.line(x, y + h / 2, x + w, y + h / 2, Rgba::hex(0xffffff), 14);
    // the sill, and the curtains on their rod, tied back beside the glass
    c.roundRect(x - 50, y + h + 16, w + 100, 26, 10, Rgba::hex(0xf7f3ea));
    c.line(x - 130, y - 50, x + w + 130, y - 50, Rgba::hex(0x8a5a3b), 10);
    cairo_t* cr = c.cr();
    for (int side : {-1, 1}) {
        const double inner = side < 0 ? x - 14 : x + w + 14;  // the edge next to the glass
        const double outer = inner + side * 110;
        cairo_new_path(cr);
        cairo_move_to(cr, outer, y - 50);
        cairo_line_to(cr, inner, y - 50);
        cairo_curve_to(cr, inner + side * 10, y + 120, inner + side * 60, y + 200, inner + side * 40, y + 260);
        cairo_curve_to(cr, inner + side * 20, y + 330, inner, y + h + 40, inner + side * 10, y + h + 70);
        cairo_line_to(cr, outer + side * 10, y + h + 70);
        cairo_curve_to(cr, outer, y + 300, outer + side * 10, y + 100, outer, y - 50);
        cairo_close_path(cr);
        c.fillVertical(Rgba::hex(0xff9ec7), Rgba::hex(0xff7eb6), y - 50, y + h + 70, true);
        c.stroke(Rgba::hex(0xd9548e), 4);
        for (int f = 1; f <= 2; ++f) {
            const double fx = inner + side * (30.0 + 30 * f);
            c.line(fx, y - 40, fx + side * 8, y + 230, Rgba::hex(0xd9548e, 0.35), 4);
        }
        c.roundRect(std::min(inner, outer) + 10, y + 245, 100, 22, 11, Rgba::hex(0xffd23f));  // the tie
    }
}

void floor(Canvas& c) {
    c.pathRoundRect(0, kFloorY, W, H - kFloorY, 0);
    c.fillVertical(Rgba::hex(0xe9b57a), Rgba::hex(0xc98c52), kFloorY, H);
    // planks converge a little towards the wall
    for (int i = -6; i <= 22; ++i) {
        const double xb = i * 130.0, xt = W / 2 + (xb - W / 2) * 0.78;
        c.line(xt, kFloorY, xb, H, Rgba::hex(0xa86f3c, 0.45), 3);
    }
    for (int r = 1; r < 4; ++r) c.line(0, kFloorY + r * 65, W, kFloorY + r * 65, Rgba::hex(0xa86f3c, 0.25), 2);
    // the skirting board
    c.roundRect(0, kFloorY - 18, W, 26, 0, Rgba::hex(0xffffff));
    c.line(0, kFloorY + 8, W, kFloorY + 8, Rgba::hex(0xb57a3c, 0.6), 3);
}

void rug(Canvas& c) {
    const double cx = W / 2, cy = kFloorY + 150, rx = 520, ry = 95;
    c.softShadow([&](cairo_t* k) { bake::ellipsePath(k, cx, cy, rx, ry); }, palette::shadow, 10, 0, 6);
    const Rgba rings[] = {Rgba::hex(0x7fd0ff), Rgba::hex(0xfff8e7), Rgba::hex(0xff9ec7), Rgba::hex(0xfff8e7),
                          Rgba::hex(0xffd23f)};
    for (int i = 0; i < 5; ++i) c.ellipse(cx, cy, rx * (1 - i * 0.18), ry * (1 - i * 0.18), rings[i]);
}

// A toy shelf on the right with a potted plant on it, low, so the wall above stays free.
void shelf(Canvas& c) {
    const double x = 1230, y = kFloorY - 120, w = 300, h = 250;
    c.softShadow([&](cairo_t* k) { bake::roundRectPath(k, x, y, w, h, 18); }, palette::shadow, 10, 0, 8);
    c.pathRoundRect(x, y, w, h, 18);
    c.fillVertical(Rgba::hex(0xfffaf0), Rgba::hex(0xf3e6cf), y, y + h, true);
    c.stroke(Rgba::hex(0x5aa9e6), 5);
    c.roundRect(x + 18, y + 20, w - 36, 90, 10, Rgba::hex(0xbfe3ff));
    c.roundRect(x + 18, y + 130, w - 36, 90, 10, Rgba::hex(0xbfe3ff));
    art::emoji(c, "1f4da", x + 80, y + 68, 80);   // books
    art::emoji(c, "1f3a8", x + 210, y + 70, 74);  // paints
    art::emoji(c, "1f3b2", x + 90, y + 178, 64);  // a die
    art::emoji(c, "1fa80", x + 210, y + 176, 70); // a yo-yo
    art::emoji(c, "1fab4", x + 150, y - 60, 130); // the plant on top
}

// A calm wash so the stickers stand out against the room, darker near the edges.
void light(Canvas& c) { c.washRadial({1, 1, 1, 0.10}, {0.35, 0.18, 0.05, 0.16}, W * 0.45, H * 0.4, 200, W / 2, H / 2, 1200); }

}  // namespace

Canvas roomWindow() {
    Canvas c(kBackW, kBackH);
    wall(c);
    bunting(c);
    window(c);
    floor(c);
    rug(c);
    shelf(c);
    light(c);
    return c;
}

Canvas buyStickersWindow() {
    namespace L = stampsLayout;
    Canvas c(kBackW, kBackH);
    // The room shows dimmed round the board.
    c.roundRect(0, 0, W, H, 0, Rgba::hex(0x1a1030, 0.55));
    const double px = 0.01 * W, py = 0.12 * H, pw = W - 2 * px, ph = 0.86 * H;
    c.softShadow([&](cairo_t* k) { bake::roundRectPath(k, px, py, pw, ph, 60); }, palette::shadow, 18, 0, 10);
    c.pathRoundRect(px, py, pw, ph, 60);
    c.fillVertical(Rgba::hex(0x8e6cff), Rgba::hex(0x5b3fd6), py, py + ph, true);
    c.stroke(Rgba::hex(0x3b2596), 6);
    c.pathRoundRect(px + 22, py + 22, pw - 44, ph - 44, 42);
    c.fillVertical(Rgba::hex(0xfffdf5), Rgba::hex(0xfff0cc), py + 22, py + ph - 22);
    // a card under each offer, tinted by how special its sticker is
    const Rgba tints[] = {Rgba::hex(0xd9f5d0), Rgba::hex(0xd3ecff), Rgba::hex(0xffefb0)};
    const Rgba edges[] = {Rgba::hex(0x7cc96b), Rgba::hex(0x5aa9e6), Rgba::hex(0xe0a800)};
    for (int i = 0; i < 3; ++i) {
        const double x = (L::kOfferX[size_t(i)] - L::kCardPad) * W, y = (L::kBubbleY - 0.03) * H;
        const double w = (L::kBubbleW + 2 * L::kCardPad) * W, h = 0.91 * H - y;
        c.softShadow([&](cairo_t* k) { bake::roundRectPath(k, x, y, w, h, 40); }, palette::shadow, 8, 0, 5);
        c.pathRoundRect(x, y, w, h, 40);
        c.fill(tints[i], true);
        c.stroke(edges[i], 5);
        if (i == 2)
            for (auto [sx, sy] : {std::pair{x + 40, y + 40}, {x + w - 36, y + h - 50}, {x + 36, y + h - 90}})
                art::sparkle(c, sx, sy, 18, Rgba::hex(0xffc21a));
    }
    // The title ribbon: "the sticker shop".
    const double rw = 760, rh = 140, rx = (W - rw) / 2, ry = 0.02 * H;
    c.softShadow([&](cairo_t* k) { bake::roundRectPath(k, rx, ry, rw, rh, 40); }, palette::shadow, 10, 0, 6);
    c.pathRoundRect(rx, ry, rw, rh, 40);
    c.fillVertical(palette::red.lighter(0.25), palette::red, ry, ry + rh, true);
    c.stroke(Rgba::hex(0xb3262b), 6);
    c.gloss(W / 2, ry + 26, rw * 0.35, 12, 0.35);
    art::label(c, "חנות המדבקות", W / 2, ry + rh / 2, 84, Rgba::hex(0xffffff), Rgba::hex(0xb3262b), 5);
    return c;
}

}  // namespace bake::stamps
