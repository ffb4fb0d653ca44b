// Bakes the maze screen's pictures into GeneralAssets/Maze/: the background (a park under a
// summer sky, the road and the maze laid over its middle by the game) and the atlas: the skater
// on roller skates in four facings, the road, the finish flag, the barrier cone, the word
// window, the target and source squares and the 27 letter tiles named by their letters.
#include <cmath>
#include <string>

#include "Bake.h"
#include "art/Style.h"
#include "content/Letters.h"
#include "content/MazeLook.h"
#include "lib/AtlasPacker.h"
#include "lib/Canvas.h"

namespace bake::maze {
namespace {

using art::palette::ink;

constexpr int kBackW = 1920, kBackH = 1080;
constexpr int kSkater = 160;                 // square, shown one cell wide
constexpr int kFlagW = 128, kFlagH = 186;    // 1 x 1.452 cells
constexpr int kBarrierW = 100, kBarrierH = 201;  // 0.49664 wide for its height
constexpr int kWindowW = 880, kWindowH = 592;    // 0.67324 high for its width
constexpr int kSquare = 128, kTile = 128;

// --- background -------------------------------------------------------------------------------

void cloud(Canvas& c, double x, double y, double s) {
    const Rgba white = Rgba::hex(0xffffff, 0.92);
    c.circle(x, y, 38 * s, white);
    c.circle(x + 44 * s, y - 16 * s, 48 * s, white);
    c.circle(x + 96 * s, y, 36 * s, white);
    c.roundRect(x - 20 * s, y, 150 * s, 36 * s, 18 * s, white);
}

void tree(Canvas& c, double x, double base, double s, const Rgba& leaf) {
    c.roundRect(x - 9 * s, base - 70 * s, 18 * s, 70 * s, 6 * s, Rgba::hex(0x9a6a3c));
    c.circle(x, base - 100 * s, 52 * s, leaf.darker(0.12));
    c.circle(x - 30 * s, base - 80 * s, 36 * s, leaf);
    c.circle(x + 30 * s, base - 84 * s, 38 * s, leaf);
    c.circle(x, base - 122 * s, 36 * s, leaf.lighter(0.12));
}

void flower(Canvas& c, double x, double y, const Rgba& petal) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        c.circle(x + 9 * std::cos(a), y + 9 * std::sin(a), 7, petal);
    }
    c.circle(x, y, 6, Rgba::hex(0xffd23f));
}

Canvas background() {
    Canvas c(kBackW, kBackH);
    cairo_t* cr = c.cr();
    // sky over the top band, where the badge sits
    cairo_rectangle(cr, 0, 0, kBackW, kBackH);
    c.fillVertical(Rgba::hex(0x7cc8ff), Rgba::hex(0xd4efff), 0, 330);
    c.circle(1560, 95, 62, Rgba::hex(0xffe066));
    art::sunRays(c, 1560, 95, 12, 110, 0.09, Rgba::hex(0xfff1a8, 0.8));
    cloud(c, 180, 90, 1.0);
    cloud(c, 760, 60, 0.8);
    cloud(c, 1180, 120, 0.7);
    // far hills, then the park's lawn
    cairo_move_to(cr, 0, 300);
    for (int x = 0; x <= kBackW; x += 40) cairo_line_to(cr, x, 250 + 26 * std::sin(x / 260.0));
    cairo_line_to(cr, kBackW, kBackH);
    cairo_line_to(cr, 0, kBackH);
    cairo_close_path(cr);
    c.fill(Rgba::hex(0x8fd672));
    cairo_rectangle(cr, 0, 300, kBackW, kBackH - 300);
    c.fillVertical(Rgba::hex(0x7ccf5c), Rgba::hex(0x5db845), 300, kBackH);
    // mown stripes
    for (int i = 0; i < 12; ++i) {
        const double x = i * 170;
        cairo_rectangle(cr, x, 300, 85, kBackH - 300);
        c.fill(Rgba::hex(0xffffff, 0.05));
    }
    const Rgba leaves[] = {Rgba::hex(0x3fae4f), Rgba::hex(0x4cc760), Rgba::hex(0x2f9e48)};
    const double treesX[] = {60, 250, 470, 1380, 1640, 1850};
    for (int i = 0; i < 6; ++i) tree(c, treesX[i], 318, 0.9 + 0.1 * (i % 2), leaves[i % 3]);
    // flowers along the lawn's lower edge, below the maze
    const Rgba petals[] = {Rgba::hex(0xff7eb6), Rgba::hex(0xffffff), Rgba::hex(0xff8c42), Rgba::hex(0x8e6cff)};
    for (int i = 0; i < 40; ++i) {
        const double x = 25 + i * 48.5, y = 1000 + 28 * std::sin(i * 1.9);
        flower(c, x, y, petals[i % 4]);
    }
    return c;
}

// --- the skater -------------------------------------------------------------------------------

const Rgba kSkin = Rgba::hex(0xffcf9e), kHelmet = Rgba::hex(0xff5a5f), kShirt = Rgba::hex(0x3d9bff),
           kShorts = Rgba::hex(0x2a4f9e), kBoot = Rgba::hex(0xffd23f), kWheel = Rgba::hex(0x8e6cff);

void outlined(Canvas& c, const Rgba& fill, double width = 4) {
    c.fill(fill, true);
    c.stroke(ink, width);
}

void wheel(Canvas& c, double x, double y, double r) {
    c.pathCircle(x, y, r);
    outlined(c, kWheel, 3);
    c.circle(x, y, r * 0.35, Rgba::hex(0xffffff, 0.8));
}

// Facing the viewer (front) or away (back): arms out for balance, both skates side by side.
Canvas skaterFrontBack(bool front) {
    Canvas c(kSkater, kSkater);
    const double cx = kSkater / 2.0;
    c.ellipse(cx, 150, 46, 7, Rgba::hex(0x000000, 0.18));
    // arms
    c.line(cx - 26, 82, cx - 52, 100, ink, 14);
    c.line(cx + 26, 82, cx + 52, 100, ink, 14);
    c.line(cx - 26, 82, cx - 52, 100, kSkin, 8);
    c.line(cx + 26, 82, cx + 52, 100, kSkin, 8);
    // legs and skates
    for (int side = -1; side <= 1; side += 2) {
        const double lx = cx + side * 15;
        c.pathRoundRect(lx - 8, 110, 16, 20, 6);
        outlined(c, kSkin, 3);
        c.pathRoundRect(lx - 13, 124, 26, 16, 7);
        outlined(c, kBoot, 3);
        wheel(c, lx - 6, 144, 5.5);
        wheel(c, lx + 6, 144, 5.5);
    }
    // shirt and shorts
    c.pathRoundRect(cx - 27, 72, 54, 36, 14);
    outlined(c, kShirt);
    c.pathRoundRect(cx - 25, 100, 50, 16, 6);
    outlined(c, kShorts);
    if (front) c.circle(cx, 88, 7, Rgba::hex(0xffd23f));  // a star badge on the shirt
    // head and helmet
    c.pathCircle(cx, 46, 30);
    outlined(c, front ? kSkin : Rgba::hex(0x8a4b24));
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_arc(cr, cx, 46, 32, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    outlined(c, kHelmet);
    c.line(cx - 10, 20, cx + 10, 20, Rgba::hex(0xffffff, 0.7), 4);  // the helmet's vent
    if (front) {
        c.circle(cx - 11, 54, 5, ink);
        c.circle(cx + 11, 54, 5, ink);
        c.circle(cx - 9.5, 52.5, 1.8, Rgba::hex(0xffffff));
        c.circle(cx + 12.5, 52.5, 1.8, Rgba::hex(0xffffff));
        c.circle(cx - 20, 63, 5, Rgba::hex(0xff7eb6, 0.6));
        c.circle(cx + 20, 63, 5, Rgba::hex(0xff7eb6, 0.6));
        cairo_new_path(cr);
        cairo_arc(cr, cx, 60, 9, 0.15 * M_PI, 0.85 * M_PI);
        c.stroke(ink, 3.5);
    } else {
        // the helmet's strap seen from behind
        c.line(cx - 24, 52, cx + 24, 52, kHelmet.darker(0.3), 4);
    }
    return c;
}

// Seen from the side, rolling left: one skate ahead of the other, arms swinging.
Canvas skaterLeft() {
    Canvas c(kSkater, kSkater);
    const double cx = kSkater / 2.0;
    c.ellipse(cx, 150, 50, 7, Rgba::hex(0x000000, 0.18));
    // back arm, back leg
    c.line(cx + 4, 80, cx + 30, 96, ink, 14);
    c.line(cx + 4, 80, cx + 30, 96, kSkin.darker(0.08), 8);
    c.line(cx + 6, 112, cx + 20, 128, ink, 15);
    c.line(cx + 6, 112, cx + 20, 128, kSkin.darker(0.08), 9);
    auto skate = [&](double x, double shade) {
        c.pathRoundRect(x - 18, 122, 32, 16, 7);
        outlined(c, kBoot.darker(shade), 3);
        for (int w = 0; w < 3; ++w) wheel(c, x - 12 + w * 11, 143, 5);
    };
    skate(cx + 24, 0.08);
    // body
    c.pathRoundRect(cx - 20, 72, 40, 38, 14);
    outlined(c, kShirt);
    c.pathRoundRect(cx - 19, 100, 38, 16, 6);
    outlined(c, kShorts);
    // front leg and skate
    c.line(cx - 6, 112, cx - 22, 126, ink, 15);
    c.line(cx - 6, 112, cx - 22, 126, kSkin, 9);
    skate(cx - 22, 0);
    // front arm reaching ahead
    c.line(cx - 4, 80, cx - 34, 90, ink, 14);
    c.line(cx - 4, 80, cx - 34, 90, kSkin, 8);
    // head in profile, looking left
    c.pathCircle(cx - 2, 46, 30);
    outlined(c, kSkin);
    c.pathCircle(cx - 31, 50, 6);  // the nose
    outlined(c, kSkin, 3);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_arc(cr, cx - 2, 46, 32, M_PI * 1.05, 2.1 * M_PI);
    cairo_close_path(cr);
    outlined(c, kHelmet);
    c.circle(cx + 16, 48, 8, Rgba::hex(0x8a4b24));  // hair at the back of the head
    c.circle(cx - 16, 48, 5, ink);
    c.circle(cx - 17.5, 46.5, 1.8, Rgba::hex(0xffffff));
    c.circle(cx - 12, 62, 5, Rgba::hex(0xff7eb6, 0.6));
    cairo_new_path(cr);
    cairo_arc(cr, cx - 20, 58, 7, 0.3 * M_PI, 0.8 * M_PI);
    c.stroke(ink, 3.5);
    return c;
}

Canvas mirrored(const Canvas& from) {
    Canvas c(from.width(), from.height());
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, from.width(), 0);
    cairo_scale(cr, -1, 1);
    c.draw(from, 0, 0, from.width(), from.height());
    cairo_restore(cr);
    return c;
}

// --- the board's pieces -----------------------------------------------------------------------

// Asphalt: the end tile. The road under the maze is a solid quad of the same colour, since a
// stretched picture that large is slow to redraw piecemeal.
Canvas road() {
    Canvas c(64, 64);
    cairo_rectangle(c.cr(), 0, 0, 64, 64);
    c.fill(Rgba::hex(mazelook::kRoad));
    return c;
}

Canvas finishFlag() {
    Canvas c(kFlagW, kFlagH);
    cairo_t* cr = c.cr();
    c.ellipse(30, 178, 26, 6, Rgba::hex(0x000000, 0.2));
    c.pathRoundRect(22, 10, 10, 168, 5);
    outlined(c, Rgba::hex(0xd9dde6), 3);
    c.circle(27, 10, 8, art::palette::gold);
    // the cloth: a waving checker of 6 x 4 squares
    const int cols = 6, rows = 4;
    const double x0 = 32, y0 = 18, w = 88, h = 64;
    auto at = [&](double u, double v, double& x, double& y) {
        x = x0 + u * w;
        y = y0 + v * h + 7 * std::sin(u * M_PI * 1.6);
    };
    for (int r = 0; r < rows; ++r)
        for (int q = 0; q < cols; ++q) {
            double ax, ay, bx, by, cx2, cy2, dx, dy;
            at(double(q) / cols, double(r) / rows, ax, ay);
            at(double(q + 1) / cols, double(r) / rows, bx, by);
            at(double(q + 1) / cols, double(r + 1) / rows, cx2, cy2);
            at(double(q) / cols, double(r + 1) / rows, dx, dy);
            cairo_move_to(cr, ax, ay);
            cairo_line_to(cr, bx, by);
            cairo_line_to(cr, cx2, cy2);
            cairo_line_to(cr, dx, dy);
            cairo_close_path(cr);
            c.fill((r + q) % 2 ? Rgba::hex(0x22222a) : Rgba::hex(0xffffff));
        }
    // the cloth's outline
    cairo_new_path(cr);
    double x, y;
    for (int i = 0; i <= 20; ++i) {
        at(i / 20.0, 0, x, y);
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
    for (int i = 20; i >= 0; --i) {
        at(i / 20.0, 1, x, y);
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    c.stroke(ink, 3);
    return c;
}

// A traffic cone with a question-mark sign: here is a word to build.
Canvas barrier() {
    Canvas c(kBarrierW, kBarrierH);
    cairo_t* cr = c.cr();
    const double cx = kBarrierW / 2.0;
    c.ellipse(cx, 192, 44, 7, Rgba::hex(0x000000, 0.22));
    c.pathRoundRect(6, 174, kBarrierW - 12, 18, 6);
    outlined(c, Rgba::hex(0xe0561f), 3);
    cairo_move_to(cr, cx - 8, 70);
    cairo_line_to(cr, cx + 8, 70);
    cairo_line_to(cr, cx + 38, 176);
    cairo_line_to(cr, cx - 38, 176);
    cairo_close_path(cr);
    c.fillVertical(Rgba::hex(0xffa552), Rgba::hex(0xff7a1a), 70, 176, true);
    c.stroke(ink, 3);
    // two white bands
    for (double y : {104.0, 142.0}) {
        const double half = 8 + (y - 70) * 30 / 106.0;
        cairo_move_to(cr, cx - half, y);
        cairo_line_to(cr, cx + half, y);
        cairo_line_to(cr, cx + half + 3.4, y + 12);
        cairo_line_to(cr, cx - half - 3.4, y + 12);
        cairo_close_path(cr);
        c.fill(Rgba::hex(0xffffff));
    }
    // the sign on top
    c.pathCircle(cx, 38, 34);
    outlined(c, art::palette::yellow, 4);
    art::label(c, "?", cx, 38, 50, ink);
    return c;
}

Canvas window() {
    Canvas c(kWindowW, kWindowH);
    art::raised(c, 10, 8, kWindowW - 20, kWindowH - 22, 46, Rgba::hex(0x8fd3ff), 7);
    c.pathRoundRect(38, 36, kWindowW - 76, kWindowH - 78, 30);
    c.fill(Rgba::hex(0xfff8e7));
    // a few stars in the corners
    c.pathStar(76, 72, 18, 8, 5);
    c.fill(art::palette::gold);
    c.pathStar(kWindowW - 76, 72, 18, 8, 5);
    c.fill(art::palette::gold);
    return c;
}

Canvas targetSquare() {
    Canvas c(kSquare, kSquare);
    c.pathRoundRect(6, 6, kSquare - 12, kSquare - 12, 20);
    c.fill(Rgba::hex(0xffffff), true);
    cairo_t* cr = c.cr();
    const double dash[] = {14, 9};
    cairo_set_dash(cr, dash, 2, 0);
    c.stroke(Rgba::hex(0x3d9bff), 6);
    cairo_set_dash(cr, nullptr, 0, 0);
    c.line(28, kSquare - 26, kSquare - 28, kSquare - 26, Rgba::hex(0x3d9bff, 0.35), 5);  // where a letter sits
    return c;
}

Canvas sourceSquare() {
    Canvas c(kSquare, kSquare);
    c.pathRoundRect(6, 6, kSquare - 12, kSquare - 12, 20);
    c.fillVertical(Rgba::hex(0xd7c7ff), Rgba::hex(0xbca8f5), 6, kSquare - 6, true);
    c.stroke(Rgba::hex(0x8e6cff), 5);
    return c;
}

// A letter tile: the letter fills most of it, since the game shows tiles at about 45 px.
Canvas letterTile(const std::string& glyph) {
    Canvas c(kTile, kTile);
    const double inset = 6, side = kTile - 2 * inset;
    c.softShadow([&](cairo_t* m) { roundRectPath(m, inset, inset + 2, side, side, 22); }, art::palette::shadow, 4, 0, 2);
    c.pathRoundRect(inset, inset, side, side, 22);
    c.fillVertical(art::palette::orange.lighter(0.3), art::palette::orange, inset, inset + side, true);
    c.stroke(art::palette::orange.darker(0.3), 5);
    art::label(c, glyph, kTile / 2.0, kTile / 2.0, side * 0.86, Rgba::hex(0xffffff), ink, 4);
    return c;
}

void bakeMaze(const Context& ctx) {
    ctx.write("Maze/back.png", background().png());
    AtlasPacker packer;
    const Canvas front = skaterFrontBack(true), left = skaterLeft();
    packer.add("afront", skaterFrontBack(true));
    packer.add("aback", skaterFrontBack(false));
    packer.add("aleft", skaterLeft());
    packer.add("aright", mirrored(left));
    packer.add("backRoad", road());
    packer.add("flagFinish", finishFlag());
    packer.add("barrier1", barrier());
    packer.add("window", window());
    packer.add("letterTarget", targetSquare());
    packer.add("letterSource", sourceSquare());
    for (const auto& glyph : ::letters::kGlyphs) packer.add(std::string(glyph), letterTile(std::string(glyph)));
    packer.write(ctx, "Maze/atlas");
}

const bool registered = add({"maze.art", {}, bakeMaze, {},
                             {__FILE__, "content/Letters.h", "content/MazeLook.h", "tools/bake/art/Style.cpp", "tools/bake/lib/AtlasPacker.cpp",
                              "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Png.cpp", "tools/bake/lib/FontLibrary.cpp"}});

}  // namespace
}  // namespace bake::maze
