// Vowel-pointed Hebrew for pictures: the text shaped by HarfBuzz (right to left, the points
// placed on their letters by the font's own mark positions), handed back as cairo glyphs on a
// baseline at y = 0, starting at x = 0. The Canvas' own text places glyphs one after another and
// cannot seat points.
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

namespace bake {

struct PointedLine {
    std::vector<cairo_glyph_t> glyphs;
    double advance = 0;  // the line's width
};

// One line of text in reading order, in a font file (Culmus name or path) at an em size.
PointedLine shapePointed(const std::string& utf8, const std::string& font, double size);

}  // namespace bake
