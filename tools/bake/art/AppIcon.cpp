// Bakes the app's icon: the letter alef on a sky tile with a coin, drawn once in plain cairo so the
// same code paints every PNG size and the SVG.
#include <cairo-svg.h>

#include <cmath>
#include <string>

#include "content/AppIcon.h"
#include "Bake.h"
#include "art/Style.h"
#include "lib/FontLibrary.h"

namespace art {

namespace {

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Paints the icon into a size x size square at the context's origin.
void paintIcon(cairo_t* cr, double size) {
    cairo_save(cr);
    cairo_scale(cr, size / 512.0, size / 512.0);
    bake::roundRectPath(cr, 16, 16, 480, 480, 104);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 16, 0, 496);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0x6c / 255.0, 0xc6 / 255.0, 1.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0x3d / 255.0, 0x9b / 255.0, 1.0);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    cairo_clip(cr);
    // a hill along the bottom
    cairo_move_to(cr, 0, 400);
    cairo_curve_to(cr, 140, 350, 330, 360, 512, 410);
    cairo_line_to(cr, 512, 512);
    cairo_line_to(cr, 0, 512);
    cairo_close_path(cr);
    setColor(cr, palette::grass);
    cairo_fill(cr);
    cairo_reset_clip(cr);

    // the letter alef, white with the app's ink outline
    cairo_set_font_face(cr, bake::FontLibrary::get().cairoFace(letterFont));
    cairo_set_font_size(cr, 390);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, "א", &ext);
    const double cx = 236, cy = 236;
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, "א");
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, 34);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, Rgba::hex(0xffffff));
    cairo_fill(cr);

    // a coin, what the games pay
    cairo_arc(cr, 392, 388, 74, 0, 2 * M_PI);
    setColor(cr, palette::gold.darker(0.3));
    cairo_fill(cr);
    cairo_arc(cr, 392, 382, 66, 0, 2 * M_PI);
    setColor(cr, palette::gold);
    cairo_fill(cr);
    cairo_arc(cr, 392, 382, 44, 0, 2 * M_PI);
    setColor(cr, palette::yellow);
    cairo_fill(cr);
    cairo_restore(cr);
}

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string svgIcon() {
    std::string out;
    cairo_surface_t* s = cairo_svg_surface_create_for_stream(appendTo, &out, 512, 512);
    cairo_svg_surface_restrict_to_version(s, CAIRO_SVG_VERSION_1_1);
    cairo_t* cr = cairo_create(s);
    paintIcon(cr, 512);
    cairo_destroy(cr);
    cairo_surface_finish(s);
    cairo_surface_destroy(s);
    return out;
}

void bakeIcons(const bake::Context& ctx) {
    const std::string folder = std::string(appicon::kFolder) + "/otipele";
    for (int size : appicon::kSizes) {
        Canvas c(size, size);
        paintIcon(c.cr(), size);
        ctx.write(folder + "-" + std::to_string(size) + ".png", c.png(), true);
    }
    ctx.write(folder + ".svg", svgIcon());
}

const bool registered = bake::add({"appIcon", {}, bakeIcons, {},
                                   {__FILE__, "content/AppIcon.h", "tools/bake/art/Style.h", "tools/bake/lib/Canvas.cpp",
                                    "tools/bake/lib/Png.cpp", "tools/bake/lib/FontLibrary.cpp", "tools/bake/lib/Rgba.h"}});

}  // namespace

}  // namespace art
