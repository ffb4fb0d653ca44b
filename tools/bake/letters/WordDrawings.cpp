// The dictionary's drawn pictures. Each is built from plain shapes with the soft shadows, thin
// darker outlines and glosses of the Twemoji art it sits beside in a game.
#include "letters/WordDrawings.h"

#include <cmath>
#include <functional>
#include <map>

#include "lib/Emoji.h"

namespace bake::letters {
namespace {

// A window with two draped curtains held back by ties, under a rod.
void drawCurtain(Canvas& c) {
    const Rgba frame = Rgba::hex(0xf5f5f5), frameEdge = Rgba::hex(0x9e9e9e);
    c.softShadow([&](cairo_t*) { c.pathRoundRect(48, 40, 160, 190, 10); }, Rgba::hex(0, 0.25), 6, 0, 4);
    c.roundRect(48, 40, 160, 190, 10, frame);
    c.pathRoundRect(48, 40, 160, 190, 10);
    c.stroke(frameEdge, 3);
    c.pathRoundRect(62, 54, 132, 162, 4);
    c.fillVertical(Rgba::hex(0x64b5f6), Rgba::hex(0xbbdefb), 54, 216);
    c.line(128, 54, 128, 216, frame, 8);
    c.line(62, 135, 194, 135, frame, 8);
    c.circle(92, 88, 14, Rgba::hex(0xffffff, 0.9));  // a cloud outside
    c.circle(108, 84, 18, Rgba::hex(0xffffff, 0.9));
    c.circle(124, 90, 12, Rgba::hex(0xffffff, 0.9));
    const Rgba cloth = Rgba::hex(0xe53935), clothDark = cloth.darker(0.3);
    cairo_t* cr = c.cr();
    for (int side : {0, 1}) {
        const double outer = side == 0 ? 30 : 226, inner = side == 0 ? 112 : 144, tie = side == 0 ? 64 : 192;
        cairo_new_path(cr);
        cairo_move_to(cr, outer, 30);
        cairo_line_to(cr, inner, 30);
        cairo_curve_to(cr, inner, 110, tie + (side == 0 ? 10 : -10), 140, tie, 150);
        cairo_curve_to(cr, tie + (side == 0 ? 14 : -14), 180, inner - (side == 0 ? 20 : -20), 220, inner - (side == 0 ? 30 : -30), 236);
        cairo_line_to(cr, outer, 236);
        cairo_close_path(cr);
        c.fillVertical(cloth.lighter(0.15), cloth, 30, 236, true);
        c.stroke(clothDark, 3);
        for (int k = 1; k <= 2; ++k) {  // folds
            const double fx = outer + (inner - outer) * k / 3.0;
            c.line(fx, 36, (fx + tie) / 2, 146, clothDark.withAlpha(0.5), 3);
        }
        c.roundRect(tie - 14, 142, 28, 14, 6, Rgba::hex(0xffca28));
    }
    c.roundRect(20, 22, 216, 12, 6, Rgba::hex(0x8d6e63));
    c.circle(20, 28, 9, Rgba::hex(0x6d4c41));
    c.circle(236, 28, 9, Rgba::hex(0x6d4c41));
}

// A pomegranate: a whole fruit under its pointed crown, and a half cut open on its red seeds,
// so that it cannot pass for an apple.
void pomegranateCrown(Canvas& c, double cx, double top, double s, const Rgba& fill, const Rgba& edge) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 16 * s, top + 12 * s);
    cairo_line_to(cr, cx - 22 * s, top - 20 * s);
    cairo_line_to(cr, cx - 9 * s, top - 6 * s);
    cairo_line_to(cr, cx, top - 26 * s);
    cairo_line_to(cr, cx + 9 * s, top - 6 * s);
    cairo_line_to(cr, cx + 22 * s, top - 20 * s);
    cairo_line_to(cr, cx + 16 * s, top + 12 * s);
    cairo_close_path(cr);
    c.fill(fill, true);
    c.stroke(edge, 3);
}

void drawPomegranate(Canvas& c) {
    const Rgba red = Rgba::hex(0xc62828), edge = red.darker(0.45);
    // The whole fruit, behind and to the left.
    const double wx = 96, wy = 112, wr = 70;
    c.softShadow([&](cairo_t*) { c.pathCircle(wx, wy, wr); }, Rgba::hex(0, 0.3), 8, 0, 6);
    pomegranateCrown(c, wx, wy - wr + 4, 1.2, red.darker(0.1), edge);
    c.pathCircle(wx, wy, wr);
    c.fillRadial(Rgba::hex(0xef5350), red.darker(0.1), wx - 24, wy - 24, wr * 1.3, true);
    c.stroke(edge, 4);
    c.gloss(wx - 24, wy - 30, 22, 12, 0.4);
    // The cut half in front: rind, pale pith and seeds in clusters.
    const double hx = 164, hy = 170, hr = 70;
    c.softShadow([&](cairo_t*) { c.pathCircle(hx, hy, hr); }, Rgba::hex(0, 0.3), 8, 0, 6);
    c.circle(hx, hy, hr, red);
    c.pathCircle(hx, hy, hr);
    c.stroke(edge, 4);
    c.circle(hx, hy, hr - 9, Rgba::hex(0xffe0b2));
    const Rgba seed = Rgba::hex(0xd50032), seedLight = Rgba::hex(0xff8a9a);
    for (int ring = 0; ring < 4; ++ring) {
        const double rr = 12 + ring * 14.5;
        const int n = ring == 0 ? 5 : 8 + ring * 5;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * (i + 0.5 * ring) / n;
            if (std::fmod(a + 0.3, M_PI / 2) < 0.22) continue;  // the pith walls between clusters
            const double sx = hx + rr * std::cos(a), sy = hy + rr * std::sin(a);
            c.circle(sx, sy, 6.2, seed);
            c.circle(sx - 1.8, sy - 1.8, 2, seedLight);
        }
    }
}

// Milk: a carton with a blue label and a drop, beside a full glass.
void drawMilk(Canvas& c) {
    const Rgba edge = Rgba::hex(0x546e7a), blue = Rgba::hex(0x1e88e5);
    cairo_t* cr = c.cr();
    c.softShadow([&](cairo_t*) { cairo_rectangle(cr, 40, 64, 100, 170); }, Rgba::hex(0, 0.25), 6, 0, 5);
    // carton body, gable top and label
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 86);
    cairo_line_to(cr, 90, 40);
    cairo_line_to(cr, 140, 86);
    cairo_close_path(cr);
    c.fill(Rgba::hex(0xeceff1), true);
    c.stroke(edge, 3);
    c.roundRect(78, 26, 24, 18, 3, Rgba::hex(0xeceff1));
    cairo_rectangle(cr, 78, 26, 24, 18);
    c.stroke(edge, 3);
    cairo_rectangle(cr, 40, 86, 100, 148);
    c.fill(Rgba::hex(0xffffff), true);
    c.stroke(edge, 3);
    c.roundRect(48, 120, 84, 70, 10, blue);
    // a drop of milk on the label
    cairo_new_path(cr);
    cairo_move_to(cr, 90, 130);
    cairo_curve_to(cr, 104, 150, 110, 160, 110, 168);
    cairo_arc(cr, 90, 168, 20, 0, M_PI);
    cairo_curve_to(cr, 70, 160, 76, 150, 90, 130);
    c.fill(Rgba::hex(0xffffff));
    // the glass, full to near the rim
    c.softShadow([&](cairo_t*) { cairo_rectangle(cr, 156, 128, 70, 106); }, Rgba::hex(0, 0.25), 6, 0, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, 152, 124);
    cairo_line_to(cr, 230, 124);
    cairo_line_to(cr, 222, 234);
    cairo_line_to(cr, 160, 234);
    cairo_close_path(cr);
    c.fill(Rgba::hex(0xb3e5fc, 0.5), true);
    c.stroke(edge, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 156, 138);
    cairo_line_to(cr, 226, 138);
    cairo_line_to(cr, 219, 228);
    cairo_line_to(cr, 163, 228);
    cairo_close_path(cr);
    c.fill(Rgba::hex(0xfffdf7), true);
    c.stroke(Rgba::hex(0xb0bec5), 2);
    c.ellipse(191, 138, 35, 6, Rgba::hex(0xffffff));
    c.line(170, 150, 168, 214, Rgba::hex(0xffffff, 0.9), 5);
}

// A wooden table seen from the front, a little from above.
void drawTable(Canvas& c) {
    const Rgba wood = Rgba::hex(0xa1887f), woodDark = Rgba::hex(0x6d4c41), top = Rgba::hex(0xbcaaa4);
    cairo_t* cr = c.cr();
    c.ellipse(128, 226, 110, 12, Rgba::hex(0, 0.18));
    // legs (the back two shorter, drawn first)
    c.roundRect(62, 120, 16, 90, 4, woodDark);
    c.roundRect(178, 120, 16, 90, 4, woodDark);
    c.roundRect(30, 120, 20, 106, 5, wood);
    c.roundRect(206, 120, 20, 106, 5, wood);
    // the top: a slab in perspective and its front edge
    cairo_new_path(cr);
    cairo_move_to(cr, 56, 80);
    cairo_line_to(cr, 200, 80);
    cairo_line_to(cr, 240, 118);
    cairo_line_to(cr, 16, 118);
    cairo_close_path(cr);
    c.fill(top, true);
    c.stroke(woodDark, 3);
    c.roundRect(16, 116, 224, 18, 4, wood);
    cairo_rectangle(cr, 16, 116, 224, 18);
    c.stroke(woodDark, 3);
    c.line(90, 88, 70, 112, woodDark.withAlpha(0.35), 2);  // grain
    c.line(160, 86, 176, 110, woodDark.withAlpha(0.35), 2);
    for (double x : {30.0, 206.0}) {
        cairo_rectangle(cr, x, 134, x == 30 ? 20 : 20, 92);
        c.stroke(woodDark, 3);
    }
}

// A plain pumpkin, ribbed, under a short stem and a leaf: no carved face, so a child says
// what it is, not what it is dressed as.
void drawPumpkin(Canvas& c) {
    cairo_t* cr = c.cr();
    const Rgba orange = Rgba::hex(0xf57c00), edge = Rgba::hex(0xa84300);
    const double cx = 128, cy = 146;
    c.softShadow([&](cairo_t* k) { ellipsePath(k, cx, cy, 108, 84); }, Rgba::hex(0, 0.28), 8, 0, 6);
    // Ribs from the outside in, so the middle one sits in front.
    const double ribs[][2] = {{-64, 46}, {64, 46}, {-34, 52}, {34, 52}, {0, 56}};
    for (const auto& r : ribs) {
        c.pathEllipse(cx + r[0], cy, r[1], 82);
        c.fillRadial(Rgba::hex(0xffa726), orange, cx + r[0] - 10, cy - 30, 90, true);
        c.stroke(edge, 3);
    }
    c.gloss(cx - 4, cy - 48, 22, 14, 0.35);
    // The stem, a leaf and a curl of vine.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 10, cy - 74);
    cairo_curve_to(cr, cx - 8, cy - 96, cx - 2, cy - 112, cx + 12, cy - 118);
    cairo_line_to(cr, cx + 20, cy - 106);
    cairo_curve_to(cr, cx + 10, cy - 100, cx + 8, cy - 88, cx + 10, cy - 74);
    cairo_close_path(cr);
    c.fill(Rgba::hex(0x6d8b3a), true);
    c.stroke(Rgba::hex(0x3e5a1c), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 8, cy - 84);
    cairo_curve_to(cr, cx + 30, cy - 118, cx + 70, cy - 110, cx + 78, cy - 96);
    cairo_curve_to(cr, cx + 60, cy - 78, cx + 26, cy - 74, cx + 8, cy - 84);
    cairo_close_path(cr);
    c.fill(Rgba::hex(0x7cb342), true);
    c.stroke(Rgba::hex(0x33691e), 3);
    c.line(cx + 12, cy - 85, cx + 64, cy - 98, Rgba::hex(0x33691e), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 12, cy - 86);
    cairo_curve_to(cr, cx - 40, cy - 100, cx - 56, cy - 84, cx - 44, cy - 74);
    cairo_curve_to(cr, cx - 34, cy - 66, cx - 26, cy - 80, cx - 36, cy - 84);
    cairo_set_source_rgb(cr, 0x55 / 255.0, 0x8b / 255.0, 0x2f / 255.0);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The Israeli wafer: two bars of crisp sheets with brown cream between them, the top sheet
// pressed with its grid of little squares.
void waferBar(Canvas& c, double x, double y, double w, double depth) {
    cairo_t* cr = c.cr();
    const Rgba sheet = Rgba::hex(0xf2c46d), sheetDark = Rgba::hex(0xc98a2e), cream = Rgba::hex(0x6d3b1f);
    const double lift = depth * 0.55;  // the top face seen from a little above
    // Front face: sheet, cream, sheet, cream, sheet.
    const double layers[] = {13, 9, 13, 9, 13};
    double fy = y + lift;
    for (int i = 0; i < 5; ++i) {
        cairo_rectangle(cr, x, fy, w, layers[i]);
        c.fill(i % 2 ? cream : sheet.darker(0.08));
        fy += layers[i];
    }
    const double front = fy - (y + lift);
    // Side face, in shadow.
    cairo_new_path(cr);
    cairo_move_to(cr, x + w, y + lift);
    cairo_line_to(cr, x + w + depth, y);
    cairo_line_to(cr, x + w + depth, y + front);
    cairo_line_to(cr, x + w, y + lift + front);
    cairo_close_path(cr);
    c.fill(sheetDark);
    for (int i = 1; i < 5; i += 2) {
        double off = 0;
        for (int k = 0; k < i; ++k) off += layers[k];
        cairo_new_path(cr);
        cairo_move_to(cr, x + w, y + lift + off);
        cairo_line_to(cr, x + w + depth, y + off);
        cairo_line_to(cr, x + w + depth, y + off + layers[i]);
        cairo_line_to(cr, x + w, y + lift + off + layers[i]);
        cairo_close_path(cr);
        c.fill(cream.darker(0.2));
    }
    // Top face with its pressed grid.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + lift);
    cairo_line_to(cr, x + depth, y);
    cairo_line_to(cr, x + w + depth, y);
    cairo_line_to(cr, x + w, y + lift);
    cairo_close_path(cr);
    c.fill(sheet);
    const int across = 9, along = 3;
    for (int i = 1; i < across; ++i) {
        const double t = double(i) / across;
        c.line(x + w * t, y + lift, x + w * t + depth, y, sheetDark, 2);
    }
    for (int j = 1; j < along; ++j) {
        const double t = double(j) / along;
        c.line(x + depth * t, y + lift * (1 - t), x + w + depth * t, y + lift * (1 - t), sheetDark, 2);
    }
    // The outline of the whole bar.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + lift);
    cairo_line_to(cr, x + depth, y);
    cairo_line_to(cr, x + w + depth, y);
    cairo_line_to(cr, x + w + depth, y + front);
    cairo_line_to(cr, x + w, y + lift + front);
    cairo_line_to(cr, x, y + lift + front);
    cairo_close_path(cr);
    c.stroke(Rgba::hex(0x8d5a1e), 3);
    c.line(x + w, y + lift, x + w, y + lift + front, Rgba::hex(0x8d5a1e), 2);
    c.line(x, y + lift, x + w, y + lift, Rgba::hex(0x8d5a1e), 2);
}

void drawWafer(Canvas& c) {
    // The upper bar rests on the lower one's top, set back a little.
    c.ellipse(128, 222, 112, 14, Rgba::hex(0, 0.16));
    waferBar(c, 8, 128, 178, 44);
    waferBar(c, 30, 58, 178, 44);
}

// A sufganiyah: a round golden bun with the pale ring round its middle that frying leaves,
// dusted with sugar, a red dot of jam on top.
void drawSufganiyah(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = 128, cy = 138;
    c.softShadow([&](cairo_t* k) { ellipsePath(k, cx, cy + 6, 104, 80); }, Rgba::hex(0, 0.28), 8, 0, 6);
    // The bun.
    c.pathEllipse(cx, cy, 104, 82);
    c.fillRadial(Rgba::hex(0xf2bc62), Rgba::hex(0xc27a2c), cx - 24, cy - 40, 130, true);
    c.stroke(Rgba::hex(0x8a5218), 3);
    // The pale ring round the middle where the bun sat above the oil.
    cairo_save(cr);
    c.pathEllipse(cx, cy, 104, 82);
    cairo_clip(cr);
    c.pathEllipse(cx, cy + 48, 112, 40);
    c.fill(Rgba::hex(0xf8e4bc));
    c.pathEllipse(cx, cy + 66, 116, 40);
    c.fillRadial(Rgba::hex(0xe0a04a), Rgba::hex(0xb06a22), cx, cy + 50, 120);
    cairo_restore(cr);
    c.pathEllipse(cx, cy, 104, 82);
    c.stroke(Rgba::hex(0x8a5218), 3);
    // Powdered sugar on the top: a soft white cap and specks.
    cairo_save(cr);
    c.pathEllipse(cx, cy, 104, 82);
    cairo_clip(cr);
    c.pathEllipse(cx, cy - 44, 84, 34);
    c.fill(Rgba::hex(0xffffff, 0.6));
    uint32_t seed = 7;
    for (int i = 0; i < 70; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double a = (seed >> 8) % 6283 / 1000.0;
        seed = seed * 1103515245u + 12345u;
        const double r = std::sqrt(((seed >> 8) % 1000) / 1000.0);
        c.circle(cx + std::cos(a) * r * 90, cy - 40 + std::sin(a) * r * 34, 2.2, Rgba::hex(0xffffff, 0.95));
    }
    cairo_restore(cr);
    // The jam, with a drip and a shine.
    c.softShadow([&](cairo_t* k) { ellipsePath(k, cx + 4, cy - 52, 28, 16); }, Rgba::hex(0x5d0000, 0.35), 4, 0, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 24, cy - 54);
    cairo_curve_to(cr, cx - 24, cy - 76, cx + 32, cy - 76, cx + 32, cy - 54);
    cairo_curve_to(cr, cx + 32, cy - 44, cx + 18, cy - 40, cx + 14, cy - 30);
    cairo_curve_to(cr, cx + 12, cy - 22, cx + 2, cy - 22, cx + 2, cy - 32);
    cairo_curve_to(cr, cx - 10, cy - 36, cx - 24, cy - 42, cx - 24, cy - 54);
    cairo_close_path(cr);
    c.fill(Rgba::hex(0xd32f2f), true);
    c.stroke(Rgba::hex(0x8e0000), 3);
    c.gloss(cx - 4, cy - 62, 12, 6, 0.6);
}

// A vase: a round belly, a slim neck and a flared lip, glazed blue with a white band. Empty,
// so it is not taken for the flowers in it.
void drawVase(Canvas& c) {
    cairo_t* cr = c.cr();
    const Rgba blue = Rgba::hex(0x1e88e5), edge = Rgba::hex(0x0d47a1);
    auto outline = [](cairo_t* k) {
        cairo_new_path(k);
        cairo_move_to(k, 98, 26);    // lip, left
        cairo_curve_to(k, 104, 40, 108, 54, 108, 70);
        cairo_curve_to(k, 108, 92, 48, 112, 48, 166);
        cairo_curve_to(k, 48, 206, 84, 230, 100, 232);
        cairo_line_to(k, 92, 244);   // foot
        cairo_line_to(k, 164, 244);
        cairo_line_to(k, 156, 232);
        cairo_curve_to(k, 172, 230, 208, 206, 208, 166);
        cairo_curve_to(k, 208, 112, 148, 92, 148, 70);
        cairo_curve_to(k, 148, 54, 152, 40, 158, 26);
        cairo_close_path(k);
    };
    c.softShadow(outline, Rgba::hex(0, 0.28), 8, 0, 6);
    outline(cr);
    c.fillRadial(Rgba::hex(0x64b5f6), blue, 104, 140, 130, true);
    c.stroke(edge, 4);
    // A white band with dots round the belly.
    cairo_save(cr);
    outline(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 40, 150, 176, 24);
    c.fill(Rgba::hex(0xfafafa));
    for (int i = 0; i < 8; ++i) c.circle(60 + i * 19.5, 162, 5, Rgba::hex(0x1565c0));
    cairo_rectangle(cr, 40, 196, 176, 6);
    c.fill(Rgba::hex(0xfafafa));
    cairo_restore(cr);
    // The opening, seen a little from above.
    c.pathEllipse(128, 26, 31, 8);
    c.fill(Rgba::hex(0x0d3c78), true);
    c.stroke(edge, 3);
    c.gloss(92, 130, 14, 34, 0.45);
}

// A pair of flip-flops: the same sandal twice, one turned a little against the other.
void drawFlipFlops(Canvas& c) {
    const Canvas one = Emoji::render("1fa74", 210);
    c.drawRotated(one, 94, 134, 210, 210, -0.16);
    c.drawRotated(one, 164, 124, 210, 210, 0.12);
}

}  // namespace

bool drawWordPicture(Canvas& c, const std::string& name) {
    static const std::map<std::string, std::function<void(Canvas&)>> drawings{
        {"curtain", drawCurtain}, {"pomegranate", drawPomegranate}, {"milk", drawMilk},
        {"table", drawTable},     {"pumpkin", drawPumpkin},         {"wafer", drawWafer},
        {"sufganiyah", drawSufganiyah}, {"vase", drawVase},          {"flipflops", drawFlipFlops}};
    auto it = drawings.find(name);
    if (it == drawings.end()) it = clearDrawings().find(name);
    if (it == clearDrawings().end()) return false;
    it->second(c);
    return true;
}

}  // namespace bake::letters
