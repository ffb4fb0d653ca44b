// Drawing one map picture: ground, the path in one of several styles, scenery shapes and emoji
// decoration set into the free space of a MapScene. Every choice comes from a Random seeded by
// the map number, so the same table always gives the same picture.
#pragma once
#include <string>
#include <vector>

#include "lib/Canvas.h"
#include "maps/MapScene.h"

namespace maps {

using bake::Canvas;
using bake::Rgba;

// How the path between the bubbles looks.
struct PathStyle {
    enum Kind { Road, Planks, Stones, Glow, Candy } kind = Road;
    double width = 78;       // the walking surface
    double edge = 9;         // darker rim on each side
    Rgba fill = Rgba::hex(0xf3d9a4);
    Rgba rim = Rgba::hex(0xd3ac72);
    Rgba detail = Rgba::hex(0xffffff, 0.5);  // centre dashes, plank seams, stripes, sparkles
    bool pebbles = false;    // scattered little stones on a road
};

// One kind of decoration: an emoji (characters), its size range, how many, and whether it stands
// on the ground (gets a shadow under its foot) or floats (no shadow, drawn last).
struct Deco {
    std::string emoji;
    double minSize, maxSize;
    int count;
    bool grounded = true;
    double yMin = 0, yMax = MapScene::kHeight;  // band it may be placed in
    bool mayFlip = true;                        // mirrored at random, for variety
    Point near = {};                            // with nearRadius > 0: placed within that of near
    double nearRadius = 0;
};

class MapPainter {
public:
    MapPainter(Canvas& canvas, MapScene& scene, uint64_t seed);

    Canvas& canvas() { return c_; }
    MapScene& scene() { return s_; }
    Random& random() { return rnd_; }
    cairo_t* cr() { return c_.cr(); }

    // Ground: a vertical gradient over the whole picture, then soft blobs of a second colour.
    void ground(const Rgba& top, const Rgba& bottom);
    void patches(const Rgba& color, int count, double rMin, double rMax, double squash = 0.55);
    // A range across the whole picture whose ridge line rises to about `top` (peaks between
    // `top` and `top` + `depth`), filled down to the bottom edge: drawn back to front, the ranges
    // overlap like a landscape. Peaked ranges get snow caps when `caps` is set; the others roll.
    void range(double top, double depth, double step, const Rgba& color, bool peaked, bool caps = false);
    // Tiny repeated marks anywhere (grass tufts, stars, sand ripples) under the path.
    void tufts(const Rgba& color, int count, double size);
    void dots(const Rgba& color, int count, double rMin, double rMax);
    void ripples(const Rgba& color, int count, double size);

    // The path and, after it, the free-space grid is marked with it, the bubbles and the buttons.
    void path(const PathStyle& style);

    // A pond-like blob set into free space (water, ice, lava of light...), with a rim; returns
    // false when no place is free enough.
    bool pool(double r, const Rgba& water, const Rgba& rim, Point* where = nullptr);

    // A ploughed field with rows of a crop, set into free space.
    bool field(double w, double h, const Rgba& soil, const Rgba& crop);
    // A small island (a pool of land with a shore) with one emoji standing in its middle.
    bool island(double r, const Rgba& land, const Rgba& shore, const std::string& emoji, double size);

    // Decoration: places every kind (largest first) in free space, then draws them back to front.
    void decorate(const std::vector<Deco>& kinds);
    // A soft round shadow under something standing at (cx, footY).
    void footShadow(double cx, double footY, double rx, double alpha = 0.22);
    // A four-pointed sparkle.
    void sparkle(double cx, double cy, double r, const Rgba& color);
    // Soft light from the top-left and a gentle darkening at the edges.
    void light();

private:
    struct Placed {
        std::string emoji;
        Point at;
        double size;
        bool grounded;
        bool flip;
    };
    void drawRoad(const PathStyle& st);
    // A free spot for a wide shape of half-width rx and half-height ry.
    bool wideSpot(double rx, double ry, Point& p);
    void strokePath(const Rgba& color, double width, double dy = 0);

    Canvas& c_;
    MapScene& s_;
    Random rnd_;
};

}  // namespace maps
