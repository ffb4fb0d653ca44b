// Bakes letter football's pictures: the pitch seen from the penalty spot
// (readLetters/backGround.png), the goal frame (readLetters/goal.png), the game atlas with the
// signs, the dark and light letters, the seventeen keepers (animals and dinosaurs in goalkeeper
// gloves), the small ball and its queue base, the kick ball's shadow, and the rolling ball's ten
// frames (animation/ball, "ballB01".."ballB10").
#include <array>
#include <cmath>
#include <string>

#include "Bake.h"
#include "art/Style.h"
#include "content/Football.h"
#include "content/Letters.h"
#include "lib/AtlasPacker.h"
#include "lib/Canvas.h"

namespace bake::letters {
namespace {

using art::palette::ink;

constexpr int kBackW = 1920, kBackH = 1080;
constexpr int kGoalW = 640;
constexpr int kSignW = 192;
constexpr int kLetter = 96;
constexpr int kKeeper = 160;
constexpr int kBallW = 128;
constexpr int kSmallW = 96;
constexpr int kPlaceW = 96;

struct V3 {
    double x, y, z;
};
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 unit(V3 a) {
    const double n = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return {a.x / n, a.y / n, a.z / n};
}

// The pitch: a bright sky with the sun over a line of trees, then striped grass running towards
// the goal line, the penalty area in perspective and the spot where the ball is kicked from.
Canvas background() {
    Canvas c(kBackW, kBackH);
    cairo_t* cr = c.cr();
    const double horizon = 0.2 * kBackH;
    cairo_rectangle(cr, 0, 0, kBackW, horizon + 10);
    c.fillVertical(Rgba::hex(0x6ec6ff), Rgba::hex(0xc9ecff), 0, horizon);
    // the sun, high on the left, behind the first goal's side
    art::sunRays(c, 1660, 60, 14, 150, 0.09, Rgba::hex(0xfff3b0, 0.55));
    c.circle(1660, 60, 70, Rgba::hex(0xffe066));
    c.circle(1660, 60, 56, Rgba::hex(0xfff1a8));
    for (auto [x, y, s] : {std::array<double, 3>{260, 70, 1.0}, {980, 50, 0.8}, {1380, 110, 0.6}}) {
        for (auto [dx, dy, r] : {std::array<double, 3>{0, 0, 40}, {45, -14, 48}, {95, 0, 38}, {48, 12, 40}})
            c.circle(x + dx * s, y + dy * s, r * s, Rgba::hex(0xffffff, 0.9));
    }
    // distant trees and a low fence of boards
    for (int i = 0; i < 40; ++i) {
        const double x = i * 50.0 + 10, r = 34 + 10 * std::sin(i * 1.9);
        c.circle(x, horizon - 8, r, (i % 2 ? Rgba::hex(0x3f9b4a) : Rgba::hex(0x4aab55)));
    }
    const Rgba boards[] = {art::palette::red, art::palette::yellow, art::palette::blue, art::palette::orange,
                           art::palette::purple, art::palette::teal};
    for (int i = 0; i < 12; ++i) c.roundRect(i * 160.0, horizon - 6, 160, 26, 0, boards[i % 6]);
    // grass with mown stripes that widen towards the viewer
    const double top = horizon + 20;
    cairo_rectangle(cr, 0, top, kBackW, kBackH - top);
    c.fillVertical(Rgba::hex(0x5cc45c), Rgba::hex(0x3fa84a), top, kBackH);
    for (int i = 0; i < 9; ++i) {
        const double y0 = top + (kBackH - top) * std::pow(i / 9.0, 1.6);
        const double y1 = top + (kBackH - top) * std::pow((i + 0.5) / 9.0, 1.6);
        cairo_rectangle(cr, 0, y0, kBackW, y1 - y0);
        c.fill(Rgba::hex(0xffffff, 0.07));
    }
    // the lines: goal line, the penalty area and the goal area seen in perspective, the arc
    const Rgba chalk = Rgba::hex(0xffffff, 0.9);
    const double goalLine = 0.245 * kBackH;
    c.line(0, goalLine, kBackW, goalLine, chalk, 7);
    auto trapezoid = [&](double topHalf, double bottomHalf, double y) {
        cairo_new_path(cr);
        cairo_move_to(cr, kBackW / 2.0 - topHalf, goalLine);
        cairo_line_to(cr, kBackW / 2.0 - bottomHalf, y);
        cairo_line_to(cr, kBackW / 2.0 + bottomHalf, y);
        cairo_line_to(cr, kBackW / 2.0 + topHalf, goalLine);
        c.stroke(chalk, 8);
    };
    trapezoid(760, 900, 0.62 * kBackH);
    trapezoid(380, 430, 0.36 * kBackH);
    cairo_save(cr);
    cairo_translate(cr, kBackW / 2.0, 0.62 * kBackH);
    cairo_scale(cr, 1, 0.35);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 330, 0.25 * M_PI, 0.75 * M_PI);
    cairo_restore(cr);
    c.stroke(chalk, 8);
    // the penalty spot under the kick spot
    c.ellipse(kBackW / 2.0, 0.9 * kBackH - 6, 26, 9, chalk);
    // a few tufts for texture, fixed
    for (int i = 0; i < 120; ++i) {
        const double x = std::fmod(i * 733.1, kBackW), y = top + 40 + std::fmod(i * 389.7, kBackH - top - 40);
        c.line(x, y, x - 4, y - 12, Rgba::hex(0x2e8b3a, 0.5), 3);
        c.line(x + 5, y, x + 8, y - 10, Rgba::hex(0x2e8b3a, 0.5), 3);
    }
    return c;
}

// The goal: white posts and crossbar round a net; transparent between the net's cords, so the
// pitch shows through. The posts stand at the picture's edges.
Canvas goal() {
    const int w = kGoalW, h = int(std::lround(w * football::kGoalAspect));
    Canvas c(w, h);
    const double post = 18, left = 10, right = w - 10, top = 12, ground = h - 6;
    // the net: a back frame set a little in, cords in a diamond mesh
    cairo_t* cr = c.cr();
    const double backL = left + 40, backR = right - 40, backTop = top + 34;
    cairo_new_path(cr);
    cairo_rectangle(cr, left, top, right - left, ground - top);
    cairo_clip(cr);
    for (double x = -h; x < w + h; x += 26) {
        c.line(x, top, x + (ground - top) * 0.7, ground, Rgba::hex(0xffffff, 0.55), 2.2);
        c.line(x, top, x - (ground - top) * 0.7, ground, Rgba::hex(0xffffff, 0.55), 2.2);
    }
    cairo_reset_clip(cr);
    c.line(backL, backTop, backR, backTop, Rgba::hex(0xdfe6ee), 5);
    c.line(backL, backTop, left + post / 2, ground, Rgba::hex(0xdfe6ee), 5);
    c.line(backR, backTop, right - post / 2, ground, Rgba::hex(0xdfe6ee), 5);
    c.line(left + post / 2, top, backL, backTop, Rgba::hex(0xdfe6ee), 5);
    c.line(right - post / 2, top, backR, backTop, Rgba::hex(0xdfe6ee), 5);
    // posts and crossbar with a soft shadow and a grey rim
    auto frame = [&](cairo_t* k) {
        roundRectPath(k, left, top, post, ground - top, post / 2);
        roundRectPath(k, right - post, top, post, ground - top, post / 2);
        roundRectPath(k, left, top, right - left, post, post / 2);
    };
    c.softShadow(frame, Rgba::hex(0, 0.3), 5, 3, 4);
    frame(cr);
    c.fill(Rgba::hex(0xffffff), true);
    c.stroke(Rgba::hex(0x9aa7b4), 3);
    return c;
}

// A sign: a board on a short pole. The letter stands in the board's upper part, where the screen
// places it (from 0.30 to 0.70 of the width, from 0.135 of the height down).
Canvas sign(bool dark) {
    const int w = kSignW, h = int(std::lround(w * football::kSignAspect));
    Canvas c(w, h);
    const double bx = 0.2 * w, by = 0.07 * h, bw = 0.6 * w, bh = 0.44 * h;
    c.roundRect(w / 2.0 - 9, by + bh - 10, 18, h - by - bh + 4, 8, Rgba::hex(0x8d6e63));
    c.roundRect(w / 2.0 - 9, by + bh - 10, 6, h - by - bh + 4, 3, Rgba::hex(0xa1887f));
    c.softShadow([&](cairo_t* k) { roundRectPath(k, bx, by, bw, bh, 18); }, Rgba::hex(0, 0.3), 6, 0, 4);
    const Rgba face = dark ? Rgba::hex(0x263238) : Rgba::hex(0xffffff);
    c.pathRoundRect(bx, by, bw, bh, 18);
    c.fillVertical(face.lighter(0.1), face, by, by + bh, true);
    c.stroke(dark ? Rgba::hex(0xffc21a) : Rgba::hex(0x3d9bff), 7);
    return c;
}

// A letter alone, dark (for a white sign) or light (for the dark one), its ink centred.
Canvas letter(int number, bool dark) {
    Canvas c(kLetter, kLetter);
    TextStyle st;
    st.font = art::letterFont;
    st.size = 80;
    st.fill = dark ? ink : Rgba::hex(0xffffff);
    const std::string glyph(::letters::kGlyphs[size_t(number - 1)]);
    const TextBox box = c.measureText(glyph, st);
    const double x = kLetter / 2.0 - (box.x + box.width / 2.0) + box.advance / 2.0;
    const double baseline = kLetter / 2.0 - (box.y + box.height / 2.0);
    c.text(glyph, x, baseline, st);
    return c;
}

// A keeper: the animal's face over a jersey of its own colour, both gloved hands raised.
Canvas keeper(int number) {
    static const Rgba jerseys[] = {art::palette::orange, art::palette::purple, art::palette::blue, art::palette::red,
                                   art::palette::teal,   art::palette::pink,   art::palette::green, art::palette::yellow};
    const Rgba jersey = jerseys[size_t(number - 1) % 8].darker(number > 8 ? 0.15 : 0);
    Canvas c(kKeeper, kKeeper);
    const double cx = kKeeper / 2.0;
    // body
    c.softShadow([&](cairo_t* k) { roundRectPath(k, cx - 36, 92, 72, 62, 22); }, Rgba::hex(0, 0.3), 5, 0, 3);
    c.pathRoundRect(cx - 36, 92, 72, 62, 22);
    c.fillVertical(jersey.lighter(0.2), jersey, 92, 154, true);
    c.stroke(jersey.darker(0.35), 3);
    c.roundRect(cx - 36, 118, 72, 9, 0, Rgba::hex(0xffffff, 0.75));
    // arms up to the gloves
    for (int side : {-1, 1}) {
        const double gx = cx + side * 60, gy = 62;
        c.line(cx + side * 28, 104, gx, gy + 16, jersey.darker(0.1), 16);
        c.softShadow([&](cairo_t* k) { circlePath(k, gx, gy, 19); }, Rgba::hex(0, 0.3), 4, 0, 2);
        c.circle(gx, gy, 19, Rgba::hex(0x43a047));
        c.circle(gx, gy, 19 - 3, Rgba::hex(0x66bb6a));
        c.roundRect(gx - 14, gy + 12, 28, 10, 4, Rgba::hex(0xffffff));
        for (int f = -1; f <= 1; ++f) c.roundRect(gx + f * 8 - 3, gy - 24, 7, 14, 3, Rgba::hex(0x66bb6a));
    }
    art::emoji(c, football::kKeeperEmoji[size_t(number - 1)], cx, 56, 92);
    return c;
}

// The ball's shadow on the grass, centred at (cx, cy) for a ball box `w` wide.
void groundShadow(Canvas& c, double cx, double cy, double w) {
    const double r = w * football::kBallRadius;
    c.ellipse(cx, cy, r * 0.9, r * 0.28, Rgba::hex(0, 0.28));
}

// The kick ball's shadow alone: the screen keeps it flat under the turning ball.
Canvas ballShadow(int w) {
    Canvas c(w, int(std::lround(w * football::kShadowAspect)));
    groundShadow(c, w / 2.0, c.height() / 2.0, w);
    return c;
}

// The rolling ball: a white ball with black patches on an icosahedron's corners, turned about the
// axis through two patches (so ten turns of 7.2 degrees close the loop), in the middle of its box.
// The balls that wait in the queue carry their shadow; the kick ball's lies apart.
Canvas ball(int frame, int w, bool withShadow) {
    const int h = int(std::lround(w * football::kBallAspect));
    Canvas c(w, h);
    const double r = w * football::kBallRadius, cx = w / 2.0, cy = h / 2.0;
    if (withShadow) groundShadow(c, cx, cy + football::kShadowDrop * w, w);
    c.softShadow([&](cairo_t* k) { circlePath(k, cx, cy, r); }, Rgba::hex(0, 0.25), w * 0.03, 0, w * 0.02);
    c.circle(cx, cy, r, Rgba::hex(0xffffff));
    std::vector<V3> corners = {{1, 0, 0}, {-1, 0, 0}};
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < 5; ++i) {
            const double a = 2 * M_PI * i / 5 + ring * M_PI / 5, x = ring ? -1 / std::sqrt(5.0) : 1 / std::sqrt(5.0);
            const double rr = 2 / std::sqrt(5.0);
            corners.push_back({x, rr * std::cos(a), rr * std::sin(a)});
        }
    const double turn = frame * (2 * M_PI / 5) / football::kBallFrames + 0.35;
    // seen a little from above, so the turning shows
    auto view = [&](V3 p) {
        const V3 q{p.x, p.y * std::cos(turn) - p.z * std::sin(turn), p.y * std::sin(turn) + p.z * std::cos(turn)};
        const double tilt = 0.5;  // the ball's axis runs left to right; tip it towards us
        const V3 s{q.x * std::cos(tilt) - q.z * std::sin(tilt), q.y, q.x * std::sin(tilt) + q.z * std::cos(tilt)};
        return V3{s.z, s.y, s.x};  // spin axis across the picture, rolling towards the goal
    };
    cairo_t* cr = c.cr();
    cairo_save(cr);
    c.pathCircle(cx, cy, r);
    cairo_clip(cr);
    for (const V3& k : corners) {
        const V3 centre = view(k);
        if (centre.z < -0.2) continue;
        const V3 ref = std::abs(k.x) > 0.99 ? V3{0, 1, 0} : V3{1, 0, 0};
        const V3 u = unit(cross(k, ref)), v = cross(k, u);
        cairo_new_path(cr);
        for (int i = 0; i < 5; ++i) {
            const double a = 2 * M_PI * i / 5, s = 0.36;
            const V3 p{k.x * std::cos(s) + std::sin(s) * (std::cos(a) * u.x + std::sin(a) * v.x),
                       k.y * std::cos(s) + std::sin(s) * (std::cos(a) * u.y + std::sin(a) * v.y),
                       k.z * std::cos(s) + std::sin(s) * (std::cos(a) * u.z + std::sin(a) * v.z)};
            const V3 q = view(p);
            const double px = cx + q.x * r, py = cy - q.y * r;
            if (i == 0) cairo_move_to(cr, px, py);
            else cairo_line_to(cr, px, py);
        }
        cairo_close_path(cr);
        c.fill(Rgba::hex(0x263238));
    }
    // shading: darker towards the lower right, a gloss at the upper left
    c.washRadial({1, 1, 1, 0}, {0.1, 0.15, 0.3, 0.35}, cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05);
    cairo_restore(cr);
    c.pathCircle(cx, cy, r);
    c.stroke(Rgba::hex(0x607d8b), std::max(2.0, w * 0.02));
    c.gloss(cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.16, 0.6);
    return c;
}

// A queue place: a flat orange cone seen from above and in front, on which a ball waits.
Canvas placeSmall() {
    const int w = kPlaceW, h = int(std::lround(w * football::kPlaceAspect));
    Canvas c(w, h);
    c.ellipse(w / 2.0, h * 0.62, w * 0.46, h * 0.3, Rgba::hex(0, 0.25));
    c.ellipse(w / 2.0, h * 0.5, w * 0.46, h * 0.3, Rgba::hex(0xff8c42));
    c.ellipse(w / 2.0, h * 0.5, w * 0.46, h * 0.3, Rgba::hex(0xff8c42));
    c.ellipse(w / 2.0, h * 0.42, w * 0.3, h * 0.18, Rgba::hex(0xffa866));
    c.ellipse(w / 2.0, h * 0.4, w * 0.14, h * 0.08, Rgba::hex(0xc85a1a));
    return c;
}

void bakeFootball(const Context& ctx) {
    ctx.write("readLetters/backGround.png", background().png());
    ctx.write("readLetters/goal.png", goal().png());

    AtlasPacker packer;
    packer.add("whiteSign", sign(false));
    packer.add("blackSign", sign(true));
    for (int n = 1; n <= ::letters::kLetterCount; ++n) {
        packer.add("b" + std::to_string(n), letter(n, true));
        packer.add("w" + std::to_string(n), letter(n, false));
    }
    for (int n = 1; n <= football::kKeeperPictures; ++n) packer.add("goalKeeper" + std::to_string(n), keeper(n));
    packer.add("ballB", ball(0, kSmallW, true));
    packer.add("ballShadow", ballShadow(kBallW));
    packer.add("placeSmall", placeSmall());
    const auto atlas = packer.pack("atlas.png");
    ctx.write("readLetters/atlas.png", atlas.png);
    ctx.write("readLetters/atlas.xml", atlas.xml);

    AtlasPacker frames;
    for (int f = 0; f < football::kBallFrames; ++f) {
        const std::string n = std::to_string(f + 1);
        frames.add("ballB" + std::string(n.size() < 2 ? "0" : "") + n, ball(f, kBallW, false));
    }
    const auto rolling = frames.pack("ball.png");
    ctx.write("animation/ball.png", rolling.png);
    ctx.write("animation/ball.xml", rolling.xml);
}

const bool registered = add({"letters.football", {}, bakeFootball, {},
                             {__FILE__, "content/Football.h", "content/Letters.h", "tools/bake/art/Style.cpp",
                              "tools/bake/lib/AtlasPacker.cpp", "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Emoji.cpp",
                              "tools/bake/lib/Png.cpp", "tools/bake/lib/FontLibrary.cpp"}});

}  // namespace
}  // namespace bake::letters
