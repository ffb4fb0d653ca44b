// Bakes the sliding puzzle's pictures into GeneralAssets/slidePuzzle/: the light background over
// the stage and the atlas "slidePuzzle" with the numbered pieces "1".."19" (cream wooden tiles,
// the number in a print face), the "wall" that stands on each side of the board, and the four
// level buttons "level6", "level12", "level15", "level19": a bronze, silver, gold and platinum
// medal with one to four stars.
#include <cmath>
#include <string>
#include <vector>

#include "Bake.h"
#include "art/Style.h"
#include "content/SlidePuzzleLevels.h"
#include "lib/AtlasPacker.h"
#include "lib/Canvas.h"

namespace bake::puzzles {
namespace {

constexpr int kBackW = 1920, kBackH = 1080;
constexpr int kPiece = 256;  // a piece shows at 140 to 280 px on a 1280 x 720 stage
constexpr int kWallH = 720;
const int kWallW = int(std::lround(kWallH * slidepuzzle::kWallRatio));
constexpr int kButton = 128;
const std::string kDigits = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

Canvas background() {
    Canvas c(kBackW, kBackH);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kBackW, kBackH);
    c.fillVertical(Rgba::hex(0xe0f7f4), Rgba::hex(0xb2dfdb), 0, kBackH);
    // A quiet pattern of rounded squares, a few of them tilted, in lighter and darker mint.
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 15; ++col) {
            const double x = col * 136 + (row % 2) * 68 - 20, y = row * 128 - 10;
            cairo_save(cr);
            cairo_translate(cr, x + 40, y + 40);
            cairo_rotate(cr, ((row * 7 + col * 3) % 5 - 2) * 0.08);
            c.roundRect(-34, -34, 68, 68, 14, (row + col) % 3 ? Rgba::hex(0xffffff, 0.22) : Rgba::hex(0x4db6ac, 0.12));
            cairo_restore(cr);
        }
    return c;
}

Canvas piece(int number) {
    Canvas c(kPiece, kPiece);
    const double m = 8, r = 34;
    c.softShadow([&](cairo_t* k) { roundRectPath(k, m, m, kPiece - 2 * m, kPiece - 2 * m, r); }, art::palette::shadow,
                 7, 0, 5);
    c.pathRoundRect(m, m, kPiece - 2 * m, kPiece - 2 * m, r);
    c.fillVertical(Rgba::hex(0xfff3e0), Rgba::hex(0xffcc80), m, kPiece - m, true);
    c.stroke(Rgba::hex(0xc77c02), 6);
    c.pathRoundRect(m + 16, m + 16, kPiece - 2 * m - 32, kPiece - 2 * m - 32, r - 12);
    c.stroke(Rgba::hex(0xffffff, 0.55), 4);
    c.gloss(kPiece / 2.0, 52, 76, 20, 0.32);
    TextStyle st;
    st.font = kDigits;
    st.size = 150;
    st.fill = Rgba::hex(0xe65100);
    st.outline = Rgba::hex(0xffffff);
    st.outlineWidth = 5;
    const std::string text = std::to_string(number);
    st.size = c.fitSize(text, st, kPiece * 0.68);
    const TextBox ink = c.measureText(text, st);
    c.text(text, kPiece / 2.0, kPiece / 2.0 - (ink.y + ink.height / 2.0), st);
    return c;
}

// A column of stacked stones, rounded and shaded, as tall as the board.
Canvas wall() {
    Canvas c(kWallW, kWallH);
    const Rgba stone = Rgba::hex(0x8d6e63);
    c.pathRoundRect(2, 2, kWallW - 4, kWallH - 4, 18);
    c.fillVertical(stone.lighter(0.15), stone.darker(0.15), 0, kWallH, true);
    c.stroke(stone.darker(0.45), 4);
    const int courses = 9;
    const double h = (kWallH - 4) / double(courses);
    for (int i = 0; i < courses; ++i) {
        const double y = 2 + i * h;
        const Rgba tone = (i % 2) ? stone.lighter(0.12) : stone.lighter(0.05);
        c.roundRect(10, y + 6, kWallW - 20, h - 12, 12, tone);
        c.gloss(kWallW / 2.0, y + h * 0.3, (kWallW - 30) * 0.35, h * 0.1, 0.25);
        c.line(8, y + h, kWallW - 8, y + h, stone.darker(0.45), 3);
    }
    return c;
}

struct Medal {
    Rgba face, ribbon;
};

Canvas levelButton(int level) {
    static const Medal medals[slidepuzzle::kLevelCount] = {
        {Rgba::hex(0xcd7f32), Rgba::hex(0xd84315)},  // bronze
        {Rgba::hex(0xc0c6cc), Rgba::hex(0x1e88e5)},  // silver
        {Rgba::hex(0xffc21a), Rgba::hex(0xe53935)},  // gold
        {Rgba::hex(0xdde8f0), Rgba::hex(0x8e6cff)},  // platinum
    };
    const Medal& m = medals[level];
    Canvas c(kButton, kButton);
    const double cx = kButton / 2.0, cy = kButton / 2.0;
    art::roundButton(c, cx, cy, 60, m.ribbon);
    c.pathCircle(cx, cy, 50);
    c.fillRadial(m.face.lighter(0.45), m.face.darker(0.1), cx - 16, cy - 18, 60, true);
    c.stroke(m.face.darker(0.4), 4);
    // One to four big white stars: one alone, two side by side, three in a triangle, four in a square.
    struct At {
        double x, y;
    };
    static const std::vector<At> layouts[slidepuzzle::kLevelCount] = {
        {{0, 2}},
        {{-20, 2}, {20, 2}},
        {{0, -17}, {-20, 16}, {20, 16}},
        {{-19, -19}, {19, -19}, {-19, 19}, {19, 19}},
    };
    static const double radii[slidepuzzle::kLevelCount] = {36, 22, 20, 18};
    const double r = radii[level];
    for (const auto& at : layouts[level]) {
        c.pathStar(cx + at.x, cy + at.y, r, r * 0.48, 5);
        c.fill(Rgba::hex(0xffffff), true);
        c.stroke(m.face.darker(0.55), 3);
    }
    return c;
}

void bakeSlidePuzzle(const Context& ctx) {
    const std::string dir(slidepuzzle::kDir);
    ctx.write(dir + std::string(slidepuzzle::kBackground), background().png());
    AtlasPacker packer;
    for (int n = 1; n <= slidepuzzle::kMaxPieces; ++n) packer.add(std::to_string(n), piece(n));
    packer.add(std::string(slidepuzzle::kWall), wall());
    for (int l = 0; l < slidepuzzle::kLevelCount; ++l)
        packer.add(std::string(slidepuzzle::kLevelPrefix) + std::string(slidepuzzle::kLevels[size_t(l)].buttonName),
                   levelButton(l));
    packer.write(ctx, dir + std::string(slidepuzzle::kAtlasName));
}

const bool registered = add({"puzzles.slidePuzzle", {}, bakeSlidePuzzle, {},
                             {__FILE__, "content/SlidePuzzleLevels.h", "tools/bake/art/Style.cpp",
                              "tools/bake/lib/AtlasPacker.cpp", "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Png.cpp",
                              "tools/bake/lib/FontLibrary.cpp"}});

}  // namespace
}  // namespace bake::puzzles
