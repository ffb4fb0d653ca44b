// Recurring drawn pieces.
#include "art/Style.h"

#include <cmath>

#include "lib/Emoji.h"

namespace art {

// Layers a button plate from back to front: shadow, gradient body, rim, then gloss over the upper
// part. The rim is centred on the box edge, so half its width lies outside w x h and callers need
// to leave a margin for it and the shadow.
void raised(Canvas& c, double x, double y, double w, double h, double r, const Rgba& color, double rim) {
    c.softShadow([&](cairo_t* m) { bake::roundRectPath(m, x, y, w, h, r); }, palette::shadow, 8, 0, 5);
    c.pathRoundRect(x, y, w, h, r);
    // The final true keeps the path after filling, so the stroke below can trace the same outline.
    c.fillVertical(color.lighter(0.25), color, y, y + h, true);
    c.stroke(color.darker(0.28), rim);
    c.gloss(x + w / 2, y + h * 0.22, w * 0.42, h * 0.16, 0.28);
}

void roundButton(Canvas& c, double cx, double cy, double r, const Rgba& color) {
    c.softShadow([&](cairo_t* m) { cairo_arc(m, cx, cy, r, 0, 2 * M_PI); }, palette::shadow, 8, 0, 5);
    c.pathCircle(cx, cy, r);
    c.fillVertical(color.lighter(0.3), color, cy - r, cy + r, true);
    // The rim grows with the button, about 6 px at radius 88, while the shadow's blur and offset
    // stay fixed.
    c.stroke(color.darker(0.28), r * 0.07);
    c.gloss(cx, cy - r * 0.5, r * 0.62, r * 0.34, 0.35);
}

Canvas speakerSign(int size) {
    Canvas c(size, size);
    const double mid = size / 2.0;
    roundButton(c, mid, mid, size * 0.42, Rgba::hex(0xfff3c4));
    emoji(c, "1f50a", mid, mid + size * 0.01, size * 0.56, 0, false);
    return c;
}

void dropShadow(Canvas& into, const Canvas& pic, double x, double y, double w, double h, double blur, double dy,
                double alpha) {
    // Blur only the picture's own neighbourhood: blurring a whole splash per emoji is slow.
    const int pad = int(std::ceil(blur * 2 + std::abs(dy))) + 2;
    // Whole-pixel corners let the blurred patch land on the pixel grid; floor also rounds negative
    // positions outwards. The fraction dropped here returns in the draw offset below, and the
    // extra pixel in the patch's size makes room for it.
    const int x0 = int(std::floor(x)) - pad, y0 = int(std::floor(y)) - pad;
    Canvas tmp(int(std::ceil(w)) + 2 * pad + 1, int(std::ceil(h)) + 2 * pad + 1);
    tmp.draw(pic, x - x0, y - y0 + dy, w, h);
    tmp.blur(blur);
    cairo_t* cr = into.cr();
    cairo_save(cr);
    cairo_set_source_rgba(cr, 0.1, 0.06, 0.19, alpha);
    // Only the patch's alpha is used, so a picture of any colours casts a shadow in the one source
    // colour.
    cairo_mask_surface(cr, tmp.surface(), x0, y0);
    cairo_restore(cr);
}

void emoji(Canvas& c, const std::string& cp, double cx, double cy, double size, double rotation, bool withShadow) {
    const int px = int(std::lround(size));
    Canvas e = bake::Emoji::render(cp, px);
    if (rotation != 0) {
        // A turned square needs at most 1.42 times its side, so a canvas of 1.5 times holds it at
        // any angle. Turning it before the shadow is made keeps the shadow falling straight down.
        // For size 46, both the canvas and s are 69.
        Canvas r(px * 3 / 2, px * 3 / 2);
        r.drawRotated(e, r.width() / 2.0, r.height() / 2.0, px, px, rotation);
        const double s = size * 1.5;
        if (withShadow) dropShadow(c, r, cx - s / 2, cy - s / 2, s, s, size * 0.05, size * 0.035);
        c.draw(r, cx - s / 2, cy - s / 2, s, s);
        return;
    }
    if (withShadow) dropShadow(c, e, cx - size / 2, cy - size / 2, size, size, size * 0.05, size * 0.035);
    c.draw(e, cx - size / 2, cy - size / 2, size, size);
}

void coin(Canvas& c, double cx, double cy, double r) {
    const Rgba rim = Rgba::hex(0xe09a00), face = Rgba::hex(0xffcf2e);
    c.softShadow([&](cairo_t* m) { cairo_arc(m, cx, cy, r, 0, 2 * M_PI); }, palette::shadow, r * 0.12, 0, r * 0.08);
    c.circle(cx, cy, r, rim.darker(0.08));
    c.circle(cx, cy - r * 0.03, r * 0.94, rim);
    c.pathCircle(cx, cy - r * 0.03, r * 0.80);
    c.fillVertical(Rgba::hex(0xfff08a), face, cy - r, cy + r * 0.8);
    c.pathCircle(cx, cy - r * 0.03, r * 0.70);
    c.stroke(Rgba::hex(0xf0a800, 0.9), r * 0.05);
    // This darker star sits 0.05r below and 0.03r right of the pale one drawn next, so its
    // uncovered edge makes the star look raised.
    c.pathStar(cx + r * 0.03, cy + r * 0.03, r * 0.45, r * 0.2, 5);
    c.fill(Rgba::hex(0xd98c00, 0.8));
    c.pathStar(cx, cy - r * 0.02, r * 0.45, r * 0.2, 5);
    c.fillVertical(Rgba::hex(0xffffff), Rgba::hex(0xfff3b0), cy - r * 0.47, cy + r * 0.4);
    c.gloss(cx - r * 0.12, cy - r * 0.5, r * 0.5, r * 0.25, 0.45);
}

void sunRays(Canvas& c, double cx, double cy, int count, double length, double halfAngle, const Rgba& color) {
    for (int i = 0; i < count; ++i) {
        // Spreads the rays evenly over a full turn: 12 rays stand 30 degrees apart. Dividing by
        // 2.0 keeps odd counts exact.
        const double a = i * M_PI / (count / 2.0);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), cx, cy);
        cairo_line_to(c.cr(), cx + length * std::cos(a - halfAngle), cy + length * std::sin(a - halfAngle));
        cairo_line_to(c.cr(), cx + length * std::cos(a + halfAngle), cy + length * std::sin(a + halfAngle));
        c.fill(color);
    }
}

void sparkle(Canvas& c, double cx, double cy, double r, const Rgba& color) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points coincide just 0.12r from the centre, which pulls each side inwards and
    // leaves four thin points.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    c.fill(color);
}

void label(Canvas& c, const std::string& text, double cx, double cy, double size, const Rgba& fill,
           const Rgba& outline, double outlineWidth, const std::string& font) {
    bake::TextStyle st;
    st.font = font;
    st.size = size;
    st.fill = fill;
    st.outline = outline;
    st.outlineWidth = outlineWidth;
    st.align = 0;
    // The box's offset is subtracted along with half its size. With b.x = 2, width = 40 and cx =
    // 100, the text starts at 78 and its ink spans 80 to 120. Measuring and drawing must share one
    // style for this to hold.
    const bake::TextBox b = c.measureText(text, st);
    // Centre the ink box, not the advance box: letters then sit in the middle of their tiles.
    c.text(text, cx - b.x - b.width / 2, cy - b.y - b.height / 2, st);
}

void letterTile(Canvas& c, const std::string& letter, double cx, double cy, double size, const Rgba& color,
                bool round, double rotation) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Moving the origin to the tile's centre makes it turn about its middle, and the letter, drawn
    // at 0, 0 before the restore, turns with it.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotation);
    const double h = size / 2;
    // One shape serves both the shadow and the body, so the two cannot drift apart.
    auto path = [&](cairo_t* m) {
        if (round) bake::circlePath(m, 0, 0, h);
        else bake::roundRectPath(m, -h, -h, size, size, size * 0.2);
    };
    c.softShadow(path, palette::shadow, size * 0.06, 0, size * 0.04);
    path(cr);
    c.fillVertical(color.lighter(0.3), color, -h, h, true);
    c.stroke(color.darker(0.3), size * 0.05);
    label(c, letter, 0, 0, size * 0.62, Rgba::hex(0xffffff), palette::ink, size * 0.035);
    cairo_restore(cr);
}

}  // namespace art
