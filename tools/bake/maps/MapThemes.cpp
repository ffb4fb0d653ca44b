// The thirteen worlds, in the order the child walks them: meadow, forest, beach, desert, snow,
// jungle, mountains, village, river, farm, fair, sea bed, space. Each paints its ground, its kind
// of path through the bubbles, a few pools or clearings, and emoji scenery in the free space.
#include "maps/MapThemes.h"

#include <cmath>
#include <stdexcept>

namespace maps {

namespace {

// Turns a map number into a finished picture. mapPicture() sets up a scene, a canvas and a
// painter, paintMap() picks the world from a table, and that world's function issues painter calls
// from back to front. The worlds keep no state of their own; they share the painter's random
// stream and the scene's free-space grid, so the order of calls matters. path() has to come before
// pools, fields, islands and decoration, since it marks what they must avoid, and an added or
// removed random draw shifts the later choices of the same map.
Rgba hex(uint32_t c, double a = 1) { return Rgba::hex(c, a); }
constexpr double H = MapScene::kHeight;

void meadow(MapPainter& p) {
    // The lower range is drawn second because each one is filled down to the bottom edge: ridges
    // start near y = 324 and y = 670, and in the reverse order the upper range would cover the
    // lower.
    p.ground(hex(0xa6e870), hex(0x74d04e));
    p.range(0.30 * H, 130, 420, hex(0x93de62), false);
    p.range(0.62 * H, 130, 460, hex(0x83d456), false);
    p.patches(hex(0xb9f084, 0.6), 12, 120, 240);
    p.patches(hex(0x62c043, 0.35), 10, 80, 180);
    p.tufts(hex(0x4fae3a, 0.55), 160, 22);
    p.path({.kind = PathStyle::Road, .width = 76, .edge = 9, .fill = hex(0xf6dfae), .rim = hex(0xd9b57a), .pebbles = true});
    p.pool(150, hex(0x5ec8f2), hex(0x9ad86a));
    // Rows are positional: emoji, smallest and largest size, count, then optionally whether it is
    // grounded. The butterflies pass false there, so they get no shadow and are drawn after the
    // standing things.
    p.decorate({
        {"🌳", 172, 230, 8},
        {"🌻", 92, 121, 8},
        {"🐇", 92, 109, 3},
        {"🍄", 63, 80, 6},
        {"🌷", 63, 80, 16},
        {"🌼", 52, 69, 26},
        {"🐞", 44, 52, 5},
        {"🦋", 57, 71, 8, false},
    });
    p.light();
}

void forest(MapPainter& p) {
    p.ground(hex(0x5cb860), hex(0x3a9150));
    p.patches(hex(0x2f7e43, 0.35), 14, 120, 240);
    p.patches(hex(0x8fd36a, 0.35), 10, 80, 160);
    p.tufts(hex(0x2c7a3e, 0.6), 150, 22);
    p.path({.kind = PathStyle::Road, .width = 72, .edge = 9, .fill = hex(0xd8aa72), .rim = hex(0x9b6a40), .pebbles = true});
    // No pool is set here, which leaves all the space beside the path to the trees and animals.
    p.decorate({
        {"🌲", 172, 241, 26},
        {"🌳", 161, 207, 10},
        {"🦊", 98, 115, 3},
        {"🦉", 80, 92, 3},
        {"🦔", 75, 86, 3},
        {"🐿️", 69, 80, 3},
        {"🪵", 69, 86, 5},
        {"🍄", 57, 75, 13},
        {"🌿", 57, 75, 16},
    });
    p.light();
}

void beach(MapPainter& p) {
    p.ground(hex(0xfff0c2), hex(0xf8d88f));
    p.ripples(hex(0xe8bf72, 0.6), 120, 26);
    p.dots(hex(0xe9c27e, 0.7), 400, 2, 4);
    p.path({.kind = PathStyle::Planks, .width = 74, .edge = 8, .fill = hex(0xe2ad6b), .rim = hex(0xa86f3d),
            .detail = hex(0x9a6334, 0.8)});
    // Radii run 170, 140, 110. The largest goes first because wide gaps are the scarcest; a pool
    // that finds no place is simply left out, as the result is not used.
    for (int i = 0; i < 3; ++i) p.pool(170 - 30 * i, hex(0x3fc3e8), hex(0xffffff));
    p.decorate({
        {"🌴", 184, 253, 11},
        {"⛱️", 126, 150, 5},
        {"🏰", 115, 138, 1},
        {"🦀", 75, 92, 6},
        {"🐢", 75, 92, 3},
        {"🐚", 52, 69, 19},
        {"⭐", 39, 51, 10},
    });
    p.light();
}

void desert(MapPainter& p) {
    p.ground(hex(0xffe7a8), hex(0xf6b862));
    p.range(0.02 * H, 160, 420, hex(0xfcd88d), false);
    p.range(0.34 * H, 150, 460, hex(0xf8c878), false);
    p.range(0.64 * H, 150, 500, hex(0xf4b967), false);
    p.ripples(hex(0xe29a45, 0.45), 90, 30);
    p.path({.kind = PathStyle::Road, .width = 70, .edge = 8, .fill = hex(0xfbe7b8), .rim = hex(0xd79545), .pebbles = true});
    // Filled in only when pool() finds a place. Without the test below, a failed pool would leave
    // it at (0, 0) and draw the palms towards the top-left corner.
    Point oasis;
    // The oasis plants have their own decorate() call ahead of the general one, so they choose
    // their spots before camels and cacti can fill the shore. Sorting by size and depth works
    // within one call, so the later scenery is drawn over these.
    if (p.pool(140, hex(0x49c6e6), hex(0x86cf5e), &oasis)) {
        // Palms and a little green grow round the water.
        p.decorate({{.emoji = "🌴", .minSize = 150, .maxSize = 185, .count = 3, .near = oasis, .nearRadius = 260},
                    {.emoji = "🌿", .minSize = 55, .maxSize = 70, .count = 3, .near = oasis, .nearRadius = 220}});
    }
    p.decorate({
        {"🐪", 172, 207, 5},
        {"🌵", 126, 184, 19},
        {"🪨", 69, 103, 10},
        {"🦎", 69, 80, 5},
        {"🦂", 55, 64, 3},
    });
    p.light();
}

void snow(MapPainter& p) {
    p.ground(hex(0xd9efff), hex(0xc4e2f7));
    p.range(0.00 * H, 200, 320, hex(0xb9d3ea), true, true);
    p.range(0.30 * H, 150, 360, hex(0xeef6fd), false);
    p.range(0.62 * H, 140, 420, hex(0xf8fcff), false);
    // The last argument flattens the patches to 0.35 of their width instead of the default 0.55,
    // so they lie on the snow like shallow shadows.
    p.patches(hex(0xbcdaf0, 0.35), 8, 90, 180, 0.35);
    p.path({.kind = PathStyle::Road, .width = 74, .edge = 9, .fill = hex(0xc6e8ff), .rim = hex(0x7fb9e6)});
    p.pool(160, hex(0x9fd8f7), hex(0xffffff));
    p.pool(110, hex(0x9fd8f7), hex(0xffffff));
    p.decorate({
        {"🏔️", 230, 276, 3},
        {"🌲", 150, 207, 14},
        {"⛄", 138, 161, 5},
        {"🐧", 92, 109, 8},
        {"🦌", 126, 144, 1},
        {"🧊", 63, 80, 5},
        {"❄️", 46, 63, 19, false},
    });
    // Drawn after the decoration, so the glitter may land on the path, trees and bubbles' places
    // alike; it does not consult the free-space grid.
    for (int i = 0; i < 70; ++i) {
        // Must stay a reference: a copy taken here would start from the same state on each turn
        // and put all 70 sparkles on one spot.
        Random& r = p.random();
        p.sparkle(r.range(0, p.scene().width()), r.range(0, H), r.range(5, 11), hex(0xffffff, 0.9));
    }
    p.light();
}

void jungle(MapPainter& p) {
    p.ground(hex(0x47c264), hex(0x21904e));
    p.patches(hex(0x1d7f45, 0.4), 16, 110, 240);
    p.patches(hex(0x7fdc6c, 0.3), 10, 80, 160);
    p.tufts(hex(0x17703b, 0.6), 160, 26);
    // Planks use detail for their seams, so it is given a dark brown; the default is a
    // half-transparent white.
    p.path({.kind = PathStyle::Planks, .width = 72, .edge = 8, .fill = hex(0xc98d52), .rim = hex(0x7a4a26),
            .detail = hex(0x6e4020, 0.8)});
    p.pool(150, hex(0x3fb9c9), hex(0x2f9a52));
    p.decorate({
        {"🌴", 172, 230, 13},
        {"🐘", 161, 184, 1},
        {"🐒", 92, 109, 5},
        {"🐯", 98, 109, 1},
        {"🐊", 103, 121, 1},
        {"🐍", 69, 86, 3},
        {"🌺", 63, 80, 16},
        {"🌿", 69, 92, 19},
        {"🦜", 69, 83, 6, false},
        {"🦋", 52, 63, 6, false},
    });
    p.light();
}

void mountains(MapPainter& p) {
    // Ranges behind ranges: grey peaks with snow far off, then green slopes nearer.
    p.ground(hex(0xbfe3f5), hex(0x9fd0ee));
    // Ridge bands start at about 0, 238, 454 and 734 pixels, each lower than the last, so every
    // nearer range hides the foot of the one behind it.
    p.range(0.00 * H, 220, 300, hex(0x9aa7b8), true, true);
    p.range(0.22 * H, 170, 260, hex(0xb3bfca), true, true);
    p.range(0.42 * H, 150, 340, hex(0x9fd67e), false);
    p.range(0.68 * H, 140, 380, hex(0x86c96a), false);
    p.path({.kind = PathStyle::Road, .width = 70, .edge = 9, .fill = hex(0xeee7da), .rim = hex(0x8f8576), .pebbles = true});
    p.pool(120, hex(0x55bde8), hex(0xa9a194));
    // The eagle's row goes on past the grounded flag with a height band: 0 to 0.5 * H keeps it in
    // the upper 540 pixels, in front of the peaks.
    p.decorate({
        {"🏔️", 200, 250, 2},
        {"🌲", 138, 184, 13},
        {"⛺", 115, 132, 1},
        {"🐐", 92, 109, 5},
        {"🪨", 63, 98, 8},
        {"🌼", 46, 58, 10},
        {"🦅", 86, 98, 3, false, 0, 0.5 * H},
    });
    p.light();
}

void village(MapPainter& p) {
    p.ground(hex(0xaee47f), hex(0x86cd5f));
    p.patches(hex(0xc4ee96, 0.7), 12, 120, 240);
    p.tufts(hex(0x5fae45, 0.5), 130, 22);
    p.path({.kind = PathStyle::Road, .width = 76, .edge = 9, .fill = hex(0xe9dfcf), .rim = hex(0xa89a86), .pebbles = true});
    // Comes before the houses, which are large and numerous and would leave no gap wide enough for
    // a radius of 120.
    p.pool(120, hex(0x5ec8f2), hex(0xd8ccb8));
    p.decorate({
        {"🏡", 172, 201, 8},
        {"🏠", 161, 190, 8},
        {"⛲", 138, 155, 1},
        {"🌳", 150, 195, 10},
        {"🐕", 80, 92, 3},
        {"🐈", 69, 80, 3},
        {"🚲", 80, 92, 1},
        {"🌷", 57, 71, 22},
    });
    p.light();
}

void river(MapPainter& p) {
    // All water: the child hops from stone to stone across a wide river, past little islands.
    p.ground(hex(0x8edcf7), hex(0x4ab2e6));
    p.patches(hex(0xb5ebfb, 0.35), 10, 140, 260, 0.3);
    p.ripples(hex(0xffffff, 0.45), 120, 34);
    p.path({.kind = PathStyle::Stones, .width = 86, .edge = 6, .fill = hex(0xd9d2c4), .rim = hex(0x8f8576)});
    const char* onIsland[] = {"🌳", "🌴", "🌳", "🏕️", "🌳", "🌲"};
    // Island and emoji shrink together, from radius 100 with size 112 down to 75 with 92, so later
    // islands fit the tighter gaps. The loop bound has to match the number of entries in onIsland.
    for (int i = 0; i < 6; ++i) p.island(100 - 5 * i, hex(0x8fdc68), hex(0xf4e2a6), onIsland[i], 112 - 4 * i);
    p.decorate({
        {"🛶", 125, 150, 2},
        {"🦆", 80, 98, 7},
        {"🐸", 69, 80, 4},
        {"🪷", 63, 80, 16},
        {"🐟", 57, 71, 8},
    });
    p.light();
}

void farm(MapPainter& p) {
    p.ground(hex(0xbfe682), hex(0x93d061));
    p.patches(hex(0xd2ee9a, 0.5), 10, 140, 240, 0.5);
    p.tufts(hex(0x6aa843, 0.5), 130, 22);
    p.path({.kind = PathStyle::Road, .width = 72, .edge = 9, .fill = hex(0xe6c08a), .rim = hex(0xa87a4c), .pebbles = true});
    // Fields first, while there is room for them: wheat, cabbages, soil just sown.
    p.field(300, 150, hex(0xc99a5e), hex(0xf2cf55));
    // Each field is smaller than the one before, 300 by 150 down to 220 by 120, so the widest gaps
    // go to the widest fields.
    p.field(260, 140, hex(0xc99a5e), hex(0x6fc24a));
    p.field(240, 130, hex(0xc99a5e), hex(0xf2cf55));
    p.field(220, 120, hex(0xc99a5e), hex(0xa8733f));
    p.pool(120, hex(0x5ec8f2), hex(0x9b7a52));
    p.decorate({
        {"🚜", 161, 184, 1},
        {"🏡", 172, 195, 1},
        {"🐄", 126, 144, 5},
        {"🐖", 98, 109, 3},
        {"🐑", 98, 109, 5},
        {"🐓", 75, 86, 5},
        {"🌻", 80, 103, 10},
        {"🌾", 69, 92, 19},
        {"🌽", 63, 75, 6},
    });
    p.light();
}

void fair(MapPainter& p) {
    p.ground(hex(0xb8ec8a), hex(0x8fd66a));
    p.patches(hex(0xffe6f2, 0.55), 10, 120, 220);
    // One call per colour, each scattering its own 120 dots, gives 360 pieces of confetti. They
    // come before the path, which therefore stays clean of them.
    p.dots(hex(0xff5a5f, 0.7), 120, 3, 6);
    p.dots(hex(0x3d9bff, 0.7), 120, 3, 6);
    p.dots(hex(0xffd23f, 0.8), 120, 3, 6);
    p.path({.kind = PathStyle::Candy, .width = 74, .edge = 8, .fill = hex(0xffffff), .rim = hex(0xe5487d),
            .detail = hex(0xff7eb6)});
    p.decorate({
        {"🎡", 230, 276, 3},
        {"🎪", 195, 230, 3},
        {"🎠", 172, 201, 3},
        {"🎢", 172, 207, 1},
        {"🍭", 80, 98, 8},
        {"🍿", 69, 80, 5},
        {"🧸", 80, 92, 3},
        {"🎈", 69, 92, 19, false},
    });
    p.light();
}

void seaBed(MapPainter& p) {
    p.ground(hex(0x3fc4e3), hex(0x1a72b4));
    p.patches(hex(0x7fe0f2, 0.30), 10, 160, 300, 0.4);
    // Given no alpha, these sand patches are opaque and cover the translucent light patches
    // beneath them; the order of the two calls decides that.
    p.patches(hex(0xf6e2a8), 9, 120, 220, 0.3);
    p.dots(hex(0xffffff, 0.25), 160, 3, 9);
    p.path({.kind = PathStyle::Road, .width = 74, .edge = 8, .fill = hex(0xf7e7b4), .rim = hex(0xcfae6c), .pebbles = true});
    p.decorate({
        {"🪸", 126, 172, 13},
        {"🐙", 115, 132, 1},
        {"🐢", 103, 121, 1},
        {"🦀", 75, 86, 5},
        {"🐚", 52, 67, 13},
        {"🐠", 75, 92, 10, false},
        {"🐟", 63, 80, 8, false},
        {"🐡", 69, 80, 3, false},
    });
    Random& r = p.random();
    // Air bubbles rise in front of everything, so they are drawn after the scenery and ignore the
    // free-space grid.
    for (int i = 0; i < 40; ++i) {
        // Named values are needed because the outline and the highlight share them; drawing fresh
        // numbers for the second circle would tear the two apart.
        const double x = r.range(0, p.scene().width()), y = r.range(0, H), k = r.range(5, 14);
        p.canvas().pathCircle(x, y, k);
        p.canvas().stroke(hex(0xffffff, 0.55), 2.5);
        // The highlight sits up and to the left and stays inside the outline: for k = 10 its
        // centre is about 4.9 from the middle and its radius is 2.5, which reaches 7.4.
        p.canvas().circle(x - k * 0.35, y - k * 0.35, k * 0.25, hex(0xffffff, 0.7));
    }
    p.light();
}

void space(MapPainter& p) {
    p.ground(hex(0x1c1650), hex(0x35297e));
    p.patches(hex(0x7b4bd6, 0.18), 8, 200, 360);
    p.patches(hex(0x2ec4b6, 0.10), 6, 160, 300);
    p.dots(hex(0xffffff, 0.85), 260, 1.2, 3.2);
    Random& r = p.random();
    // These sparkles come before the path, so it glows over them, whereas the snow world scatters
    // its own on top of everything.
    for (int i = 0; i < 40; ++i) p.sparkle(r.range(0, p.scene().width()), r.range(0, H), r.range(5, 12), hex(0xfff6c8, 0.9));
    p.path({.kind = PathStyle::Glow, .width = 64, .edge = 0, .fill = hex(0xffe27a), .rim = hex(0xffd23f),
            .detail = hex(0xffffff)});
    // Nothing stands on ground here, so each row passes false and no shadows are drawn. Earth also
    // spells out the full height band, only to reach the last flag, which stops it from being
    // mirrored.
    p.decorate({
        {"🪐", 230, 276, 1, false},
        {"🌍", 172, 195, 1, false, 0, H, false},
        {"🌙", 126, 150, 1, false},
        {"🚀", 126, 150, 3, false},
        {"🛸", 115, 132, 3, false},
        {"☄️", 92, 109, 3, false},
        {"👽", 80, 92, 3, false},
        {"🛰️", 80, 92, 1, false},
        {"🌟", 52, 69, 13, false},
        {"⭐", 40, 52, 16, false},
    });
}

}  // namespace

void paintMap(int map, MapPainter& p) {
    using Painter = void (*)(MapPainter&);
    // The position in this table is the map number minus one, so a new world belongs at the end
    // unless the level table is renumbered too.
    static constexpr Painter worlds[] = {meadow, forest, beach,  desert, snow,   jungle, mountains,
                                         village, river, farm,  fair,   seaBed, space};
    // Map numbers start at 1; 0 and 14 both end here instead of reading outside the table.
    if (map < 1 || map > int(std::size(worlds))) throw std::runtime_error("no world for map " + std::to_string(map));
    worlds[map - 1](p);
}

Canvas mapPicture(int map, int width) {
    MapScene scene(map, width);
    Canvas picture(width, MapScene::kHeight);
    // The painter keeps references to the canvas and the scene, so both are declared before it and
    // outlive it. The seed depends on the map alone, not on the width, but a different width
    // changes the grid and so may move the scenery.
    MapPainter painter(picture, scene, 0x6d61700000ull + uint64_t(map));
    paintMap(map, painter);
    // The picture is laid over a white sheet, so pixels that are still partly see-through blend
    // with white in the returned canvas.
    Canvas opaque(width, MapScene::kHeight);
    cairo_rectangle(opaque.cr(), 0, 0, width, MapScene::kHeight);
    opaque.fill(Rgba::hex(0xffffff));
    opaque.draw(picture, 0, 0, width, MapScene::kHeight);
    return opaque;
}

}  // namespace maps
