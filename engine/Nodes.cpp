// The leaf node kinds: how each measures itself and what geometry it emits.
#include "engine/Nodes.h"

#include <algorithm>
#include <cmath>

#include "engine/RenderContext.h"
#include "engine/TextCache.h"

namespace engine {

namespace {

// A transform that shrinks content about the centre of r by s.
Matrix shrinkAbout(const Rect& r, float s) {
    // Scaling by s moves the centre to s * cx, so the translation adds back cx - s * cx and the
    // centre stays put. For a 100 by 40 rectangle at the origin and s = 0.9 the translation is (5,
    // 2), so the top left corner lands on (5, 2).
    float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    return {s, 0, 0, s, cx - s * cx, cy - s * cy};
}

}  // namespace

// --- Image ---------------------------------------------------------------------------------------

Image::Image(TextureRegion texture) : texture_(std::move(texture)) {}

void Image::setTexture(TextureRegion texture) { texture_ = std::move(texture); }

Rect Image::contentRect() const { return texture_ ? Rect{0, 0, texture_.width(), texture_.height()} : Rect{}; }

void Image::draw(RenderContext& ctx, const Matrix& toStage, float alpha) const {
    if (texture_) {
        const Rect& r = texture_.region;
        // A trimmed picture sits inside its untrimmed frame at the frame's (negative) offset.
        Rect dest = texture_.frame ? Rect{-texture_.frame->x, -texture_.frame->y, r.w, r.h} : Rect{0, 0, r.w, r.h};
        // With blend false the picture is emitted opaque, while color and alpha are still passed
        // along.
        ctx.quad(texture_.texture.get(), r, dest, toStage, color, alpha, blend);
    }
    Node::draw(ctx, toStage, alpha);
}

// --- Button --------------------------------------------------------------------------------------

Button::Button(TextureRegion up, std::function<void()> tap) : Image(std::move(up)), onTap(std::move(tap)) {}

// A press belongs to one finger: touchId_ holds its id from Began to Ended, and a negative value
// means the button is free, so touch ids must not be negative. Sliding off and back only toggles
// pressed_; whether it counts as a tap is decided at release.
void Button::handleTouch(const TouchEvent& e) {
    // The stage point is brought into the button's own space, so the test follows its scale and
    // position. The pressed shrink exists only in draw(), so it does not shrink the touch area.
    auto inside = [&] {
        Point p = stageToLocal(e.stage);
        return localBounds().contains(p.x, p.y);
    };
    switch (e.phase) {
        case TouchPhase::Began:
            if (enabled && touchId_ < 0) {
                touchId_ = e.id;
                pressed_ = true;
            }
            break;
        case TouchPhase::Moved:
            if (e.id == touchId_) pressed_ = inside();
            break;
        case TouchPhase::Ended:
            if (e.id == touchId_) {
                // Enabled is tested again here, so a button disabled during the press gives no
                // tap.
                bool tap = enabled && inside();
                // The press is cleared before the handler runs, because the handler may destroy
                // this button; no member may be touched after fn().
                touchId_ = -1;
                pressed_ = false;
                if (tap && onTap) {
                    auto fn = onTap;  // the handler may replace onTap or remove the button
                    fn();
                }
            }
            break;
        case TouchPhase::Hover:
            break;
    }
}

void Button::draw(RenderContext& ctx, const Matrix& toStage, float alpha) const {
    if (pressed_) {
        // The shrink stands on the right, so it acts in local space before toStage. Image::draw
        // hands the same matrix on to Node::draw, so what the base class draws shrinks too.
        Image::draw(ctx, toStage * shrinkAbout(localBounds(), 0.9f), alpha);
        return;
    }
    Image::draw(ctx, toStage, alpha);
}

// --- Quad ----------------------------------------------------------------------------------------

Quad::Quad(float w, float h, Color c) : color(c), w_(w), h_(h) {}

void Quad::draw(RenderContext& ctx, const Matrix& toStage, float alpha) const {
    ctx.solid({0, 0, w_, h_}, toStage, color, alpha, blend);
    Node::draw(ctx, toStage, alpha);
}

// --- BitmapText ----------------------------------------------------------------------------------

namespace {
// Hebrew vowel points, dagesh, shin and sin dots and cantillation (not the maqaf or paseq).
bool isHebrewPoint(char32_t c) {
    // The four excluded code points inside the range are punctuation that takes its own room on
    // the line, so they are laid out like letters.
    return c >= 0x0591 && c <= 0x05C7 && c != 0x05BE && c != 0x05C0 && c != 0x05C3 && c != 0x05C6;
}
}  // namespace

BitmapText::BitmapText(const FontRegistry& fonts, float boxW, float boxH, std::string t, std::string f,
                       float size, Color c)
    : TextBox(boxW, boxH, std::move(t), size, c), face(std::move(f)), fonts_(fonts) {}

void BitmapText::draw(RenderContext& ctx, const Matrix& toStage, float alpha) const {
    const BitmapFont* font = fonts_.get(face);
    if (font && !text.empty()) {
        // Lay out at the font's own size, then one scale for the requested size and the box.
        std::vector<std::u32string> lines(1);
        // A carriage return is dropped, so "a\r\nb" gives two lines. A trailing newline leaves an
        // empty last line that still counts towards the block's height.
        for (char32_t c : decodeUtf8(text)) {
            if (c == U'\n')
                lines.emplace_back();
            else if (c != U'\r')
                lines.back().push_back(c);
        }
        // Measures a line in unscaled font units. Its kerning, advance and skipping rules must
        // stay the same as in the drawing loop below, or alignment and fitting would drift from
        // what is drawn.
        auto lineWidth = [&](const std::u32string& l) {
            float w = 0, right = 0;
            for (size_t i = 0; i < l.size(); ++i) {
                const BitmapFont::Glyph* g = font->glyph(l[i]);
                if (!g || isHebrewPoint(l[i])) continue;  // a point sits within its letter
                if (i > 0) w += font->kerning(l[i - 1], l[i]);
                // A glyph's picture may reach past its advance. With xOffset 1, width 12 and
                // advance 10, a lone letter measures 13 and not 10, so its right edge still fits
                // the box.
                right = std::max(right, w + g->xOffset + g->region.w);
                w += g->xAdvance;
            }
            return std::max(w, right);
        };
        float widest = 0;
        std::vector<float> widths;
        for (auto& l : lines) {
            widths.push_back(lineWidth(l));
            widest = std::max(widest, widths.back());
        }
        float blockH = font->lineHeight() * float(lines.size());
        // A fontSize of zero or less means the font's own size, a scale of 1. For a font of size
        // 32, a fontSize of 24 gives 0.75.
        float scale = (fontSize > 0 ? fontSize : font->size()) / font->size();
        // Both limits can only lower the scale. With scale 0.75, a widest line of 400 in a box 200
        // wide gives 0.5; a block 80 high would then need 40, so a box 20 high lowers it to 0.25.
        if (widest * scale > w_ && widest > 0) scale = w_ / widest;
        if (blockH * scale > h_ && blockH > 0) scale = std::min(scale, h_ / blockH);

        float top = 0;
        if (vAlign == VAlign::Center) top = (h_ - blockH * scale) / 2;
        if (vAlign == VAlign::Bottom) top = h_ - blockH * scale;
        const Texture* tex = font->texture().get();
        for (size_t li = 0; li < lines.size(); ++li) {
            const auto& l = lines[li];
            float x = 0;
            // Lines are aligned by their own widths, while the scale is common to the whole block.
            if (hAlign == HAlign::Center) x = (w_ - widths[li] * scale) / 2;
            if (hAlign == HAlign::Right) x = w_ - widths[li] * scale;
            float y = top + float(li) * font->lineHeight() * scale;
            // These three stay in font units; the scale is applied once, when the quad is emitted.
            float pen = 0, letterStart = 0, letterAdvance = 0;
            for (size_t i = 0; i < l.size(); ++i) {
                const BitmapFont::Glyph* g = font->glyph(l[i]);
                if (!g) continue;
                // Display-order text keeps a letter's points after the letter. A point is drawn
                // over the letter before it: centred on it, or, for the shin and sin dots, from
                // its left edge as the font places them; it takes no room of its own.
                float at = pen;
                if (isHebrewPoint(l[i])) {
                    const bool shinDot = l[i] == U'\u05C1' || l[i] == U'\u05C2';
                    // For a letter starting at 20 with advance 12, an ordinary point is placed
                    // from 26 and a shin or sin dot from 20. The pen does not move, so the next
                    // letter is spaced as if the point were absent.
                    at = shinDot ? letterStart : letterStart + letterAdvance / 2;
                } else {
                    if (i > 0) pen += font->kerning(l[i - 1], l[i]);
                    at = letterStart = pen;
                    letterAdvance = g->xAdvance;
                    pen += g->xAdvance;
                }
                // Glyphs without a picture, such as a space, have already moved the pen and need
                // no quad.
                if (g->region.w > 0 && g->region.h > 0)
                    ctx.quad(tex, g->region,
                             {x + (at + g->xOffset) * scale, y + g->yOffset * scale, g->region.w * scale,
                              g->region.h * scale},
                             toStage, color, alpha, true);
            }
        }
    }
    Node::draw(ctx, toStage, alpha);
}

// --- SystemText ----------------------------------------------------------------------------------

SystemText::SystemText(float boxW, float boxH, std::string t, float size, Color c, std::string font)
    : TextBox(boxW, boxH, std::move(t), size, c), fontName(std::move(font)) {}

void SystemText::draw(RenderContext& ctx, const Matrix& toStage, float alpha) const {
    if (ctx.textCache && !text.empty() && fontSize > 0) {
        // The box width and horizontal alignment are part of the request because they shape the
        // wrapped lines. The box height and vertical alignment are applied below, to the finished
        // picture.
        TextCache::Request req{text, fontName, fontSize, color, bold, w_, hAlign};
        const TextCache::Rendered* r = ctx.textCache->get(req);
        if (r && r->texture) {
            float w = float(r->w), h = float(r->h);
            // Too tall for the box: shrink rather than spill over what lies below.
            float s = 1;
            // One factor serves both sides, so proportions hold. A 300 by 200 picture in a 200 by
            // 100 box first gets 2/3, is still 133 high, and ends at 0.5, drawn 150 by 100.
            if (w > w_ && w > 0) s = w_ / w;
            if (h * s > h_ && h > 0) s = h_ / h;
            w *= s;
            h *= s;
            float x = 0, y = 0;
            if (hAlign == HAlign::Center) x = (w_ - w) / 2;
            if (hAlign == HAlign::Right) x = w_ - w;
            if (vAlign == VAlign::Center) y = (h_ - h) / 2;
            if (vAlign == VAlign::Bottom) y = h_ - h;
            // The request already carries the text colour, so the tint is white; tinting with
            // color again would multiply it in twice.
            ctx.quad(r->texture.get(), {0, 0, float(r->w), float(r->h)}, {x, y, w, h}, toStage,
                     Color{255, 255, 255, color.a}, alpha, true);
        }
    }
    Node::draw(ctx, toStage, alpha);
}

// --- Shape ---------------------------------------------------------------------------------------

void Shape::line(Point a, Point b, float thickness, Color c) { items_.push_back({Item::Line, a, b, thickness, c}); }

// For rectangles, b holds width and height, not a second corner. contentRect() and draw() both
// rely on this.
void Shape::rectOutline(Rect r, float thickness, Color c) {
    items_.push_back({Item::RectOutline, {r.x, r.y}, {r.w, r.h}, thickness, c});
}

void Shape::fillRect(Rect r, Color c) { items_.push_back({Item::FillRect, {r.x, r.y}, {r.w, r.h}, 0, c}); }

// Here size is the full radius, not a thickness, so the halved value computed in the loops below
// does not apply to circles.
void Shape::fillCircle(Point centre, float radius, Color c) {
    items_.push_back({Item::Circle, centre, {}, radius, c});
}

// Joins the boxes of the items, stroke thickness included, and must cover what draw() emits. A
// shape without items gives an empty rectangle.
Rect Shape::contentRect() const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto add = [&](float ax, float ay, float bx, float by) {
        if (!any) {
            // The first box replaces the zeros; otherwise a shape drawn far from the origin would
            // have bounds stretching back to it.
            x0 = ax, y0 = ay, x1 = bx, y1 = by, any = true;
            return;
        }
        x0 = std::min(x0, ax), y0 = std::min(y0, ay), x1 = std::max(x1, bx), y1 = std::max(y1, by);
    };
    for (const Item& it : items_) {
        float h = it.size / 2;
        switch (it.kind) {
            case Item::Line: {
                // The stroke's four corners: half the thickness to each side, none past the ends.
                float dx = it.b.x - it.a.x, dy = it.b.y - it.a.y, len = std::sqrt(dx * dx + dy * dy);
                // The unit normal times half the thickness. From (0, 0) to (30, 40) at thickness
                // 10 the length is 50 and the offset (-4, 3), so the bounds run from (-4, -3) to
                // (34, 43). A zero-length line adds just its point.
                float nx = len > 0 ? -dy / len * h : 0, ny = len > 0 ? dx / len * h : 0;
                for (Point p : {Point{it.a.x + nx, it.a.y + ny}, Point{it.a.x - nx, it.a.y - ny},
                                Point{it.b.x + nx, it.b.y + ny}, Point{it.b.x - nx, it.b.y - ny}})
                    add(p.x, p.y, p.x, p.y);
                break;
            }
            case Item::RectOutline:
                add(it.a.x - h, it.a.y - h, it.a.x + it.b.x + h, it.a.y + it.b.y + h);
                break;
            case Item::FillRect:
                add(it.a.x, it.a.y, it.a.x + it.b.x, it.a.y + it.b.y);
                break;
            case Item::Circle:
                add(it.a.x - it.size, it.a.y - it.size, it.a.x + it.size, it.a.y + it.size);
                break;
        }
    }
    return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

// Gathers the items into one triangle list in the order they were added, so later ones cover
// earlier ones, and sends it in a single untextured call.
void Shape::draw(RenderContext& ctx, const Matrix& toStage, float alpha) const {
    std::vector<Vertex> tris;
    // Points are transformed to stage space here, since triangles() is given no matrix.
    auto vert = [&](Point p, Color c) { tris.push_back({toStage.apply(p), c, {0, 0}}); };
    // Corners must be given in order round the outline; the two triangles share the diagonal from
    // a to c.
    auto quad = [&](Point a, Point b, Point c, Point d, Color col) {
        vert(a, col), vert(b, col), vert(c, col);
        vert(a, col), vert(c, col), vert(d, col);
    };
    auto rect = [&](float x, float y, float w, float h, Color col) {
        quad({x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, col);
    };
    for (const Item& it : items_) {
        Color c = it.color;
        // Node alpha is baked into the vertex colour. The clamp keeps the product within a byte:
        // alpha 0.5 on 255 rounds to 128.
        c.a = uint8_t(std::lround(std::clamp(alpha, 0.0f, 1.0f) * c.a));
        if (c.a == 0) continue;
        float h = it.size / 2;
        switch (it.kind) {
            case Item::Line: {
                float dx = it.b.x - it.a.x, dy = it.b.y - it.a.y;
                float len = std::sqrt(dx * dx + dy * dy);
                // Without this a zero-length line would divide by zero. The break leaves only the
                // switch, so the next item is still drawn.
                if (len <= 0) break;
                float nx = -dy / len * h, ny = dx / len * h;
                quad({it.a.x + nx, it.a.y + ny}, {it.b.x + nx, it.b.y + ny}, {it.b.x - nx, it.b.y - ny},
                     {it.a.x - nx, it.a.y - ny}, c);
                break;
            }
            case Item::RectOutline: {
                // The stroke straddles the rectangle's edge, as a vector outline does.
                float x = it.a.x, y = it.a.y, w = it.b.x, hh = it.b.y, t = it.size;
                // The horizontal bars own the corners and the vertical ones fit between them, so a
                // translucent outline has no doubled corners. For 100 by 50 at thickness 4 the
                // bars are 104 by 4 and 4 by 46.
                rect(x - h, y - h, w + t, t, c);
                rect(x - h, y + hh - h, w + t, t, c);
                rect(x - h, y + h, t, hh - t, c);
                rect(x + w - h, y + h, t, hh - t, c);
                break;
            }
            case Item::FillRect:
                rect(it.a.x, it.a.y, it.b.x, it.b.y, c);
                break;
            case Item::Circle: {
                // Radius 40 gives 30 segments, radius 10 is raised to 12 and radius 200 is held at
                // 96. The radius is local, so the node's scale does not change the count.
                int segments = std::clamp(int(it.size * 0.75f), 12, 96);
                for (int i = 0; i < segments; ++i) {
                    float a0 = 2 * kPi * float(i) / float(segments), a1 = 2 * kPi * float(i + 1) / float(segments);
                    vert(it.a, c);
                    vert({it.a.x + it.size * std::cos(a0), it.a.y + it.size * std::sin(a0)}, c);
                    vert({it.a.x + it.size * std::cos(a1), it.a.y + it.size * std::sin(a1)}, c);
                }
                break;
            }
        }
    }
    if (!tris.empty()) ctx.triangles(nullptr, tris, true);
    Node::draw(ctx, toStage, alpha);
}

}  // namespace engine
