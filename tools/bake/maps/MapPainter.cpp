// Map drawing helpers: ground, paths, pools and emoji decoration.
#include "maps/MapPainter.h"

#include <algorithm>
#include <cmath>

#include "lib/Emoji.h"

namespace maps {

namespace {

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

constexpr double kH = MapScene::kHeight;
constexpr double kPi = 3.14159265358979323846;

// A wobbly closed blob around (cx, cy): rounder than an ellipse drawn by hand, never spiky.
void blobPath(cairo_t* cr, Random& rnd, double cx, double cy, double rx, double ry) {
    constexpr int n = 9;
    double rad[n];
    // The radii are drawn once, before any point is computed, because pt() is asked for the same
    // corner several times and must give the same answer.
    for (double& r : rad) r = rnd.range(0.86, 1.08);
    auto pt = [&](int i) {
        const double a = 2 * kPi * i / n;
        // Wraps the index both ways: -1 becomes 8 and 10 becomes 1, so the curve closes without a
        // seam.
        const double k = rad[(i % n + n) % n];
        return Point{cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k};
    };
    const Point first = pt(0);
    cairo_new_path(cr);
    cairo_move_to(cr, first.x, first.y);
    for (int i = 0; i < n; ++i) {
        // Each piece runs from p1 to p2, with handles of a sixth of the line between the
        // neighbours (Catmull-Rom as Bezier). Pieces that meet share a direction, so the outline
        // has no corners.
        const Point p0 = pt(i - 1), p1 = pt(i), p2 = pt(i + 1), p3 = pt(i + 2);
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

}  // namespace

// Round joins and caps stay set on the canvas context for the strokes below. All methods draw from
// the one random stream, so adding, removing or reordering calls changes everything placed
// afterwards.
MapPainter::MapPainter(Canvas& canvas, MapScene& scene, uint64_t seed) : c_(canvas), s_(scene), rnd_(seed) {
    cairo_set_line_join(cr(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr(), CAIRO_LINE_CAP_ROUND);
}

void MapPainter::ground(const Rgba& top, const Rgba& bottom) {
    cairo_rectangle(cr(), 0, 0, double(s_.width()), kH);
    c_.fillVertical(top, bottom, 0, kH);
}

void MapPainter::patches(const Rgba& color, int count, double rMin, double rMax, double squash) {
    for (int i = 0; i < count; ++i) {
        const double r = rnd_.range(rMin, rMax);
        // Centres may lie 5% outside the map, so that some patches are cut by its edges. Each is
        // filled on its own, so translucent ones darken where they overlap.
        blobPath(cr(), rnd_, rnd_.range(-0.05, 1.05) * double(s_.width()), rnd_.range(-0.05, 1.05) * kH, r, r * squash);
        setColor(cr(), color);
        cairo_fill(cr());
    }
}

// Builds a ridge of alternating valleys (even indexes) and peaks (odd), closes it below the map
// and fills it. y grows downwards: with top 100 and depth 200 the peaks lie at 100 to 170 and the
// valleys at 190 to 300, so a peak always stands above its neighbours. step must be above zero or
// the loop never ends.
void MapPainter::range(double top, double depth, double step, const Rgba& color, bool peaked, bool caps) {
    std::vector<Point> ridge;
    // Starts up to one step left of the map, and the last peak always falls beyond the right edge,
    // so the ridge spans the full width. A peak lies at most 0.65 step on and the next valley at
    // least 0.7, which keeps x rising.
    for (double x = -rnd_.range(0, step); x < double(s_.width()) + step; x += step * rnd_.range(0.7, 1.3)) {
        ridge.push_back({x, top + rnd_.range(0.45, 1.0) * depth});  // a valley
        const double px = x + step * rnd_.range(0.35, 0.65);
        ridge.push_back({px, top + rnd_.range(0.0, 0.35) * depth});  // a peak
    }
    cairo_new_path(cr());
    cairo_move_to(cr(), ridge[0].x, kH + 10);
    cairo_line_to(cr(), ridge[0].x, ridge[0].y);
    for (size_t i = 1; i < ridge.size(); ++i) {
        if (peaked) {
            cairo_line_to(cr(), ridge[i].x, ridge[i].y);
        } else {
            const Point a = ridge[i - 1], b = ridge[i];
            // Both handles sit halfway across at the heights of their own ends, so the line is
            // level at each valley and peak and the hills roll.
            const double mx = (a.x + b.x) / 2;
            cairo_curve_to(cr(), mx, a.y, mx, b.y, b.x, b.y);
        }
    }
    cairo_line_to(cr(), ridge.back().x, kH + 10);
    cairo_close_path(cr());
    // softShadow clears the current path: keep a copy to fill after it.
    cairo_path_t* outline = cairo_copy_path(cr());
    c_.softShadow([&](cairo_t* m) { cairo_append_path(m, outline); }, Rgba::hex(0x1a1030, 0.16), 14, 0, -6);
    cairo_append_path(cr(), outline);
    cairo_path_destroy(outline);
    // The gradient ends three depths below the top, so the colour keeps changing well under the
    // ridge line.
    c_.fillVertical(color.lighter(0.12), color.darker(0.06), top, top + depth * 3);
    if (!caps) return;
    // Snow on every peak: the top third of its two slopes.
    for (size_t i = 1; i + 1 < ridge.size(); i += 2) {
        // i is odd here, so p is a peak between two valleys. The last peak has no valley on its
        // right and gets no cap, but it is off the map.
        const Point l = ridge[i - 1], p = ridge[i], r = ridge[i + 1];
        const double f = 0.3;
        // a and b lie 30% of the way down the straight slopes, so a cap fits a range drawn with
        // peaked set.
        const Point a{p.x + (l.x - p.x) * f, p.y + (l.y - p.y) * f}, b{p.x + (r.x - p.x) * f, p.y + (r.y - p.y) * f};
        cairo_new_path(cr());
        cairo_move_to(cr(), p.x, p.y);
        cairo_line_to(cr(), b.x, b.y);
        // The lower edge zigzags from b to a: two tongues hang 14 below the middle of each side,
        // with a notch between them 4 above the level of a and b.
        cairo_line_to(cr(), (p.x + b.x) / 2, (p.y + b.y) / 2 + 14);
        cairo_line_to(cr(), p.x, (a.y + b.y) / 2 - 4);
        cairo_line_to(cr(), (p.x + a.x) / 2, (p.y + a.y) / 2 + 14);
        cairo_line_to(cr(), a.x, a.y);
        cairo_close_path(cr());
        setColor(cr(), Rgba::hex(0xffffff, 0.95));
        cairo_fill(cr());
    }
}

void MapPainter::tufts(const Rgba& color, int count, double size) {
    setColor(cr(), color);
    cairo_set_line_width(cr(), size * 0.16);
    for (int i = 0; i < count; ++i) {
        const double x = rnd_.range(0, double(s_.width())), y = rnd_.range(0, kH), k = rnd_.range(0.7, 1.2) * size;
        // Three blades fan out from close roots; the middle one is upright and tallest. For k = 20
        // the roots are 3.6 apart, the outer tips lean out by 11 and rise 16, and the middle one
        // rises 20.
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr(), x + b * k * 0.18, y);
            cairo_curve_to(cr(), x + b * k * 0.25, y - k * 0.4, x + b * k * 0.45, y - k * 0.7, x + b * k * 0.55,
                           y - k * (b ? 0.8 : 1.0));
        }
        cairo_stroke(cr());
    }
}

void MapPainter::dots(const Rgba& color, int count, double rMin, double rMax) {
    setColor(cr(), color);
    for (int i = 0; i < count; ++i) {
        // Without a new sub-path, cairo would join each dot to the previous one with a line. All
        // dots are filled in one go, so overlapping translucent dots do not darken.
        cairo_new_sub_path(cr());
        cairo_arc(cr(), rnd_.range(0, double(s_.width())), rnd_.range(0, kH), rnd_.range(rMin, rMax), 0, 2 * kPi);
    }
    cairo_fill(cr());
}

void MapPainter::ripples(const Rgba& color, int count, double size) {
    setColor(cr(), color);
    cairo_set_line_width(cr(), size * 0.12);
    for (int i = 0; i < count; ++i) {
        const double x = rnd_.range(0, double(s_.width())), y = rnd_.range(0, kH), k = rnd_.range(0.7, 1.3) * size;
        cairo_move_to(cr(), x - k, y);
        // A crest on the left half, then a trough on the right. The handles around the middle
        // point lie on one line, so the wave passes through it smoothly.
        cairo_curve_to(cr(), x - k * 0.5, y - k * 0.35, x - k * 0.2, y - k * 0.35, x, y);
        cairo_curve_to(cr(), x + k * 0.2, y + k * 0.35, x + k * 0.5, y + k * 0.35, x + k, y);
        cairo_stroke(cr());
    }
}

// Strokes the scene's path moved down by dy. The save and restore keep the shift, colour and line
// width from leaking into later drawing.
void MapPainter::strokePath(const Rgba& color, double width, double dy) {
    cairo_save(cr());
    cairo_translate(cr(), 0, dy);
    cairo_new_path(cr());
    s_.pathTo(cr());
    setColor(cr(), color);
    cairo_set_line_width(cr(), width);
    cairo_stroke(cr());
    cairo_restore(cr());
}

// Wide strokes go first and narrower ones cover their middle. With width 60 and edge 8 the rim is
// 76 wide, the surface 60, and the highlight 27, raised by 7.2 so that the light seems to come
// from above.
void MapPainter::drawRoad(const PathStyle& st) {
    // A soft shadow beneath, then the rim, then the walking surface.
    c_.softShadow(
        [&](cairo_t* m) {
            // The mask has its own context, so the round caps and joins set in the constructor
            // have to be repeated on it.
            cairo_set_line_width(m, st.width + 2 * st.edge);
            cairo_set_line_cap(m, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
            s_.pathTo(m);
            cairo_stroke(m);  // paints the mask itself; the fill that follows has no path left
        },
        Rgba::hex(0x1a1030, 0.22), 9, 0, 8);
    strokePath(st.rim, st.width + 2 * st.edge);
    strokePath(st.fill, st.width);
    strokePath(st.fill.lighter(0.25), st.width * 0.45, -st.width * 0.12);
}

// Draws the path in its style, then reserves its room. Details are placed by distance s along the
// path, and sideways by (-t.y, t.x), the tangent turned a quarter. Call it before pools, fields
// and decoration, which look for free spots and would otherwise land on the path.
void MapPainter::path(const PathStyle& st) {
    const double len = s_.length();
    switch (st.kind) {
        case PathStyle::Road: {
            drawRoad(st);
            if (st.pebbles) {
                for (double s = 10; s < len; s += rnd_.range(26, 44)) {
                    const Point p = s_.at(s), t = s_.tangentAt(s);
                    // Keeps each pebble's centre within 0.36 of the width from the middle line;
                    // the surface ends at 0.5.
                    const double off = rnd_.range(-0.36, 0.36) * st.width;
                    const double r = rnd_.range(3.5, 7.5);
                    c_.ellipse(p.x - t.y * off, p.y + t.x * off, r * 1.3, r, st.rim.withAlpha(0.8));
                }
            }
            cairo_set_dash(cr(), nullptr, 0, 0);
            break;
        }
        case PathStyle::Planks: {
            drawRoad(st);
            // Seams across the boards, and the two rails along them.
            setColor(cr(), st.detail);
            cairo_set_line_width(cr(), 3.5);
            // The seams are collected into one path and stroked together after the loop.
            for (double s = 6; s < len; s += 30) {
                const Point p = s_.at(s), t = s_.tangentAt(s);
                const double h = st.width / 2;
                cairo_move_to(cr(), p.x - t.y * h, p.y + t.x * h);
                cairo_line_to(cr(), p.x + t.y * h, p.y - t.x * h);
            }
            cairo_stroke(cr());
            break;
        }
        case PathStyle::Stones: {
            // A faint worn trail, then flat stepping stones along it, each with its own shadow.
            strokePath(st.rim.withAlpha(0.25), st.width * 0.9);
            // Stones are 0.66 to 0.80 of the width long and start 0.78 apart, so on a level
            // stretch neighbours almost touch.
            for (double s = 18; s < len; s += st.width * 0.78) {
                const Point p = s_.at(s), t = s_.tangentAt(s);
                const double jitter = rnd_.range(-0.1, 0.1) * st.width;
                const double cx = p.x - t.y * jitter, cy = p.y + t.x * jitter;
                const double rx = st.width * rnd_.range(0.33, 0.40), ry = rx * rnd_.range(0.72, 0.86);
                // Layered from below: shadow 6 down, full stone in the rim colour, then a smaller
                // face 3 up, which leaves the rim showing beneath as the stone's thickness, and a
                // highlight at the upper left.
                c_.ellipse(cx, cy + 6, rx, ry, Rgba::hex(0x1a1030, 0.22));
                c_.ellipse(cx, cy, rx, ry, st.rim);
                c_.ellipse(cx, cy - 3, rx * 0.9, ry * 0.86, st.fill);
                c_.ellipse(cx - rx * 0.25, cy - ry * 0.35, rx * 0.4, ry * 0.25, st.fill.lighter(0.35));
            }
            break;
        }
        // The halo is six strokes on top of each other, from twice the width at alpha 0.07 down to
        // 0.75 of it at 0.17, so the light builds up towards the middle.
        case PathStyle::Glow: {
            // A river of light: wide soft halo, bright core and sparkles along it.
            for (int k = 6; k >= 1; --k) strokePath(st.rim.withAlpha(0.07 + 0.02 * (6 - k)), st.width * (0.5 + 0.25 * k));
            strokePath(st.fill, st.width * 0.55);
            strokePath(Rgba::hex(0xffffff, 0.9), st.width * 0.2);
            for (double s = 20; s < len; s += rnd_.range(40, 80)) {
                const Point p = s_.at(s), t = s_.tangentAt(s);
                // Up to 0.55 of the width to either side, so sparkles also fall in the halo
                // outside the bright core.
                const double off = rnd_.range(-0.55, 0.55) * st.width;
                sparkle(p.x - t.y * off, p.y + t.x * off, rnd_.range(6, 13), st.detail);
            }
            break;
        }
        case PathStyle::Candy: {
            drawRoad(st);
            // Diagonal stripes across a candy ribbon, and little lights along both edges.
            const double h = st.width / 2;
            setColor(cr(), st.detail);
            for (double s = 0; s < len; s += 44) {
                // One side of a stripe covers s to s + 18 and the other s + 20 to s + 38, which
                // gives the slant; a period of 44 leaves 26 between stripes. The last stripe asks
                // for points beyond the path's length, so at() and tangentAt() have to accept
                // those.
                const Point a = s_.at(s), b = s_.at(s + 18), ta = s_.tangentAt(s), tb = s_.tangentAt(s + 18);
                cairo_move_to(cr(), a.x - ta.y * h, a.y + ta.x * h);
                cairo_line_to(cr(), b.x - tb.y * h, b.y + tb.x * h);
                const Point c = s_.at(s + 38), d = s_.at(s + 20), tc = s_.tangentAt(s + 38), td = s_.tangentAt(s + 20);
                cairo_line_to(cr(), c.x + tc.y * h, c.y - tc.x * h);
                cairo_line_to(cr(), d.x + td.y * h, d.y - td.x * h);
                cairo_close_path(cr());
            }
            cairo_fill(cr());
            int n = 0;
            for (double s = 10; s < len; s += 36, ++n) {
                const Point p = s_.at(s), t = s_.tangentAt(s);
                // The middle of the rim, where a pair of lights of the same colour sits on
                // opposite sides.
                const double off = h + st.edge * 0.5;
                const Rgba bulb = (n % 2) ? Rgba::hex(0xfff27a) : Rgba::hex(0xffffff);
                c_.circle(p.x - t.y * off, p.y + t.x * off, 6, bulb);
                c_.circle(p.x + t.y * off, p.y - t.x * off, 6, bulb);
            }
            break;
        }
    }
    // Done for every style, after drawing. With width 60 and edge 8 the path keeps 54 clear on
    // each side of its middle line.
    s_.occupyPath(st.width / 2 + st.edge + 16);
    s_.occupyBubbles(14);
    s_.occupyButtons();
}

// Looks for a centre where a flat ellipse fits. findSpot is asked for a round clearing of the half
// height only, so the ends are tested here. It gives up when findSpot fails or after 60
// candidates; p has a usable value only when the result is true.
bool MapPainter::wideSpot(double rx, double ry, Point& p) {
    // The middle and both ends of a wide, flat shape must be clear of the path and the bubbles.
    constexpr double pad = 22;
    for (int tries = 0; tries < 60; ++tries) {
        if (!s_.findSpot(rnd_, ry + pad, p, ry, kH - ry)) return false;
        bool clear = true;
        for (double f : {-0.75, -0.4, 0.4, 0.75}) {
            // The half height of the ellipse at this distance from its middle, plus the margin.
            // For ry = 40 that is 36.7 + 22 = 58.7 at 0.4 and 26.5 + 22 = 48.5 at 0.75.
            const double need = std::sqrt(std::max(0.0, 1 - f * f)) * ry + pad;
            if (s_.clearance({p.x + f * rx, p.y}) < need) clear = false;
        }
        if (clear) return true;
    }
    return false;
}

// Draws a pool on a free spot and reserves it. When no spot is found nothing is drawn or reserved,
// and where is left untouched.
bool MapPainter::pool(double r, const Rgba& water, const Rgba& rim, Point* where) {
    const double squash = rnd_.range(0.55, 0.68), ry = r * squash;
    Point p;
    if (!wideSpot(r, ry, p)) return false;
    // One number is kept as the seed of the shape. Each outline starts a fresh generator from it,
    // so the rim and the water get the same wobble and the rim stays an even band.
    const uint64_t shape = rnd_.next();
    auto outline = [&](double grow) {
        Random same(shape);
        blobPath(cr(), same, p.x, p.y, r + grow, ry + grow);
    };
    outline(10);
    setColor(cr(), rim);
    cairo_fill(cr());
    outline(0);
    c_.fillVertical(water.lighter(0.25), water, p.y - ry, p.y + ry);
    // A glint on the water.
    c_.ellipse(p.x - r * 0.3, p.y - ry * 0.35, r * 0.28, ry * 0.12, Rgba::hex(0xffffff, 0.45));
    // Three overlapping discs stand in for the flat shape, as one disc of radius r would block far
    // more above and below. For r = 100 and ry = 60 they have radius 70 and reach 130 to each
    // side.
    for (double f : {-0.6, 0.0, 0.6}) s_.occupyDisc({p.x + f * r, p.y}, ry + 10);
    if (where) *where = p;
    return true;
}

bool MapPainter::field(double w, double h, const Rgba& soil, const Rgba& crop) {
    Point p;
    if (!wideSpot(w / 2, h / 2, p)) return false;
    const double x = p.x - w / 2, y = p.y - h / 2;
    c_.softShadow([&](cairo_t* m) { bake::roundRectPath(m, x, y, w, h, 26); }, Rgba::hex(0x1a1030, 0.18), 8, 0, 5);
    c_.roundRect(x, y, w, h, 26, soil);
    // Rows of the crop, inset from the edge.
    cairo_save(cr());
    bake::roundRectPath(cr(), x + 10, y + 10, w - 20, h - 20, 18);
    // Cuts the rows to the inset rounded rectangle. The restore below lifts the clip; without it
    // all later drawing would be confined to this field.
    cairo_clip(cr());
    setColor(cr(), crop);
    // For h = 120 the rows start at 20, 46, 72 and 98, and the last ends at 110, exactly at the
    // clip's lower edge.
    for (double ry = y + 20; ry < y + h - 8; ry += 26) {
        cairo_rectangle(cr(), x, ry, w, 12);
    }
    cairo_fill(cr());
    cairo_restore(cr());
    for (double f : {-0.35, 0.0, 0.35}) s_.occupyDisc({p.x + f * w, p.y}, h / 2 + 8);
    return true;
}

bool MapPainter::island(double r, const Rgba& land, const Rgba& shore, const std::string& emoji, double size) {
    Point p;
    // The pool finds and reserves the spot, so the picture needs no search of its own; if it
    // fails, nothing is drawn.
    if (!pool(r, land, shore, &p)) return false;
    footShadow(p.x, p.y + size * 0.36, size * 0.4);
    // Set a little high, so that its lower edge is 0.42 of the size below the centre, just under
    // the shadow's middle at 0.36.
    bake::Emoji::draw(c_, emoji, p.x - size / 2, p.y - size * 0.58, size);
    return true;
}

void MapPainter::footShadow(double cx, double footY, double rx, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, footY, 0, cx, footY, rx);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.10, 0.06, 0.19, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.10, 0.06, 0.19, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.10, 0.06, 0.19, 0);
    cairo_save(cr());
    // Squashes around the foot point, so the shadow flattens without moving. The source is set
    // while the scale is active, so the gradient is flattened with the circle: rx = 50 gives a
    // half height of 16.
    cairo_translate(cr(), cx, footY);
    cairo_scale(cr(), 1, 0.32);
    cairo_translate(cr(), -cx, -footY);
    cairo_arc(cr(), cx, footY, rx, 0, 2 * kPi);
    cairo_set_source(cr(), g);
    cairo_fill(cr());
    cairo_restore(cr());
    cairo_pattern_destroy(g);
}

void MapPainter::sparkle(double cx, double cy, double r, const Rgba& color) {
    cairo_new_path(cr());
    cairo_move_to(cr(), cx, cy - r);
    // Both handles sit at the same place close to the centre, which pulls each side inwards and
    // leaves four thin points.
    cairo_curve_to(cr(), cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr(), cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr(), cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr(), cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr());
    setColor(cr(), color);
    cairo_fill(cr());
}

// Works in two passes: first every picture gets a spot and reserves it, then all are sorted by
// depth and drawn. Drawing at once would stack them in order of placing.
void MapPainter::decorate(const std::vector<Deco>& kinds) {
    std::vector<const Deco*> order;
    for (const auto& k : kinds) order.push_back(&k);
    // Big pictures choose first, while large gaps are still free. The stable sort keeps kinds of
    // equal size in the order given, so the result is repeatable.
    std::stable_sort(order.begin(), order.end(), [](const Deco* a, const Deco* b) { return a->maxSize > b->maxSize; });
    std::vector<Placed> placed;
    for (const Deco* k : order) {
        for (int i = 0; i < k->count; ++i) {
            const double size = rnd_.range(k->minSize, k->maxSize);
            // Keep most of each picture on the map: one cut by the bottom edge looks sunk.
            const double yMin = std::max(k->yMin, size * 0.3), yMax = std::min(k->yMax, kH - size * 0.4);
            Point p;
            // A picture may come close to its neighbours but not onto the path or a bubble.
            if (!s_.findSpot(rnd_, size * 0.46, p, yMin, yMax, k->near, k->nearRadius)) {
                // One more try at three quarters of the size, but not below 0.8 of the minimum:
                // size 80 with minimum 70 gives 60. If that fails too the picture is dropped, so
                // fewer than count may appear.
                const double smaller = std::max(k->minSize * 0.8, size * 0.75);
                if (!s_.findSpot(rnd_, smaller * 0.46, p, yMin, yMax, k->near, k->nearRadius)) continue;
                // The random number is drawn only for kinds that may flip, so changing mayFlip
                // also shifts the places of later pictures.
                placed.push_back({k->emoji, p, smaller, k->grounded, k->mayFlip && rnd_.uniform() < 0.5});
            } else {
                placed.push_back({k->emoji, p, size, k->grounded, k->mayFlip && rnd_.uniform() < 0.5});
            }
            // Slightly less than the 0.46 searched for, which lets neighbours stand close.
            s_.occupyDisc(p, placed.back().size * 0.42);
        }
    }
    // Back to front: what stands lower on the picture is nearer, floating things on top.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        // Standing pictures come before floating ones; within each group the lower edge decides,
        // not the centre, so size counts as well.
        if (a.grounded != b.grounded) return a.grounded;
        return a.at.y + a.size / 2 < b.at.y + b.size / 2;
    });
    for (const auto& p : placed) {
        // Drawn just before its own picture, so it falls over those already standing behind.
        if (p.grounded) footShadow(p.at.x, p.at.y + p.size * 0.44, p.size * 0.42);
        if (!p.flip) {
            bake::Emoji::draw(c_, p.emoji, p.at.x - p.size / 2, p.at.y - p.size / 2, p.size);
            continue;
        }
        // librsvg will not draw through a mirroring transform: draw the picture apart, then mirror it.
        const int px = int(std::ceil(p.size));
        const Canvas pic = bake::Emoji::render(p.emoji, px);
        cairo_save(cr());
        // Together these map x to 2 * at.x - x: with at.x = 300, 280 goes to 320. The picture is
        // turned around its own centre and stays in place.
        cairo_translate(cr(), p.at.x, 0);
        cairo_scale(cr(), -1, 1);
        cairo_translate(cr(), -p.at.x, 0);
        c_.draw(pic, p.at.x - px / 2.0, p.at.y - px / 2.0, px, px);
        cairo_restore(cr());
    }
}

// Lays a faint light over the upper left, gone at 0.55 of the gradient, and a dark tint growing
// towards the edges. It covers whatever is already painted, so call it after the things it should
// light.
void MapPainter::light() {
    cairo_pattern_t* g = cairo_pattern_create_radial(double(s_.width()) * 0.35, kH * 0.3, 0, double(s_.width()) * 0.5, kH * 0.5, double(s_.width()) * 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.06, 0.2, 0.16);
    cairo_rectangle(cr(), 0, 0, double(s_.width()), kH);
    cairo_set_source(cr(), g);
    cairo_fill(cr());
    cairo_pattern_destroy(g);
}

}  // namespace maps
