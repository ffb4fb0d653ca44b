// Bakes the Towers of Hanoi's pictures into GeneralAssets/hanoi/: the background over the top
// three quarters of the stage (a sky over soft hills) and the atlas "hanoi" with the wooden
// "base" (also stretched into the thin poles), the nine disks "1" (widest) to "9", each in the
// same box so the screen sizes them alike, and the round "plus" and "minus" buttons.
#include <cmath>
#include <string>

#include "Bake.h"
#include "art/Style.h"
#include "content/HanoiArt.h"
#include "lib/AtlasPacker.h"
#include "lib/Canvas.h"

namespace bake::puzzles {
namespace {

using art::palette::ink;

constexpr int kBackW = 1920, kBackH = 810;  // the stage's top 0.75 at 16:9
constexpr int kBaseW = 600;
constexpr int kBoxH = 130;
const int kBaseH = int(std::lround(kBaseW * hanoi::kBaseRatio));
const int kBoxW = int(std::lround(kBoxH * hanoi::kDiskRatio));
constexpr int kButton = 128;

const Rgba kDiskColours[hanoi::kMaxDisks] = {
    art::palette::red,    art::palette::orange, art::palette::yellow, art::palette::green, art::palette::teal,
    art::palette::blue,   art::palette::purple, art::palette::pink,   Rgba::hex(0x8d6e63),
};

void cloud(Canvas& c, double x, double y, double s) {
    const Rgba white = Rgba::hex(0xffffff, 0.92);
    c.ellipse(x, y, 90 * s, 38 * s, white);
    c.circle(x - 40 * s, y - 14 * s, 40 * s, white);
    c.circle(x + 22 * s, y - 30 * s, 52 * s, white);
    c.circle(x + 64 * s, y - 6 * s, 34 * s, white);
}

void hill(Canvas& c, double baseY, double amplitude, double period, double phase, const Rgba& colour) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kBackH);
    for (int x = 0; x <= kBackW; x += 16) cairo_line_to(cr, x, baseY - amplitude * std::sin(x / period + phase));
    cairo_line_to(cr, kBackW, kBackH);
    cairo_close_path(cr);
    c.fill(colour);
}

Canvas background() {
    Canvas c(kBackW, kBackH);
    cairo_rectangle(c.cr(), 0, 0, kBackW, kBackH);
    c.fillVertical(Rgba::hex(0x7cc8ff), Rgba::hex(0xd9f1ff), 0, kBackH);
    // The sun, top right, with soft rays.
    art::sunRays(c, 1330, 130, 16, 190, 0.09, Rgba::hex(0xffffff, 0.4));
    c.circle(1330, 130, 82, Rgba::hex(0xffe14d));
    c.gloss(1305, 100, 36, 18, 0.4);
    cloud(c, 300, 150, 1.2);
    cloud(c, 820, 90, 0.8);
    cloud(c, 1250, 210, 1.0);
    hill(c, 620, 50, 260, 0.6, Rgba::hex(0xa8dba8));
    hill(c, 700, 40, 190, 2.1, Rgba::hex(0x86cf7e));
    hill(c, 770, 26, 140, 4.0, Rgba::hex(0x6cc063));
    return c;
}

// A wooden plank; stretched thin and tall it is also a pole.
Canvas base() {
    Canvas c(kBaseW, kBaseH);
    const Rgba wood = Rgba::hex(0xb07a45);
    c.pathRoundRect(2, 2, kBaseW - 4, kBaseH - 4, 14);
    c.fillVertical(wood.lighter(0.25), wood.darker(0.1), 2, kBaseH - 2, true);
    c.stroke(wood.darker(0.4), 3);
    for (int g = 0; g < 3; ++g) {
        const double y = 16 + g * 14;
        c.line(30, y, kBaseW - 30, y + 2, wood.darker(0.2).withAlpha(0.5), 2);
    }
    return c;
}

// Disk `rank` (1 the widest) in the common box: a rounded bar, its body in the box's band from
// kBodyTop to kBodyBottom, narrower by rank.
Canvas disk(int rank) {
    Canvas c(kBoxW, kBoxH);
    const double top = hanoi::kBodyTop * kBoxH, bottom = hanoi::kBodyBottom * kBoxH, h = bottom - top;
    const double full = kBoxW - 12, narrowest = 0.22 * full;
    const double w = full - (full - narrowest) * (rank - 1) / (hanoi::kMaxDisks - 1);
    const double x = (kBoxW - w) / 2;
    const Rgba colour = kDiskColours[rank - 1];
    c.softShadow([&](cairo_t* k) { roundRectPath(k, x, top, w, h, h / 2); }, art::palette::shadow, 5, 0, 4);
    c.pathRoundRect(x, top, w, h, h / 2);
    c.fillVertical(colour.lighter(0.3), colour.darker(0.05), top, bottom, true);
    c.stroke(colour.darker(0.35), 4);
    c.gloss(kBoxW / 2.0, top + h * 0.28, w * 0.38, h * 0.14, 0.35);
    return c;
}

Canvas sign(bool plus) {
    Canvas c(kButton, kButton);
    const double m = kButton / 2.0;
    art::roundButton(c, m, m, m - 10, plus ? art::palette::green : art::palette::red);
    c.roundRect(m - 30, m - 9, 60, 18, 9, Rgba::hex(0xffffff));
    if (plus) c.roundRect(m - 9, m - 30, 18, 60, 9, Rgba::hex(0xffffff));
    return c;
}

void bakeHanoi(const Context& ctx) {
    ctx.write("hanoi/backGround.png", background().png());
    AtlasPacker packer;
    packer.add("base", base());
    for (int rank = 1; rank <= hanoi::kMaxDisks; ++rank) packer.add(std::to_string(rank), disk(rank));
    packer.add("plus", sign(true));
    packer.add("minus", sign(false));
    packer.write(ctx, "hanoi/hanoi");
}

const bool registered = add({"puzzles.hanoi", {}, bakeHanoi, {},
                             {__FILE__, "content/HanoiArt.h", "tools/bake/art/Style.cpp",
                              "tools/bake/lib/AtlasPacker.cpp", "tools/bake/lib/Canvas.cpp",
                              "tools/bake/lib/Png.cpp"}});

}  // namespace
}  // namespace bake::puzzles
