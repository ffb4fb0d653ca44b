// Bakes the sentence builder's pictures into GeneralAssets/Sentences/: one atlas per sentence
// ("1".."35", holding the word cards "nA", "nB", "nC") and the screen's atlas with the places,
// the tray, the check button, the two decorations and the bubble.
#include <cmath>
#include <map>

#include "Bake.h"
#include "art/Style.h"
#include "lib/AtlasPacker.h"
#include "lib/Canvas.h"
#include "sentences/SentencesTable.h"

namespace bake::sentences {
namespace {

// A card is drawn at 3.2 times the size it has on a 1280-wide stage (0.09 W = 115 px), so that it
// stays sharp on large tablets. Its shape is the same for every word; the text shrinks to fit.
constexpr int kCardW = 368, kCardH = 224;
constexpr double kCardMargin = 12;
constexpr double kWordSize = 136;  // em size of a short word; longer ones shrink to fit
// The screen's pictures keep the proportions the screen sizes them to (height / width).
constexpr double kCheckRatio = 0.46708, kLeftRatio = 0.472, kRightRatio = 0.916279, kBubbleRatio = 1.81818;
// The tray's shape on a 1280 x 720 stage: 0.525 W by 0.323 H.
constexpr int kTrayW = 1344, kTrayH = 465;
constexpr int kPlace = 368;

const Rgba kInk = Rgba::hex(0x1f2a5a);

Canvas wordCard(const std::string& pointed) {
    Canvas c(kCardW, kCardH);
    const double inset = 10;
    c.softShadow([&](cairo_t*) { c.pathRoundRect(inset, inset, kCardW - 2 * inset, kCardH - 2 * inset, 34); },
                 Rgba::hex(0x000000, 0.35), 7, 0, 5);
    c.pathRoundRect(inset, inset, kCardW - 2 * inset, kCardH - 2 * inset - 4, 34);
    c.fillVertical(Rgba::hex(0xffffff), Rgba::hex(0xfff4d6), inset, kCardH - inset, true);
    c.stroke(Rgba::hex(0xf0b429), 6);
    TextStyle st;
    st.font = "NachlieliCLM-Bold.otf";
    st.size = kWordSize;
    st.fill = kInk;
    st.size = c.fitSize(pointed, st, kCardW - 2 * (inset + kCardMargin));
    // Centred on the ink, niqqud included, so that short and long words sit alike.
    const TextBox ink = c.measureText(pointed, st);
    const double baseline = kCardH / 2.0 - 2 - (ink.y + ink.height / 2);
    c.text(pointed, kCardW / 2.0 - (ink.x + ink.width / 2) + st.align * ink.advance, baseline, st);
    return c;
}

// A place: a soft see-through square with a dashed edge; lit, it glows where a card will go.
Canvas wordPlace(bool lit) {
    Canvas c(kPlace, kPlace);
    const double m = 16, r = 46;
    c.pathRoundRect(m, m, kPlace - 2 * m, kPlace - 2 * m, r);
    c.fill(lit ? Rgba::hex(0xfff59d, 0.85) : Rgba::hex(0xffffff, 0.28), true);
    if (lit) {
        c.stroke(Rgba::hex(0xffffff), 14);
    } else {
        const double dash[] = {34, 20};
        cairo_set_dash(c.cr(), dash, 2, 0);
        c.stroke(Rgba::hex(0xffffff, 0.95), 10);
        cairo_set_dash(c.cr(), nullptr, 0, 0);
    }
    return c;
}

// The tray: a wooden board with three shallow hollows where the cards wait.
Canvas tray() {
    Canvas c(kTrayW, kTrayH);
    const double m = 18;
    c.softShadow([&](cairo_t*) { c.pathRoundRect(m, m, kTrayW - 2 * m, kTrayH - 2 * m, 60); }, Rgba::hex(0, 0.35), 14,
                 0, 8);
    c.pathRoundRect(m, m, kTrayW - 2 * m, kTrayH - 2 * m, 60);
    c.fillVertical(Rgba::hex(0xd7a86e), Rgba::hex(0xb07a43), m, kTrayH - m, true);
    c.stroke(Rgba::hex(0x7a4e24), 8);
    cairo_t* cr = c.cr();
    for (int g = 0; g < 6; ++g) {  // grain
        cairo_new_path(cr);
        const double gy = 70 + g * 62;
        cairo_move_to(cr, 70, gy);
        for (int x = 70; x <= kTrayW - 70; x += 40) cairo_line_to(cr, x, gy + 6 * std::sin(x / (120.0 + 25 * g) + g));
        c.stroke(Rgba::hex(0x8d5a2b, 0.35), 3);
    }
    for (int k = 0; k < 3; ++k) {
        const double cx = kTrayW / 3.0 * (k + 0.5), cy = kTrayH / 2.0;
        const double w = kTrayW / 3.0 - 70, h = kTrayH - 130;
        c.pathRoundRect(cx - w / 2, cy - h / 2, w, h, 36);
        c.fill(Rgba::hex(0x6d421c, 0.28), true);
        c.stroke(Rgba::hex(0xf3d19c, 0.6), 4);
    }
    c.gloss(kTrayW / 2.0, 60, kTrayW / 2.6, 30, 0.25);
    return c;
}

// The check button: a green pill with a big white tick.
Canvas checkButton() {
    const int w = 480, h = int(std::lround(w * kCheckRatio));
    Canvas c(w, h);
    const double m = 12;
    c.softShadow([&](cairo_t*) { c.pathRoundRect(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2); }, Rgba::hex(0, 0.4), 8,
                 0, 6);
    c.pathRoundRect(m, m, w - 2 * m, h - 2 * m - 4, (h - 2 * m) / 2);
    c.fillVertical(Rgba::hex(0x7ed957), Rgba::hex(0x2e9e3e), m, h - m, true);
    c.stroke(Rgba::hex(0x1b5e20), 7);
    c.gloss(w / 2.0, m + 38, w / 2.0 - 60, 24, 0.4);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2.0 - 62, h / 2.0 + 2);
    cairo_line_to(cr, w / 2.0 - 16, h / 2.0 + 46);
    cairo_line_to(cr, w / 2.0 + 70, h / 2.0 - 50);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    c.stroke(Rgba::hex(0x1b5e20, 0.5), 40, true);
    cairo_translate(cr, 0, -4);
    c.stroke(Rgba::hex(0xffffff), 30);
    cairo_identity_matrix(cr);
    return c;
}

// Lower left: a pile of three books lying flat.
Canvas backLeft() {
    const int w = 480, h = int(std::lround(w * kLeftRatio));
    Canvas c(w, h);
    struct Book {
        double x, y, w, h;
        uint32_t colour;
    };
    const Book books[] = {{30, h - 82.0, 420, 70, 0xe53935}, {60, h - 150.0, 360, 66, 0x1e88e5}, {44, h - 214.0, 380, 62, 0xfdd835}};
    for (const auto& b : books) {
        const Rgba col = Rgba::hex(b.colour);
        c.roundRect(b.x, b.y, b.w, b.h, 12, col);
        c.roundRect(b.x + b.w - 30, b.y + 8, 22, b.h - 16, 5, Rgba::hex(0xfffaf0));  // the pages
        c.line(b.x + 40, b.y + 12, b.x + 40, b.y + b.h - 12, col.darker(0.3), 6);
        c.line(b.x + 60, b.y + b.h / 2, b.x + b.w - 70, b.y + b.h / 2, col.lighter(0.45), 6);
        c.pathRoundRect(b.x, b.y, b.w, b.h, 12);
        c.stroke(col.darker(0.4), 4);
    }
    return c;
}

// Lower right: a pencil cup with three pencils.
Canvas backRight() {
    const int w = 320, h = int(std::lround(w * kRightRatio));
    Canvas c(w, h);
    const uint32_t colours[] = {0xfb8c00, 0x43a047, 0x8e24aa};
    for (int k = 0; k < 3; ++k) {
        cairo_t* cr = c.cr();
        cairo_save(cr);
        cairo_translate(cr, w / 2.0 + (k - 1) * 46, h - 120);
        cairo_rotate(cr, (k - 1) * 0.22);
        const Rgba col = Rgba::hex(colours[k]);
        c.roundRect(-17, -150, 34, 170, 4, col);
        cairo_new_path(cr);
        cairo_move_to(cr, -17, -150);
        cairo_line_to(cr, 17, -150);
        cairo_line_to(cr, 0, -186);
        cairo_close_path(cr);
        c.fill(Rgba::hex(0xf5d6a0));
        cairo_new_path(cr);
        cairo_move_to(cr, -6, -174);
        cairo_line_to(cr, 6, -174);
        cairo_line_to(cr, 0, -186);
        cairo_close_path(cr);
        c.fill(col.darker(0.4));
        cairo_restore(cr);
    }
    const double top = h - 150.0;
    c.roundRect(w / 2.0 - 100, top, 200, 140, 18, Rgba::hex(0x26a69a));
    c.roundRect(w / 2.0 - 110, top - 6, 220, 26, 12, Rgba::hex(0x00796b));
    for (int s = 0; s < 4; ++s) c.circle(w / 2.0 - 60 + 40 * s, top + 80, 9, Rgba::hex(0xffffff, 0.7));
    return c;
}

// A soap bubble drifting up, a little taller than wide, with its shine.
Canvas bubble() {
    const int w = 44, h = int(std::lround(w * kBubbleRatio));
    Canvas c(w, h);
    const double cx = w / 2.0, cy = w / 2.0 + 2, r = w / 2.0 - 3;
    c.circle(cx, cy, r, Rgba::hex(0xffffff, 0.25));
    c.pathCircle(cx, cy, r);
    c.stroke(Rgba::hex(0xffffff, 0.9), 3);
    c.circle(cx - r * 0.35, cy - r * 0.35, r * 0.22, Rgba::hex(0xffffff, 0.9));
    // the little ones trailing below
    c.pathCircle(cx + 4, cy + r + 14, 6);
    c.stroke(Rgba::hex(0xffffff, 0.8), 2);
    c.pathCircle(cx - 3, cy + r + 32, 4);
    c.stroke(Rgba::hex(0xffffff, 0.7), 2);
    return c;
}

void bakeSentences(const Context& ctx) {
    std::map<int, AtlasPacker> sets;
    for (const auto& w : parseSentences(ctx.readContent("sentences.tsv"))) sets[w.set].add(w.name(), wordCard(w.pointed));
    for (const auto& [n, packer] : sets) packer.write(ctx, "Sentences/" + std::to_string(n));

    AtlasPacker screen;
    screen.add("wordPlace", wordPlace(false));
    screen.add("wordPlaceLit", wordPlace(true));
    screen.add("wordStart", tray());
    screen.add("checkButton", checkButton());
    screen.add("backLeft", backLeft());
    screen.add("backRight", backRight());
    screen.add("bubbles", bubble());
    screen.add("speaker", art::speakerSign(192));
    screen.write(ctx, "Sentences/atlas");
}

const bool registered = add({"sentences.art", {"sentences.tsv"}, bakeSentences, {},
                             {__FILE__, "tools/bake/sentences/SentencesTable.cpp", "tools/bake/lib/AtlasPacker.cpp",
                              "tools/bake/lib/Canvas.cpp", "tools/bake/art/Style.cpp", "tools/bake/lib/Emoji.cpp"}});

}  // namespace
}  // namespace bake::sentences
