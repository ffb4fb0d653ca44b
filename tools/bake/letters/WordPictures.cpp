// Bakes the letter pictures GeneralAssets/elementsWords/image<code><index>.png (256 px squares,
// transparent around the picture) from content/words.tsv, and a contact sheet beside the asset
// tree (build/contact-sheet.png) with every picture over its word, for review by eye.
#include <cmath>
#include <map>
#include <stdexcept>

#include "Bake.h"
#include "lib/Canvas.h"
#include "lib/Emoji.h"
#include "letters/WordsTable.h"

namespace bake::letters {
namespace {

constexpr int kSize = 256;
constexpr int kMargin = 12;  // emoji art keeps a little air around it

Rgba parseHex(const std::string& rrggbb) {
    if (rrggbb.size() != 6) throw std::runtime_error("colour wants rrggbb: " + rrggbb);
    return Rgba::hex(uint32_t(std::stoul(rrggbb, nullptr, 16)));
}

// A splash of paint for colour words: a round blob with lobes, a few drops and a highlight.
void drawSplash(Canvas& c, const Rgba& colour) {
    cairo_t* cr = c.cr();
    const double cx = kSize / 2.0, cy = kSize / 2.0 + 4;
    auto blob = [&](cairo_t* k) {
        const int lobes = 9;
        cairo_new_path(k);
        for (int i = 0; i <= lobes * 8; ++i) {
            const double a = 2 * M_PI * i / (lobes * 8);
            const double r = 78 + 14 * std::sin(lobes * a) + 6 * std::sin(3 * a + 1);
            const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
            if (i == 0) cairo_move_to(k, x, y);
            else cairo_line_to(k, x, y);
        }
        cairo_close_path(k);
        const double drops[][3] = {{cx + 104, cy - 52, 12}, {cx - 108, cy + 40, 10}, {cx + 40, cy + 106, 11},
                                   {cx - 60, cy - 100, 9},  {cx + 96, cy + 70, 7},   {cx - 100, cy - 30, 6}};
        for (auto& d : drops) {
            cairo_new_sub_path(k);
            cairo_arc(k, d[0], d[1], d[2], 0, 2 * M_PI);
        }
    };
    c.softShadow(blob, Rgba::hex(0x000000, 0.25), 6, 0, 5);
    blob(cr);
    c.fill(colour, true);
    c.stroke(colour.darker(0.25), 4);
    c.gloss(cx - 18, cy - 34, 42, 22, 0.35);
}

// A window with two draped curtains held back by ties, under a rod.
void drawCurtain(Canvas& c) {
    const Rgba frame = Rgba::hex(0xf5f5f5), frameEdge = Rgba::hex(0x9e9e9e);
    c.softShadow([&](cairo_t*) { c.pathRoundRect(48, 40, 160, 190, 10); }, Rgba::hex(0, 0.25), 6, 0, 4);
    c.roundRect(48, 40, 160, 190, 10, frame);
    c.pathRoundRect(48, 40, 160, 190, 10);
    c.stroke(frameEdge, 3);
    c.pathRoundRect(62, 54, 132, 162, 4);
    c.fillVertical(Rgba::hex(0x64b5f6), Rgba::hex(0xbbdefb), 54, 216);
    c.line(128, 54, 128, 216, frame, 8);
    c.line(62, 135, 194, 135, frame, 8);
    c.circle(92, 88, 14, Rgba::hex(0xffffff, 0.9));  // a cloud outside
    c.circle(108, 84, 18, Rgba::hex(0xffffff, 0.9));
    c.circle(124, 90, 12, Rgba::hex(0xffffff, 0.9));
    const Rgba cloth = Rgba::hex(0xe53935), clothDark = cloth.darker(0.3);
    cairo_t* cr = c.cr();
    for (int side : {0, 1}) {
        const double outer = side == 0 ? 30 : 226, inner = side == 0 ? 112 : 144, tie = side == 0 ? 64 : 192;
        cairo_new_path(cr);
        cairo_move_to(cr, outer, 30);
        cairo_line_to(cr, inner, 30);
        cairo_curve_to(cr, inner, 110, tie + (side == 0 ? 10 : -10), 140, tie, 150);
        cairo_curve_to(cr, tie + (side == 0 ? 14 : -14), 180, inner - (side == 0 ? 20 : -20), 220, inner - (side == 0 ? 30 : -30), 236);
        cairo_line_to(cr, outer, 236);
        cairo_close_path(cr);
        c.fillVertical(cloth.lighter(0.15), cloth, 30, 236, true);
        c.stroke(clothDark, 3);
        for (int k = 1; k <= 2; ++k) {  // folds
            const double fx = outer + (inner - outer) * k / 3.0;
            c.line(fx, 36, (fx + tie) / 2, 146, clothDark.withAlpha(0.5), 3);
        }
        c.roundRect(tie - 14, 142, 28, 14, 6, Rgba::hex(0xffca28));
    }
    c.roundRect(20, 22, 216, 12, 6, Rgba::hex(0x8d6e63));
    c.circle(20, 28, 9, Rgba::hex(0x6d4c41));
    c.circle(236, 28, 9, Rgba::hex(0x6d4c41));
}

// A pomegranate: a whole fruit under its pointed crown, and a half cut open on its red seeds,
// so that it cannot pass for an apple.
void pomegranateCrown(Canvas& c, double cx, double top, double s, const Rgba& fill, const Rgba& edge) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 16 * s, top + 12 * s);
    cairo_line_to(cr, cx - 22 * s, top - 20 * s);
    cairo_line_to(cr, cx - 9 * s, top - 6 * s);
    cairo_line_to(cr, cx, top - 26 * s);
    cairo_line_to(cr, cx + 9 * s, top - 6 * s);
    cairo_line_to(cr, cx + 22 * s, top - 20 * s);
    cairo_line_to(cr, cx + 16 * s, top + 12 * s);
    cairo_close_path(cr);
    c.fill(fill, true);
    c.stroke(edge, 3);
}

void drawPomegranate(Canvas& c) {
    const Rgba red = Rgba::hex(0xc62828), edge = red.darker(0.45);
    // The whole fruit, behind and to the left.
    const double wx = 96, wy = 112, wr = 70;
    c.softShadow([&](cairo_t*) { c.pathCircle(wx, wy, wr); }, Rgba::hex(0, 0.3), 8, 0, 6);
    pomegranateCrown(c, wx, wy - wr + 4, 1.2, red.darker(0.1), edge);
    c.pathCircle(wx, wy, wr);
    c.fillRadial(Rgba::hex(0xef5350), red.darker(0.1), wx - 24, wy - 24, wr * 1.3, true);
    c.stroke(edge, 4);
    c.gloss(wx - 24, wy - 30, 22, 12, 0.4);
    // The cut half in front: rind, pale pith and seeds in clusters.
    const double hx = 164, hy = 170, hr = 70;
    c.softShadow([&](cairo_t*) { c.pathCircle(hx, hy, hr); }, Rgba::hex(0, 0.3), 8, 0, 6);
    c.circle(hx, hy, hr, red);
    c.pathCircle(hx, hy, hr);
    c.stroke(edge, 4);
    c.circle(hx, hy, hr - 9, Rgba::hex(0xffe0b2));
    const Rgba seed = Rgba::hex(0xd50032), seedLight = Rgba::hex(0xff8a9a);
    for (int ring = 0; ring < 4; ++ring) {
        const double rr = 12 + ring * 14.5;
        const int n = ring == 0 ? 5 : 8 + ring * 5;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * (i + 0.5 * ring) / n;
            if (std::fmod(a + 0.3, M_PI / 2) < 0.22) continue;  // the pith walls between clusters
            const double sx = hx + rr * std::cos(a), sy = hy + rr * std::sin(a);
            c.circle(sx, sy, 6.2, seed);
            c.circle(sx - 1.8, sy - 1.8, 2, seedLight);
        }
    }
}

// Milk: a carton with a blue label and a drop, beside a full glass.
void drawMilk(Canvas& c) {
    const Rgba edge = Rgba::hex(0x546e7a), blue = Rgba::hex(0x1e88e5);
    cairo_t* cr = c.cr();
    c.softShadow([&](cairo_t*) { cairo_rectangle(cr, 40, 64, 100, 170); }, Rgba::hex(0, 0.25), 6, 0, 5);
    // carton body, gable top and label
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 86);
    cairo_line_to(cr, 90, 40);
    cairo_line_to(cr, 140, 86);
    cairo_close_path(cr);
    c.fill(Rgba::hex(0xeceff1), true);
    c.stroke(edge, 3);
    c.roundRect(78, 26, 24, 18, 3, Rgba::hex(0xeceff1));
    cairo_rectangle(cr, 78, 26, 24, 18);
    c.stroke(edge, 3);
    cairo_rectangle(cr, 40, 86, 100, 148);
    c.fill(Rgba::hex(0xffffff), true);
    c.stroke(edge, 3);
    c.roundRect(48, 120, 84, 70, 10, blue);
    // a drop of milk on the label
    cairo_new_path(cr);
    cairo_move_to(cr, 90, 130);
    cairo_curve_to(cr, 104, 150, 110, 160, 110, 168);
    cairo_arc(cr, 90, 168, 20, 0, M_PI);
    cairo_curve_to(cr, 70, 160, 76, 150, 90, 130);
    c.fill(Rgba::hex(0xffffff));
    // the glass, full to near the rim
    c.softShadow([&](cairo_t*) { cairo_rectangle(cr, 156, 128, 70, 106); }, Rgba::hex(0, 0.25), 6, 0, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, 152, 124);
    cairo_line_to(cr, 230, 124);
    cairo_line_to(cr, 222, 234);
    cairo_line_to(cr, 160, 234);
    cairo_close_path(cr);
    c.fill(Rgba::hex(0xb3e5fc, 0.5), true);
    c.stroke(edge, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 156, 138);
    cairo_line_to(cr, 226, 138);
    cairo_line_to(cr, 219, 228);
    cairo_line_to(cr, 163, 228);
    cairo_close_path(cr);
    c.fill(Rgba::hex(0xfffdf7), true);
    c.stroke(Rgba::hex(0xb0bec5), 2);
    c.ellipse(191, 138, 35, 6, Rgba::hex(0xffffff));
    c.line(170, 150, 168, 214, Rgba::hex(0xffffff, 0.9), 5);
}

// A wooden table seen from the front, a little from above.
void drawTable(Canvas& c) {
    const Rgba wood = Rgba::hex(0xa1887f), woodDark = Rgba::hex(0x6d4c41), top = Rgba::hex(0xbcaaa4);
    cairo_t* cr = c.cr();
    c.ellipse(128, 226, 110, 12, Rgba::hex(0, 0.18));
    // legs (the back two shorter, drawn first)
    c.roundRect(62, 120, 16, 90, 4, woodDark);
    c.roundRect(178, 120, 16, 90, 4, woodDark);
    c.roundRect(30, 120, 20, 106, 5, wood);
    c.roundRect(206, 120, 20, 106, 5, wood);
    // the top: a slab in perspective and its front edge
    cairo_new_path(cr);
    cairo_move_to(cr, 56, 80);
    cairo_line_to(cr, 200, 80);
    cairo_line_to(cr, 240, 118);
    cairo_line_to(cr, 16, 118);
    cairo_close_path(cr);
    c.fill(top, true);
    c.stroke(woodDark, 3);
    c.roundRect(16, 116, 224, 18, 4, wood);
    cairo_rectangle(cr, 16, 116, 224, 18);
    c.stroke(woodDark, 3);
    c.line(90, 88, 70, 112, woodDark.withAlpha(0.35), 2);  // grain
    c.line(160, 86, 176, 110, woodDark.withAlpha(0.35), 2);
    for (double x : {30.0, 206.0}) {
        cairo_rectangle(cr, x, 134, x == 30 ? 20 : 20, 92);
        c.stroke(woodDark, 3);
    }
}

Canvas picture(const WordEntry& e) {
    Canvas c(kSize, kSize);
    if (e.pictureKind == "emoji") {
        Emoji::draw(c, e.picture, kMargin, kMargin, kSize - 2 * kMargin);
    } else if (e.pictureKind == "colour") {
        drawSplash(c, parseHex(e.picture));
    } else if (e.picture == "curtain") {
        drawCurtain(c);
    } else if (e.picture == "pomegranate") {
        drawPomegranate(c);
    } else if (e.picture == "milk") {
        drawMilk(c);
    } else if (e.picture == "table") {
        drawTable(c);
    } else {
        throw std::runtime_error("no drawing named " + e.picture + " (" + e.code + std::to_string(e.index) + ")");
    }
    return c;
}

void bakeWordPictures(const Context& ctx) {
    const auto words = parseWords(ctx.readContent("words.tsv"));
    constexpr int kColumns = 15, kCellW = 170, kCellH = 210, kPic = 136;
    const int rows = int((words.size() + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kCellW, rows * kCellH + 20);
    sheet.roundRect(0, 0, sheet.width(), sheet.height(), 0, Rgba::hex(0xfdfaf3));
    TextStyle word;
    word.size = 34;
    word.fill = Rgba::hex(0x212121);
    TextStyle code = word;
    code.font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    code.size = 15;
    code.fill = Rgba::hex(0x9e9e9e);
    for (size_t i = 0; i < words.size(); ++i) {
        const auto& e = words[i];
        Canvas pic = picture(e);
        ctx.write(e.file(), pic.png());
        // Right to left, as a Hebrew reader scans: the first entry sits top right.
        const int col = kColumns - 1 - int(i % kColumns), row = int(i / kColumns);
        const double x = col * kCellW, y = row * kCellH + 10;
        sheet.roundRect(x + 6, y + 4, kCellW - 12, kCellH - 8, 14, Rgba::hex(0xffffff));
        sheet.draw(pic, x + (kCellW - kPic) / 2.0, y + 10, kPic, kPic);
        TextStyle w = word;
        w.size = sheet.fitSize(e.word, word, kCellW - 20);
        sheet.text(e.word, x + kCellW / 2.0, y + kPic + 50, w);
        sheet.text(e.code + std::to_string(e.index), x + kCellW / 2.0, y + kCellH - 14, code);
    }
    // Beside the asset tree, not in it: the sheet is for review and never ships.
    Context beside = ctx;
    beside.out = ctx.out.parent_path();
    beside.write("contact-sheet.png", sheet.png());
}

const bool registered = add({"letters.wordPictures", {"words.tsv"}, bakeWordPictures, {},
                             {__FILE__, "tools/bake/letters/WordsTable.cpp", "tools/bake/lib/Emoji.cpp",
                              "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Png.cpp"}});

}  // namespace
}  // namespace bake::letters
