// A cairo picture for the baker's drawn art, in the app's one flat bright style: rounded shapes,
// flat or softly graded fills, thin darker outlines, soft shadows. Owns its ARGB32 surface; the
// raw cairo context is open to callers for anything the helpers below do not cover.
//
// Paths: `path...` only build the current path; `fill`/`stroke` paint it (and clear it unless
// `keep`). The one-call shapes (`roundRect`, `circle`, ...) build and fill in one go.
#pragma once
#include <cairo.h>

#include <functional>
#include <string>

#include "lib/Rgba.h"

namespace bake {

struct TextStyle {
    std::string font = "NachlieliCLM-Bold.otf";  // Culmus file name or absolute path
    double size = 48;                             // em size in pixels
    Rgba fill = Rgba::hex(0xffffff);
    Rgba outline = Rgba::hex(0x000000, 0);         // alpha 0: no outline
    double outlineWidth = 0;                       // pixels outside the glyph edge
    Rgba shadow = Rgba::hex(0x000000, 0);          // alpha 0: no shadow
    double shadowBlur = 0, shadowDy = 0;
    double align = 0.5;                            // x is the left (0), centre (0.5) or right (1)
    // true: Hebrew given in reading order, laid out right to left here (pointed text shaped by
    // HarfBuzz, its marks placed by the font)
    bool logicalOrder = true;
};

struct TextBox {
    double x = 0, y = 0, width = 0, height = 0;  // ink box relative to (x, baseline)
    double advance = 0;
};

class Canvas {
public:
    Canvas(int width, int height);  // fully transparent
    // A canvas holding a decoded PNG (file bytes); throws on bad data.
    static Canvas fromPng(const std::string& bytes);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // --- paths ---
    void pathRoundRect(double x, double y, double w, double h, double r);
    void pathCircle(double cx, double cy, double r);
    void pathEllipse(double cx, double cy, double rx, double ry);
    // A star with n points (outer radius r, inner radius ri), first point straight up.
    void pathStar(double cx, double cy, double r, double ri, int n, double rotation = 0);

    // --- painting the current path ---
    void fill(const Rgba& c, bool keep = false);
    void fillVertical(const Rgba& top, const Rgba& bottom, double y0, double y1, bool keep = false);
    void fillRadial(const Rgba& inner, const Rgba& outer, double cx, double cy, double r, bool keep = false);
    // Paints the whole picture over with light between two circles: `inner` at the first, `outer`
    // at the second (a soft light on a scene, a shading on a ball).
    void washRadial(const Rgba& inner, const Rgba& outer, double x0, double y0, double r0, double x1, double y1,
                    double r1);
    void stroke(const Rgba& c, double width, bool keep = false);

    // --- one-call shapes ---
    void roundRect(double x, double y, double w, double h, double r, const Rgba& c);
    void circle(double cx, double cy, double r, const Rgba& c);
    void ellipse(double cx, double cy, double rx, double ry, const Rgba& c);
    void line(double x0, double y0, double x1, double y1, const Rgba& c, double width);

    // A soft shadow of whatever `path` builds on the context it is handed (use the *Path
    // functions below; it must only build a path), blurred by `blur` pixels and moved by (dx, dy).
    // The context carries this canvas' current transform. Draw it before the shape.
    void softShadow(const std::function<void(cairo_t*)>& path, const Rgba& c, double blur, double dx = 0,
                    double dy = 0);
    // A glossy highlight: a white ellipse over the top part of a shape, for balls and bubbles.
    void gloss(double cx, double cy, double rx, double ry, double alpha = 0.35);

    // --- text ---
    TextBox measureText(const std::string& utf8, const TextStyle& style) const;
    // Draws text with its baseline at y; returns the ink box in canvas coordinates.
    TextBox text(const std::string& utf8, double x, double baselineY, const TextStyle& style);
    // Largest size (at most style.size) at which the text fits maxWidth.
    double fitSize(const std::string& utf8, const TextStyle& style, double maxWidth) const;

    // --- pictures ---
    void draw(const Canvas& other, double x, double y, double w, double h, double alpha = 1);
    void drawRotated(const Canvas& other, double cx, double cy, double w, double h, double radians,
                     double alpha = 1);
    Canvas scaled(int w, int h) const;
    // A copy cut to the smallest box holding every pixel with alpha above 0 (plus `margin`).
    Canvas trimmed(int margin = 0) const;
    // Whole-picture blur (box blur, 3 passes), used for shadows and glows.
    void blur(double radius);

    std::string png() const;

private:
    int width_ = 0, height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// Path builders on any cairo context (the members above use these on their own context; shadow
// callbacks use them on the context they are handed).
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void circlePath(cairo_t* cr, double cx, double cy, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void starPath(cairo_t* cr, double cx, double cy, double r, double ri, int n, double rotation = 0);

// Box-blurs an ARGB32 or A8 image surface in place (3 passes approximate a gaussian).
void blurSurface(cairo_surface_t* surface, double radius);
// The same, on the rectangle (x, y, w, h) only (clipped to the surface); pixels outside it stay.
void blurRegion(cairo_surface_t* surface, int x, int y, int w, int h, double radius);

}  // namespace bake
