// Cairo drawing helpers and cairo-ft text for the baked art.
#include "lib/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "lib/FontLibrary.h"
#include "lib/PointedText.h"
#include "lib/Png.h"

namespace bake {

// Wraps a cairo image surface and its context for drawing shapes, shadows, text and other
// pictures, and offers the pixel work cairo lacks, such as blurring and trimming. Shapes first
// build a path on the shared context, then a paint method consumes it unless told to keep it. The
// context's path is shared state that cairo_save does not preserve, so helpers such as
// softShadow() can discard a path in progress. Text is turned into positioned glyphs once, and
// those glyphs then feed the shadow, the outline and the fill in that order. A width or height of
// 0 or less throws before any cairo object exists.
Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) throw std::runtime_error("canvas of empty size");
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas Canvas::fromPng(const std::string& bytes) {
    const RgbaImage img = decodePng(bytes);
    Canvas c(img.width, img.height);
    // cairo must finish pending drawing before its pixels are touched directly, and must be told
    // afterwards through mark_dirty.
    cairo_surface_flush(c.surface_);
    unsigned char* d = cairo_image_surface_get_data(c.surface_);
    const int stride = cairo_image_surface_get_stride(c.surface_);
    for (int y = 0; y < img.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(d + size_t(y) * stride);
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.at(x, y);
            const uint32_t a = p[3];
            auto pre = [a](uint32_t v) { return (v * a + 127) / 255; };  // cairo wants premultiplied
            // An ARGB32 pixel is one native 32-bit word with alpha on top, so shifts work on
            // either byte order. Colour 200 at alpha 128 is stored as (25600 + 127) / 255 = 100.
            row[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
        }
    }
    cairo_surface_mark_dirty(c.surface_);
    return c;
}

// A moved-from canvas holds null pointers, hence the checks.
Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// The source keeps its size but gives up its surface and context, so afterwards it may only be
// destroyed or assigned to.
Canvas::Canvas(Canvas&& o) noexcept : width_(o.width_), height_(o.height_), surface_(o.surface_), cr_(o.cr_) {
    o.surface_ = nullptr;
    o.cr_ = nullptr;
}

Canvas& Canvas::operator=(Canvas&& o) noexcept {
    // Without this check a self-assignment would destroy the very surface it is about to keep.
    if (this != &o) {
        if (cr_) cairo_destroy(cr_);
        if (surface_) cairo_surface_destroy(surface_);
        width_ = o.width_;
        height_ = o.height_;
        surface_ = o.surface_;
        cr_ = o.cr_;
        o.surface_ = nullptr;
        o.cr_ = nullptr;
    }
    return *this;
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side: a 100 x 20 box with r = 30 gets r = 10 and
    // half-round ends.
    r = std::min({r, w / 2, h / 2});
    // Starts without a current point; otherwise cairo would draw a line from the previous path's
    // end to the first arc. The straight sides come from cairo joining one arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A unit circle is stretched to the radii, and the transform is restored before anyone
    // strokes, so the pen keeps an even width. Neither radius may be 0, because cairo rejects a
    // scale of 0.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double r, double ri, int n, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * n; ++i) {
        // Steps of half a point, starting straight up because y grows downwards. With n = 5 there
        // are 10 corners, 36 degrees apart, the even ones on the outer radius.
        const double a = rotation - M_PI / 2 + i * M_PI / n;
        const double rr = (i % 2) ? ri : r;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

void Canvas::pathRoundRect(double x, double y, double w, double h, double r) { roundRectPath(cr_, x, y, w, h, r); }
void Canvas::pathCircle(double cx, double cy, double r) { circlePath(cr_, cx, cy, r); }
void Canvas::pathEllipse(double cx, double cy, double rx, double ry) { ellipsePath(cr_, cx, cy, rx, ry); }
void Canvas::pathStar(double cx, double cy, double r, double ri, int n, double rotation) {
    starPath(cr_, cx, cy, r, ri, n, rotation);
}

static void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void Canvas::fill(const Rgba& c, bool keep) {
    setColor(cr_, c);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
}

void Canvas::fillVertical(const Rgba& top, const Rgba& bottom, double y0, double y1, bool keep) {
    // y0 and y1 place the gradient, not the limits of the paint: parts of the path beyond them
    // take the nearer end colour.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, p);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    // The context holds its own reference to the pattern, so only ours is dropped here.
    cairo_pattern_destroy(p);
}

void Canvas::fillRadial(const Rgba& inner, const Rgba& outer, double cx, double cy, double r, bool keep) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr_, p);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void Canvas::washRadial(const Rgba& inner, const Rgba& outer, double x0, double y0, double r0, double x1, double y1,
                        double r1) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    // The rectangle joins whatever path is already there, so call this with no path in progress.
    // It is also subject to the current transform, and covers the exact picture only when that is
    // the identity.
    cairo_rectangle(cr_, 0, 0, width_, height_);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void Canvas::stroke(const Rgba& c, double width, bool keep) {
    setColor(cr_, c);
    // The line is centred on the path, so only half of the width falls outside the shape; callers
    // wanting an outline of a given thickness outside pass twice that.
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    keep ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

void Canvas::roundRect(double x, double y, double w, double h, double r, const Rgba& c) {
    pathRoundRect(x, y, w, h, r);
    fill(c);
}

void Canvas::circle(double cx, double cy, double r, const Rgba& c) {
    pathCircle(cx, cy, r);
    fill(c);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, const Rgba& c) {
    pathEllipse(cx, cy, rx, ry);
    fill(c);
}

void Canvas::line(double x0, double y0, double x1, double y1, const Rgba& c, double width) {
    // Drops any leftover path, which would otherwise be stroked together with the line.
    cairo_new_path(cr_);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    stroke(c, width);
}

void blurSurface(cairo_surface_t* s, double radius) {
    blurRegion(s, 0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), radius);
}

void blurRegion(cairo_surface_t* s, int rx, int ry, int rw, int rh, double radius) {
    // A radius of 3 gives r = 2, a window of 5 pixels; a radius below 0.85 rounds to 0 and leaves
    // the picture unchanged.
    const int r = int(std::lround(radius / 1.7));  // 3 box passes of r ~ a gaussian of sigma radius/2
    if (r < 1) return;
    cairo_surface_flush(s);
    const int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
    rx = std::max(0, rx);
    ry = std::max(0, ry);
    // Cuts the size to what remains of the surface, so px below never points outside the pixel
    // data. A region starting past the right or bottom edge ends up with no size and returns.
    rw = std::min(rw, sw - rx);
    rh = std::min(rh, sh - ry);
    if (rw <= 0 || rh <= 0) return;
    const int stride = cairo_image_surface_get_stride(s);
    // Each byte is averaged separately. That works for ARGB32 because its colours are
    // premultiplied, so transparent pixels add no colour of their own.
    const int bpp = cairo_image_surface_get_format(s) == CAIRO_FORMAT_A8 ? 1 : 4;
    unsigned char* data = cairo_image_surface_get_data(s);
    // Holds a copy of the row or column being blurred: results overwrite the pixels in place,
    // while the sliding sum still needs the old values.
    std::vector<int> line(size_t(std::max(rw, rh)) * size_t(bpp));
    std::vector<int> acc(size_t(bpp), 0);
    // Blurs along one axis only; a horizontal pass followed by a vertical one gives the square box
    // at far lower cost.
    auto pass = [&](bool horizontal) {
        const int n = horizontal ? rw : rh, lines = horizontal ? rh : rw;
        for (int l = 0; l < lines; ++l) {
            auto px = [&](int i) -> unsigned char* {
                return horizontal ? data + size_t(ry + l) * stride + size_t(rx + i) * bpp
                                  : data + size_t(ry + i) * stride + size_t(rx + l) * bpp;
            };
            for (int i = 0; i < n; ++i)
                for (int k = 0; k < bpp; ++k) line[size_t(i * bpp + k)] = px(i)[k];
            std::fill(acc.begin(), acc.end(), 0);
            // running sum over [i - r, i + r], pixels outside count as 0
            for (int i = 0; i <= std::min(r, n - 1); ++i)
                for (int k = 0; k < bpp; ++k) acc[size_t(k)] += line[size_t(i * bpp + k)];
            // The divisor stays the same at the edges, so the picture fades there as if surrounded
            // by transparency. With r = 2 the row 0 0 255 0 0 becomes 51 in all five places.
            const int span = 2 * r + 1;
            for (int i = 0; i < n; ++i) {
                for (int k = 0; k < bpp; ++k) px(i)[k] = (unsigned char)((acc[size_t(k)] + span / 2) / span);
                // Slides the window one pixel on: the value entering on the right is added, the
                // one leaving on the left taken off, so the cost does not depend on r.
                const int add = i + r + 1, sub = i - r;
                for (int k = 0; k < bpp; ++k) {
                    if (add < n) acc[size_t(k)] += line[size_t(add * bpp + k)];
                    if (sub >= 0) acc[size_t(k)] -= line[size_t(sub * bpp + k)];
                }
            }
        }
    };
    for (int p = 0; p < 3; ++p) {
        pass(true);
        pass(false);
    }
    cairo_surface_mark_dirty(s);
}

void Canvas::softShadow(const std::function<void(cairo_t*)>& path, const Rgba& c, double blur, double dx, double dy) {
    // The mask is as large as the canvas, so shape parts beyond the canvas edge cast no shadow.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width_, height_);
    cairo_t* m = cairo_create(mask);
    cairo_matrix_t mat;
    cairo_get_matrix(cr_, &mat);
    // With the same transform, the callback can use the coordinates it would use on the canvas
    // itself.
    cairo_set_matrix(m, &mat);
    path(m);
    // Blur only around the shape: whole-canvas blurs make big pictures slow to bake.
    double x0, y0, x1, y1, sx0, sy0, sx1, sy1;
    cairo_fill_extents(m, &x0, &y0, &x1, &y1);
    cairo_stroke_extents(m, &sx0, &sy0, &sx1, &sy1);  // a callback may have stroked the path too
    // Empty stroke extents come back as zeros and must be left out, or they would drag the box to
    // the origin.
    if (sx1 > sx0) {
        x0 = std::min(x0, sx0);
        y0 = std::min(y0, sy0);
        x1 = std::max(x1, sx1);
        y1 = std::max(y1, sy1);
    }
    // The extents are in user space but the blur works on pixels. All four corners are mapped,
    // since under a rotation any of them can become the outermost.
    double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    double bx0 = 1e9, by0 = 1e9, bx1 = -1e9, by1 = -1e9;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(m, &xs[i], &ys[i]);
        bx0 = std::min(bx0, xs[i]);
        by0 = std::min(by0, ys[i]);
        bx1 = std::max(bx1, xs[i]);
        by1 = std::max(by1, ys[i]);
    }
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    // Fills the path the callback left behind, on top of any stroke it has already painted into
    // the mask.
    cairo_fill(m);
    cairo_destroy(m);
    // Must exceed the reach of the three blur passes: blur 3 gives r = 2, a reach of 6 pixels, and
    // grow = 8.
    const int grow = int(std::ceil(blur * 2)) + 2;
    if (bx1 > bx0)
        blurRegion(mask, int(std::floor(bx0)) - grow, int(std::floor(by0)) - grow, int(std::ceil(bx1 - bx0)) + 2 * grow + 1,
                   int(std::ceil(by1 - by0)) + 2 * grow + 1, blur);
    cairo_save(cr_);
    // The mask is already in device pixels, so the transform must not apply twice. The offset (dx,
    // dy) is therefore in pixels as well, whatever the canvas scale.
    cairo_identity_matrix(cr_);
    setColor(cr_, c);
    cairo_mask_surface(cr_, mask, dx, dy);
    cairo_restore(cr_);
    cairo_surface_destroy(mask);
    // The canvas ends up with no current path, so the shape's own path has to be built after its
    // shadow.
    cairo_new_path(cr_);
}

void Canvas::gloss(double cx, double cy, double rx, double ry, double alpha) {
    // White fades from alpha at the ellipse's top edge to nothing at its bottom edge, so no lower
    // border shows.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    pathEllipse(cx, cy, rx, ry);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

namespace {

// Glyph positions and extents are both relative to a baseline start at (0, 0); text() moves them
// into place.
struct Shaped {
    std::vector<cairo_glyph_t> glyphs;
    cairo_text_extents_t ext{};
};

// The four exceptions are punctuation marks inside the range of points, such as the maqaf
// (U+05BE), which take up room of their own.
bool isPoint(char32_t c) { return c >= 0x0591 && c <= 0x05C7 && c != 0x05BE && c != 0x05C0 && c != 0x05C3 && c != 0x05C6; }
bool isLatinOrDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Places the glyphs left to right starting at (0, 0) on the baseline.
Shaped shape(cairo_t* cr, const std::string& text, const TextStyle& st) {
    // Leaves the font and its options set on the context, so callers wrap this in cairo_save and
    // cairo_restore.
    cairo_set_font_face(cr, FontLibrary::get().cairoFace(st.font));
    cairo_set_font_size(cr, st.size);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
    Shaped s;
    const std::u32string chars = utf32(text);
    // Only pointed text without Latin letters or ASCII digits is shaped; a mixed line goes through
    // the plain mapping below even if it has points.
    if (st.logicalOrder && std::any_of(chars.begin(), chars.end(), isPoint) &&
        std::none_of(chars.begin(), chars.end(), isLatinOrDigit)) {
        // The font's own mark positions seat the points; plain glyph mapping cannot.
        const PointedLine line = shapePointed(text, st.font, st.size);
        s.glyphs = line.glyphs;
        // The ink of the path drawn: cairo's glyph extents count from the first glyph's origin,
        // and a shaped line may open on a mark seated well right of the line's start.
        cairo_save(cr);
        // cairo_restore does not bring a path back, so measuring or drawing pointed text loses the
        // path in progress on this context.
        cairo_new_path(cr);
        cairo_glyph_path(cr, s.glyphs.data(), int(s.glyphs.size()));
        double x1, y1, x2, y2;
        cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
        cairo_new_path(cr);
        cairo_restore(cr);
        s.ext.x_bearing = x1, s.ext.y_bearing = y1, s.ext.width = x2 - x1, s.ext.height = y2 - y1;
        s.ext.x_advance = line.advance;
        return s;
    }
    // cairo's plain mapping lays glyphs left to right in string order, so reading order is first
    // turned into display order. With logicalOrder off, the caller has done that already.
    const std::string visual = st.logicalOrder ? utf8(visualOrder(chars)) : text;
    cairo_glyph_t* g = nullptr;
    int n = 0;
    cairo_scaled_font_t* sf = cairo_get_scaled_font(cr);
    // On failure the glyph list stays empty, which gives zero extents and draws nothing.
    if (cairo_scaled_font_text_to_glyphs(sf, 0, 0, visual.c_str(), int(visual.size()), &g, &n, nullptr, nullptr,
                                         nullptr) == CAIRO_STATUS_SUCCESS) {
        s.glyphs.assign(g, g + n);
        cairo_glyph_free(g);
    }
    cairo_glyph_extents(cr, s.glyphs.data(), int(s.glyphs.size()), &s.ext);
    return s;
}

}  // namespace

TextBox Canvas::measureText(const std::string& t, const TextStyle& st) const {
    // The method is const, yet it sets the font on the shared context, hence the save and restore.
    cairo_save(cr_);
    Shaped s = shape(cr_, t, st);
    cairo_restore(cr_);
    return {s.ext.x_bearing, s.ext.y_bearing, s.ext.width, s.ext.height, s.ext.x_advance};
}

double Canvas::fitSize(const std::string& t, const TextStyle& st, double maxWidth) const {
    TextBox b = measureText(t, st);
    const double wide = b.width + 2 * st.outlineWidth;
    // Ink width grows in proportion to the font size, so one measurement is enough: 200 pixels at
    // size 48 without an outline, with maxWidth 150, gives 36. Text without ink keeps its size.
    return wide <= maxWidth || wide <= 0 ? st.size : st.size * maxWidth / wide;
}

TextBox Canvas::text(const std::string& t, double x, double baselineY, const TextStyle& st) {
    cairo_save(cr_);
    Shaped s = shape(cr_, t, st);
    // Alignment goes by the advance, not the ink: x = 100, align 0.5 and an advance of 60 start
    // the line at 70.
    const double left = x - st.align * s.ext.x_advance;
    for (auto& g : s.glyphs) {
        g.x += left;
        g.y += baselineY;
    }
    auto glyphPath = [&](cairo_t* c) {
        // The font is set on every call because the shadow's mask is a new context that knows
        // nothing of the canvas font.
        cairo_set_font_face(c, FontLibrary::get().cairoFace(st.font));
        cairo_set_font_size(c, st.size);
        cairo_glyph_path(c, s.glyphs.data(), int(s.glyphs.size()));
    };
    if (st.shadow.a > 0) {
        auto shadowPath = [&](cairo_t* c) {
            glyphPath(c);
            if (st.outlineWidth > 0) {  // the shadow of the outlined shape, not just the fill
                cairo_set_line_width(c, 2 * st.outlineWidth);
                cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke_preserve(c);
            }
        };
        softShadow(shadowPath, st.shadow, st.shadowBlur, 0, st.shadowDy);
    }
    if (st.outline.a > 0 && st.outlineWidth > 0) {
        cairo_new_path(cr_);
        glyphPath(cr_);
        // Doubled because half of the stroke falls inside the letters, where the fill drawn next
        // covers it.
        stroke(st.outline, 2 * st.outlineWidth);
    }
    cairo_new_path(cr_);
    glyphPath(cr_);
    fill(st.fill);
    cairo_restore(cr_);
    // The box covers the glyph ink only, without outline or shadow.
    return {left + s.ext.x_bearing, baselineY + s.ext.y_bearing, s.ext.width, s.ext.height, s.ext.x_advance};
}

void Canvas::draw(const Canvas& o, double x, double y, double w, double h, double alpha) {
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    // Maps the source's pixels onto w x h: 200 pixels drawn 50 wide scale by 0.25. Neither w nor h
    // may be 0, since cairo rejects such a scale.
    cairo_scale(cr_, w / o.width_, h / o.height_);
    cairo_set_source_surface(cr_, o.surface_, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    // Filtering at the border then reads repeated edge pixels instead of transparent ones, which
    // would soften the edges. Padding also extends the picture without end, so the clip below is
    // what confines it.
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr_, 0, 0, o.width_, o.height_);
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

void Canvas::drawRotated(const Canvas& o, double cx, double cy, double w, double h, double radians, double alpha) {
    cairo_save(cr_);
    // The centre becomes the origin, so the turn happens around the picture's middle. Positive
    // angles turn clockwise, as y grows downwards.
    cairo_translate(cr_, cx, cy);
    cairo_rotate(cr_, radians);
    draw(o, -w / 2, -h / 2, w, h, alpha);
    cairo_restore(cr_);
}

Canvas Canvas::scaled(int w, int h) const {
    Canvas c(w, h);
    c.draw(*this, 0, 0, w, h);
    return c;
}

Canvas Canvas::trimmed(int margin) const {
    cairo_surface_flush(surface_);
    const unsigned char* d = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The box starts inside out, so the first visible pixel sets all four sides, and x1 stays -1
    // if there is none.
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(d + size_t(y) * stride);
        for (int x = 0; x < width_; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    // A fully transparent picture yields a single transparent pixel, whatever the margin, as a
    // canvas cannot be empty.
    if (x1 < 0) return Canvas(1, 1);
    Canvas c(x1 - x0 + 1 + 2 * margin, y1 - y0 + 1 + 2 * margin);
    // Moves the box's corner to (margin, margin): visible columns 10 to 29 with margin 2 give a
    // width of 24 and a shift of -8, so column 10 lands on 2.
    cairo_set_source_surface(c.cr_, surface_, margin - x0, margin - y0);
    cairo_paint(c.cr_);
    return c;
}

void Canvas::blur(double radius) { blurSurface(surface_, radius); }

std::string Canvas::png() const { return encodePng(surface_); }

}  // namespace bake
