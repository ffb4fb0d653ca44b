// Bakes the splash picture GeneralAssets/LoadingScreen.png (1920 x 1080): the app's name over a
// bright landscape with letter tiles and the characters.
#include <cmath>

#include "Bake.h"
#include "art/Style.h"
#include "lib/FontLibrary.h"

namespace art {

namespace {

// Paints one fixed 1920 by 1080 picture and writes it as a PNG. The scene is built from back to
// front on a single canvas, so the order of the calls in splash decides what covers what: sky,
// sun, clouds, hills, flowers, tiles, characters, then the name and its plate. Positions are plain
// pixel coordinates for this size, so changing W or H would mean placing most of the scene again.
constexpr int W = 1920, H = 1080;

// The point x, y is the centre of the left puff, not of the cloud, which reaches from x - 50 s to
// x + 180 s. All four shapes are filled as one path, so the slightly transparent white doesn't
// build up where they overlap.
void cloud(Canvas& c, double x, double y, double s) {
    auto path = [&](cairo_t* k) {
        bake::circlePath(k, x, y, 50 * s);
        bake::circlePath(k, x + 60 * s, y - 30 * s, 62 * s);
        bake::circlePath(k, x + 130 * s, y, 50 * s);
        bake::roundRectPath(k, x - 10 * s, y - 10 * s, 150 * s, 60 * s, 30 * s);
    };
    c.softShadow(path, Rgba::hex(0x3d7fc4, 0.25), 10, 0, 8);
    path(c.cr());
    c.fill(Rgba::hex(0xffffff, 0.95));
}

void hill(Canvas& c, double y0, double amp, double phase, const Rgba& top, const Rgba& bottom) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 0, H);
    // The steps of 20 land exactly on x = 1920, so the edge meets the right side without a gap.
    // One full wave is about 1885 pixels long, so a hill shows roughly one rise and one dip.
    for (int x = 0; x <= W; x += 20) cairo_line_to(cr, x, y0 + amp * std::sin(x / 300.0 + phase));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    c.fillVertical(top, bottom, y0 - amp, H);
}

// The name, each letter in its own colour, laid out right to left.
void title(Canvas& c, const std::string& name, double cx, double baseline, double size) {
    const Rgba colors[] = {palette::red, palette::orange, palette::yellow, palette::green,
                           palette::teal, palette::blue, palette::purple, palette::pink};
    bake::TextStyle st;
    st.font = "NachlieliCLM-Bold.otf";
    st.size = size;
    st.align = 0;
    // The strings passed on are already in visual order, so the text call must not reorder them
    // again.
    st.logicalOrder = false;
    const std::u32string logical = bake::utf32(name);
    const std::u32string visual = bake::visualOrder(logical);
    double total = 0;
    std::vector<double> adv;
    // Letters are measured one at a time because they are also drawn one at a time; the sum gives
    // the width used to centre the word.
    for (char32_t ch : visual) {
        adv.push_back(c.measureText(bake::utf8(std::u32string(1, ch)), st).advance);
        total += adv.back();
    }
    // whole-word shadow and white outline first, so the letters' outlines join up
    bake::TextStyle back = st;
    back.fill = Rgba::hex(0xffffff);
    back.outline = Rgba::hex(0xffffff);
    back.outlineWidth = size * 0.07;
    back.shadow = Rgba::hex(0x1a1030, 0.35);
    back.shadowBlur = size * 0.06;
    back.shadowDy = size * 0.04;
    c.text(bake::utf8(visual), cx - total / 2, baseline, back);
    double x = cx - total / 2;
    // Visual order runs from left to right, so the index is reversed for colours. With the
    // seven-letter name, i = 6 is the first letter read and takes red, while i = 0 is the last and
    // takes purple.
    for (size_t i = 0; i < visual.size(); ++i) {
        // colours follow reading order: the first (rightmost) letter takes the first colour
        const Rgba col = colors[(visual.size() - 1 - i) % 8];
        bake::TextStyle f = st;
        f.fill = col;
        f.outline = col.darker(0.35);
        f.outlineWidth = size * 0.018;
        // Alternate letters shift by 3 percent of the size: at 300 the first letter read sits 9
        // pixels lower and the next 9 higher. The white backing stays level, and its outline is
        // wide enough to show around both.
        const double bob = ((visual.size() - 1 - i) % 2 ? -1 : 1) * size * 0.03;
        c.text(bake::utf8(std::u32string(1, visual[i])), x, baseline + bob, f);
        x += adv[i];
    }
}

Canvas splash() {
    Canvas c(W, H);
    cairo_rectangle(c.cr(), 0, 0, W, H);
    c.fillVertical(Rgba::hex(0x6cc6ff), Rgba::hex(0xd9f3ff), 0, H * 0.75);
    // the sun with soft rays
    sunRays(c, 1660, 170, 16, 300, 0.09, Rgba::hex(0xfff3a0, 0.35));
    c.pathCircle(1660, 170, 110);
    // The gradient's centre lies 30 pixels up and left of the disc's, which puts the bright spot
    // off centre.
    c.fillRadial(Rgba::hex(0xfff8c4), Rgba::hex(0xffcf33), 1630, 140, 130);
    cloud(c, 180, 170, 1.2);
    cloud(c, 760, 110, 0.8);
    cloud(c, 1250, 230, 1.0);
    hill(c, 820, 40, 0.5, Rgba::hex(0x9be36b), Rgba::hex(0x5cbf3a));
    // The nearer hill is painted second and its edge runs between 870 and 930, below the back
    // hill's 780 to 860, so a strip of the back one stays visible.
    hill(c, 900, 30, 2.4, Rgba::hex(0x7ed957), Rgba::hex(0x3fa52a));
    // flowers on the grass
    for (int i = 0; i < 9; ++i) emoji(c, i % 2 ? "1f33c" : "1f338", 120 + i * 210, 1010 - (i % 3) * 22, 56, 0, false);
    // letter tiles floating around the name
    struct T { const char* l; double x, y, s, rot; Rgba col; bool round; };
    const T tiles[] = {
        {"א", 230, 470, 150, -0.2, palette::red, false},     {"ב", 420, 330, 120, 0.15, palette::blue, true},
        {"ג", 1680, 450, 140, 0.18, palette::green, false},  {"ד", 1760, 690, 120, -0.12, palette::purple, true},
        {"ה", 260, 700, 110, 0.1, palette::orange, true},    {"ש", 1320, 330, 110, -0.15, palette::pink, false},
        {"ל", 560, 180, 90, 0.2, palette::teal, false},      {"מ", 1450, 120, 90, -0.1, palette::yellow.darker(0.1), true},
    };
    // The table lists the rotation before the colour and shape, but letterTile takes it last.
    for (const T& t : tiles) letterTile(c, t.l, t.x, t.y, t.s, t.col, t.round, t.rot);
    // the characters playing on the hills
    const struct { const char* cp; double x, y, s; } kids[] = {
        {"1f431", 520, 850, 170}, {"1f436", 760, 880, 160}, {"1f984", 1020, 880, 180},
        {"1f43c", 1270, 880, 160}, {"1f981", 1500, 850, 175}, {"1f98a", 300, 900, 140}};
    for (const auto& k : kids) emoji(c, k.cp, k.x, k.y, k.s);
    sparkle(c, 700, 300, 26);
    sparkle(c, 1240, 420, 20);
    sparkle(c, 360, 560, 18);
    sparkle(c, 1600, 330, 22);
    title(c, "אותיפלא", W / 2.0, 610, 300);
    // The plate is centred on the picture, from x = 770 to 1150, and a radius of half its height
    // gives it fully round ends.
    raised(c, W / 2.0 - 190, 668, 380, 104, 52, palette::purple, 5);
    label(c, "לכיתה א", W / 2.0, 716, 76, Rgba::hex(0xffffff), palette::purple.darker(0.45), 3);
    return c;
}

void bakeSplash(const bake::Context& ctx) { ctx.write("LoadingScreen.png", splash().png()); }

const bool registered = bake::add({"loadingScreen", {}, bakeSplash, {},
                                   {__FILE__, "tools/bake/art/Style.cpp", "tools/bake/art/Style.h",
                                    "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Emoji.cpp", "tools/bake/lib/Png.cpp",
                                    "tools/bake/lib/FontLibrary.cpp", "tools/bake/lib/Rgba.h"}});

}  // namespace

}  // namespace art
