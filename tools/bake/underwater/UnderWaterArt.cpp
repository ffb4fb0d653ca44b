// The fish game's atlas "underWater/atlas": the deep calm sea "back" (its left and right edges
// meet, as two of them stream side by side), seaweed and coral standing on the floor
// ("branch1".."branch3") and hanging from the surface ("branch1Upward".."branch3Upward"), the
// coin "coinUnderWater", the big picture bubble "bubbleElements" and five small rising bubbles.
#include <cmath>

#include "Bake.h"
#include "art/Style.h"
#include "lib/AtlasPacker.h"
#include "lib/Canvas.h"
#include "maps/Random.h"

namespace bake::underwater {
namespace {

constexpr int kBackW = 1280, kBackH = 720;
// A branch is 0.28484 of its height wide.
constexpr int kBranchH = 640, kBranchW = 182;

Canvas sea() {
    Canvas c(kBackW, kBackH);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kBackW, kBackH);
    c.fillVertical(Rgba::hex(0x4fc3f7), Rgba::hex(0x0d47a1), 0, kBackH);
    // Light from the surface: soft rays that start and end inside the picture, so the seam between
    // two copies stays clean.
    for (int i = 0; i < 5; ++i) {
        const double x = 140 + i * 250;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 70, 0);
        cairo_line_to(cr, x + 170, kBackH * 0.7);
        cairo_line_to(cr, x + 60, kBackH * 0.7);
        cairo_close_path(cr);
        c.fillVertical(Rgba::hex(0xffffff, 0.14), Rgba::hex(0xffffff, 0), 0, kBackH * 0.7);
    }
    // Sandy floor with gentle dunes; the curve repeats every picture width.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kBackH);
    for (int x = 0; x <= kBackW; x += 8)
        cairo_line_to(cr, x, kBackH - 46 - 14 * std::sin(2 * M_PI * x / kBackW * 3));
    cairo_line_to(cr, kBackW, kBackH);
    cairo_close_path(cr);
    c.fillVertical(Rgba::hex(0xffe0a3), Rgba::hex(0xd7a86e), kBackH - 70, kBackH);
    ::maps::Random random(4);
    for (int i = 0; i < 30; ++i)
        c.circle(random.range(10, kBackW - 10), random.range(kBackH - 30, kBackH - 6), random.range(2, 5),
                 Rgba::hex(0xb9875a, 0.6));
    return c;
}

// Seaweed: a few wavy green blades rising from a rock, drawn standing; hanging ones are the same
// plant turned upside down.
Canvas seaweed(uint32_t colour, int blades, int seed) {
    Canvas c(kBranchW, kBranchH);
    cairo_t* cr = c.cr();
    ::maps::Random random{uint64_t(seed)};
    const Rgba green = Rgba::hex(colour);
    for (int b = 0; b < blades; ++b) {
        const double baseX = 30 + (kBranchW - 60) * (b + 0.5) / blades;
        const double top = 40 + random.range(0, 120), phase = random.range(0, 6);
        cairo_new_path(cr);
        for (int side : {-1, 1}) {
            for (int i = 0; i <= 40; ++i) {
                const double t = side < 0 ? i / 40.0 : 1 - i / 40.0;
                const double y = kBranchH - 20 - t * (kBranchH - 20 - top);
                const double sway = 18 * std::sin(phase + t * 7) * t;
                const double half = 24 * (1 - t * 0.8);
                cairo_line_to(cr, baseX + sway + side * half, y);
            }
        }
        cairo_close_path(cr);
        c.fillVertical(green.lighter(0.3), green.darker(0.25), top, kBranchH, true);
        c.stroke(green.darker(0.45), 3);
    }
    c.ellipse(kBranchW / 2.0, kBranchH - 14, kBranchW / 2.0 - 6, 16, Rgba::hex(0x8d8d99));
    c.ellipse(kBranchW / 2.0 - 20, kBranchH - 20, 30, 10, Rgba::hex(0xb0b0bc));
    return c;
}

// Coral: a branching bright stem.
void coralBranch(Canvas& c, double x, double y, double angle, double length, double width, int depth) {
    if (depth == 0 || length < 10) return;
    const double x2 = x + length * std::sin(angle), y2 = y - length * std::cos(angle);
    c.line(x, y, x2, y2, Rgba::hex(0xff7043), width);
    c.circle(x2, y2, width / 2, Rgba::hex(0xff8a65));
    coralBranch(c, x2, y2, angle - 0.45, length * 0.72, width * 0.78, depth - 1);
    coralBranch(c, x2, y2, angle + 0.4, length * 0.68, width * 0.78, depth - 1);
}

Canvas coral() {
    Canvas c(kBranchW, kBranchH);
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
    coralBranch(c, kBranchW / 2.0, kBranchH - 20, 0, 170, 36, 5);
    c.ellipse(kBranchW / 2.0, kBranchH - 14, kBranchW / 2.0 - 6, 16, Rgba::hex(0x8d8d99));
    return c;
}

Canvas upsideDown(const Canvas& standing) {
    Canvas c(standing.width(), standing.height());
    cairo_t* cr = c.cr();
    cairo_translate(cr, 0, standing.height());
    cairo_scale(cr, 1, -1);
    cairo_set_source_surface(cr, standing.surface(), 0, 0);
    cairo_paint(cr);
    cairo_identity_matrix(cr);
    return c;
}

Canvas bubble(int side, double shine) {
    Canvas c(side, side);
    const double r = side / 2.0 - 2;
    cairo_new_path(c.cr());
    circlePath(c.cr(), side / 2.0, side / 2.0, r);
    c.fillRadial(Rgba::hex(0xffffff, 0.05), Rgba::hex(0xb3e5fc, 0.45), side / 2.0, side / 2.0, r, true);
    c.stroke(Rgba::hex(0xffffff, 0.85), std::max(2.0, side / 40.0));
    c.ellipse(side * 0.34, side * 0.3, side * 0.14, side * 0.08, Rgba::hex(0xffffff, shine));
    return c;
}

Canvas seaCoin() {
    Canvas c(128, 128);
    art::coin(c, 64, 64, 58);
    return c;
}

void bakeUnderWater(const Context& ctx) {
    AtlasPacker packer;
    packer.add("back", sea());
    auto plant = [](int i) { return i == 1 ? coral() : seaweed(i == 0 ? 0x43a047 : 0x00897b, 4 - i / 2, i + 1); };
    for (int i = 0; i < 3; ++i) {
        packer.add("branch" + std::to_string(i + 1), plant(i));
        packer.add("branch" + std::to_string(i + 1) + "Upward", upsideDown(plant(i)));
    }
    packer.add("coinUnderWater", seaCoin());
    packer.add("bubbleElements", bubble(256, 0.8));
    for (int i = 1; i <= 5; ++i) packer.add("bubbleBack" + std::to_string(i), bubble(16 + 8 * i, 0.5 + 0.08 * i));
    packer.write(ctx, "underWater/atlas");
}

const bool registered = add({"underwater.art", {}, bakeUnderWater, {},
                             {__FILE__, "tools/bake/art/Style.cpp", "tools/bake/lib/AtlasPacker.cpp",
                              "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Png.cpp"}});

}  // namespace
}  // namespace bake::underwater
