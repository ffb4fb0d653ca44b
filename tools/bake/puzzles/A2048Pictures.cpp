// Bakes the 2048 screen's atlas into GeneralAssets/2048/: the board "back", the empty slot
// "boxBack", a tile per value "2".."131072" (each its own colour, digits sized to fit), the empty
// cell "99" and the two score labels "Score" and "topScore".
#include <string>

#include "Bake.h"
#include "art/Style.h"
#include "content/A2048Tiles.h"
#include "lib/AtlasPacker.h"
#include "lib/Canvas.h"

namespace bake::puzzles {
namespace {

using art::palette::ink;

constexpr int kTile = 200;   // a cell is drawn at about 140 px on a 1280 x 720 stage
constexpr int kBoard = 640;  // the board is drawn at about 630 px there
constexpr int kLabelW = 256, kLabelH = 96;
const std::string kDigits = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

const Rgba kBoardColour = Rgba::hex(0x8fa6c4);
const Rgba kSlotColour = Rgba::hex(0xc3d0e2);

Canvas board() {
    Canvas c(kBoard, kBoard);
    const double m = 10, r = 40;
    c.softShadow([&](cairo_t* k) { roundRectPath(k, m, m, kBoard - 2 * m, kBoard - 2 * m, r); }, art::palette::shadow,
                 8, 0, 4);
    c.pathRoundRect(m, m, kBoard - 2 * m, kBoard - 2 * m, r);
    c.fillVertical(kBoardColour.lighter(0.12), kBoardColour, m, kBoard - m, true);
    c.stroke(kBoardColour.darker(0.25), 6);
    return c;
}

Canvas slot() {
    Canvas c(kTile, kTile);
    c.pathRoundRect(4, 4, kTile - 8, kTile - 8, 26);
    c.fillVertical(kSlotColour.darker(0.06), kSlotColour, 4, kTile - 4, true);
    c.stroke(kSlotColour.darker(0.12), 3);
    return c;
}

// The empty cell shows the slot beneath; only a faint inner shade marks it.
Canvas empty() {
    Canvas c(kTile, kTile);
    c.pathRoundRect(14, 14, kTile - 28, kTile - 28, 20);
    c.stroke(Rgba::hex(0xffffff, 0.25), 4);
    return c;
}

Canvas tile(const a2048::TileLook& look) {
    Canvas c(kTile, kTile);
    const Rgba fill = Rgba::hex(look.fill);
    c.softShadow([&](cairo_t* k) { roundRectPath(k, 8, 8, kTile - 16, kTile - 16, 26); }, art::palette::shadow, 5, 0,
                 4);
    c.pathRoundRect(8, 8, kTile - 16, kTile - 16, 26);
    c.fillVertical(fill.lighter(0.18), fill, 8, kTile - 8, true);
    c.stroke(fill.darker(0.3), 5);
    c.gloss(kTile / 2.0, 42, 62, 18, 0.25);
    TextStyle st;
    st.font = kDigits;
    st.size = 96;
    st.fill = Rgba::hex(look.darkDigits ? a2048::kDarkDigits : a2048::kLightDigits);
    if (!look.darkDigits) {
        st.outline = fill.darker(0.55);
        st.outlineWidth = 4;
    }
    const std::string digits = std::to_string(look.value);
    st.size = c.fitSize(digits, st, kTile - 44);
    const TextBox ink = c.measureText(digits, st);
    c.text(digits, kTile / 2.0, kTile / 2.0 - (ink.y + ink.height / 2.0), st);
    return c;
}

Canvas label(const std::string& word, const Rgba& colour) {
    Canvas c(kLabelW, kLabelH);
    art::raised(c, 6, 6, kLabelW - 12, kLabelH - 16, 22, colour, 4);
    art::label(c, word, kLabelW / 2.0, kLabelH / 2.0 - 4, 52, Rgba::hex(0xffffff), ink, 3);
    return c;
}

void bake2048(const Context& ctx) {
    AtlasPacker packer;
    packer.add("back", board());
    packer.add("boxBack", slot());
    packer.add(std::to_string(a2048::kEmpty), empty());
    for (const auto& look : a2048::kTiles) packer.add(std::to_string(look.value), tile(look));
    // The labels read "now" (the largest tile of this game) and "record" (the best ever).
    packer.add("Score", label("עכשיו", art::palette::blue));
    packer.add("topScore", label("שיא", art::palette::orange));
    packer.write(ctx, "2048/2048");
}

const bool registered = add({"puzzles.2048", {}, bake2048, {},
                             {__FILE__, "content/A2048Tiles.h", "tools/bake/art/Style.cpp",
                              "tools/bake/lib/AtlasPacker.cpp", "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Png.cpp",
                              "tools/bake/lib/FontLibrary.cpp"}});

}  // namespace
}  // namespace bake::puzzles
