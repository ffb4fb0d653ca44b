/*
 * Turns one line of pointed Hebrew into positioned glyphs: the shared face from FontLibrary is
 * sized, HarfBuzz shapes the text with it, and a pen walks the result to turn relative offsets
 * into places on the baseline.
 */
#include "lib/PointedText.h"

#include <hb-ft.h>
#include <hb.h>

#include "lib/FontLibrary.h"

namespace bake {

PointedLine shapePointed(const std::string& utf8, const std::string& font, double size) {
    FT_Face face = FontLibrary::get().face(font);
    // 1/64 pixel units, so positions keep their fractions.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(size * 64), 72, 72);
    // Created after the size is set, because HarfBuzz takes its scale from the face at this
    // moment.
    hb_font_t* hb = hb_ft_font_create_referenced(face);
    hb_ft_font_set_load_flags(hb, FT_LOAD_NO_HINTING);
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, utf8.c_str(), int(utf8.size()), 0, -1);
    hb_buffer_set_direction(buf, HB_DIRECTION_RTL);
    hb_buffer_set_script(buf, HB_SCRIPT_HEBREW);
    hb_buffer_set_language(buf, hb_language_from_string("he", -1));
    hb_shape(hb, buf, nullptr, 0);

    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    PointedLine line;
    double x = 0, y = 0;
    // A right-to-left buffer comes out in visual order, left to right.
    for (unsigned i = 0; i < n; ++i) {
        // After shaping, codepoint holds a glyph index, not a character. HarfBuzz's y grows
        // upwards and cairo's downwards, hence the minus. Offsets move just this glyph; advances
        // move the pen.
        line.glyphs.push_back({info[i].codepoint, x + pos[i].x_offset / 64.0, y - pos[i].y_offset / 64.0});
        x += pos[i].x_advance / 64.0;
        y -= pos[i].y_advance / 64.0;
    }
    line.advance = x;
    hb_buffer_destroy(buf);
    hb_font_destroy(hb);
    return line;
}

}  // namespace bake
