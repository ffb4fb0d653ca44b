// Bakes the greeting-card maker into GeneralAssets/greetingCards/: the plain background, the
// full pictures chosen from the lists (frames/frameN.png, elements/elementN.png,
// greeting/greetingN.png) and the atlas "atlas" with the card's border, the category buttons and
// their highlight, the list's item skins, the camera, share and erase buttons, the delete sign
// "x", and every list's thumbnails ("frameN", "elementN", "greetingN", "colorN").
#include <cmath>
#include <string>

#include "Bake.h"
#include "content/GreetingCards.h"
#include "art/GreetingCardArt.h"
#include "art/Style.h"
#include "lib/AtlasPacker.h"

namespace {

namespace gc = greetingcards;
using art::Canvas;
using art::Rgba;
namespace palette = art::palette;

constexpr int kBackW = 1920, kBackH = 1080;
constexpr int kButton = 220;           // category and side buttons, square

Canvas background() {
    Canvas c(kBackW, kBackH);
    c.pathRoundRect(0, 0, kBackW, kBackH, 0);
    c.fill(Rgba::hex(gc::kPaper));
    // A few faint hearts and stars on the right, where the side buttons stand.
    for (int i = 0; i < 7; ++i) {
        const double y = 90 + i * 150, x = kBackW - 90 + (i % 2 ? 30 : -30);
        if (i % 2) art::sparkle(c, x, y, 18, Rgba::hex(0xf5b3cf, 0.45));
        else c.circle(x, y, 7, Rgba::hex(0xb9d9f5, 0.5));
    }
    return c;
}

// One side of the card's border: a rounded ribbon with a stitched line along it.
Canvas border(int w, int h) {
    Canvas c(w, h);
    const double t = std::min(w, h);
    c.softShadow([&](cairo_t* m) { bake::roundRectPath(m, 2, 2, w - 4, h - 4, t * 0.45); }, palette::shadow, t * 0.15, 0,
                 t * 0.08);
    c.pathRoundRect(2, 2, w - 4, h - 4, t * 0.45);
    if (w > h) c.fillVertical(Rgba::hex(0xff9ec7), Rgba::hex(0xef5f9c), 0, h, true);
    else c.fillVertical(Rgba::hex(0xf77fb3), Rgba::hex(0xef5f9c), 0, h, true);
    c.stroke(Rgba::hex(0xc23b76), t * 0.08);
    cairo_t* cr = c.cr();
    const double dash[] = {t * 0.35, t * 0.25};
    cairo_set_dash(cr, dash, 2, 0);
    if (w > h) c.line(t * 0.5, h / 2.0, w - t * 0.5, h / 2.0, Rgba::hex(0xffffff, 0.85), t * 0.09);
    else c.line(w / 2.0, t * 0.5, w / 2.0, h - t * 0.5, Rgba::hex(0xffffff, 0.85), t * 0.09);
    cairo_set_dash(cr, nullptr, 0, 0);
    return c;
}

Canvas emojiButton(const Rgba& color, const std::string& emoji, bool round) {
    Canvas c(kButton, kButton);
    if (round) art::roundButton(c, kButton / 2.0, kButton / 2.0 - 4, kButton * 0.43, color);
    else art::raised(c, 14, 10, kButton - 28, kButton - 28, 40, color, 6);
    art::emoji(c, emoji, kButton / 2.0, kButton / 2.0 - 4, kButton * 0.56);
    return c;
}

// The frame category's button: a little card in a flowered frame.
Canvas frameButton() {
    Canvas c(kButton, kButton);
    art::raised(c, 14, 10, kButton - 28, kButton - 28, 40, palette::orange, 6);
    c.roundRect(52, 52, kButton - 104, kButton - 112, 14, Rgba::hex(0xffffff));
    c.pathRoundRect(52, 52, kButton - 104, kButton - 112, 14);
    c.stroke(Rgba::hex(0xf06292), 12);
    art::emoji(c, "🌸", 58, 58, 56, -0.2);
    art::emoji(c, "🌼", kButton - 58, kButton - 66, 52, 0.2);
    return c;
}

// The highlight over the shown category's button: a golden glowing ring.
Canvas highlight() {
    const int s = kButton + 40;
    Canvas c(s, s);
    Canvas glow(s, s);
    glow.pathRoundRect(14, 14, s - 28, s - 28, 52);
    glow.stroke(Rgba::hex(0xffe066), 22);
    glow.blur(9);
    c.draw(glow, 0, 0, s, s);
    c.pathRoundRect(18, 18, s - 36, s - 36, 50);
    c.stroke(Rgba::hex(0xffc21a), 10);
    return c;
}

Canvas itemSkin(bool selected) {
    const int s = 160;
    Canvas c(s, s);
    c.softShadow([&](cairo_t* m) { bake::roundRectPath(m, 10, 8, s - 20, s - 20, 28); }, palette::shadow, 6, 0, 4);
    c.pathRoundRect(10, 8, s - 20, s - 20, 28);
    c.fill(selected ? Rgba::hex(0xfff3b0) : Rgba::hex(0xffffff), true);
    c.stroke(selected ? Rgba::hex(0xffb300) : Rgba::hex(0xd7c4e8), selected ? 12 : 5);
    return c;
}

Canvas deleteSign() {
    const int s = 128;
    Canvas c(s, s);
    art::roundButton(c, s / 2.0, s / 2.0, s * 0.42, palette::red);
    c.line(s * 0.34, s * 0.34, s * 0.66, s * 0.66, Rgba::hex(0xffffff), s * 0.11);
    c.line(s * 0.66, s * 0.34, s * 0.34, s * 0.66, Rgba::hex(0xffffff), s * 0.11);
    return c;
}

// A pen colour's swatch: a round blob of paint with a rim, so white shows on white.
Canvas swatch(uint32_t rgb) {
    const int s = gc::kThumbPx;
    Canvas c(s, s);
    const Rgba col = Rgba::hex(rgb);
    c.softShadow([&](cairo_t* m) { bake::circlePath(m, s / 2.0, s / 2.0, s * 0.42); }, palette::shadow, 5, 0, 3);
    c.pathCircle(s / 2.0, s / 2.0, s * 0.42);
    c.fill(col, true);
    c.stroke(rgb == 0xFFFFFF ? Rgba::hex(0xb0a4c0) : col.darker(0.25), s * 0.05);
    c.gloss(s / 2.0, s * 0.33, s * 0.26, s * 0.12, 0.4);
    return c;
}

// A frame's thumbnail: the frame drawn square around a white card, so its band and motifs keep
// a size that reads in the list.
Canvas frameThumb(int n) {
    const int s = gc::kThumbPx;
    Canvas c(s, s);
    c.roundRect(6, 6, s - 12, s - 12, 8, Rgba::hex(0xffffff));
    const Canvas f = art::card::frame(n, s * 2, s * 2);
    c.draw(f, 0, 0, s, s);
    return c;
}

// A greeting's thumbnail: its picture, with a small copy of its words under it.
Canvas greetingThumb(int n) {
    const int s = gc::kThumbPx;
    Canvas c(s, s);
    art::emoji(c, std::string(gc::kGreetingIcons.at(size_t(n - 1))), s / 2.0, s * 0.38, s * 0.62);
    const Canvas words = art::card::greeting(n, s * 2);
    const double k = std::min((s - 8.0) / words.width(), s * 0.3 / words.height());
    c.draw(words, (s - words.width() * k) / 2, s * 0.97 - words.height() * k, words.width() * k, words.height() * k);
    return c;
}

void bakeGreetingCards(const bake::Context& ctx) {
    ctx.write("greetingCards/backGround.png", background().png());

    bake::AtlasPacker atlas(2, 4096);
    const int bt = 40;  // the border ribbon's thickness in the picture
    atlas.add("boardUp", border(1600, bt));
    atlas.add("boardDown", border(1600, bt));
    atlas.add("boardLeft", border(bt, 880));
    atlas.add("boardRight", border(bt, 880));
    atlas.add("frameButton", frameButton());
    atlas.add("elementsButton", emojiButton(palette::teal, "🦋", false));
    atlas.add("greetingButton", emojiButton(palette::purple, "💌", false));
    atlas.add("colorButton", emojiButton(palette::yellow, "🎨", false));
    atlas.add("frameTOButoons", highlight());
    atlas.add("addElement", itemSkin(false));
    atlas.add("frameTOButtonAddElement", itemSkin(true));
    atlas.add("cameraButton", emojiButton(palette::blue, "📷", true));
    atlas.add("sendYourGreetingCardBack", emojiButton(palette::green, "✉️", true));
    atlas.add("deleteButoon", emojiButton(palette::red, "🧽", true));
    atlas.add("x", deleteSign());

    for (int n = 1; n <= gc::kFrames; ++n) {
        ctx.write("greetingCards/frames/frame" + std::to_string(n) + ".png", art::card::frame(n, gc::kFrameW, gc::kFrameH).png());
        atlas.add("frame" + std::to_string(n), frameThumb(n));
    }
    for (int n = 1; n <= gc::kElements; ++n) {
        ctx.write("greetingCards/elements/element" + std::to_string(n) + ".png", art::card::element(n, gc::kElementPx).png());
        atlas.add("element" + std::to_string(n), art::card::element(n, gc::kThumbPx));
    }
    for (int n = 1; n <= gc::kGreetings; ++n) {
        ctx.write("greetingCards/greeting/greeting" + std::to_string(n) + ".png", art::card::greeting(n, gc::kGreetingW).png());
        atlas.add("greeting" + std::to_string(n), greetingThumb(n));
    }
    for (int n = 1; n <= gc::kColors; ++n) atlas.add("color" + std::to_string(n), swatch(gc::kPenColors[size_t(n - 1)]));
    atlas.write(ctx, "greetingCards/atlas");
}

const bool registered = bake::add({"art.greetingCards",
                                   {},
                                   bakeGreetingCards,
                                   {},
                                   {"tools/bake/art/GreetingCards.cpp", "content/GreetingCards.h", "tools/bake/art/GreetingCardArt.cpp",
                                    "tools/bake/art/Style.cpp", "tools/bake/lib/PointedText.cpp",
                                    "tools/bake/lib/Emoji.cpp", "tools/bake/lib/Canvas.cpp",
                                    "tools/bake/lib/AtlasPacker.cpp"}});

}  // namespace
