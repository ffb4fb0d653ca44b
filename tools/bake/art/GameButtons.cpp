// The games menu's buttons: each a small scene of its game, plus the brain-games banner.
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/GeneralPictures.h"
#include "art/Style.h"

namespace art {

namespace {

// Large buttons keep the menu's ratio height = 0.74643 x width.
constexpr int bigW = 480, bigH = 358, smallS = 240;
constexpr double m = 10;  // margin for the shadow

// The tile every button stands on: a rounded scene clipped to the tile, a white frame and a
// darker rim. `scene` draws inside the clip, in button coordinates.
template <class Scene>
Canvas tile(int w, int h, const Rgba& rim, Scene scene) {
    Canvas c(w, h);
    // The corner radius follows the width, so both button sizes look alike: 43.2 at 480 wide, 21.6
    // at 240.
    const double r = w * 0.09;
    c.softShadow([&](cairo_t* k) { bake::roundRectPath(k, m, m, w - 2 * m, h - 2 * m, r); }, palette::shadow, 9, 0, 6);
    // Save and restore must bracket the clip. Left active, it would cut off the outer half of the
    // rim stroked afterwards. cairo_clip also clears the current path, so the scene starts with an
    // empty one and the outline is built again for the rim.
    cairo_save(c.cr());
    c.pathRoundRect(m, m, w - 2 * m, h - 2 * m, r);
    cairo_clip(c.cr());
    scene(c);
    cairo_restore(c.cr());
    // Strokes are centred on their path, so this 7 wide frame covers 6.5 to 13.5 from the canvas
    // edge and the 4 wide rim covers 8 to 12. Drawing the rim last hides the frame's outer part
    // and leaves a clean white band inside it.
    c.pathRoundRect(m + 3, m + 3, w - 2 * m - 6, h - 2 * m - 6, r - 3);
    c.stroke(Rgba::hex(0xffffff, 0.9), 7);
    c.pathRoundRect(m, m, w - 2 * m, h - 2 * m, r);
    c.stroke(rim, 4);
    return c;
}

// Paints the whole canvas, margin included, and relies on the clip set by tile() to round it off.
// Call it first in a scene, as it covers what is already there.
void sky(Canvas& c, const Rgba& top, const Rgba& bottom) {
    cairo_rectangle(c.cr(), 0, 0, c.width(), c.height());
    c.fillVertical(top, bottom, 0, c.height());
}

Canvas football() {
    return tile(bigW, bigH, Rgba::hex(0x2e7d32), [](Canvas& c) {
        // Eight stripes of 60 fill the 480 width exactly; a change of bigW needs a change here
        // too.
        for (int i = 0; i < 8; ++i) {  // mown stripes
            cairo_rectangle(c.cr(), i * 60, 0, 60, bigH);
            c.fill(i % 2 ? Rgba::hex(0x5cc23f) : Rgba::hex(0x4fb236));
        }
        const Rgba line = Rgba::hex(0xffffff, 0.85);
        c.line(150, 0, 150, bigH, line, 5);
        c.pathCircle(150, bigH / 2.0, 70);
        c.stroke(line, 5);
        // the goal on the right
        const double gx = 380, gy = 90, gw = 90, gh = 190;
        // The net goes down before the posts so that they cover its line ends. gh and gw are
        // doubles, so the spacing keeps its fraction: 190 / 6 is about 31.7 between rows and 90 /
        // 4 is 22.5 between columns.
        for (int i = 0; i <= 6; ++i) c.line(gx, gy + i * gh / 6, gx + gw, gy + i * gh / 6, Rgba::hex(0xffffff, 0.55), 2);
        for (int i = 0; i <= 4; ++i) c.line(gx + i * gw / 4, gy, gx + i * gw / 4, gy + gh, Rgba::hex(0xffffff, 0.55), 2);
        // An open path of three sides, from bottom right round to top right. The goal ends at x =
        // 470, which is the tile's clipped edge, so it seems to run on out of the picture.
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), gx + gw, gy + gh);
        cairo_line_to(c.cr(), gx, gy + gh);
        cairo_line_to(c.cr(), gx, gy);
        cairo_line_to(c.cr(), gx + gw, gy);
        c.stroke(Rgba::hex(0xffffff), 11);
        // balls with letters, and the real ball in front
        letterTile(c, "א", 95, 95, 84, palette::blue, true);
        letterTile(c, "ב", 230, 70, 76, palette::red, true);
        letterTile(c, "ג", 300, 175, 72, palette::purple, true);
        emoji(c, "26bd", 185, 240, 150);
    });
}

// Builds a slab from back to front: shadow, a darker ellipse 10 lower, then the white top. The
// strip of the lower ellipse left uncovered reads as the ice's thickness. cy is the middle of the
// top face, so things standing on the floe are placed from it.
void floe(Canvas& c, double cx, double cy, double rx, double ry) {
    c.softShadow([&](cairo_t* k) { bake::ellipsePath(k, cx, cy + 8, rx, ry); }, Rgba::hex(0x003a70, 0.35), 6, 0, 6);
    c.ellipse(cx, cy + 10, rx, ry, Rgba::hex(0x9fd9f2));
    c.pathEllipse(cx, cy, rx, ry);
    c.fillVertical(Rgba::hex(0xffffff), Rgba::hex(0xdff4ff), cy - ry, cy + ry);
}

Canvas ice() {
    return tile(bigW, bigH, Rgba::hex(0x1565c0), [](Canvas& c) {
        sky(c, Rgba::hex(0xbfe9ff), Rgba::hex(0xe8f7ff));
        // The water starts at y = 120 and is as tall as the whole button, so it runs past the
        // bottom and is cut there. Only the gradient's end has to match the real edge.
        cairo_rectangle(c.cr(), 0, 120, bigW, bigH);
        c.fillVertical(Rgba::hex(0x3aa6e8), Rgba::hex(0x0d5fb3), 120, bigH);
        for (int i = 0; i < 5; ++i) c.line(30 + i * 95, 160 + (i % 2) * 120, 80 + i * 95, 160 + (i % 2) * 120, Rgba::hex(0xffffff, 0.4), 4);
        floe(c, 100, 270, 78, 26);
        floe(c, 250, 220, 110, 34);
        floe(c, 395, 285, 70, 24);
        // Letters are set 4 above the middle of their floe (266 for 270, 281 for 285). Moving a
        // floe means moving its letter by hand.
        label(c, "ש", 100, 266, 44, palette::blue.darker(0.2));
        label(c, "ל", 395, 281, 40, palette::blue.darker(0.2));
        emoji(c, "1f427", 250, 140, 170);
        sparkle(c, 420, 60, 16);
        sparkle(c, 60, 50, 12);
    });
}

Canvas salat() {
    return tile(bigW, bigH, Rgba::hex(0xc25e00), [](Canvas& c) {
        sky(c, Rgba::hex(0xffe08a), Rgba::hex(0xffa94d));
        sunRays(c, 240, 180, 12, 400, 0.12, Rgba::hex(0xffffff, 0.16));  // behind the clock
        letterTile(c, "ק", 78, 90, 86, palette::purple, false, -0.2);
        letterTile(c, "מ", 405, 95, 82, palette::teal, false, 0.18);
        letterTile(c, "ט", 85, 265, 78, palette::red, false, 0.15);
        letterTile(c, "ר", 398, 268, 84, palette::blue, false, -0.12);
        // Comes last so that it hides the middle of the rays, which meet at nearly the same point,
        // (240, 180).
        emoji(c, "23f0", 240, 182, 200);
    });
}

Canvas underWater() {
    return tile(bigW, bigH, Rgba::hex(0x0b3d91), [](Canvas& c) {
        sky(c, Rgba::hex(0x4fc3f7), Rgba::hex(0x0d47a1));
        for (int i = 0; i < 4; ++i) {  // light from above
            // Each beam is 50 wide at the top and 40 at the bottom and leans left: the first runs
            // from x 60-110 down to 0-40. The path is left open because a cairo fill closes it by
            // itself.
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 60 + i * 120, 0);
            cairo_line_to(c.cr(), 110 + i * 120, 0);
            cairo_line_to(c.cr(), 40 + i * 120, bigH);
            cairo_line_to(c.cr(), 0 + i * 120, bigH);
            c.fill(Rgba::hex(0xffffff, 0.08));
        }
        cairo_rectangle(c.cr(), 0, bigH - 50, bigW, 60);
        c.fill(Rgba::hex(0xf2d48f));
        for (int i = 0; i < 6; ++i) {  // sea weed
            const double x = 30 + i * 85;
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), x, bigH - 40);
            // The root lies at y = 318, 10 below the top of the sand at 308, so no gap shows under
            // the plant. Control points 25 to the left and then 25 to the right bend it into an S,
            // and the tips alternate between y = 188 and 228.
            cairo_curve_to(c.cr(), x - 25, bigH - 90, x + 25, bigH - 120, x - 5, bigH - 170 + (i % 2) * 40);
            c.stroke(i % 2 ? Rgba::hex(0x2e9d4a) : Rgba::hex(0x4cc760), 12);
        }
        // bubbles with pictures, as in the game
        struct B { double x, y, r; const char* cp; };
        for (const B& b : {B{375, 95, 58, "1f34e"}, B{270, 70, 44, "2b50"}, B{400, 230, 46, "1f388"}}) {
            c.pathCircle(b.x, b.y, b.r);
            // The true keeps the outline for the stroke on the next line; without it the path
            // would be used up by the fill.
            c.fill(Rgba::hex(0xffffff, 0.25), true);
            c.stroke(Rgba::hex(0xffffff, 0.85), 4);
            // The picture's size is taken from the radius, so it stays well inside: a radius of 58
            // gives 66.7 in a bubble 116 across.
            emoji(c, b.cp, b.x, b.y, b.r * 1.15, 0, false);
            c.gloss(b.x - b.r * 0.3, b.y - b.r * 0.5, b.r * 0.35, b.r * 0.2, 0.6);
        }
        // The element type is deduced from the first entry alone, so its numbers need their
        // decimal points to make a tuple of doubles that the other two can convert to. The bubbles
        // shrink from 10 to 5 as they rise.
        for (auto [x, y, r] : {std::tuple{200., 110., 10.}, {215., 70., 7.}, {225., 40., 5.}}) {
            c.pathCircle(x, y, r);
            c.stroke(Rgba::hex(0xffffff, 0.8), 3);
        }
        emoji(c, "1f420", 140, 200, 180);
    });
}

// A small perfect maze from a fixed seed (depth-first carving), so the picture never changes.
Canvas maze() {
    return tile(bigW, bigH, Rgba::hex(0x6a1b9a), [](Canvas& c) {
        sky(c, Rgba::hex(0xe9ffd9), Rgba::hex(0xc5f0a4));
        constexpr int cols = 8, rows = 6;
        // Centres the grid: 8 x 46 = 368 leaves 56 at each side, and 6 x 46 = 276 leaves 41 above
        // and below.
        const double cell = 46, x0 = (bigW - cols * cell) / 2, y0 = (bigH - rows * cell) / 2;
        // Every cell starts closed. A wall between two cells is held twice, once in each of them,
        // so opening a passage has to clear both bits.
        std::vector<int> walls(cols * rows, 0xF);  // bit 1 up, 2 right, 4 down, 8 left
        std::vector<bool> seen(cols * rows, false);
        uint32_t seed = 12345;
        // Unsigned 32-bit arithmetic wraps the same way on every platform, so the maze comes out
        // the same everywhere. The shift drops the low bits, which repeat after short cycles in a
        // generator of this kind.
        auto rnd = [&]() { seed = seed * 1664525u + 1013904223u; return seed >> 8; };
        // The stack holds the way from the first cell to the current one. A cell is marked seen as
        // it is pushed, so it is pushed only once.
        std::vector<int> stack{0};
        seen[0] = true;
        while (!stack.empty()) {
            const int at = stack.back(), x = at % cols, y = at / cols;
            int opts[4], n = 0;
            // The edge test must come before the lookup: it keeps the index within the 48 cells
            // and stops a step left or right from wrapping into the next row. The numbers 0 to 3
            // match the wall bits, so 1 << d is the wall in direction d.
            if (y > 0 && !seen[at - cols]) opts[n++] = 0;
            if (x < cols - 1 && !seen[at + 1]) opts[n++] = 1;
            if (y < rows - 1 && !seen[at + cols]) opts[n++] = 2;
            if (x > 0 && !seen[at - 1]) opts[n++] = 3;
            // A dead end steps back to the cell before it. When even the first cell has no unseen
            // neighbour left the stack runs empty, and by then all 48 cells are joined by 47
            // openings, with exactly one way between any two.
            if (!n) { stack.pop_back(); continue; }
            const int d = opts[rnd() % unsigned(n)];
            const int to = d == 0 ? at - cols : d == 1 ? at + 1 : d == 2 ? at + cols : at - 1;
            // Clears the wall from both sides. Going right, d = 1 removes bit 2 here, and (1 + 2)
            // % 4 = 3 removes bit 8, the left wall, in the neighbour.
            walls[at] &= ~(1 << d);
            walls[to] &= ~(1 << ((d + 2) % 4));
            seen[to] = true;
            stack.push_back(to);
        }
        c.pathRoundRect(x0 - 8, y0 - 8, cols * cell + 16, rows * cell + 16, 14);
        c.fill(Rgba::hex(0xffffff, 0.6));
        const Rgba wall = Rgba::hex(0x7b3fc4);
        for (int i = 0; i < cols * rows; ++i) {
            const double x = x0 + (i % cols) * cell, y = y0 + (i / cols) * cell;
            // Carving never leaves the grid, so the outer walls all still stand; the tests on i
            // leave out the top of the first cell and the bottom of the last to make the way in
            // and the way out.
            if (walls[i] & 1 && i != 0) c.line(x, y, x + cell, y, wall, 8);
            // An inner wall is drawn by both of its cells at the same place, so a half transparent
            // wall colour would come out darker there.
            if (walls[i] & 2) c.line(x + cell, y, x + cell, y + cell, wall, 8);
            if (walls[i] & 4 && i != cols * rows - 1) c.line(x, y + cell, x + cell, y + cell, wall, 8);
            if (walls[i] & 8) c.line(x, y, x, y + cell, wall, 8);
        }
        emoji(c, "1f42d", x0 + cell / 2, y0 + cell / 2, 62, 0, false);
        // Half cells give the middle of a cell: column 7.5 and row 5.5 are the last cell, at (401,
        // 294). The letters below are placed the same way.
        emoji(c, "2b50", x0 + (cols - 0.5) * cell, y0 + (rows - 0.5) * cell, 58, 0, false);
        letterTile(c, "ת", x0 + 3.5 * cell, y0 + 2.5 * cell, 42, palette::orange, true);
        letterTile(c, "ס", x0 + 5.5 * cell, y0 + 1.5 * cell, 42, palette::pink, true);
        letterTile(c, "ב", x0 + 1.5 * cell, y0 + 4.5 * cell, 42, palette::blue, true);
    });
}

Canvas block() {
    return tile(bigW, bigH, Rgba::hex(0x1a237e), [](Canvas& c) {
        sky(c, Rgba::hex(0x3949ab), Rgba::hex(0x1a1f5c));
        const Rgba colors[4] = {palette::red, palette::orange, palette::yellow, palette::green};
        for (int row = 0; row < 4; ++row)
            for (int i = 0; i < 6; ++i) {
                if (row == 3 && (i == 1 || i == 4)) continue;  // a few already broken
                // Bricks are 68 x 32 on a pitch of 74 x 40, which leaves gaps of 6 and 8.
                const double x = 22 + i * 74, y = 28 + row * 40;
                c.pathRoundRect(x, y, 68, 32, 8);
                c.fillVertical(colors[row].lighter(0.3), colors[row], y, y + 32, true);
                c.stroke(colors[row].darker(0.35), 3);
            }
        // the ball and its trail, the paddle
        for (int i = 1; i <= 4; ++i) c.circle(300 - i * 20, 230 + i * 18, 16 - i * 2, Rgba::hex(0xffffff, 0.22 - i * 0.04));
        // Covers the near end of the trail. The dots run down and to the left while they shrink
        // and fade, the last at (220, 302) with radius 8 and alpha 0.06, so the ball seems to have
        // bounced off the paddle, whose top is at 298.
        c.pathCircle(300, 230, 20);
        // The gradient's centre lies up and to the left of the ball's own, which puts the
        // highlight there.
        c.fillRadial(Rgba::hex(0xffffff), Rgba::hex(0xb0bec5), 293, 222, 24);
        c.pathRoundRect(150, bigH - 60, 180, 28, 14);
        c.fillVertical(Rgba::hex(0x80deea), Rgba::hex(0x00acc1), bigH - 60, bigH - 32, true);
        c.stroke(Rgba::hex(0x006978), 3);
    });
}

// A sentence of word cards under an open book.
Canvas story() {
    return tile(bigW, bigH, Rgba::hex(0x8d5524), [](Canvas& c) {
        sky(c, Rgba::hex(0xfff3d6), Rgba::hex(0xffd9a0));
        emoji(c, "1f4d6", 240, 110, 170);
        struct W { const char* word; double cx; Rgba color; };
        // read right to left: the word at the right comes first
        const W words[3] = {{"הילד", 380, palette::blue}, {"קורא", 245, palette::green}, {"ספר", 110, palette::pink}};
        // cx is the middle of a card. The cards are 124 wide and 135 apart, so 11 stays free
        // between them; a longer word needs a smaller label or new positions.
        for (const W& w : words) {
            c.softShadow([&](cairo_t* k) { bake::roundRectPath(k, w.cx - 62, 220, 124, 74, 16); }, palette::shadow, 5, 0, 4);
            c.pathRoundRect(w.cx - 62, 220, 124, 74, 16);
            c.fillVertical(w.color.lighter(0.3), w.color, 220, 294, true);
            c.stroke(w.color.darker(0.3), 3);
            label(c, w.word, w.cx, 257, 44, Rgba::hex(0xffffff), palette::ink, 2.5);
        }
    });
}

Canvas hanoi() {
    return tile(smallS, smallS, Rgba::hex(0x4527a0), [](Canvas& c) {
        sky(c, Rgba::hex(0xe6dcff), Rgba::hex(0xc2b0ff));
        const double baseY = 182;
        c.roundRect(22, baseY, 196, 22, 8, Rgba::hex(0x8d5524));
        // The pegs stand at x = 50, 120 and 190 and end at y = 184, 2 below the top of the base,
        // so no gap shows between them.
        for (int p = 0; p < 3; ++p) c.roundRect(50 + p * 70 - 5, 62, 10, baseY - 60, 5, Rgba::hex(0xa1683a));
        const Rgba colors[4] = {palette::red, palette::orange, palette::yellow, palette::green};
        for (int d = 0; d < 4; ++d) {
            // Discs get 12 narrower going up (60, 48, 36, 24). Their pitch is 22 for a height of
            // 20, so a line of 2 stays free between them and above the base.
            const double w = 60 - d * 12, y = baseY - 22 - d * 22;
            c.pathRoundRect(50 - w / 2, y, w, 20, 9);
            c.fillVertical(colors[d].lighter(0.3), colors[d], y, y + 20, true);
            c.stroke(colors[d].darker(0.35), 2.5);
        }
        // one disc on the middle peg, caught in its move
        c.pathRoundRect(120 - 18, 90, 36, 20, 9);
        c.fillVertical(palette::blue.lighter(0.3), palette::blue, 90, 110, true);
        c.stroke(palette::blue.darker(0.35), 2.5);
    });
}

Canvas tile2048() {
    return tile(smallS, smallS, Rgba::hex(0xb26a00), [](Canvas& c) {
        sky(c, Rgba::hex(0xbbada0), Rgba::hex(0xa39486));
        const Rgba tiles[4] = {Rgba::hex(0xeee4da), Rgba::hex(0xede0c8), Rgba::hex(0xf2b179), Rgba::hex(0xf59563)};
        // A 2 x 2 grid: i % 2 picks the column and i / 2 the row. Tiles start at 24 and 128 and
        // end at 112 and 216, which leaves the same 24 on all sides. The big tile then covers
        // their inner corners.
        for (int i = 0; i < 4; ++i) c.roundRect(24 + (i % 2) * 104, 24 + (i / 2) * 104, 88, 88, 12, tiles[i]);
        c.softShadow([](cairo_t* k) { bake::roundRectPath(k, 36, 62, 168, 116, 18); }, palette::shadow, 8, 0, 6);
        c.pathRoundRect(36, 62, 168, 116, 18);
        c.fillVertical(Rgba::hex(0xffe066), Rgba::hex(0xedc22e), 62, 178, true);
        c.stroke(Rgba::hex(0xb8930f), 4);
        label(c, "2048", 120, 120, 62, Rgba::hex(0xffffff), Rgba::hex(0x8a6a00), 3);
    });
}

Canvas slidePuzzle() {
    return tile(smallS, smallS, Rgba::hex(0x00695c), [](Canvas& c) {
        sky(c, Rgba::hex(0x80cbc4), Rgba::hex(0x4db6ac));
        // x0 is (240 - 186) / 2 = 27 and serves as the top edge too, since the button is square.
        const double cell = 62, x0 = (smallS - 3 * cell) / 2;
        int n = 1;
        for (int i = 0; i < 9; ++i) {
            if (i == 5) continue;  // the gap
            const double x = x0 + (i % 3) * cell + 3, y = x0 + (i / 3) * cell + 3;
            // The shifted tile covers x 108 to 164 and the gap starts at 151, so it is 13 into it.
            const double shift = i == 4 ? 16 : 0;  // the tile sliding into the gap
            c.pathRoundRect(x + shift, y, cell - 6, cell - 6, 10);
            c.fillVertical(Rgba::hex(0xfff3e0), Rgba::hex(0xffcc80), y, y + cell, true);
            c.stroke(Rgba::hex(0xc77c02), 3);
            // n moves on only for tiles that are drawn, so the numbers run 1 to 8 without a hole:
            // the place before the gap shows 5 and the one after it 6.
            label(c, std::to_string(n++), x + shift + (cell - 6) / 2, y + (cell - 6) / 2, 34, Rgba::hex(0xe65100));
        }
        // Positions are in cells from x0, with 1.5 as the middle row. The arrow is drawn after the
        // tiles because its tail, at x = 160.3, overlaps the sliding one.
        c.line(x0 + 2.15 * cell, x0 + 1.5 * cell, x0 + 2.75 * cell, x0 + 1.5 * cell, Rgba::hex(0xffffff, 0.9), 6);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), x0 + 2.85 * cell, x0 + 1.5 * cell);
        cairo_line_to(c.cr(), x0 + 2.6 * cell, x0 + 1.3 * cell);
        cairo_line_to(c.cr(), x0 + 2.6 * cell, x0 + 1.7 * cell);
        c.fill(Rgba::hex(0xffffff, 0.9));
    });
}

Canvas pegSolitare() {
    return tile(smallS, smallS, Rgba::hex(0x6d4c41), [](Canvas& c) {
        sky(c, Rgba::hex(0xffe0b2), Rgba::hex(0xffcc80));
        c.pathCircle(120, 120, 100);
        c.fillRadial(Rgba::hex(0xd7a26b), Rgba::hex(0xa86b3c), 100, 100, 120, true);
        c.stroke(Rgba::hex(0x6d4c41), 4);
        // Puts the middle hole, number 3, at 120: the holes run from 45 to 195 on both axes.
        const double step = 25, o = 120 - 3 * step;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x) {
                // Only places outside the middle three in both directions are dropped: four
                // corners of 4, so 33 of 49 remain.
                if ((x < 2 || x > 4) && (y < 2 || y > 4)) continue;  // the cross-shaped board
                const double cx = o + x * step, cy = o + y * step;
                // The hole is drawn before the test for an empty place, so the three empty ones
                // still show it. A peg sits 2 higher and is wider, and hides most of its hole.
                c.circle(cx, cy, 8, Rgba::hex(0x5d3a1a, 0.6));
                const bool empty = (x == 3 && y == 3) || (x == 3 && y == 2) || (x == 5 && y == 3);
                if (empty) continue;
                c.pathCircle(cx, cy - 2, 9.5);
                c.fillRadial(Rgba::hex(0xff8a80), Rgba::hex(0xd32f2f), cx - 3, cy - 5, 11, true);
                c.stroke(Rgba::hex(0x8e0000), 1.5);
            }
    });
}

// The banner over the four brain puzzles: "brain games" between a brain and a puzzle piece.
Canvas brainGames() {
    const int w = 960, h = 150;
    Canvas c(w, h);
    // A radius of half the plate's height, 60 for 120, makes fully round ends. The pictures and
    // the text share y = 69, slightly above the plate's middle at 72.
    raised(c, 10, 12, w - 20, h - 30, (h - 30) / 2.0, palette::purple, 5);
    emoji(c, "1f9e0", w - 90, h / 2.0 - 6, 104);
    emoji(c, "1f9e9", 90, h / 2.0 - 6, 96);
    label(c, "משחקי חשיבה", w / 2.0, h / 2.0 - 6, 78, Rgba::hex(0xffffff), Rgba::hex(0x3b1d6e), 4);
    return c;
}

}  // namespace

// The names are written out by hand and follow no single pattern ("gameSalat", "hanoi", "2048"),
// so they cannot be worked out from the function names.
void addGameButtons(bake::AtlasPacker& atlas) {
    atlas.add("gameButtonFootball", football());
    atlas.add("gameButtonIce", ice());
    atlas.add("gameSalat", salat());
    atlas.add("gameButtonUnderWater", underWater());
    atlas.add("gameButtonMaze", maze());
    atlas.add("gameButtonBlock", block());
    atlas.add("gameStory", story());
    atlas.add("hanoi", hanoi());
    atlas.add("2048", tile2048());
    atlas.add("slidePuzzle", slidePuzzle());
    atlas.add("pegSolitare", pegSolitare());
    atlas.add("brainGames", brainGames());
}

}  // namespace art
