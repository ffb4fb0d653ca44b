// Bakes the parents' corner: GeneralAssets/ParentsScreen/backGround.png (a calm room with a wooden
// rail along the top, from which the buttons hang) and the atlas ParentsScreen/parents.png/.xml
// with one button per sibling app (each showing what that app is about), "ButtonShare" and the
// "title" plate reading "הורים".
#include <cmath>

#include "Bake.h"
#include "art/Style.h"
#include "lib/AtlasPacker.h"

namespace {

using art::Canvas;
using art::Rgba;
namespace palette = art::palette;

constexpr int kBackW = 1920, kBackH = 1080;
constexpr int kButton = 360;  // every button is one square size
constexpr double kTileInset = 14;
constexpr double kTileRadius = 56;

// A pale wall with a soft pattern of dots, a wooden rail at the top and a floor strip.
Canvas background() {
    Canvas c(kBackW, kBackH);
    c.pathRoundRect(0, 0, kBackW, kBackH, 0);
    c.fillVertical(Rgba::hex(0xe9f6ff), Rgba::hex(0xfff6e6), 0, kBackH);
    // wallpaper: rows of faint dots and little stars
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 22; ++col) {
            const double x = col * 92 + (row % 2) * 46 + 20, y = 120 + row * 82;
            if ((row + col) % 5 == 0) art::sparkle(c, x, y, 13, Rgba::hex(0xffc94d, 0.35));
            else c.circle(x, y, 5, Rgba::hex(0x8fc7f0, 0.28));
        }
    // floor
    c.pathRoundRect(0, kBackH - 120, kBackW, 120, 0);
    c.fillVertical(Rgba::hex(0xf2c98f), Rgba::hex(0xdca566), kBackH - 120, kBackH);
    c.line(0, kBackH - 120, kBackW, kBackH - 120, Rgba::hex(0xb57a3c, 0.7), 6);
    for (int x = 140; x < kBackW; x += 280) c.line(x, kBackH - 117, x - 60, kBackH, Rgba::hex(0xb57a3c, 0.35), 4);
    // wooden rail with its grain and pegs
    c.softShadow([](cairo_t* m) { bake::roundRectPath(m, -20, 0, kBackW + 40, 54, 0); }, palette::shadow, 10, 0, 8);
    c.pathRoundRect(-20, 0, kBackW + 40, 54, 0);
    c.fillVertical(Rgba::hex(0xc98a4b), Rgba::hex(0x9c6331), 0, 54);
    for (int i = 0; i < 5; ++i) {
        const double y = 10 + i * 9;
        c.line(0, y, kBackW, y + (i % 2 ? 3 : -2), Rgba::hex(0x7d4a20, 0.25), 2);
    }
    return c;
}

// The common face of a button: a raised rounded tile.
Canvas tile(const Rgba& color) {
    Canvas c(kButton, kButton);
    art::raised(c, kTileInset, kTileInset - 4, kButton - 2 * kTileInset, kButton - 2 * kTileInset, kTileRadius, color,
                6);
    return c;
}

// The caption strip along a tile's bottom.
void caption(Canvas& c, const std::string& text, const Rgba& color) {
    const double y = kButton - 98, h = 64;
    c.pathRoundRect(40, y, kButton - 80, h, h / 2);
    c.fill(color.darker(0.35).withAlpha(0.55));
    art::label(c, text, kButton / 2.0, y + h / 2, 40, Rgba::hex(0xffffff), palette::ink, 2.5);
}

// One playing card of the memory game, centred at (cx, cy) and turned by `angle`.
void card(Canvas& c, double cx, double cy, double angle, const char* face) {
    const double w = 112, h = 150;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    c.softShadow([&](cairo_t* m) { bake::roundRectPath(m, -w / 2, -h / 2, w, h, 16); }, palette::shadow, 7, 0, 5);
    c.pathRoundRect(-w / 2, -h / 2, w, h, 16);
    if (face) {
        c.fill(Rgba::hex(0xffffff), true);
        c.stroke(Rgba::hex(0x5a4a8a), 5);
        art::emoji(c, face, 0, 0, 84, 0, false);
    } else {
        // the back: a blue card with a diamond pattern and a question mark
        c.fillVertical(Rgba::hex(0x6aa8ff), Rgba::hex(0x3d7be0), -h / 2, h / 2, true);
        c.stroke(Rgba::hex(0xffffff), 6);
        cairo_save(cr);
        bake::roundRectPath(cr, -w / 2 + 10, -h / 2 + 10, w - 20, h - 20, 10);
        cairo_clip(cr);
        for (int i = -6; i <= 6; ++i) {
            c.line(i * 22 - 80, -h / 2, i * 22 + 80, h / 2, Rgba::hex(0xffffff, 0.18), 4);
            c.line(i * 22 + 80, -h / 2, i * 22 - 80, h / 2, Rgba::hex(0xffffff, 0.18), 4);
        }
        cairo_restore(cr);
        art::label(c, "?", 0, 0, 80, Rgba::hex(0xffffff), palette::ink, 3);
    }
    cairo_restore(cr);
}

// Memory app: a face-down card between two turned-up cards that match.
Canvas memoryButton() {
    const Rgba color = palette::purple;
    Canvas c = tile(color);
    card(c, 100, 140, -0.22, "1f436");
    card(c, 260, 140, 0.22, "1f436");
    card(c, 180, 128, 0.0, nullptr);
    caption(c, "משחקי זיכרון", color);
    return c;
}

// Thinking-games app: a brain with puzzle pieces and a bright idea.
Canvas thinkingButton() {
    const Rgba color = palette::teal;
    Canvas c = tile(color);
    art::emoji(c, "1f9e0", 176, 140, 170);
    art::emoji(c, "1f9e9", 84, 200, 92, -0.3);
    art::emoji(c, "1f4a1", 284, 78, 84, 0.25);
    caption(c, "משחקי חשיבה", color);
    return c;
}

// Toddler-games app: a teddy bear with building blocks and a balloon.
Canvas toddlerButton() {
    const Rgba color = palette::pink;
    Canvas c = tile(color);
    const struct {
        double x, y, s;
        Rgba col;
        double rot;
    } blocks[] = {{78, 214, 70, palette::yellow, -0.08}, {150, 222, 62, palette::blue, 0.1},
                  {104, 152, 58, palette::green, 0.18}};
    for (const auto& b : blocks) {
        cairo_t* cr = c.cr();
        cairo_save(cr);
        cairo_translate(cr, b.x, b.y);
        cairo_rotate(cr, b.rot);
        const double h = b.s / 2;
        c.softShadow([&](cairo_t* m) { bake::roundRectPath(m, -h, -h, b.s, b.s, 10); }, palette::shadow, 5, 0, 4);
        c.pathRoundRect(-h, -h, b.s, b.s, 10);
        c.fillVertical(b.col.lighter(0.3), b.col, -h, h, true);
        c.stroke(b.col.darker(0.3), 4);
        c.circle(0, 0, b.s * 0.18, Rgba::hex(0xffffff, 0.8));
        cairo_restore(cr);
    }
    art::emoji(c, "1f9f8", 236, 144, 160);
    art::emoji(c, "1f388", 84, 78, 84, -0.2);
    caption(c, "משחקי פעוטות", color);
    return c;
}

// Word-square app: a grid of Hebrew letters with a found word marked across it.
Canvas wordSquareButton() {
    const Rgba color = palette::orange;
    Canvas c = tile(color);
    const double cell = 54, x0 = kButton / 2.0 - 2 * cell, y0 = 36;
    c.softShadow([&](cairo_t* m) { bake::roundRectPath(m, x0 - 8, y0 - 8, 4 * cell + 16, 4 * cell + 16, 14); },
                 palette::shadow, 6, 0, 4);
    c.roundRect(x0 - 8, y0 - 8, 4 * cell + 16, 4 * cell + 16, 14, Rgba::hex(0xffffff));
    // Rows as read, right to left; the second row spells "שלום" and is marked.
    const char* rows[4][4] = {
        {"א", "ב", "ג", "ד"},
        {"ש", "ל", "ו", "ם"},
        {"ת", "מ", "ר", "ה"},
        {"י", "ס", "פ", "ן"},
    };
    c.roundRect(x0 + 3, y0 + cell + 4, 4 * cell - 6, cell - 8, (cell - 8) / 2, Rgba::hex(0xffd23f, 0.85));
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) {
            // reading order starts at the right-hand column
            const double cx = x0 + (3 - k) * cell + cell / 2, cy = y0 + r * cell + cell / 2;
            art::label(c, rows[r][k], cx, cy, 38, palette::ink);
        }
    for (int i = 0; i <= 4; ++i) {
        c.line(x0 + i * cell, y0, x0 + i * cell, y0 + 4 * cell, Rgba::hex(0xc7b8a0), 2.5);
        c.line(x0, y0 + i * cell, x0 + 4 * cell, y0 + i * cell, Rgba::hex(0xc7b8a0), 2.5);
    }
    caption(c, "תשבץ מילים", color);
    return c;
}

// Share: the three joined dots everyone knows as "share", over a round badge.
Canvas shareButton() {
    const Rgba color = palette::green;
    Canvas c = tile(color);
    art::roundButton(c, kButton / 2.0, 132, 92, Rgba::hex(0xffffff));
    const double ax = 142, ay = 132, bx = 220, by = 88, dx = 220, dy = 176;
    const Rgba dot = color.darker(0.15);
    c.line(ax, ay, bx, by, dot, 12);
    c.line(ax, ay, dx, dy, dot, 12);
    c.circle(ax, ay, 24, dot);
    c.circle(bx, by, 24, dot);
    c.circle(dx, dy, 24, dot);
    caption(c, "שתפו אותנו", color);
    return c;
}

// The title plate: "הורים" in reading order, laid out right to left by the label helper.
Canvas titlePlate() {
    const int w = 520, h = 190;
    Canvas c(w, h);
    art::raised(c, 12, 10, w - 24, h - 30, 48, palette::blue, 6);
    art::label(c, "הורים", w / 2.0, h / 2.0 - 8, 104, Rgba::hex(0xffffff), palette::ink, 3.5);
    art::sparkle(c, 58, 52, 20);
    art::sparkle(c, w - 60, h - 64, 16);
    return c;
}

void bakeParents(const bake::Context& ctx) {
    ctx.write("ParentsScreen/backGround.png", background().png());
    bake::AtlasPacker atlas(2);
    atlas.add("buttonMemory", memoryButton());
    atlas.add("buttonThinking", thinkingButton());
    atlas.add("buttonToddler", toddlerButton());
    atlas.add("buttonWordSquare", wordSquareButton());
    atlas.add("ButtonShare", shareButton());
    atlas.add("title", titlePlate());
    auto packed = atlas.pack("parents.png");
    ctx.write("ParentsScreen/parents.png", packed.png);
    ctx.write("ParentsScreen/parents.xml", packed.xml);
}

const bool registered = bake::add({"parentsScreen", {}, bakeParents, {},
                                   {__FILE__, "tools/bake/art/Style.cpp", "tools/bake/art/Style.h",
                                    "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Emoji.cpp",
                                    "tools/bake/lib/AtlasPacker.cpp", "tools/bake/lib/Png.cpp",
                                    "tools/bake/lib/FontLibrary.cpp"}});

}  // namespace
