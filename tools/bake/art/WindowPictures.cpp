// Window pieces shared by the menu, the reward overlay and the character chooser; the title
// field; the close icon; the transparent hit area; the sticker shop's bubble.
#include <cmath>

#include "art/GeneralPictures.h"
#include "art/Style.h"

namespace art {

namespace {

// Stretched to several shapes (menu, overlay, chooser), so it has no details that would look
// squashed: a cream panel with a thick friendly frame.
Canvas windowBack() {
    const int w = 1000, h = 680;
    Canvas c(w, h);
    const double r = 56;
    c.softShadow([&](cairo_t* k) { bake::roundRectPath(k, 14, 14, w - 28, h - 32, r); }, palette::shadow, 14, 0, 8);
    c.pathRoundRect(14, 14, w - 28, h - 32, r);
    c.fillVertical(Rgba::hex(0x7c5cff), Rgba::hex(0x5b3fd6), 14, h - 18);
    c.pathRoundRect(34, 34, w - 68, h - 72, r - 18);
    c.fillVertical(Rgba::hex(0xfffdf5), Rgba::hex(0xfff0cc), 34, h - 38);
    c.pathRoundRect(34, 34, w - 68, h - 72, r - 18);
    c.stroke(Rgba::hex(0x4a2fb0), 4);
    c.pathRoundRect(14, 14, w - 28, h - 32, r);
    c.stroke(Rgba::hex(0x3b2596), 5);
    c.gloss(w / 2.0, 24, w * 0.4, 10, 0.35);
    return c;
}

// The overlay's panel under the present: about 0.36 of the stage wide and 0.22 of it high.
Canvas windowText() {
    const int w = 700, h = 240;
    Canvas c(w, h);
    c.pathRoundRect(8, 8, w - 16, h - 18, 40);
    c.fillVertical(Rgba::hex(0xdff3ff), Rgba::hex(0xb9e3ff), 8, h - 10, true);
    c.stroke(Rgba::hex(0x5aa9e6), 5);
    return c;
}

// The title ribbon: w x 0.239929 w; the text box covers 0.155 w to 0.855 w.
Canvas titleNameField() {
    const int w = 800, h = int(std::lround(800 * 0.239929));
    Canvas c(w, h);
    const Rgba red = Rgba::hex(0xff5a5f), dark = Rgba::hex(0xb3262b);
    for (int side : {-1, 1}) {  // the folded ends behind the band
        const double x = side < 0 ? 0 : w;
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), x, 60);
        cairo_line_to(c.cr(), x - side * 150, 60);
        cairo_line_to(c.cr(), x - side * 150, h - 8);
        cairo_line_to(c.cr(), x, h - 8);
        cairo_line_to(c.cr(), x - side * 48, (60 + h - 8) / 2.0);
        cairo_close_path(c.cr());
        c.fill(red.darker(0.22), true);
        c.stroke(dark, 4);
        cairo_new_path(c.cr());  // the fold's shade
        cairo_move_to(c.cr(), x - side * 150, h - 8);
        cairo_line_to(c.cr(), x - side * 112, h - 30);
        cairo_line_to(c.cr(), x - side * 150, h - 30);
        c.fill(dark);
    }
    auto band = [&](cairo_t* k) { bake::roundRectPath(k, 100, 8, w - 200, h - 38, 30); };
    c.softShadow(band, palette::shadow, 8, 0, 5);
    band(c.cr());
    c.fillVertical(red.lighter(0.25), red, 8, h - 30, true);
    c.stroke(dark, 5);
    c.gloss(w / 2.0, 30, w * 0.3, 12, 0.35);
    return c;
}

Canvas exitIcon() {
    const int s = 110;
    Canvas c(s, s);
    roundButton(c, s / 2.0, s / 2.0 - 3, 46, palette::red);
    const double d = 17;
    c.line(s / 2.0 - d, s / 2.0 - 3 - d, s / 2.0 + d, s / 2.0 - 3 + d, Rgba::hex(0xffffff), 12);
    c.line(s / 2.0 + d, s / 2.0 - 3 - d, s / 2.0 - d, s / 2.0 - 3 + d, Rgba::hex(0xffffff), 12);
    return c;
}

Canvas bubbleForSticker() {
    const int s = 260;
    Canvas c(s, s);
    const double cx = s / 2.0, cy = s / 2.0, r = s / 2.0 - 12;
    c.softShadow([&](cairo_t* k) { bake::circlePath(k, cx, cy, r); }, palette::shadow, 8, 0, 5);
    c.pathCircle(cx, cy, r);
    c.fillRadial(Rgba::hex(0xffffff, 0.95), Rgba::hex(0xc8ecff, 0.9), cx - 30, cy - 40, r * 1.3, true);
    c.stroke(Rgba::hex(0x7cc8f5), 6);
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), cx, cy, r - 16, M_PI * 1.1, M_PI * 1.45);
    c.stroke(Rgba::hex(0xffffff), 9);
    return c;
}

}  // namespace

void addWindowPictures(bake::AtlasPacker& atlas) {
    atlas.add("windowBack", windowBack());
    atlas.add("windowText", windowText());
    atlas.add("titleNameField", titleNameField());
    atlas.add("exit", exitIcon());
    atlas.add("transparent", Canvas(16, 16));
    atlas.add("bubbleForSticker", bubbleForSticker());
}

}  // namespace art
