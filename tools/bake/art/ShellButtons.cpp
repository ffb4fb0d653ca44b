// The shell's home button and the map's shortcut buttons (greeting card, parents, stickers).
#include <cmath>

#include "art/GeneralPictures.h"
#include "art/Style.h"

namespace art {

namespace {

// Home: stage width / 17 wide, 0.581 of that high; a pill with a house on it.
Canvas homePicture() {
    const int w = 152, h = 88;
    Canvas c(w, h);
    raised(c, 5, 4, w - 10, h - 12, (h - 12) / 2.0, palette::orange, 4);
    emoji(c, "1f3e0", w / 2.0, h / 2.0 - 3, 66);
    return c;
}

Canvas roundShortcut(const Rgba& color, const char* cp, double emojiSize) {
    const int s = 200;
    Canvas c(s, s);
    roundButton(c, s / 2.0, s / 2.0 - 4, 88, color);
    emoji(c, cp, s / 2.0, s / 2.0 - 4, emojiSize);
    return c;
}

// Stickers: three little stickers with white borders, one peeling at the corner.
Canvas stickerPicture() {
    const int s = 200;
    Canvas c(s, s);
    roundButton(c, s / 2.0, s / 2.0 - 4, 88, palette::yellow);
    struct St { const char* cp; double x, y, rot; };
    const St st[3] = {{"1f98b", 70, 78, -0.25}, {"2b50", 128, 76, 0.2}, {"1f308", 100, 128, -0.05}};
    for (const auto& k : st) {
        cairo_save(c.cr());
        cairo_translate(c.cr(), k.x, k.y);
        cairo_rotate(c.cr(), k.rot);
        c.softShadow([](cairo_t* m) { bake::roundRectPath(m, -30, -30, 60, 60, 12); }, palette::shadow, 4, 0, 3);
        c.roundRect(-30, -30, 60, 60, 12, Rgba::hex(0xffffff));
        c.pathRoundRect(-30, -30, 60, 60, 12);
        c.stroke(Rgba::hex(0xd9d2e9), 2);
        cairo_restore(c.cr());
        emoji(c, k.cp, k.x, k.y, 46, k.rot, false);
    }
    return c;
}

}  // namespace

void addShellButtons(bake::AtlasPacker& atlas) {
    atlas.add("home", homePicture());
    atlas.add("greetingCardButton", roundShortcut(palette::pink, "1f48c", 118));
    atlas.add("parentsScreen", roundShortcut(palette::teal, "1f468-200d-1f469-200d-1f467", 118));
    atlas.add("stickerButton", stickerPicture());
}

}  // namespace art
