// The geometry of one map picture: where its bubbles sit (from the level table), the smooth path
// through their centres, and a free-space grid that keeps decoration off the path, the bubbles,
// the presents and the buttons. Positions are picture pixels (the picture is drawn over the whole
// stage, so fractions of the stage are fractions of the picture). A map is drawn once for each
// shape class of screen, 1080 high and as wide as the class (see content/MapShapes.h), so that
// nothing is stretched on the way.
#pragma once
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/MapLayout.h"
#include "maps/Random.h"

namespace maps {

struct Point {
    double x = 0, y = 0;
};

class MapScene {
public:
    static constexpr int kWidth = 1920, kHeight = 1080;  // the 16:9 picture
    static constexpr int kCell = 8;  // free-space grid resolution in pixels

    explicit MapScene(int map, int width = kWidth);
    int width() const { return width_; }

    int map() const { return map_; }
    const std::vector<MapLayoutRow>& rows() const { return rows_; }
    int firstLevelNumber() const { return firstLevel_; }  // number shown on bubble 0
    double bubbleW() const { return 0.05968 * width_; }
    // The pixel box of bubble i and its centre (where the path runs).
    double bubbleLeft(int i) const { return rows_[size_t(i)].x * width_; }
    double bubbleTop(int i) const { return rows_[size_t(i)].y * kHeight; }
    double boxW() const { return 1.2 * bubbleW(); }
    double boxH() const { return 1.2 * 0.93495 * bubbleW(); }
    Point centre(int i) const;
    int count() const { return int(rows_.size()); }

    // The path: cubic Bezier pieces through every bubble centre in order, with a short lead-in
    // before the first bubble and a lead-out after the last. `points` samples it densely.
    void pathTo(cairo_t* cr) const;
    const std::vector<Point>& points() const { return dense_; }
    double length() const { return lengths_.empty() ? 0 : lengths_.back(); }
    Point at(double s) const;       // point at arc length s
    Point tangentAt(double s) const;  // unit direction at arc length s

    // Free space. Clearance is the distance (pixels) from a point to the nearest occupied spot.
    void occupyPath(double halfWidth);
    void occupyBubbles(double pad);
    void occupyButtons();
    void occupyDisc(Point c, double r);
    void occupyRect(double x0, double y0, double x1, double y1);
    double clearance(Point p) const;
    // A random free spot with at least `r` clearance, within the optional band of y and, when
    // `nearRadius` > 0, within that distance of `near`; false if none.
    bool findSpot(Random& rnd, double r, Point& out, double yMin = 0, double yMax = kHeight, Point near = {},
                  double nearRadius = 0) const;

private:
    void buildPath();
    void refreshClearance() const;

    int map_;
    int width_;
    int firstLevel_ = 1;
    std::vector<MapLayoutRow> rows_;
    std::vector<Point> ctrl_;  // Bezier control points: p0, c1, c2, p1, c1, c2, p2 ...
    std::vector<Point> dense_;
    std::vector<double> lengths_;
    int gw_, gh_;
    std::vector<uint8_t> occupied_;
    mutable std::vector<float> clear_;
    mutable bool dirty_ = true;
};

}  // namespace maps
