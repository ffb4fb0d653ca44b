// The eight play characters (Twemoji animal faces) and the character chooser's card pieces.
#include <cmath>

#include "art/GeneralPictures.h"
#include "art/Style.h"

namespace art {

namespace {

// 1-4 are open from the start; 5-8 cost 400 coins each, so the most wished-for sit there.
constexpr const char* characters[8] = {
    "1f431",  // cat
    "1f436",  // dog
    "1f98a",  // fox
    "1f43c",  // panda
    "1f981",  // lion
    "1f42f",  // tiger
    "1f432",  // dragon
    "1f984",  // unicorn
};

Canvas characterPicture(const char* cp) {
    const int s = 256;
    Canvas c(s, s);
    emoji(c, cp, s / 2.0, s / 2.0 - 4, 224);
    return c;
}

// Card size: a sixth of 0.55 of the stage wide and a third of 0.75 of its height, at 2x.
constexpr int cardW = 234, cardH = 360;

Canvas cardPicture(bool locked) {
    Canvas c(cardW, cardH);
    const Rgba color = locked ? Rgba::hex(0x9aa7c7) : Rgba::hex(0x7fd0ff);
    raised(c, 8, 6, cardW - 16, cardH - 18, 30, color, 5);
    // a soft inner panel where the character stands; a locked card keeps a strip for its counter
    const double panelH = locked ? cardH - 120 : cardH - 56;
    c.pathRoundRect(22, 22, cardW - 44, panelH, 22);
    c.fill(Rgba::hex(0xffffff, locked ? 0.35 : 0.55));
    if (locked) {  // diagonal stripes on the inner panel say "not yet yours"
        cairo_save(c.cr());
        c.pathRoundRect(22, 22, cardW - 44, panelH, 22);
        cairo_clip(c.cr());
        for (int i = -cardH; i < cardW + cardH; i += 34) c.line(i, 22, i + cardH, 22 + cardH, Rgba::hex(0x6b7896, 0.18), 12);
        cairo_restore(c.cr());
        c.pathRoundRect(18, 0.77 * cardH, cardW - 36, 0.18 * cardH, 0.09 * cardH);  // where the counter sits
        c.fill(color.darker(0.3).withAlpha(0.45));
    } else {
        for (int i = 0; i < 3; ++i) {  // three little stars along the bottom: this one is yours
            const double x = cardW / 2.0 + (i - 1) * 44, y = cardH - 70;
            c.pathStar(x, y, 16, 7, 5);
            c.fill(Rgba::hex(0xffd23f), true);
            c.stroke(Rgba::hex(0xc78f00), 2.5);
        }
    }
    return c;
}

// A padlock drawn bold, so it still reads at the small size it shows at on a card.
Canvas lockSign() {
    const int s = 110;
    Canvas c(s, s);
    const double cx = s / 2.0;
    for (auto [color, width] : {std::pair{Rgba::hex(0x5b6478), 15.0}, {Rgba::hex(0xb8c2d6), 8.0}}) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), cx - 24, 58);
        cairo_arc(c.cr(), cx, 40, 24, M_PI, 2 * M_PI);
        cairo_line_to(c.cr(), cx + 24, 58);
        c.stroke(color, width);
    }
    c.softShadow([&](cairo_t* k) { bake::roundRectPath(k, cx - 38, 52, 76, 52, 12); }, palette::shadow, 5, 0, 3);
    c.pathRoundRect(cx - 38, 52, 76, 52, 12);
    c.fillVertical(Rgba::hex(0xffd95a), Rgba::hex(0xf5a300), 52, 104, true);
    c.stroke(Rgba::hex(0xa86500), 4);
    c.circle(cx, 72, 8, Rgba::hex(0x5a3300));
    c.roundRect(cx - 3.5, 74, 7, 18, 3, Rgba::hex(0x5a3300));
    return c;
}

Canvas plusSign() {
    Canvas c(110, 110);
    roundButton(c, 55, 52, 44, palette::green);
    c.roundRect(55 - 26, 52 - 8, 52, 16, 8, Rgba::hex(0xffffff));
    c.roundRect(55 - 8, 52 - 26, 16, 52, 8, Rgba::hex(0xffffff));
    return c;
}

}  // namespace

void addCharacterPictures(bake::AtlasPacker& atlas) {
    for (int i = 0; i < 8; ++i) atlas.add("character" + std::to_string(i + 1), characterPicture(characters[i]));
    atlas.add("characterBack", cardPicture(false));
    atlas.add("characterBackLock", cardPicture(true));
    atlas.add("characterBackLockSign", lockSign());
    atlas.add("plusSign", plusSign());
}

}  // namespace art
