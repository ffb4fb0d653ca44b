// Bakes the penguin game's atlas into GeneralAssets/ice/: the sea ("snowBack", tiling top to
// bottom), the two snowy banks (an igloo on the left one, the penguin's home) and the snow beyond
// them, the three floes, the big ice block with its twelve hollows, a snowflake, the 27 floe
// letters and every letter's pieces ("7A", "7B", ...), cut from the same print letter by
// content/IcePieces.h. A piece is the letter's full square with only its own part drawn, so a
// snapped piece lies exactly over the floe letter.
#include <cmath>
#include <cstring>

#include "Bake.h"
#include "content/IcePieces.h"
#include "content/Letters.h"
#include "lib/AtlasPacker.h"
#include "lib/Canvas.h"

namespace bake::letters {
namespace {

constexpr int kLetter = 128;
constexpr int kSeaW = 1280, kSeaH = 720;  // a common stage: drawn there without scaling
const Rgba kSea = Rgba::hex(0x3d8fd1), kSeaDeep = Rgba::hex(0x2a6fb0);
const Rgba kIce = Rgba::hex(0xf4fbff), kIceShade = Rgba::hex(0xbfe3f7), kIceEdge = Rgba::hex(0x6aa9d3);

// The sea: a soft blue gradient with wave marks and sparkles, the same at its top and bottom
// rows so that two copies scrolling one above the other never show a seam.
Canvas sea() {
    Canvas c(kSeaW, kSeaH);
    cairo_t* cr = c.cr();
    for (int y = 0; y < kSeaH; ++y) {
        const double t = 0.5 - 0.5 * std::cos(2 * M_PI * y / kSeaH);
        const Rgba row{kSea.r + (kSeaDeep.r - kSea.r) * t, kSea.g + (kSeaDeep.g - kSea.g) * t,
                       kSea.b + (kSeaDeep.b - kSea.b) * t, 1};
        cairo_rectangle(cr, 0, y, kSeaW, 1);
        c.fill(row);
    }
    // Wave marks: short light arcs on a grid shifted row by row; the grid's period divides the
    // height, so the pattern wraps.
    const int rows = 12, cols = 11;
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < cols; ++k) {
            const double x = (k + (r % 2) * 0.5) * kSeaW / cols + 20 * std::sin(r * 1.7 + k);
            const double y = (r + 0.5) * kSeaH / rows;
            cairo_new_path(cr);
            cairo_arc(cr, x, y + 14, 26, M_PI * 1.2, M_PI * 1.8);
            c.stroke(Rgba::hex(0xffffff, 0.28), 4);
            cairo_new_path(cr);
            cairo_arc(cr, x + 40, y + 22, 16, M_PI * 1.25, M_PI * 1.75);
            c.stroke(Rgba::hex(0xffffff, 0.18), 3);
        }
    }
    for (int i = 0; i < 40; ++i) {
        const double x = std::fmod(i * 263.7, kSeaW), y = std::fmod(i * 131.3 + 40, kSeaH - 20) + 10;
        c.circle(x, y, 2.5, Rgba::hex(0xffffff, 0.45));
    }
    return c;
}

// A snowy bank, full height: snow on top of an ice cliff whose face looks at the sea.
// Drawn in a 192 (164) x 600 frame, baked at the size a 1280 x 720 stage shows it.
Canvas bank(bool left) {
    const int w = left ? 192 : 164, h = 600;
    Canvas c(left ? 228 : 195, 720);
    cairo_t* cr = c.cr();
    cairo_scale(cr, c.width() / double(w), c.height() / double(h));
    const double edge = left ? w - 26 : 26;  // where the cliff meets the water
    auto cliff = [&](cairo_t* k) {
        for (int y = 0; y <= h; y += 20) {
            const double wob = 9 * std::sin(y / 37.0 + (left ? 0 : 2)) + 5 * std::sin(y / 13.0);
            cairo_line_to(k, edge + (left ? wob : -wob), y);
        }
    };
    const double back = left ? 0 : w;
    cairo_new_path(cr);
    cairo_move_to(cr, back, 0);
    cliff(cr);
    cairo_line_to(cr, back, h);
    cairo_close_path(cr);
    c.fillVertical(kIce, kIceShade, 0, h);
    // Only the cliff has an edge: the back runs on into the snow beside a stage wider than 16:9.
    cairo_new_path(cr);
    cliff(cr);
    c.stroke(kIceEdge, 4);
    // The cliff face: a band of blue ice along the water side.
    for (int y = 0; y < h; y += 46) {
        const double x = left ? edge - 30 : edge + 30;
        c.line(x, y + 8, x + (left ? 14 : -14), y + 30, kIceShade.darker(0.1), 5);
    }
    // Snow drifts.
    for (int i = 0; i < 7; ++i) {
        const double y = 40 + i * 85, x = left ? 50 + 25 * (i % 3) : w - 50 - 25 * (i % 3);
        c.ellipse(x, y, 34, 12, Rgba::hex(0xffffff));
        c.ellipse(x + 6, y + 4, 30, 7, kIceShade.withAlpha(0.5));
    }
    if (left) {
        // The igloo, home: a dome of snow blocks with a dark doorway facing the sea.
        const double cx = 78, base = 250, r = 62;
        c.softShadow([&](cairo_t* k) { cairo_new_path(k); cairo_arc(k, cx, base, r, M_PI, 2 * M_PI); cairo_close_path(k); },
                     Rgba::hex(0x1b4f7a, 0.35), 8, 4, 4);
        cairo_new_path(cr);
        cairo_arc(cr, cx, base, r, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        c.fillVertical(Rgba::hex(0xffffff), kIceShade, base - r, base, true);
        c.stroke(kIceEdge, 4);
        for (int row = 1; row < 4; ++row) {
            const double y = base - row * r / 4.0;
            const double half = std::sqrt(r * r - (base - y) * (base - y));
            c.line(cx - half, y, cx + half, y, kIceEdge.withAlpha(0.7), 2.5);
        }
        cairo_new_path(cr);
        cairo_arc(cr, cx + 26, base, 22, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        c.fill(Rgba::hex(0x173a5c));
    }
    return c;
}

// The snow behind a bank, where a stage wider than 16:9 reaches beyond it: the bank's own fill
// with nothing on it, stretched across.
Canvas bankSnow() {
    const int h = 600;
    Canvas c(8, 720);
    cairo_t* cr = c.cr();
    cairo_scale(cr, 1, c.height() / double(h));
    cairo_rectangle(cr, 0, 0, c.width(), h);
    c.fillVertical(kIce, kIceShade, 0, h);
    return c;
}

Canvas atOpacity(const Canvas& c, double alpha) {
    Canvas out(c.width(), c.height());
    out.draw(c, 0, 0, c.width(), c.height(), alpha);
    return out;
}

// A floe seen a little from above: a flat white top with a blue rim and the sunk side below.
// Drawn in a 240 x 275 frame, baked at the size a 1280-wide stage shows it.
Canvas floe(int k) {
    const int w = 240, h = 275;
    Canvas c(304, 348);
    cairo_t* cr = c.cr();
    cairo_scale(cr, c.width() / double(w), c.height() / double(h));
    const double wob[3] = {0.0, 1.3, 2.6};
    auto top = [&](cairo_t* t, double dy) {
        cairo_new_path(t);
        for (int i = 0; i <= 36; ++i) {
            const double a = 2 * M_PI * i / 36;
            const double r = 1 + 0.05 * std::sin(3 * a + wob[k]) + 0.03 * std::sin(7 * a + wob[k]);
            const double x = w / 2.0 + 112 * r * std::cos(a), y = 128 + dy + 108 * r * std::sin(a);
            if (i == 0) cairo_move_to(t, x, y);
            else cairo_line_to(t, x, y);
        }
        cairo_close_path(t);
    };
    top(cr, 26);
    c.fill(kSeaDeep.darker(0.25).withAlpha(0.5));  // the part under water
    top(cr, 14);
    c.fill(kIceEdge);
    top(cr, 0);
    c.fillVertical(kIce, kIceShade, 20, 240, true);
    c.stroke(kIceEdge, 4);
    c.gloss(84, 52, 44, 12, 0.5);
    return atOpacity(c, ice::kFloeOpacity);
}

// The big ice block the pieces lie on: a frosty slab with twelve shallow hollows, the places.
// The slab ends a little below the second row, clear of the floes on a wide stage.
Canvas block() {
    const int w = 760, h = 297;
    const double bottom = 0.84 * h;
    Canvas c(w, h);
    c.softShadow([&](cairo_t* k) { roundRectPath(k, 10, 6, w - 20, bottom - 6, 36); }, Rgba::hex(0x0d3b66, 0.35), 8, 0, 5);
    c.pathRoundRect(10, 6, w - 20, bottom - 6, 36);
    c.fillVertical(Rgba::hex(0xffffff), kIceShade, 6, bottom, true);
    c.stroke(kIceEdge, 5);
    c.pathRoundRect(24, 16, w - 48, 24, 12);
    c.fill(Rgba::hex(0xffffff, 0.6));
    const double side = 0.0878942528 / 0.75928 * w, x0 = 0.1010070184 / 0.75928 * w;
    const double rows[2] = {0.1285385112 / 0.75928 * w, 0.356709744 / 0.75928 * w};
    for (double y : rows)
        for (int k = 0; k < 6; ++k) {
            c.pathRoundRect(x0 + k * side + 4, y * 0.39106 + 4, side - 8, side - 8, 14);
            c.fill(kIceShade.withAlpha(0.55), true);
            c.stroke(kIceEdge.withAlpha(0.5), 2);
        }
    return c;
}

Canvas snowflake() {
    Canvas c(32, 30);
    const double cx = 16, cy = 15;
    for (int i = 0; i < 6; ++i) {
        const double a = M_PI * i / 3;
        c.line(cx, cy, cx + 12 * std::cos(a), cy + 12 * std::sin(a), Rgba::hex(0xffffff), 2.5);
        const double mx = cx + 7 * std::cos(a), my = cy + 7 * std::sin(a);
        c.line(mx, my, mx + 4 * std::cos(a + 0.8), my + 4 * std::sin(a + 0.8), Rgba::hex(0xffffff), 1.8);
        c.line(mx, my, mx + 4 * std::cos(a - 0.8), my + 4 * std::sin(a - 0.8), Rgba::hex(0xffffff), 1.8);
    }
    c.circle(cx, cy, 3, Rgba::hex(0xffffff));
    return c;
}

struct Glyph {
    std::string text;
    TextStyle style;
    double x, baseline;
    TextBox ink;  // in canvas coordinates
};

// One print size for all letters, the tallest and the widest fitting the square: a yod stays
// small beside a vav, as in a book.
double letterSize() {
    static const double size = [] {
        Canvas probe(1, 1);
        TextStyle st;
        st.font = "NachlieliCLM-Bold.otf";
        st.size = 100;
        double tallest = 0, widest = 0;
        for (auto g : ::letters::kGlyphs) {
            const TextBox ink = probe.measureText(std::string(g), st);
            tallest = std::max(tallest, ink.height);
            widest = std::max(widest, ink.width);
        }
        return 100 * std::min(104 / tallest, 104 / widest);
    }();
    return size;
}

// The letter's print glyph, its ink centred in the square.
Glyph glyph(int number, const Rgba& fill, const Rgba& outline) {
    Canvas probe(1, 1);
    Glyph g;
    g.text = std::string(::letters::kGlyphs[size_t(number - 1)]);
    g.style.font = "NachlieliCLM-Bold.otf";
    g.style.size = letterSize();
    g.style.fill = fill;
    g.style.outline = outline;
    g.style.outlineWidth = 5;
    const TextBox ink = probe.measureText(g.text, g.style);
    g.x = kLetter / 2.0 - (ink.x + ink.width / 2.0) + ink.advance / 2.0;
    g.baseline = kLetter / 2.0 - (ink.y + ink.height / 2.0);
    g.ink = {kLetter / 2.0 - ink.width / 2.0, kLetter / 2.0 - ink.height / 2.0, ink.width, ink.height, ink.advance};
    return g;
}

Canvas drawGlyph(const Glyph& g) {
    Canvas c(kLetter, kLetter);
    c.text(g.text, g.x, g.baseline, g.style);
    return c;
}

// The letter on a floe: pale ice inside a dark outline, the shape the pieces fill.
Canvas floeLetter(int number) {
    return atOpacity(drawGlyph(glyph(number, Rgba::hex(0xdff1fb), Rgba::hex(0x1d5b8f))), ice::kFloeOpacity);
}

// Which piece a pixel of the letter belongs to: the first cut holding its centre, else the last.
int pieceOf(const ice::LetterCuts& cuts, const TextBox& ink, int px, int py) {
    const double fx = (px + 0.5 - ink.x) / ink.width, fy = (py + 0.5 - ink.y) / ink.height;
    for (int i = 0; i + 1 < cuts.pieces; ++i) {
        const auto& r = cuts.cuts[size_t(i)];
        if (fx >= r.x0 && fx < r.x1 && fy >= r.y0 && fy < r.y1) return i;
    }
    return cuts.pieces - 1;
}

// The pieces of a letter, each the full square with only its part of the letter.
std::vector<Canvas> pieces(int number) {
    static const Rgba colours[] = {Rgba::hex(0xe53935), Rgba::hex(0x1e88e5), Rgba::hex(0x43a047), Rgba::hex(0xfb8c00),
                                   Rgba::hex(0x8e24aa)};
    const auto& cuts = ice::kCuts[size_t(number - 1)];
    std::vector<Canvas> out;
    for (int i = 0; i < cuts.pieces; ++i) {
        const Glyph g = glyph(number, colours[i], colours[i].darker(0.45));
        Canvas whole = drawGlyph(g);
        cairo_surface_flush(whole.surface());
        Canvas part(kLetter, kLetter);
        cairo_surface_flush(part.surface());
        const int stride = cairo_image_surface_get_stride(whole.surface());
        const unsigned char* from = cairo_image_surface_get_data(whole.surface());
        unsigned char* to = cairo_image_surface_get_data(part.surface());
        for (int y = 0; y < kLetter; ++y)
            for (int x = 0; x < kLetter; ++x)
                if (pieceOf(cuts, g.ink, x, y) == i) std::memcpy(to + y * stride + 4 * x, from + y * stride + 4 * x, 4);
        cairo_surface_mark_dirty(part.surface());
        out.push_back(std::move(part));
    }
    return out;
}

void bakeIce(const Context& ctx) {
    AtlasPacker packer;
    packer.add("snowBack", sea());
    packer.add("left", bank(true));
    packer.add("right", bank(false));
    packer.add("bankSnow", bankSnow());
    for (int k = 0; k < 3; ++k) packer.add("mid" + std::to_string(k + 1), floe(k));
    packer.add("midUp", block());
    packer.add("snow1", snowflake());
    for (int n = 1; n <= ::letters::kLetterCount; ++n) {
        packer.add(std::to_string(n), floeLetter(n));
        auto parts = pieces(n);
        for (size_t i = 0; i < parts.size(); ++i)
            packer.add(std::to_string(n) + char('A' + i), std::move(parts[i]));
    }
    packer.write(ctx, "ice/atlas", true);  // the pieces must add up to their letter exactly
}

const bool registered = add({"letters.ice", {}, bakeIce, {},
                             {__FILE__, "content/IcePieces.h", "content/Letters.h", "tools/bake/lib/AtlasPacker.cpp",
                              "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Png.cpp", "tools/bake/lib/FontLibrary.cpp"}});

}  // namespace
}  // namespace bake::letters
