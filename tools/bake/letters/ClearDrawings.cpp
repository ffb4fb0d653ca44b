// Drawn pictures for words whose Twemoji art a child names by another word (a fishing hook is a
// קרס, a palette a פלטה, a snowflake a כוכב, one peak a הר, a white bird a hen, a swan's emoji a
// duck): each shows the thing the way the word names it.
#include "letters/WordDrawings.h"

#include <cmath>

namespace bake::letters {
namespace {

const Rgba kShadow = Rgba::hex(0, 0.28);

// A coat hook on the wall: a wooden plate with two screws and a brass hook curling up from it,
// not a fishing hook.
void drawHook(Canvas& c) {
    cairo_t* cr = c.cr();
    const Rgba wood = Rgba::hex(0xa1673a), brass = Rgba::hex(0xf2b632);
    // Drawn about (152, 117) and set larger in the middle of the square.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_translate(cr, 128, 128);
    cairo_scale(cr, 1.15, 1.15);
    cairo_translate(cr, -152, -117);
    c.softShadow([&](cairo_t* k) { roundRectPath(k, 96, 24, 64, 128, 14); }, kShadow, 6, 0, 4);
    c.pathRoundRect(96, 24, 64, 128, 14);
    c.fillVertical(wood.lighter(0.2), wood, 24, 152, true);
    c.stroke(wood.darker(0.4), 3);
    for (double y : {46.0, 130.0}) {
        c.circle(128, y, 8, Rgba::hex(0xbdbdbd));
        c.line(122, y, 134, y, Rgba::hex(0x616161), 3);
    }
    // The hook: out of the plate, down and round, up to a round tip.
    auto hookPath = [&](cairo_t* k) {
        cairo_new_path(k);
        cairo_move_to(k, 128, 88);
        cairo_curve_to(k, 128, 150, 128, 196, 160, 196);
        cairo_curve_to(k, 192, 196, 196, 170, 196, 150);
    };
    hookPath(cr);
    c.stroke(brass.darker(0.45), 22);
    hookPath(cr);
    c.stroke(brass, 15);
    cairo_save(cr);
    cairo_translate(cr, -3, -2);
    hookPath(cr);
    c.stroke(Rgba::hex(0xffffff, 0.45), 4);
    cairo_restore(cr);
    c.circle(196, 146, 12, brass.darker(0.2));
    c.circle(193, 143, 5, Rgba::hex(0xffffff, 0.6));
    c.circle(128, 88, 13, brass.darker(0.2));
    cairo_restore(cr);
}

// Paint: an open tin full of blue paint running down its side, a brush laid across its top.
void drawPaint(Canvas& c) {
    cairo_t* cr = c.cr();
    const Rgba paint = Rgba::hex(0x1e88e5), tin = Rgba::hex(0xb0bec5);
    const double l = 52, r = 204, top = 96, bottom = 220;
    c.softShadow([&](cairo_t* k) { roundRectPath(k, l, top, r - l, bottom - top, 18); }, kShadow, 8, 0, 6);
    c.pathRoundRect(l, top, r - l, bottom - top, 18);
    c.fillVertical(tin.lighter(0.3), tin.darker(0.15), top, bottom, true);
    c.stroke(tin.darker(0.45), 3);
    c.roundRect(l + 18, top + 40, r - l - 36, 50, 8, Rgba::hex(0xffffff, 0.85));  // the label
    c.ellipse(128, top + 65, 32, 16, paint);
    // The rim and the paint inside, with drips over the edge.
    c.ellipse(128, top, (r - l) / 2, 22, tin.darker(0.3));
    c.ellipse(128, top + 2, (r - l) / 2 - 8, 16, paint);
    cairo_new_path(cr);
    cairo_move_to(cr, l + 14, top + 6);
    cairo_curve_to(cr, l + 14, top + 40, l + 34, top + 40, l + 34, top + 10);
    cairo_curve_to(cr, l + 40, top + 60, l + 56, top + 60, l + 58, top + 12);
    cairo_close_path(cr);
    c.fill(paint);
    c.circle(l + 24, top + 40, 9, paint);
    c.circle(l + 48, top + 60, 8, paint);
    c.gloss(110, top - 2, 34, 6, 0.35);
    // The brush across the tin, its tip dipped blue.
    cairo_save(cr);
    cairo_translate(cr, 150, top - 30);
    cairo_rotate(cr, -0.5);
    c.roundRect(-12, -70, 24, 74, 10, Rgba::hex(0xe53935));
    c.roundRect(-16, 2, 32, 18, 3, Rgba::hex(0x9e9e9e));
    c.roundRect(-16, 18, 32, 30, 6, paint);
    cairo_restore(cr);
}

// Snow: a white ground in soft drifts under flakes falling from a grey winter sky, a fir laden
// with snow on it.
void drawSnow(Canvas& c) {
    cairo_t* cr = c.cr();
    c.softShadow([&](cairo_t* k) { roundRectPath(k, 16, 16, 224, 224, 40); }, kShadow, 8, 0, 5);
    c.pathRoundRect(16, 16, 224, 224, 40);
    c.fillVertical(Rgba::hex(0x90a4ae), Rgba::hex(0xcfd8dc), 16, 240, true);
    cairo_save(cr);
    cairo_clip(cr);
    // The fir, half buried.
    const Rgba fir = Rgba::hex(0x2e7d32);
    for (int k = 0; k < 3; ++k) {
        const double w = 36 + 14 * k, y = 70 + 34 * k;
        cairo_new_path(cr);
        cairo_move_to(cr, 176, y - 20);
        cairo_line_to(cr, 176 + w, y + 30);
        cairo_line_to(cr, 176 - w, y + 30);
        cairo_close_path(cr);
        c.fill(fir);
        c.ellipse(176, y + 22, w * 0.8, 9, Rgba::hex(0xffffff));  // snow on the bough
    }
    // Drifts.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 186);
    cairo_curve_to(cr, 60, 150, 110, 200, 160, 176);
    cairo_curve_to(cr, 200, 160, 230, 170, 256, 160);
    cairo_line_to(cr, 256, 256);
    cairo_line_to(cr, 0, 256);
    cairo_close_path(cr);
    c.fillVertical(Rgba::hex(0xffffff), Rgba::hex(0xe3f2fd), 150, 256);
    // Flakes: round and many, big near and small far.
    const double flakes[][3] = {{44, 44, 7}, {86, 30, 5}, {120, 62, 8}, {60, 92, 6}, {100, 112, 5}, {138, 30, 4},
                                {34, 136, 8}, {128, 140, 6}, {210, 40, 6}, {226, 110, 5}, {76, 160, 5}, {150, 100, 4},
                                {200, 150, 7}, {24, 70, 4}, {108, 186, 6}, {170, 196, 5}};
    for (const auto& f : flakes) c.circle(f[0], f[1], f[2], Rgba::hex(0xffffff, 0.95));
    cairo_restore(cr);
    c.pathRoundRect(16, 16, 224, 224, 40);
    c.stroke(Rgba::hex(0x607d8b), 3);
}

// A sweater: long sleeves, ribbed collar, cuffs and hem, and a knitted zigzag across the chest,
// so that it is not a T-shirt.
void drawSweater(Canvas& c) {
    cairo_t* cr = c.cr();
    const Rgba wool = Rgba::hex(0xd84315), edge = wool.darker(0.4), rib = wool.darker(0.18);
    auto body = [&](cairo_t* k) {
        cairo_new_path(k);
        cairo_move_to(k, 96, 40);
        cairo_line_to(k, 160, 40);
        cairo_line_to(k, 206, 58);
        cairo_line_to(k, 240, 196);
        cairo_line_to(k, 208, 204);
        cairo_line_to(k, 188, 110);
        cairo_line_to(k, 186, 222);
        cairo_line_to(k, 70, 222);
        cairo_line_to(k, 68, 110);
        cairo_line_to(k, 48, 204);
        cairo_line_to(k, 16, 196);
        cairo_line_to(k, 50, 58);
        cairo_close_path(k);
    };
    c.softShadow(body, kShadow, 7, 0, 5);
    body(cr);
    c.fillVertical(wool.lighter(0.12), wool, 40, 222, true);
    c.stroke(edge, 4);
    // Ribbing at the hem and the cuffs.
    c.roundRect(68, 204, 120, 20, 5, rib);
    for (double x = 74; x < 186; x += 10) c.line(x, 206, x, 222, edge.withAlpha(0.5), 2);
    for (int side : {0, 1}) {
        cairo_save(cr);
        cairo_translate(cr, side ? 224 : 32, 196);
        cairo_rotate(cr, side ? -0.24 : 0.24);
        c.roundRect(-18, -12, 36, 18, 5, rib);
        cairo_restore(cr);
    }
    // The collar.
    c.ellipse(128, 44, 34, 14, rib);
    c.ellipse(128, 42, 24, 8, edge);
    // The zigzag band.
    cairo_new_path(cr);
    for (int k = 0; k <= 10; ++k) {
        const double x = 70 + k * 11.6, y = k % 2 ? 118 : 138;
        if (k == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    c.stroke(Rgba::hex(0xfff3e0), 9);
    c.line(70, 104, 186, 104, Rgba::hex(0xfff3e0), 5);
    c.line(70, 152, 186, 152, Rgba::hex(0xfff3e0), 5);
}

// Mountains: a range of three peaks with snow on their tops over green foothills.
void drawMountains(Canvas& c) {
    cairo_t* cr = c.cr();
    struct Peak {
        double x, top, half;
        uint32_t rock;
    };
    const Peak peaks[] = {{70, 78, 70, 0x78909c}, {192, 64, 72, 0x78909c}, {128, 32, 96, 0x5d6d7e}};
    auto range = [&](cairo_t* k) {
        cairo_new_path(k);
        for (const auto& p : peaks) {
            cairo_move_to(k, p.x - p.half, 214);
            cairo_line_to(k, p.x, p.top);
            cairo_line_to(k, p.x + p.half, 214);
            cairo_close_path(k);
        }
    };
    c.softShadow(range, kShadow, 7, 0, 5);
    for (const auto& p : peaks) {
        const Rgba rock = Rgba::hex(p.rock);
        cairo_new_path(cr);
        cairo_move_to(cr, p.x - p.half, 214);
        cairo_line_to(cr, p.x, p.top);
        cairo_line_to(cr, p.x + p.half, 214);
        cairo_close_path(cr);
        c.fillVertical(rock.lighter(0.15), rock.darker(0.1), p.top, 214, true);
        c.stroke(rock.darker(0.4), 3);
        // The snow cap, a third of the way down, with a jagged lower edge.
        const double capY = p.top + (214 - p.top) * 0.3, dx = p.half * 0.3;
        cairo_new_path(cr);
        cairo_move_to(cr, p.x, p.top);
        cairo_line_to(cr, p.x + dx, capY);
        cairo_line_to(cr, p.x + dx * 0.4, capY - 8);
        cairo_line_to(cr, p.x, capY + 4);
        cairo_line_to(cr, p.x - dx * 0.4, capY - 8);
        cairo_line_to(cr, p.x - dx, capY);
        cairo_close_path(cr);
        c.fill(Rgba::hex(0xffffff));
        // The shaded side.
        cairo_new_path(cr);
        cairo_move_to(cr, p.x, capY + 4);
        cairo_line_to(cr, p.x + p.half, 214);
        cairo_line_to(cr, p.x + p.half * 0.25, 214);
        cairo_close_path(cr);
        c.fill(Rgba::hex(0, 0.12));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 214);
    cairo_curve_to(cr, 50, 186, 90, 206, 128, 196);
    cairo_curve_to(cr, 170, 186, 210, 200, 256, 190);
    cairo_line_to(cr, 256, 226);
    cairo_line_to(cr, 0, 226);
    cairo_close_path(cr);
    c.fillVertical(Rgba::hex(0x7cb342), Rgba::hex(0x558b2f), 186, 226, true);
    c.stroke(Rgba::hex(0x33691e), 3);
}

// A rooster: a tall red comb and wattles, a golden neck, and a high arching tail of dark green
// and copper feathers; a hen has none of these.
void drawRooster(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    const Rgba red = Rgba::hex(0xe53935), gold = Rgba::hex(0xf9a825), body = Rgba::hex(0xa0522d);
    const Rgba tailGreen = Rgba::hex(0x1b5e20), copper = Rgba::hex(0xd2691e);
    // Tail feathers, arching up behind.
    const double feathers[][4] = {{150, 150, 236, 40}, {154, 156, 246, 80}, {150, 160, 240, 126}, {146, 150, 210, 30}};
    for (int k = 0; k < 4; ++k) {
        const auto& f = feathers[k];
        cairo_new_path(cr);
        cairo_move_to(cr, f[0], f[1]);
        cairo_curve_to(cr, f[0] + 20, f[1] - 90, f[2] + 10, f[3] - 10, f[2], f[3] + 40);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        c.stroke((k % 2 ? copper : tailGreen), 22);
    }
    // Legs.
    c.line(104, 196, 98, 232, gold.darker(0.2), 8);
    c.line(132, 196, 138, 232, gold.darker(0.2), 8);
    c.line(86, 234, 112, 234, gold.darker(0.2), 7);
    c.line(126, 234, 152, 234, gold.darker(0.2), 7);
    // Body.
    auto bodyPath = [&](cairo_t* k) { ellipsePath(k, 120, 160, 56, 44); };
    c.softShadow(bodyPath, kShadow, 6, 0, 4);
    bodyPath(cr);
    c.fillVertical(body.lighter(0.15), body.darker(0.1), 116, 204, true);
    c.stroke(body.darker(0.45), 3);
    c.ellipse(128, 160, 30, 20, body.darker(0.2));  // the wing
    // Neck and head.
    cairo_new_path(cr);
    cairo_move_to(cr, 80, 150);
    cairo_curve_to(cr, 60, 110, 66, 80, 84, 70);
    cairo_curve_to(cr, 104, 62, 118, 80, 112, 130);
    cairo_close_path(cr);
    c.fillVertical(gold.lighter(0.2), gold.darker(0.1), 64, 150, true);
    c.stroke(gold.darker(0.45), 3);
    // The comb: three round lobes standing tall.
    for (int k = 0; k < 3; ++k) c.circle(74 + k * 12, 52 - (k == 1 ? 8 : 0), 11, red);
    c.roundRect(68, 54, 40, 14, 6, red);
    // Beak, eye and wattles.
    cairo_new_path(cr);
    cairo_move_to(cr, 68, 78);
    cairo_line_to(cr, 46, 86);
    cairo_line_to(cr, 68, 92);
    cairo_close_path(cr);
    c.fill(Rgba::hex(0xffb300));
    c.circle(84, 78, 5, Rgba::hex(0x212121));
    c.circle(85, 77, 1.6, Rgba::hex(0xffffff));
    c.ellipse(68, 104, 8, 13, red);
    cairo_restore(cr);
}

// A swan gliding on water: the long neck bent in an S, an orange bill with its black knob, the
// wing raised over the back; a duck has none of these.
void drawSwan(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    const Rgba white = Rgba::hex(0xfafafa), edge = Rgba::hex(0x9e9e9e), water = Rgba::hex(0x4fc3f7);
    c.ellipse(136, 206, 110, 22, water);
    for (double y : {200.0, 212.0}) c.line(50, y, 96, y, Rgba::hex(0xffffff, 0.7), 3);
    c.line(190, 214, 232, 214, Rgba::hex(0xffffff, 0.7), 3);
    // The neck: a thick S from the breast up to the head.
    auto neck = [&](cairo_t* k) {
        cairo_new_path(k);
        cairo_move_to(k, 96, 168);
        cairo_curve_to(k, 50, 140, 56, 100, 84, 86);
        cairo_curve_to(k, 112, 72, 104, 44, 82, 44);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    neck(cr);
    c.stroke(edge, 26);
    neck(cr);
    c.stroke(white, 20);
    // The body and the raised wing.
    auto body = [&](cairo_t* k) {
        cairo_new_path(k);
        cairo_move_to(k, 80, 170);
        cairo_curve_to(k, 80, 140, 130, 132, 160, 142);
        cairo_curve_to(k, 200, 150, 220, 130, 236, 118);
        cairo_curve_to(k, 232, 170, 210, 200, 150, 200);
        cairo_curve_to(k, 110, 200, 80, 194, 80, 170);
        cairo_close_path(k);
    };
    c.softShadow(body, Rgba::hex(0, 0.2), 6, 0, 4);
    body(cr);
    c.fill(white, true);
    c.stroke(edge, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 120, 160);
    cairo_curve_to(cr, 150, 110, 200, 100, 222, 96);
    cairo_curve_to(cr, 210, 130, 190, 160, 140, 178);
    cairo_close_path(cr);
    c.fillVertical(Rgba::hex(0xffffff), Rgba::hex(0xeceff1), 96, 178, true);
    c.stroke(edge, 3);
    for (int k = 0; k < 3; ++k) c.line(150 + 16 * k, 150 - 10 * k, 176 + 14 * k, 128 - 8 * k, edge.withAlpha(0.6), 2);
    // The head, the bill with its knob, the eye.
    c.circle(82, 46, 14, white);
    cairo_new_path(cr);
    cairo_move_to(cr, 72, 40);
    cairo_line_to(cr, 40, 58);
    cairo_line_to(cr, 72, 54);
    cairo_close_path(cr);
    c.fill(Rgba::hex(0xff7043), true);
    c.stroke(Rgba::hex(0xbf360c), 2);
    c.circle(72, 44, 6, Rgba::hex(0x212121));
    c.circle(84, 42, 3.5, Rgba::hex(0x212121));
    cairo_restore(cr);
}

}  // namespace

const std::map<std::string, std::function<void(Canvas&)>>& clearDrawings() {
    static const std::map<std::string, std::function<void(Canvas&)>> d{
        {"hook", drawHook},       {"paint", drawPaint},         {"snow", drawSnow},
        {"sweater", drawSweater}, {"mountains", drawMountains}, {"rooster", drawRooster},
        {"swan", drawSwan}};
    return d;
}

}  // namespace bake::letters
