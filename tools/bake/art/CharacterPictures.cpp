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
    // a soft inner panel where the character stands
    c.pathRoundRect(22, 22, cardW - 44, cardH - 120, 22);
    c.fill(Rgba::hex(0xffffff, locked ? 0.35 : 0.55));
    if (locked) {  // diagonal stripes on the inner panel say "not yet yours"
        cairo_save(c.cr());
        c.pathRoundRect(22, 22, cardW - 44, cardH - 120, 22);
        cairo_clip(c.cr());
        for (int i = -cardH; i < cardW + cardH; i += 34) c.line(i, 22, i + cardH, 22 + cardH, Rgba::hex(0x6b7896, 0.18), 12);
        cairo_restore(c.cr());
    }
    // the counter's strip at the bottom
    c.pathRoundRect(22, cardH - 88, cardW - 44, 58, 29);
    c.fill(color.darker(0.3).withAlpha(0.45));
    return c;
}

Canvas lockSign() {
    Canvas c(110, 110);
    emoji(c, "1f512", 55, 53, 96);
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
