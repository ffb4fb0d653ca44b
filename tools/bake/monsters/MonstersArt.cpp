// Find-the-monster's pictures: the 21 friendly monsters of content/Monsters.h and the puddle in
// the atlas "monsters/monsters1", and the meadow they stand on, "monsters/D1backGround.png".
#include <cmath>

#include "Bake.h"
#include "content/Monsters.h"
#include "lib/AtlasPacker.h"
#include "lib/Canvas.h"
#include "maps/Random.h"

namespace bake::monsters {
namespace {

using ::monsters::Body;
using ::monsters::Monster;
using ::monsters::Mouth;
using ::monsters::Top;

// Draws each monster from its table entry as a stack of simple shapes, and packs the results with
// the puddle into one atlas; the meadow is written as a picture of its own. monster() sets the
// layer order: shadow, feet, arms, topping, body, tummy, gloss, eyes, mouth. Later layers hide the
// roots of earlier ones, so that order is part of the drawing. The parts share one 256-unit square
// centred on x = 128, and body shapes, eye lines and topping heights are separate numbers that
// must be kept in step by hand.
constexpr int kSide = 256;  // a monster's square; the game shows it 0.078 of the stage wide
// The meadow: full stage width, 0.42734 of it high.
constexpr int kBackW = 1920, kBackH = 820;

// Outlines, eyes and mouths share this ink; the crown and the puddle have outline colours of their
// own.
const Rgba kInk = Rgba::hex(0x3b2a4a);

// The body outline on the context, in the square (feet at the bottom, room above for the top).
void bodyPath(cairo_t* cr, Body body) {
    // Only lays down the path; monster() fills and strokes it. A new body also needs its place in
    // eyeY() and in the top height of topping(), or it gets their fallback values of 125 and 70.
    switch (body) {
        case Body::Blob:
            cairo_new_path(cr);
            // The points mirror about x = 128: 40 with 216, 20 with 236, 50 with 206. Moving one
            // side alone makes the body lopsided.
            cairo_move_to(cr, 40, 220);
            cairo_curve_to(cr, 20, 150, 50, 70, 128, 70);
            cairo_curve_to(cr, 206, 70, 236, 150, 216, 220);
            cairo_close_path(cr);
            break;
        case Body::Ball: circlePath(cr, 128, 145, 82); break;
        // The corner radius is half the width of 100, so both ends are full half circles.
        case Body::Tall: roundRectPath(cr, 78, 52, 100, 172, 50); break;
        case Body::Pear:
            cairo_new_path(cr);
            cairo_move_to(cr, 128, 60);
            cairo_curve_to(cr, 170, 60, 176, 110, 200, 150);
            cairo_curve_to(cr, 236, 210, 200, 226, 128, 226);
            cairo_curve_to(cr, 56, 226, 20, 210, 56, 150);
            cairo_curve_to(cr, 80, 110, 86, 60, 128, 60);
            cairo_close_path(cr);
            break;
        case Body::Square: roundRectPath(cr, 48, 72, 160, 150, 28); break;
        case Body::Wide: ellipsePath(cr, 128, 160, 108, 64); break;
        case Body::Ghost:
            cairo_new_path(cr);
            cairo_move_to(cr, 52, 226);
            cairo_line_to(cr, 52, 130);
            // Cairo's angles grow clockwise on screen, so this runs from the left side over the
            // head to the right, reaching up to y = 54.
            cairo_arc(cr, 128, 130, 76, M_PI, 2 * M_PI);
            cairo_line_to(cr, 204, 226);
            // Four scallops of 38 lead back from x = 204 to the start at 52. The control points at
            // 206 lift the middle of each one to y = 211.
            for (int i = 0; i < 4; ++i) {  // a wavy hem
                const double x0 = 204 - i * 38;
                cairo_curve_to(cr, x0 - 8, 206, x0 - 30, 206, x0 - 38, 226);
            }
            cairo_close_path(cr);
            break;
    }
}

// Where the face sits for each body: eye line, mouth line.
double eyeY(Body b) { return b == Body::Tall ? 110 : b == Body::Wide ? 138 : 125; }

void eyes(Canvas& c, const Monster& m) {
    const double y = eyeY(m.body);
    // Eyes shrink as their number grows so that they fit side by side. Three sit 38 apart with
    // rings 36 across, leaving a gap of 2; a fourth would make them overlap.
    const double r = m.eyes == 1 ? 30 : m.eyes == 2 ? 20 : 15;
    const double spread = m.eyes == 2 ? 30 : 38;
    for (int i = 0; i < m.eyes; ++i) {
        // Spreads the eyes evenly about the centre: two at 98 and 158, three at 90, 128 and 166. A
        // single eye is handled apart, since eyes - 1 would be a division by zero.
        const double x = m.eyes == 1 ? 128 : 128 - spread + i * (2 * spread / (m.eyes - 1));
        c.circle(x, y, r + 3, kInk);
        c.circle(x, y, r, Rgba::hex(0xffffff));
        // Pupil and glint are offset in proportion to the eye, so all monsters look the same way.
        // For r = 20 the pupil has radius 10 and sits 4 right and 3 down.
        c.circle(x + r * 0.2, y + r * 0.15, r * 0.5, kInk);
        c.circle(x + r * 0.35, y - r * 0.1, r * 0.18, Rgba::hex(0xffffff));
    }
}

void mouth(Canvas& c, const Monster& m) {
    cairo_t* cr = c.cr();
    // The mouth follows the eye line at a fixed distance: 158 for Tall, 186 for Wide, 173 for the
    // others.
    const double y = eyeY(m.body) + 48;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (m.mouth) {
        case Mouth::Smile:
            cairo_new_path(cr);
            // With y pointing down, these angles pass through the bottom of the circle, which
            // turns the corners of the mouth up.
            cairo_arc(cr, 128, y - 14, 26, 0.2 * M_PI, 0.8 * M_PI);
            c.stroke(kInk, 7);
            break;
        case Mouth::Grin:
            cairo_new_path(cr);
            cairo_arc(cr, 128, y - 12, 34, 0.05 * M_PI, 0.95 * M_PI);
            cairo_close_path(cr);
            c.fill(kInk, true);
            c.stroke(kInk, 4);
            c.roundRect(104, y - 10, 48, 10, 3, Rgba::hex(0xffffff));
            break;
        case Mouth::Open:
            c.ellipse(128, y, 18, 22, kInk);
            c.ellipse(128, y + 8, 11, 9, Rgba::hex(0xff8fa3));
            break;
        case Mouth::Tongue:
            cairo_new_path(cr);
            cairo_arc(cr, 128, y - 14, 28, 0.1 * M_PI, 0.9 * M_PI);
            c.stroke(kInk, 7);
            // Painted after the lip line so that the tongue hangs over it, from y - 2 to y + 30.
            c.ellipse(140, y + 14, 13, 16, Rgba::hex(0xff6f91));
            c.line(140, y + 4, 140, y + 20, Rgba::hex(0xd94a6e), 3);
            break;
        case Mouth::Teeth:
            c.roundRect(96, y - 16, 64, 26, 12, kInk);
            // Teeth at 108 to 122 and 134 to 148, mirrored about 128 and flush with the top of the
            // mouth.
            for (int i = 0; i < 2; ++i) c.roundRect(108 + i * 26, y - 16, 14, 14, 3, Rgba::hex(0xffffff));
            break;
    }
}

void topping(Canvas& c, const Monster& m, const Rgba& body) {
    // The height the toppings are measured from. It is exact for Tall, Wide, Ball and Blob; Pear,
    // Ghost and Square start at 60, 54 and 72 and share the 70. Antennae on a Tall body reach up
    // to about y = 4, so there is hardly any room for a smaller value.
    const double top = m.body == Body::Tall ? 52 : m.body == Body::Wide ? 96 : m.body == Body::Ball ? 63 : 70;
    cairo_t* cr = c.cr();
    switch (m.top) {
        case Top::None: break;
        case Top::Horns:
            // The sign s mirrors one shape about x = 128: the horn tips land at 62 and 194.
            for (int s : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, 128 + s * 30, top + 12);
                cairo_curve_to(cr, 128 + s * 40, top - 20, 128 + s * 62, top - 30, 128 + s * 66, top - 34);
                cairo_curve_to(cr, 128 + s * 60, top - 8, 128 + s * 56, top + 8, 128 + s * 52, top + 18);
                cairo_close_path(cr);
                c.fill(Rgba::hex(0xfff3e0), true);
                c.stroke(kInk, 4);
            }
            break;
        case Top::Antennae:
            for (int s : {-1, 1}) {
                c.line(128 + s * 18, top + 6, 128 + s * 40, top - 34, kInk, 5);
                c.circle(128 + s * 40, top - 36, 11, Rgba::hex(0xffeb3b));
                cairo_new_path(cr);
                circlePath(cr, 128 + s * 40, top - 36, 11);
                c.stroke(kInk, 3);
            }
            break;
        case Top::Ears:
            for (int s : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, 128 + s * 34, top + 16);
                cairo_line_to(cr, 128 + s * 62, top - 30);
                cairo_line_to(cr, 128 + s * 70, top + 30);
                cairo_close_path(cr);
                c.fill(body.darker(0.15), true);
                c.stroke(kInk, 4);
            }
            break;
        case Top::Spikes:
            // Bases are 24 wide and 24 apart, so they touch. The tips fall away from the middle:
            // top - 18, then top - 12, then top - 6.
            for (int i = -2; i <= 2; ++i) {
                const double x = 128 + i * 24;
                cairo_new_path(cr);
                cairo_move_to(cr, x - 12, top + 14);
                cairo_line_to(cr, x, top - 18 + std::abs(i) * 6);
                cairo_line_to(cr, x + 12, top + 14);
                cairo_close_path(cr);
                c.fill(body.lighter(0.35), true);
                c.stroke(kInk, 3);
            }
            break;
        case Top::Hair:
            // Seven strands fan out, with roots 10 apart and tips 26 apart.
            for (int i = -3; i <= 3; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, 128 + i * 10, top + 6);
                cairo_curve_to(cr, 128 + i * 14, top - 20, 128 + i * 22, top - 26, 128 + i * 26, top - 30);
                c.stroke(body.darker(0.4), 7);
            }
            break;
        case Top::Crown:
            cairo_new_path(cr);
            cairo_move_to(cr, 96, top + 8);
            cairo_line_to(cr, 96, top - 26);
            cairo_line_to(cr, 112, top - 10);
            cairo_line_to(cr, 128, top - 32);
            cairo_line_to(cr, 144, top - 10);
            cairo_line_to(cr, 160, top - 26);
            cairo_line_to(cr, 160, top + 8);
            cairo_close_path(cr);
            // The gradient spans exactly the crown, from its middle point to its base.
            c.fillVertical(Rgba::hex(0xffe082), Rgba::hex(0xffb300), top - 32, top + 8, true);
            c.stroke(Rgba::hex(0x8d5a00), 4);
            break;
    }
}

Canvas monster(const Monster& m) {
    Canvas c(kSide, kSide);
    const Rgba body = Rgba::hex(m.colour);
    cairo_t* cr = c.cr();
    c.ellipse(128, 238, 80, 12, Rgba::hex(0x000000, 0.18));  // its shadow on the grass
    // Placed at 212 so that the body, painted later, covers their upper part and leaves the toes
    // showing.
    for (int s : {-1, 1}) c.roundRect(128 + s * 40 - 18, 212, 36, 24, 12, body.darker(0.3));  // feet
    if (m.arms)
        for (int s : {-1, 1}) {
            // The same curve is stroked twice, 18 wide in ink and then 11 wide in colour, which
            // leaves an outline of 3.5 on each side. Both copies must keep the same points.
            cairo_new_path(cr);
            cairo_move_to(cr, 128 + s * 70, 160);
            cairo_curve_to(cr, 128 + s * 100, 150, 128 + s * 110, 120, 128 + s * 112, 104);
            c.stroke(kInk, 18);
            cairo_new_path(cr);
            cairo_move_to(cr, 128 + s * 70, 160);
            cairo_curve_to(cr, 128 + s * 100, 150, 128 + s * 110, 120, 128 + s * 112, 104);
            c.stroke(body.darker(0.1), 11);
        }
    // Before the body, whose fill then hides the lower ends of the topping.
    topping(c, m, body);
    bodyPath(cr, m.body);
    // The shading runs over a fixed 50 to 230 for every shape, so a low body such as Wide starts
    // some way into it. The final true keeps the path for the outline stroke.
    c.fillVertical(body.lighter(0.25), body.darker(0.12), 50, 230, true);
    c.stroke(kInk, 6);
    c.ellipse(128, 196, 40, 18, body.lighter(0.3).withAlpha(0.5));  // a paler tummy
    c.gloss(100, 96, 26, 14, 0.35);
    // Eyes and mouth come last: the mouth of a Wide body at y = 186 lies across the tummy patch,
    // which would otherwise tint it.
    eyes(c, m);
    mouth(c, m);
    return c;
}

Canvas puddle() {
    Canvas c(200, 94);
    // A translucent rim, slightly larger and lower than the water, that softens the edge against
    // the grass.
    c.ellipse(100, 50, 96, 40, Rgba::hex(0x1e88e5, 0.35));
    cairo_new_path(c.cr());
    ellipsePath(c.cr(), 100, 46, 90, 36);
    c.fillVertical(Rgba::hex(0x81d4fa), Rgba::hex(0x0288d1), 10, 82, true);
    c.stroke(Rgba::hex(0x01579b), 4);
    c.ellipse(70, 36, 26, 8, Rgba::hex(0xffffff, 0.6));
    c.ellipse(128, 56, 14, 5, Rgba::hex(0xffffff, 0.4));
    return c;
}

// A sunny meadow with soft hills, a few mushrooms and flowers; the middle is left plain grass,
// where the monsters stand.
Canvas meadow() {
    Canvas c(kBackW, kBackH);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kBackW, kBackH);
    c.fillVertical(Rgba::hex(0x9ad9ff), Rgba::hex(0xe3f6ff), 0, 300);
    c.circle(1700, 110, 70, Rgba::hex(0xfff176));
    // Naming the type on the first entry lets the plain braces after it be read as the same tuple.
    // The last value scales the whole cloud, both the puffs and their spacing.
    for (auto [x, y, s] : {std::tuple{260.0, 90.0, 1.0}, {980.0, 60.0, 0.8}, {1380.0, 150.0, 0.6}}) {
        for (auto [dx, dy, r] : {std::tuple{0.0, 0.0, 46.0}, {50.0, -18.0, 56.0}, {104.0, 0.0, 44.0}})
            c.circle(x + dx * s, y + dy * s, r * s, Rgba::hex(0xffffff, 0.95));
    }
    const Rgba hills[] = {Rgba::hex(0x9ccc65), Rgba::hex(0x7cb342)};
    // The far ridge is painted first and the nearer one, 70 lower, over it. Both run down to the
    // bottom edge, so the nearer one also serves as the lawn.
    for (int layer = 0; layer < 2; ++layer) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, kBackH);
        const double base = 250 + layer * 70;
        cairo_line_to(cr, 0, base + 30);
        for (int i = 0; i < 4; ++i) {
            const double x0 = i * kBackW / 4.0, x1 = x0 + kBackW / 4.0;
            // Each curve is 480 wide and ends at base + 20, where the next begins. The i % 2 terms
            // make higher and lower hills alternate.
            cairo_curve_to(cr, x0 + 120, base - 60 + layer * 20 + (i % 2) * 40, x1 - 120, base - 40 + (i % 2) * 30, x1, base + 20);
        }
        cairo_line_to(cr, kBackW, kBackH);
        cairo_close_path(cr);
        c.fillVertical(hills[layer].lighter(0.1), hills[layer], base - 60, kBackH);
    }
    for (auto [x, y] : {std::pair{120.0, 700.0}, {1810.0, 690.0}, {620.0, 420.0}, {1480.0, 440.0}}) {
        c.roundRect(x - 10, y - 10, 20, 34, 8, Rgba::hex(0xfff8e1));
        cairo_new_path(cr);
        // The upper half circle, closed flat at y - 6, which overlaps the stem by 4 so that no gap
        // shows.
        cairo_arc(cr, x, y - 6, 34, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        c.fill(Rgba::hex(0xe53935));
        for (auto [dx, dy] : {std::pair{-14.0, -20.0}, {12.0, -26.0}, {20.0, -12.0}}) c.circle(x + dx, y + dy, 5, Rgba::hex(0xffffff));
    }
    ::maps::Random random(21);
    // The fixed seed gives the same flowers on every bake. Each flower takes two draws, x and then
    // y, so an extra draw in this loop would move all the later ones. The margin of 20 exceeds a
    // flower's reach of 12, so none is cut by the edge.
    for (int i = 0; i < 40; ++i) {
        const double x = random.range(20, kBackW - 20), y = random.range(380, kBackH - 20);
        const Rgba petal = i % 3 == 0 ? Rgba::hex(0xffffff) : i % 3 == 1 ? Rgba::hex(0xfff176) : Rgba::hex(0xf8bbd0);
        for (int k = 0; k < 5; ++k)
            c.circle(x + 7 * std::cos(k * 2 * M_PI / 5), y + 7 * std::sin(k * 2 * M_PI / 5), 5, petal);
        c.circle(x, y, 4, Rgba::hex(0xffb300));
    }
    return c;
}

// The frames are named by the monster's number as text, "1" for number 1, so the numbers in the
// table have to stay distinct.
void bakeMonsters(const Context& ctx) {
    ctx.write("monsters/D1backGround.png", meadow().png());
    AtlasPacker packer;
    for (const auto& m : ::monsters::kMonsters) packer.add(std::to_string(m.number), monster(m));
    packer.add("puddle", puddle());
    packer.write(ctx, "monsters/monsters1");
}

// Runs at program start to add the step. Its input list is empty because the monsters come from a
// compiled-in table, not from a content file read during the bake.
const bool registered = add({"monsters.art", {}, bakeMonsters, {},
                             {__FILE__, "content/Monsters.h", "tools/bake/lib/AtlasPacker.cpp",
                              "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Png.cpp"}});

}  // namespace
}  // namespace bake::monsters
