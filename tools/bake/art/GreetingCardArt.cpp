// Frames: a band in the theme's colour with its pattern, a light rim along the card, and the
// theme's emoji at the corners and along the sides. Greetings: HarfBuzz-shaped pointed text in a
// round display face, filled with a bright gradient inside a white and a dark rim.
#include "art/GreetingCardArt.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "content/GreetingCards.h"
#include "art/Style.h"
#include "lib/FontLibrary.h"
#include "lib/PointedText.h"

namespace art::card {

namespace gc = greetingcards;
using bake::Canvas;
using bake::Rgba;

namespace {

// Draws three kinds of picture, each on a fresh canvas that is returned to the caller: a patterned
// frame, a single emoji, and a block of shaped text. The number n counts from 1 and picks an entry
// in the content tables, hence the n - 1 in the lookups. Nearly all measures are fractions of the
// requested size, so a small picture keeps the proportions of a large one. Cairo state such as the
// path, fill rule, clip and font stays on the canvas between steps, so the order of the calls
// matters.
Rgba hex(uint32_t c, double a = 1) { return Rgba::hex(c, a); }

// The band: the frame's outer rounded box less its inner one.
void bandPath(cairo_t* cr, double w, double h, double b, double r) {
    // The even-odd rule turns the inner box into a hole. It stays set on the context afterwards,
    // so the caller has to put the rule back or restore a saved state.
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    bake::roundRectPath(cr, 0, 0, w, h, r);
    bake::roundRectPath(cr, b, b, w - 2 * b, h - 2 * b, r * 0.6);
}

void pattern(Canvas& c, const gc::FrameTheme& t, double w, double h, double b) {
    cairo_t* cr = c.cr();
    const Rgba accent = hex(t.accent);
    switch (t.style) {
        case gc::Band::Scallops: {
            // Half-rounds along the inner edge, bulging into the card.
            const double r = b * 0.32, step = r * 2.4;
            // Circles are centred on the band's inner edge, so half of each lies on the band and
            // half on the card. A step of 2.4 r leaves a gap of 0.4 r between neighbours.
            for (double x = b + r; x < w - b - r / 2; x += step) {
                c.circle(x, b, r, accent);
                c.circle(x, h - b, r, accent);
            }
            for (double y = b + r; y < h - b - r / 2; y += step) {
                c.circle(b, y, r, accent);
                c.circle(w - b, y, r, accent);
            }
            break;
        }
        case gc::Band::Dots: {
            const double r = b * 0.12, step = b * 0.55;
            for (double x = b / 2; x < w; x += step) {
                c.circle(x, b / 2, r, accent);
                c.circle(x, h - b / 2, r, accent);
            }
            // The two rows above already put dots in the left corners at x = b / 2, so the columns
            // start one step lower and stop short of the bottom row.
            for (double y = b / 2 + step; y < h - b / 2; y += step) {
                c.circle(b / 2, y, r, accent);
                c.circle(w - b / 2, y, r, accent);
            }
            break;
        }
        case gc::Band::Stripes: {
            // The clip keeps the stripes on the band. Restoring drops both the clip and the
            // even-odd rule that bandPath set; without it the rims and motifs drawn later would be
            // cut off too.
            cairo_save(cr);
            bandPath(cr, w, h, b, b * 0.6);
            cairo_clip(cr);
            const double step = b * 0.7;
            // A stripe moves left by h on its way down, so the run continues to w + h: a stripe
            // starting there at the top meets the bottom at x = w. Stopping at w would leave the
            // lower right bare.
            for (double x = -h; x < w + h; x += step) {
                cairo_new_path(cr);
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x + step * 0.45, 0);
                cairo_line_to(cr, x + step * 0.45 - h, h);
                cairo_line_to(cr, x - h, h);
                cairo_close_path(cr);
                c.fill(accent.withAlpha(0.75));
            }
            cairo_restore(cr);
            break;
        }
        case gc::Band::Waves: {
            auto wave = [&](double x0, double y0, double x1, double y1) {
                // (ux, uy) is the unit direction of the line and (-uy, ux) its normal, so one
                // formula serves all four sides. Along the top the offset moves y, along the left
                // side it moves x.
                const double len = std::hypot(x1 - x0, y1 - y0), ux = (x1 - x0) / len, uy = (y1 - y0) / len;
                cairo_new_path(cr);
                for (double s = 0; s <= len; s += 4) {
                    const double off = std::sin(s / (b * 0.35)) * b * 0.18;
                    const double x = x0 + ux * s - uy * off, y = y0 + uy * s + ux * off;
                    if (s == 0) cairo_move_to(cr, x, y);
                    else cairo_line_to(cr, x, y);
                }
                c.stroke(accent, b * 0.12);
            };
            wave(b / 2, b / 2, w - b / 2, b / 2);
            wave(b / 2, h - b / 2, w - b / 2, h - b / 2);
            wave(b / 2, b / 2, b / 2, h - b / 2);
            wave(w - b / 2, b / 2, w - b / 2, h - b / 2);
            break;
        }
    }
}

}  // namespace

// Band and corners depend on the height alone: h = 1000 gives a band of 95 and an outer radius of
// 50, whatever the width. Later layers cover earlier ones: shadow, band, pattern, rims, then
// motifs.
Canvas frame(int n, int w, int h) {
    const gc::FrameTheme& t = gc::kFrameThemes.at(size_t(n - 1));
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double b = 0.095 * h, r = 0.05 * h;
    // A soft shadow of the band onto the card.
    c.softShadow([&](cairo_t* m) { bandPath(m, w, h, b, r); }, Rgba::hex(0x1a1030, 0.28), b * 0.18, 0, b * 0.06);
    bandPath(cr, w, h, b, r);
    c.fillVertical(hex(t.band).lighter(0.2), hex(t.band), 0, h);
    // The band needed the even-odd rule to keep its middle open; this returns to cairo's default
    // before the other shapes are drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    pattern(c, t, w, h, b);
    // The rim along the card and the outer edge.
    c.pathRoundRect(b, b, w - 2 * b, h - 2 * b, r * 0.6);
    c.stroke(hex(0xffffff, 0.9), b * 0.09);
    c.pathRoundRect(b * 0.04, b * 0.04, w - b * 0.08, h - b * 0.08, r);
    c.stroke(hex(t.band).darker(0.3), b * 0.07);
    // The motifs: a big one in each corner, smaller ones along the sides.
    const double big = b * 2.3, small = b * 1.45;
    const double corners[4][2] = {{b * 0.8, b * 0.8}, {w - b * 0.8, b * 0.8}, {b * 0.8, h - b * 0.8}, {w - b * 0.8, h - b * 0.8}};
    // k runs on through both loops below, so the three motifs keep rotating from side to side, and
    // starting at n varies the first one. For n = 1 the top row shows motifs 1, 2, 0, 1, 2 and the
    // bottom row goes on with 0, 1, 2, 0, 1.
    int k = n;
    auto motif = [&] { return std::string(t.motifs[size_t(k++ % 3)]); };
    for (int side = 0; side < 2; ++side) {
        const double y = side == 0 ? b / 2 : h - b / 2;
        const int count = 5;
        for (int i = 1; i <= count; ++i) {
            // The span between the corner motifs is cut into five equal cells with a motif in the
            // middle of each, at 10, 30, 50, 70 and 90 percent.
            const double x = big + (w - 2 * big) * (i - 0.5) / count;
            emoji(c, motif(), x, y, small, ((i + side) % 2 ? 1 : -1) * 0.18);
        }
    }
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? b / 2 : w - b / 2;
        for (int i = 1; i <= 3; ++i) {
            const double y = big + (h - 2 * big) * (i - 0.5) / 3;
            emoji(c, motif(), x, y, small, ((i + side) % 2 ? -1 : 1) * 0.18);
        }
    }
    // Corners come last so that they lie over the rims and any side motif they touch. They ignore
    // k: the first and fourth corners share motif 0.
    for (int i = 0; i < 4; ++i) emoji(c, std::string(t.motifs[size_t(i % 3)]), corners[i][0], corners[i][1], big, (i % 2 ? 0.2 : -0.2));
    return c;
}

Canvas element(int n, int size) {
    Canvas c(size, size);
    emoji(c, std::string(gc::kElementEmoji.at(size_t(n - 1))), size / 2.0, size / 2.0 - size * 0.02, size * 0.9);
    return c;
}

namespace {

// Round, friendly letters that carry the points well.
const std::string kGreetingFont = "HadasimCLM-Bold.ttf";

// Each pair holds the fill's top colour, then the colour used for both the fill's bottom and the
// outer rim. Greeting 7 starts again at the first pair.
constexpr uint32_t kInks[][2] = {{0xff5a8a, 0xc2185b}, {0x3d9bff, 0x1565c0}, {0x4cc760, 0x2e7d32},
                                  {0xff8c42, 0xe65100}, {0x8e6cff, 0x5e35b1}, {0x2ec4b6, 0x00796b}};

// An empty line between two others is kept and takes up a full line's height; a newline at the
// very end adds no line.
std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> out;
    std::stringstream ss{std::string(text)};
    for (std::string l; std::getline(ss, l);) out.push_back(l);
    return out;
}

}  // namespace

Canvas greeting(int n, int width) {
    const auto text = lines(gc::kGreetingTexts.at(size_t(n - 1)));
    // The size at which the widest line fills the width, less the rims.
    double widest = 0;
    // Advances grow in proportion to the font size, so one measurement at size 100 is enough to
    // work out the final size.
    for (const auto& l : text) widest = std::max(widest, bake::shapePointed(l, kGreetingFont, 100).advance);
    // For a width of 1000, a widest advance of 430 gives size 200. An advance of 200 would give
    // 430, which the cap brings down to 300 so that short greetings don't become huge.
    const double size = std::min(100.0 * width * 0.86 / widest, width * 0.3);
    const double lineH = size * 1.3, pad = size * 0.35;
    const int height = int(std::ceil(lineH * text.size() + 2 * pad));
    Canvas c(width, height);
    cairo_t* cr = c.cr();
    cairo_set_font_face(cr, bake::FontLibrary::get().cairoFace(kGreetingFont));
    cairo_set_font_size(cr, size);
    const auto& ink = kInks[size_t(n - 1) % std::size(kInks)];
    for (size_t i = 0; i < text.size(); ++i) {
        bake::PointedLine l = bake::shapePointed(text[i], kGreetingFont, size);
        const double baseline = pad + lineH * (i + 0.78);
        const double left = (width - l.advance) / 2;
        // Cairo takes glyph positions in canvas coordinates, so the line is moved into place once,
        // before the shadow and the letters both use it.
        for (auto& g : l.glyphs) g.x += left, g.y += baseline;
        auto path = [&](cairo_t* m) {
            // The shadow is drawn through the context passed in, so the font is set on that one as
            // well. The stroke matches the dark rim's width, which makes the shadow follow the rim
            // and not just the bare letters.
            cairo_set_font_face(m, bake::FontLibrary::get().cairoFace(kGreetingFont));
            cairo_set_font_size(m, size);
            cairo_glyph_path(m, l.glyphs.data(), int(l.glyphs.size()));
            cairo_set_line_width(m, size * 0.2);
            cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(m);
        };
        c.softShadow(path, Rgba::hex(0x1a1030, 0.35), size * 0.06, 0, size * 0.05);
        cairo_new_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_glyph_path(cr, l.glyphs.data(), int(l.glyphs.size()));
        // Strokes straddle the outline and the fill hides their inner halves. At size 200 the dark
        // rim reaches 20 outwards and the white one 12, leaving 8 of dark showing. Another order
        // would bury the narrower layers.
        c.stroke(hex(ink[1]), size * 0.2, true);
        c.stroke(hex(0xffffff), size * 0.12, true);
        c.fillVertical(hex(ink[0]).lighter(0.2), hex(ink[1]), baseline - size * 0.8, baseline + size * 0.1);
    }
    // Trimming can make the picture narrower than the requested width, so callers should read its
    // real size.
    return c.trimmed(int(size * 0.05));
}

}  // namespace art::card
