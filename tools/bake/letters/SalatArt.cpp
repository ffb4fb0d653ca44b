// Bakes the find-the-letter screen's pictures into GeneralAssets/salat/: the background (a wooden
// table with a big salad bowl, letters lying on the free table above it) and the atlas with the
// alarm clock, its hand, the right and wrong marks and the 27 letter tiles "1".."27".
#include <cmath>

#include "Bake.h"
#include "content/Letters.h"
#include "lib/AtlasPacker.h"
#include "lib/Canvas.h"

namespace bake::letters {
namespace {

constexpr int kBackW = 1920, kBackH = 1080;
constexpr int kTile = 128;
// The marks and the clock keep the proportions the screen sizes them to.
constexpr double kClockRatio = 1.2676, kGoodRatio = 0.9267, kWrongRatio = 1.1307;

void tableTop(Canvas& c) {
    cairo_t* cr = c.cr();
    const int plankH = 135;
    const Rgba tones[] = {Rgba::hex(0xe8c48f), Rgba::hex(0xe2bb84), Rgba::hex(0xedca97), Rgba::hex(0xe5bf89)};
    for (int i = 0; i * plankH < kBackH; ++i) {
        const double y = i * plankH;
        const Rgba t = tones[i % 4];
        cairo_rectangle(cr, 0, y, kBackW, plankH);
        c.fillVertical(t.lighter(0.08), t, y, y + plankH);
        // grain: long soft waves, fixed per plank
        for (int g = 0; g < 5; ++g) {
            cairo_new_path(cr);
            const double gy = y + 18 + g * 24;
            cairo_move_to(cr, 0, gy);
            for (int x = 0; x <= kBackW; x += 40)
                cairo_line_to(cr, x, gy + 5 * std::sin(x / (140.0 + 30 * g) + i * 1.7 + g));
            c.stroke(t.darker(0.08).withAlpha(0.55), 2);
        }
        // a knot here and there
        const double kx = std::fmod(370.0 * (i + 1) * 1.37, kBackW - 200) + 100;
        c.ellipse(kx, y + plankH / 2.0, 26, 10, t.darker(0.12));
        c.ellipse(kx, y + plankH / 2.0, 14, 5, t.darker(0.2));
        c.line(0, y, kBackW, y, t.darker(0.28), 4);  // the gap between planks
    }
}

void saladBowl(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = 820, cy = 1090, rx = 560, ry = 330;
    c.softShadow([&](cairo_t*) { c.pathEllipse(cx + 20, cy + 10, rx + 20, ry + 10); }, Rgba::hex(0x000000, 0.3), 30, 0,
                 18);
    // rim and inside
    c.pathEllipse(cx, cy, rx, ry);
    c.fillRadial(Rgba::hex(0xffffff), Rgba::hex(0xd6ecf7), cx - 120, cy - 200, rx, true);
    c.stroke(Rgba::hex(0x7fb7d6), 8);
    c.pathEllipse(cx, cy, rx - 38, ry - 30);
    c.fill(Rgba::hex(0xc8e6c9));
    // the salad: lettuce leaves, then cucumber rounds, tomato wedges, carrot sticks and olives
    struct Blob {
        double x, y, r;
    };
    const Blob leaves[] = {{560, 900, 120}, {720, 850, 130}, {900, 840, 130}, {1070, 880, 120}, {460, 1000, 110},
                           {640, 980, 140}, {840, 960, 150}, {1040, 990, 140}, {1200, 980, 110}, {760, 1060, 140},
                           {980, 1060, 140}, {560, 1070, 120}, {1160, 1070, 100}};
    int k = 0;
    for (const auto& b : leaves) {
        const Rgba green = (k++ % 2) ? Rgba::hex(0x66bb6a) : Rgba::hex(0x8bc34a);
        cairo_new_path(cr);
        for (int i = 0; i <= 48; ++i) {
            const double a = 2 * M_PI * i / 48;
            const double r = b.r * (0.82 + 0.18 * std::sin(7 * a + k));
            const double x = b.x + r * std::cos(a), y = b.y + 0.62 * r * std::sin(a);
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        c.fill(green, true);
        c.stroke(green.darker(0.3), 4);
        c.line(b.x - b.r * 0.6, b.y, b.x + b.r * 0.6, b.y - 6, green.lighter(0.4), 5);
    }
    const Blob cucumbers[] = {{620, 880, 46}, {980, 920, 46}, {760, 1000, 46}, {1140, 960, 42}, {500, 980, 40}};
    for (const auto& b : cucumbers) {
        c.ellipse(b.x, b.y, b.r, b.r * 0.7, Rgba::hex(0x2e7d32));
        c.ellipse(b.x, b.y, b.r - 8, (b.r - 8) * 0.7, Rgba::hex(0xdcedc8));
        for (int s = 0; s < 6; ++s) {
            const double a = 2 * M_PI * s / 6;
            c.ellipse(b.x + 14 * std::cos(a), b.y + 10 * std::sin(a), 4, 3, Rgba::hex(0xaed581));
        }
    }
    const Blob tomatoes[] = {{820, 880, 56}, {1060, 850, 50}, {660, 960, 52}, {900, 1010, 56}, {560, 900, 44}};
    for (const auto& b : tomatoes) {
        cairo_new_path(cr);
        cairo_arc(cr, b.x, b.y, b.r, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        c.fill(Rgba::hex(0xe53935), true);
        c.stroke(Rgba::hex(0x9a1b1b), 4);
        cairo_new_path(cr);
        cairo_arc(cr, b.x, b.y, b.r - 12, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        c.fill(Rgba::hex(0xff7961));
        for (int s = 0; s < 3; ++s) c.ellipse(b.x - 18 + 18 * s, b.y - 14, 5, 7, Rgba::hex(0xfff59d));
    }
    for (int s = 0; s < 6; ++s) {
        const double x = 700 + s * 95, y = 930 + 30 * std::sin(s * 2.1);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.5 + 0.35 * s);
        c.roundRect(-40, -8, 80, 16, 8, Rgba::hex(0xfb8c00));
        cairo_restore(cr);
    }
    for (auto [x, y] : {std::pair{740.0, 920.0}, {950.0, 960.0}, {1110.0, 910.0}, {600.0, 1010.0}}) {
        c.circle(x, y, 15, Rgba::hex(0x37474f));
        c.circle(x - 4, y - 4, 5, Rgba::hex(0x90a4ae));
    }
    c.gloss(cx - 300, cy - 250, 120, 26, 0.3);
}

void napkinAndFork(Canvas& c) {
    cairo_t* cr = c.cr();
    // A checked napkin, lower left, turned a little.
    cairo_save(cr);
    cairo_translate(cr, 150, 900);
    cairo_rotate(cr, -0.18);
    c.softShadow([&](cairo_t*) { cairo_rectangle(cr, -120, -120, 240, 240); }, Rgba::hex(0, 0.25), 12, 6, 8);
    c.roundRect(-120, -120, 240, 240, 8, Rgba::hex(0xffffff));
    for (int i = 0; i < 6; ++i) {
        c.roundRect(-120 + i * 40 + 8, -120, 24, 240, 0, Rgba::hex(0xe53935, 0.45));
        c.roundRect(-120, -120 + i * 40 + 8, 240, 24, 0, Rgba::hex(0xe53935, 0.45));
    }
    cairo_restore(cr);
    // A fork and a spoon to the right of the bowl.
    const Rgba steel = Rgba::hex(0xcfd8dc), steelEdge = Rgba::hex(0x78909c);
    cairo_save(cr);
    cairo_translate(cr, 1520, 860);
    cairo_rotate(cr, 0.2);
    c.softShadow([&](cairo_t*) { cairo_rectangle(cr, -14, -150, 28, 330); }, Rgba::hex(0, 0.25), 8, 6, 6);
    c.roundRect(-12, -20, 24, 200, 12, steel);
    c.roundRect(-34, -150, 68, 140, 18, steel);
    for (int t = 0; t < 3; ++t) c.roundRect(-22 + t * 18, -170, 8, 70, 4, Rgba::hex(0xe8c48f));
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 1680, 880);
    cairo_rotate(cr, 0.12);
    c.softShadow([&](cairo_t*) { c.pathEllipse(0, -100, 46, 64); }, Rgba::hex(0, 0.25), 8, 6, 6);
    c.roundRect(-12, -40, 24, 230, 12, steel);
    c.pathEllipse(0, -100, 46, 64);
    c.fill(steel, true);
    c.stroke(steelEdge, 4);
    c.gloss(-12, -120, 16, 26, 0.5);
    cairo_restore(cr);
}

Canvas background() {
    Canvas c(kBackW, kBackH);
    tableTop(c);
    saladBowl(c);
    napkinAndFork(c);
    // soft light from the top left, darker corners
    c.washRadial({1, 1, 1, 0.12}, {0.3, 0.15, 0, 0.22}, 700, 300, 200, 960, 540, 1250);
    return c;
}

// An alarm clock: two bells, a red case round a white face with 12 ticks, and two feet. The face
// centre is the picture's centre, where the hand turns.
Canvas clock() {
    const int w = 256, h = int(std::lround(w * kClockRatio));
    Canvas c(w, h);
    const double cx = w / 2.0, cy = h / 2.0, r = 100;
    const Rgba red = Rgba::hex(0xe53935), edge = Rgba::hex(0x8e1c1c), gold = Rgba::hex(0xffc107);
    c.line(cx - 60, cy + r - 4, cx - 86, cy + r + 44, edge, 14);  // feet
    c.line(cx + 60, cy + r - 4, cx + 86, cy + r + 44, edge, 14);
    for (int side : {-1, 1}) {  // bells
        const double bx = cx + side * 78, by = cy - r + 2;
        c.pathEllipse(bx, by, 44, 32);
        c.fill(gold, true);
        c.stroke(gold.darker(0.4), 5);
        c.gloss(bx - 8, by - 10, 18, 8, 0.5);
    }
    c.roundRect(cx - 8, cy - r - 40, 16, 30, 6, edge);
    c.circle(cx, cy - r - 42, 12, gold);
    c.softShadow([&](cairo_t*) { c.pathCircle(cx, cy, r + 10); }, Rgba::hex(0, 0.3), 6, 0, 4);
    c.circle(cx, cy, r + 10, red);
    c.pathCircle(cx, cy, r + 10);
    c.stroke(edge, 5);
    c.circle(cx, cy, r - 8, Rgba::hex(0xfffdf5));
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * M_PI * i / 12;
        const double inner = i % 3 == 0 ? r - 34 : r - 26;
        c.line(cx + inner * std::sin(a), cy - inner * std::cos(a), cx + (r - 16) * std::sin(a),
               cy - (r - 16) * std::cos(a), Rgba::hex(0x37474f), i % 3 == 0 ? 8 : 5);
    }
    c.gloss(cx - 30, cy - 56, 40, 16, 0.35);
    return c;
}

// The hand: a rounded arrow from the centre up, with its hub at the picture's centre.
Canvas pointer() {
    const int w = 80, h = int(std::lround(w * kClockRatio));
    Canvas c(w, h);
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_t* cr = c.cr();
    const Rgba blue = Rgba::hex(0x1a237e);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 7, cy);
    cairo_line_to(cr, cx - 5, 22);
    cairo_line_to(cr, cx - 14, 24);
    cairo_line_to(cr, cx, 3);
    cairo_line_to(cr, cx + 14, 24);
    cairo_line_to(cr, cx + 5, 22);
    cairo_line_to(cr, cx + 7, cy);
    cairo_close_path(cr);
    c.fill(blue);
    c.circle(cx, cy, 11, blue);
    c.circle(cx, cy, 5, Rgba::hex(0xffc107));
    return c;
}

// A mark is a ring round the letter (its centre where the letter's centre falls when the mark is
// placed half a letter up and left of it) and a badge at its edge; the letter stays readable.
Canvas mark(double ratio, const Rgba& colour, bool check) {
    const int w = 256, h = int(std::lround(w * ratio));
    Canvas c(w, h);
    const double cx = 128, cy = 128;
    auto ring = [&](cairo_t* k) {
        cairo_new_path(k);
        cairo_arc(k, cx, cy, 96, 0, 2 * M_PI);
    };
    c.softShadow([&](cairo_t* k) { ring(k); cairo_set_line_width(k, 18); cairo_stroke_preserve(k); }, Rgba::hex(0, 0.3), 4, 0, 3);
    ring(c.cr());
    c.stroke(Rgba::hex(0xffffff), 26);
    ring(c.cr());
    c.stroke(colour, 16);
    const double bx = check ? 204 : 128, by = check ? 54 : h - 40.0, br = check ? 34 : 36;
    c.circle(bx, by, br + 4, Rgba::hex(0xffffff));
    c.circle(bx, by, br, colour);
    cairo_t* cr = c.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    if (check) {
        cairo_move_to(cr, bx - 16, by + 1);
        cairo_line_to(cr, bx - 4, by + 13);
        cairo_line_to(cr, bx + 17, by - 12);
    } else {
        cairo_move_to(cr, bx - 13, by - 13);
        cairo_line_to(cr, bx + 13, by + 13);
        cairo_move_to(cr, bx + 13, by - 13);
        cairo_line_to(cr, bx - 13, by + 13);
    }
    c.stroke(Rgba::hex(0xffffff), 9);
    return c;
}

// The time-out highlight: a warm ring with no verdict, round the letter the child was asked for.
// It sits where a mark would, and the screen pulses it.
Canvas highlight() {
    Canvas c(256, 256);
    const double cx = 128, cy = 128;
    auto ring = [&](cairo_t* k) {
        cairo_new_path(k);
        cairo_arc(k, cx, cy, 100, 0, 2 * M_PI);
    };
    c.softShadow([&](cairo_t* k) { ring(k); cairo_set_line_width(k, 30); cairo_stroke_preserve(k); }, Rgba::hex(0xffd54f, 0.8), 8);
    ring(c.cr());
    c.stroke(Rgba::hex(0xffffff), 24);
    ring(c.cr());
    c.stroke(Rgba::hex(0xffa000), 14);
    return c;
}

// A letter tile: a bright rounded square with the letter in white, outlined, in a print face.
Canvas letterTile(int number) {
    static const Rgba palette[] = {Rgba::hex(0xe53935), Rgba::hex(0x1e88e5), Rgba::hex(0x43a047), Rgba::hex(0xfb8c00),
                                   Rgba::hex(0x8e24aa), Rgba::hex(0x00acc1), Rgba::hex(0xd81b60), Rgba::hex(0x3949ab),
                                   Rgba::hex(0x7cb342)};
    const Rgba fill = palette[(number * 4) % 9];
    Canvas c(kTile, kTile);
    c.softShadow([&](cairo_t*) { c.pathRoundRect(6, 6, kTile - 12, kTile - 12, 24); }, Rgba::hex(0, 0.35), 4, 0, 3);
    c.pathRoundRect(6, 6, kTile - 12, kTile - 12, 24);
    c.fillVertical(fill.lighter(0.18), fill, 6, kTile - 6, true);
    c.stroke(fill.darker(0.35), 4);
    c.gloss(kTile / 2.0, 30, 40, 14, 0.3);
    TextStyle st;
    st.font = "NachlieliCLM-Bold.otf";
    st.size = 96;
    st.fill = Rgba::hex(0xffffff);
    st.outline = fill.darker(0.5);
    st.outlineWidth = 4;
    const std::string glyph(::letters::kGlyphs[number - 1]);
    const TextBox ink = c.measureText(glyph, st);
    // Centre the ink, not the advance box: final forms reach below the line.
    const double x = kTile / 2.0 - (ink.x + ink.width / 2.0) + ink.advance / 2.0;
    const double baseline = kTile / 2.0 - (ink.y + ink.height / 2.0);
    c.text(glyph, x, baseline, st);
    return c;
}

void bakeSalat(const Context& ctx) {
    ctx.write("salat/backGroundSalat.png", background().png());
    AtlasPacker packer;
    packer.add("clock", clock());
    packer.add("pointer", pointer());
    packer.add("good", mark(kGoodRatio, Rgba::hex(0x2e7d32), true));
    packer.add("wrong", mark(kWrongRatio, Rgba::hex(0xd32f2f), false));
    packer.add("lookHere", highlight());
    for (int n = 1; n <= ::letters::kLetterCount; ++n) packer.add(std::to_string(n), letterTile(n));
    const auto atlas = packer.pack("atlas.png");
    ctx.write("salat/atlas.png", atlas.png);
    ctx.write("salat/atlas.xml", atlas.xml);
}

const bool registered = add({"letters.salat", {}, bakeSalat, {},
                             {__FILE__, "content/Letters.h", "tools/bake/lib/AtlasPacker.cpp",
                              "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Png.cpp", "tools/bake/lib/FontLibrary.cpp"}});

}  // namespace
}  // namespace bake::letters
