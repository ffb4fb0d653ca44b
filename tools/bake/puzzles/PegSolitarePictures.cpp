// Bakes peg solitaire's pictures into GeneralAssets/pegSolitare/: the grey background over the
// whole stage and the atlas "pegSolitare" with the four cell pictures ("0" an empty hole in a
// wooden square, "1" a red ball in it, "2" the selected ball, lifted and ringed in yellow, "3" the
// cells outside the cross, left clear) and the labels "Score" (balls left) and "topScore" (the
// record), each with room on its right for the number the screen writes beside it.
#include <cmath>
#include <string>

#include "Bake.h"
#include "art/Style.h"
#include "content/PegSolitareBoard.h"
#include "lib/AtlasPacker.h"
#include "lib/Canvas.h"

namespace bake::puzzles {
namespace {

constexpr int kBackW = 1920, kBackH = 1080;
constexpr int kCell = 160;  // a cell shows at about 80 px on a 1280 x 720 stage
constexpr int kLabelW = 320;
const int kLabelH = int(std::lround(kLabelW * pegsolitare::kLabelRatio));

const Rgba kWood = Rgba::hex(0xc98f55);
const Rgba kBall = Rgba::hex(0xe53935);
const Rgba kPicked = Rgba::hex(0xffd23f);

Canvas background() {
    Canvas c(kBackW, kBackH);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kBackW, kBackH);
    c.fillRadial(Rgba::hex(0xa7adb5), Rgba::hex(0x6c737d), kBackW / 2.0, kBackH * 0.45, kBackW * 0.62);
    // Faint diagonal stripes of lighter grey, like brushed felt.
    for (int i = -kBackH; i < kBackW; i += 48) {
        c.line(i, kBackH, i + kBackH, 0, Rgba::hex(0xffffff, 0.035), 18);
    }
    // A soft light behind where the board stands.
    c.washRadial({1, 1, 1, 0.16}, {1, 1, 1, 0}, kBackW / 2.0, kBackH * 0.47, 60, kBackW / 2.0, kBackH * 0.47, 620);
    return c;
}

// The wooden square of a hole of the cross, with the hole sunk into it.
void square(Canvas& c) {
    const double m = 6, r = 26;
    c.softShadow([&](cairo_t* k) { roundRectPath(k, m, m, kCell - 2 * m, kCell - 2 * m, r); }, art::palette::shadow, 6,
                 0, 4);
    c.pathRoundRect(m, m, kCell - 2 * m, kCell - 2 * m, r);
    c.fillVertical(kWood.lighter(0.22), kWood.darker(0.08), m, kCell - m, true);
    c.stroke(kWood.darker(0.38), 4);
    // two soft grain lines
    c.line(m + 18, 34, kCell - m - 18, 38, kWood.darker(0.14).withAlpha(0.55), 3);
    c.line(m + 18, kCell - 36, kCell - m - 18, kCell - 32, kWood.darker(0.14).withAlpha(0.55), 3);
    const double cx = kCell / 2.0, cy = kCell / 2.0;
    c.pathCircle(cx, cy, 36);
    c.fillRadial(Rgba::hex(0x3e2410), Rgba::hex(0x6b4424), cx - 6, cy - 10, 40, true);
    c.stroke(kWood.darker(0.45), 3);
    // the lower lip of the hole catches the light
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), cx, cy, 37, 0.15 * M_PI, 0.85 * M_PI);
    c.stroke(kWood.lighter(0.35).withAlpha(0.8), 3);
}

void ball(Canvas& c, const Rgba& colour, double lift, double radius) {
    const double cx = kCell / 2.0, cy = kCell / 2.0 - lift;
    c.softShadow([&](cairo_t* k) { circlePath(k, cx, kCell / 2.0 + 4, radius * 0.92); }, Rgba::hex(0x1a1030, 0.45),
                 4 + lift * 0.5, 0, lift * 0.4);
    c.pathCircle(cx, cy, radius);
    c.fillRadial(colour.lighter(0.45), colour.darker(0.12), cx - radius * 0.35, cy - radius * 0.4, radius * 1.3, true);
    c.stroke(colour.darker(0.42), 3);
    c.gloss(cx - radius * 0.25, cy - radius * 0.48, radius * 0.42, radius * 0.22, 0.55);
}

Canvas cell(pegsolitare::Cell kind) {
    Canvas c(kCell, kCell);
    if (kind == pegsolitare::BLOCK) return c;  // outside the cross: the background shows through
    square(c);
    if (kind == pegsolitare::FILLED) ball(c, kBall, 0, 44);
    if (kind == pegsolitare::CLICKED) {
        // A yellow glow on the square, a ring round it, and the ball lifted out of its hole.
        c.roundRect(8, 8, kCell - 16, kCell - 16, 24, kPicked.withAlpha(0.55));
        c.pathRoundRect(4, 4, kCell - 8, kCell - 8, 28);
        c.stroke(Rgba::hex(0xffffff), 12, true);
        c.stroke(kPicked, 8);
        ball(c, kBall.lighter(0.1), 8, 48);
    }
    return c;
}

// A label panel with an icon and a word, the word on the right as Hebrew reads; the screen puts
// the number to its right.
Canvas labelPanel(const std::string& word, bool record) {
    Canvas c(kLabelW, kLabelH);
    const double h = kLabelH - 16;
    art::raised(c, 6, 6, kLabelW - 12, h, h / 2, record ? art::palette::purple : art::palette::teal, 4);
    const double cy = 6 + h / 2;
    if (record) {
        art::emoji(c, "1f3c6", 58, cy, h * 0.78);  // a trophy
    } else {
        const double r = h * 0.3, cx = 58;
        c.pathCircle(cx, cy, r);
        c.fillRadial(kBall.lighter(0.45), kBall.darker(0.12), cx - r * 0.35, cy - r * 0.4, r * 1.3, true);
        c.stroke(kBall.darker(0.42), 3);
        c.gloss(cx - r * 0.25, cy - r * 0.48, r * 0.42, r * 0.22, 0.55);
    }
    art::label(c, word, 196, cy, 58, Rgba::hex(0xffffff), art::palette::ink, 3);
    return c;
}

void bakePegSolitare(const Context& ctx) {
    const std::string dir(pegsolitare::kDir);
    ctx.write(dir + std::string(pegsolitare::kBackground), background().png());
    AtlasPacker packer;
    for (int k = 0; k < pegsolitare::kCellKinds; ++k)
        packer.add(std::string(pegsolitare::kCellTextures[size_t(k)]), cell(pegsolitare::Cell(k)));
    packer.add(std::string(pegsolitare::kScoreLabel), labelPanel("כדורים", false));
    packer.add(std::string(pegsolitare::kTopScoreLabel), labelPanel("שיא", true));
    packer.write(ctx, dir + std::string(pegsolitare::kAtlasName));
}

const bool registered = add({"puzzles.pegSolitare", {}, bakePegSolitare, {},
                             {__FILE__, "content/PegSolitareBoard.h", "tools/bake/art/Style.cpp",
                              "tools/bake/lib/AtlasPacker.cpp", "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Png.cpp",
                              "tools/bake/lib/Emoji.cpp", "tools/bake/lib/FontLibrary.cpp"}});

}  // namespace
}  // namespace bake::puzzles
