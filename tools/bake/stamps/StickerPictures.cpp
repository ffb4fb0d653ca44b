// The stickers: Twemoji vector art cut out with a border, by tier.
#include <cmath>

#include "art/Style.h"
#include "lib/Emoji.h"
#include "stamps/StickerPictures.h"

namespace bake::stamps {

namespace {

// The picture's silhouette grown by `radius` pixels, filled with one colour: the alpha is painted
// through at offsets round a circle (and a smaller one, so thin gaps close too).
Canvas grown(const Canvas& picture, double radius, const Rgba& colour, double x, double y) {
    Canvas out(kStickerPx, kStickerPx);
    cairo_t* cr = out.cr();
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    constexpr int kSteps = 40;
    for (double r : {radius, radius * 0.5}) {
        for (int i = 0; i < kSteps; ++i) {
            const double a = 2 * M_PI * i / kSteps;
            cairo_mask_surface(cr, picture.surface(), x + r * std::cos(a), y + r * std::sin(a));
        }
    }
    cairo_mask_surface(cr, picture.surface(), x, y);
    return out;
}

// The grown silhouette with its edge made solid: the stacked, antialiased masks leave a faint
// fringe that reads as a blur at the large size.
void solidEdge(Canvas& c) {
    cairo_surface_flush(c.surface());
    unsigned char* px = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    for (int y = 0; y < c.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(px + y * stride);
        for (int x = 0; x < c.width(); ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 0 || a == 255) continue;
            // premultiplied: scale the colour with the alpha, which is steepened around half
            const double na = std::clamp((double(a) - 64) / 128.0, 0.0, 1.0);
            if (na == 0) {
                row[x] = 0;
                continue;
            }
            const double k = na * 255 / a;
            const auto ch = [&](int shift) { return uint32_t(std::min(255.0, ((p >> shift) & 0xff) * k + 0.5)); };
            row[x] = (uint32_t(na * 255 + 0.5) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        }
    }
    cairo_surface_mark_dirty(c.surface());
}

}  // namespace

Canvas sticker(std::string_view twemoji, char tier) {
    const bool medium = tier == 'b', expensive = tier == 'a';
    const double white = expensive ? 11 : 13, rim = expensive ? 9 : medium ? 6 : 0;
    const double margin = white + rim + 16;  // room for the border and the shadow
    const int inner = int(kStickerPx - 2 * margin);
    const Canvas picture = Emoji::render(std::string(twemoji), inner);
    const double at = margin, dy = -4;  // a little above centre: the shadow falls below

    Canvas c(kStickerPx, kStickerPx);
    Canvas outer = rim > 0 ? grown(picture, white + rim, Rgba::hex(0xffffff), at, at + dy)
                           : grown(picture, white, Rgba::hex(0xffffff), at, at + dy);
    solidEdge(outer);
    art::dropShadow(c, outer, 0, 0, kStickerPx, kStickerPx, 7, 5, 0.35);
    if (rim > 0) {
        // The rim: the outer silhouette painted in the tier's colour, graded for gold.
        cairo_t* cr = c.cr();
        cairo_save(cr);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, kStickerPx, kStickerPx);
        if (expensive) {
            cairo_pattern_add_color_stop_rgb(fill, 0.0, 1.0, 0.93, 0.55);
            cairo_pattern_add_color_stop_rgb(fill, 0.35, 0.96, 0.70, 0.10);
            cairo_pattern_add_color_stop_rgb(fill, 0.55, 1.0, 0.90, 0.45);
            cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.82, 0.52, 0.02);
        } else {
            cairo_pattern_add_color_stop_rgb(fill, 0.0, 0.45, 0.80, 1.0);
            cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.20, 0.55, 0.95);
        }
        cairo_set_source(cr, fill);
        cairo_mask_surface(cr, outer.surface(), 0, 0);
        cairo_pattern_destroy(fill);
        cairo_restore(cr);
        Canvas inside = grown(picture, white, Rgba::hex(0xffffff), at, at + dy);
        solidEdge(inside);
        c.draw(inside, 0, 0, kStickerPx, kStickerPx);
    } else {
        c.draw(outer, 0, 0, kStickerPx, kStickerPx);
    }
    c.draw(picture, at, at + dy, inner, inner);
    if (expensive) {
        const Rgba glint = Rgba::hex(0xfff3a0);
        for (auto [x, y, r] : {std::tuple{36.0, 40.0, 22.0}, {286.0, 70.0, 15.0}, {280.0, 276.0, 19.0}}) {
            art::sparkle(c, x, y, r + 3, Rgba::hex(0xc98a00));
            art::sparkle(c, x, y, r, glint);
        }
    }
    return c;
}

}  // namespace bake::stamps
