// Glyph rasterising and BMFont XML writing.
#include "lib/BMFontMaker.h"

#include <cairo.h>

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "lib/AtlasPacker.h"
#include "lib/Canvas.h"
#include "lib/FontLibrary.h"

namespace bake {

// Renders a set of characters from one font into a single picture and writes the BMFont XML that
// locates them. make() measures each character at the requested size, draws its shadow, outline
// and fill onto a small canvas of its own, and keeps the offsets and advance with it. Only when
// every canvas size is known does AtlasPacker::place assign positions, after which the canvases
// are copied to the page and their entries written in the same loop. The two character-set
// functions only build strings: standardChars() is the fallback for an empty spec.chars, while
// hebrewPoints() has to be asked for by the caller.
std::u32string BMFontMaker::hebrewPoints() {
    std::u32string s;
    for (char32_t c = 0x05B0; c <= 0x05BC; ++c) s += c;  // shva..dagesh
    s += U"\u05C1\u05C2\u05C7";                          // shin dot, sin dot, qamats qatan
    // Letters with a dagesh, a shin or sin dot, vav with holam: one glyph each, so that a point
    // the middle of a letter would misplace (the shuruk left of its vav) sits where it belongs.
    for (char32_t c = 0xFB2A; c <= 0xFB4B; ++c)
        if (c != 0xFB37 && c != 0xFB3D && c != 0xFB3F && c != 0xFB42 && c != 0xFB45) s += c;
    // Five code points in that range are unassigned in Unicode and must stay out, because make()
    // throws for a character the font has no glyph for. What remains is 13 + 3 + 29 = 45
    // characters.
    return s;
}

std::u32string BMFontMaker::standardChars() {
    std::u32string s = U" ";
    for (char32_t c = 0x05D0; c <= 0x05EA; ++c) s += c;  // alef..tav, final forms among them
    for (char32_t c = '0'; c <= '9'; ++c) s += c;
    s += U"!?.,:;-'\"()/+";
    for (char32_t c = 'A'; c <= 'Z'; ++c) s += c;
    for (char32_t c = 'a'; c <= 'z'; ++c) s += c;
    return s;
}

BMFontFiles BMFontMaker::make(const BMFontSpec& spec) {
    // A non-empty spec.chars replaces the standard set instead of adding to it, so a caller who
    // wants letters and points must join both strings.
    const std::u32string chars = spec.chars.empty() ? standardChars() : spec.chars;
    // The FreeType face only maps characters to glyph indices; cairo measures and draws by those
    // indices, so both faces must come from the same spec.font.
    FT_Face ft = FontLibrary::get().face(spec.font);
    cairo_font_face_t* face = FontLibrary::get().cairoFace(spec.font);

    // Nothing is drawn here; the probe only carries the font settings that the measurements need.
    Canvas probe(4, 4);
    cairo_t* cr = probe.cr();
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, spec.size);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    const int base = int(std::lround(fe.ascent));
    // The sum is rounded, not its parts: ascent 50.4 and descent 13.4 give 64, while the base is
    // 50.
    const int lineHeight = int(std::lround(fe.ascent + fe.descent));
    // Room on each side for outline and shadow; the default spec gives ceil(3 + 3 + 2) + 1 = 9
    // pixels.
    const int pad = int(std::ceil(spec.outlineWidth + spec.shadowBlur + std::abs(spec.shadowDy))) + 1;

    struct G {
        char32_t id;
        int xoff = 0, yoff = 0, adv = 0;
        // A placeholder for characters without ink, since Canvas throws on a size of 0.
        Canvas pic{1, 1};
        bool empty = true;
    };
    std::vector<G> glyphs;
    for (char32_t c : chars) {
        const FT_UInt gi = FT_Get_Char_Index(ft, c);
        // Index 0 is FreeType's answer for a character missing from the font, so a gap stops the
        // bake.
        if (!gi) throw std::runtime_error("font " + spec.font + " lacks U+" + std::to_string(unsigned(c)));
        cairo_glyph_t g{gi, 0, 0};
        cairo_text_extents_t ext;
        cairo_glyph_extents(cr, &g, 1, &ext);
        G out;
        out.id = c;
        // A point takes no room: it sits on the letter before it, placed from the origin the
        // font gives it (the letter's middle, or its left edge for the shin and sin dots).
        const bool point = c >= 0x05B0 && c <= 0x05C7;
        out.adv = point ? 0 : int(std::lround(ext.x_advance)) + spec.extraAdvance;
        if (ext.width > 0 && ext.height > 0) {
            // Rounding the near edges down here and the far edges up below keeps partly covered
            // border pixels inside the picture.
            const int x0 = int(std::floor(ext.x_bearing)), y0 = int(std::floor(ext.y_bearing));
            const int w = int(std::ceil(ext.x_bearing + ext.width)) - x0 + 2 * pad;
            const int h = int(std::ceil(ext.y_bearing + ext.height)) - y0 + 2 * pad;
            Canvas pic(w, h);
            cairo_t* pc = pic.cr();
            // Shifts the glyph origin so that the ink box starts at (pad, pad): with y0 = -41 and
            // pad = 9 the baseline lies at y = 50.
            cairo_glyph_t at{gi, double(pad - x0), double(pad - y0)};
            auto path = [&](cairo_t* c2) {
                cairo_set_font_face(c2, face);
                cairo_set_font_size(c2, spec.size);
                cairo_glyph_path(c2, &at, 1);
                cairo_set_line_width(c2, 2 * spec.outlineWidth);
                cairo_set_line_join(c2, CAIRO_LINE_JOIN_ROUND);
                // The stroke widens the shape in the shadow mask; the path must survive it,
                // because softShadow() measures and fills it afterwards.
                cairo_stroke_preserve(c2);
            };
            if (spec.shadow.a > 0) pic.softShadow(path, spec.shadow, spec.shadowBlur, 0, spec.shadowDy);
            cairo_set_font_face(pc, face);
            cairo_set_font_size(pc, spec.size);
            if (spec.outlineWidth > 0) {
                // cairo_glyph_path appends to the current path, so it is cleared before each use.
                cairo_new_path(pc);
                cairo_glyph_path(pc, &at, 1);
                pic.stroke(spec.outline, 2 * spec.outlineWidth);
            }
            cairo_new_path(pc);
            cairo_glyph_path(pc, &at, 1);
            // The gradient runs over this glyph's own ink box, so short and tall glyphs both get
            // the full range from top to bottom colour.
            pic.fillVertical(spec.fillTop, spec.fillBottom, pad, h - pad);
            out.xoff = x0 - pad;
            // Counted from the top of the line: base 50, y0 = -41 and pad 9 give 0.
            out.yoff = base + y0 - pad;
            out.pic = std::move(pic);
            out.empty = false;
        }
        glyphs.push_back(std::move(out));
    }

    std::vector<std::pair<int, int>> sizes;
    std::vector<std::string> keys;
    for (const auto& g : glyphs) {
        // Inkless characters still get a 0 x 0 entry, which keeps rects[i] and glyphs[i] in step.
        sizes.emplace_back(g.empty ? 0 : g.pic.width(), g.empty ? 0 : g.pic.height());
        char buf[16];
        // Six zero-padded hex digits make the text order of the keys equal to code point order, so
        // ties between equal sizes resolve the same way on each run.
        std::snprintf(buf, sizeof buf, "%06x", unsigned(g.id));
        keys.emplace_back(buf);
    }
    int W = 0, H = 0;
    auto rects = AtlasPacker::place(sizes, keys, 2, 4096, 0, W, H);
    Canvas page(W, H);
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n"
      << "  <info face=\"" << xmlEscape(spec.face) << "\" size=\"" << spec.size
      << "\" bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" aa=\"1\" padding=\"0,0,0,0\" spacing=\"2,2\"/>\n"
      << "  <common lineHeight=\"" << lineHeight << "\" base=\"" << base << "\" scaleW=\"" << W << "\" scaleH=\"" << H
      << "\" pages=\"1\" packed=\"0\"/>\n"
      << "  <pages>\n    <page id=\"0\" file=\"" << xmlEscape(spec.face) << ".png\"/>\n  </pages>\n"
      << "  <chars count=\"" << glyphs.size() << "\">\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const G& g = glyphs[i];
        PackedRect r = g.empty ? PackedRect{0, 0, 0, 0} : rects[i];
        // Drawn at its own size, so no resampling blurs it. Inkless glyphs are skipped, as scaling
        // to 0 would put the cairo context into an error state.
        if (!g.empty) page.draw(g.pic, r.x, r.y, r.width, r.height);
        x << "    <char id=\"" << unsigned(g.id) << "\" x=\"" << r.x << "\" y=\"" << r.y << "\" width=\"" << r.width
          << "\" height=\"" << r.height << "\" xoffset=\"" << g.xoff << "\" yoffset=\"" << g.yoff << "\" xadvance=\""
          << g.adv << "\" page=\"0\" chnl=\"15\"/>\n";
    }
    x << "  </chars>\n</font>\n";
    return {page.png(), x.str()};
}

}  // namespace bake
