// Map geometry: the path through the bubbles and the free-space grid for decoration.
#include "maps/MapScene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace maps {

namespace {

// Holds one map's geometry in two parts built by the constructor. The first is a smooth curve
// through the bubble centres, kept as Bezier control points for drawing and as dense samples with
// running lengths for the queries by distance. The second is a coarse grid of occupied cells,
// empty until a caller marks the path, bubbles, buttons or its own shapes; no cell is ever freed
// again. Marking only sets a dirty flag, and the next clearance or spot query rebuilds the
// distance field, so all marks must precede the queries that should respect them.
Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }
double len(Point a) { return std::hypot(a.x, a.y); }
// A zero vector has no direction; it yields (1, 0), so callers get a unit vector without dividing
// by zero.
Point unit(Point a) {
    const double l = len(a);
    return l > 0 ? a * (1 / l) : Point{1, 0};
}

Point bezier(Point p0, Point c1, Point c2, Point p1, double t) {
    const double u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p1 * (t * t * t);
}

constexpr double kLead = 150;  // the path runs on this far beyond the first and last bubble

}  // namespace

// Bubble numbers run on across maps: if the maps before this one hold 10 rows together,
// firstLevel_ ends at 11. The grid rounds down to whole cells, 240 by 135 for a 1920 wide picture.
MapScene::MapScene(int map, int width) : map_(map), width_(width), gw_(width / kCell), gh_(kHeight / kCell) {
    for (const auto& r : kMapLayout) {
        if (r.map < map) ++firstLevel_;
        if (r.map == map) rows_.push_back(r);
    }
    // The lead-in and lead-out take their direction from two neighbouring centres, so buildPath()
    // would read past the rows with only one.
    if (rows_.size() < 2) throw std::runtime_error("map " + std::to_string(map) + " has fewer than two bubbles");
    occupied_.assign(size_t(gw_) * gh_, 0);
    buildPath();
}

Point MapScene::centre(int i) const {
    return {bubbleLeft(i) + 0.5 * boxW(), bubbleTop(i) + 0.5 * boxH()};
}

void MapScene::buildPath() {
    // Catmull-Rom through the centres, with a lead-in and lead-out point along the end directions.
    std::vector<Point> p;
    const int n = count();
    p.push_back(centre(0) + unit(centre(0) - centre(1)) * kLead);
    for (int i = 0; i < n; ++i) p.push_back(centre(i));
    p.push_back(centre(n - 1) + unit(centre(n - 1) - centre(n - 2)) * kLead);
    ctrl_.clear();
    ctrl_.push_back(p[0]);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const Point p0 = i ? p[i - 1] : p[i] * 2 - p[i + 1];
        const Point p3 = i + 2 < p.size() ? p[i + 2] : p[i + 1] * 2 - p[i];
        // Each handle is a sixth of the span between the point's two neighbours. For points at 0,
        // 300 and 600 the handle after the middle one lies at 300 + 600 / 6 = 400, a third of the
        // way on. Both pieces meeting at a point use the same span, which keeps the joint smooth.
        ctrl_.push_back(p[i] + (p[i + 1] - p0) * (1.0 / 6));
        ctrl_.push_back(p[i + 1] - (p3 - p[i]) * (1.0 / 6));
        ctrl_.push_back(p[i + 1]);
    }
    dense_.clear();
    lengths_.clear();
    // Neighbouring pieces share their joint, so each piece is sampled from t = 0 up to 63/64 and
    // the very last point is added once afterwards. Ten bubbles give 11 pieces and 705 samples.
    for (size_t k = 0; k + 3 < ctrl_.size(); k += 3)
        for (int s = 0; s < 64; ++s) dense_.push_back(bezier(ctrl_[k], ctrl_[k + 1], ctrl_[k + 2], ctrl_[k + 3], s / 64.0));
    dense_.push_back(ctrl_.back());
    lengths_.push_back(0);
    for (size_t i = 1; i < dense_.size(); ++i) lengths_.push_back(lengths_.back() + len(dense_[i] - dense_[i - 1]));
}

void MapScene::pathTo(cairo_t* cr) const {
    cairo_move_to(cr, ctrl_[0].x, ctrl_[0].y);
    for (size_t k = 1; k + 2 < ctrl_.size(); k += 3)
        cairo_curve_to(cr, ctrl_[k].x, ctrl_[k].y, ctrl_[k + 1].x, ctrl_[k + 1].y, ctrl_[k + 2].x, ctrl_[k + 2].y);
}

Point MapScene::at(double s) const {
    s = std::clamp(s, 0.0, length());
    // Finds the first sample beyond s. As lengths_ starts at 0 and s is clamped, i is at least 1
    // and i - 1 is valid; at the full length nothing lies beyond and the end point is returned.
    const size_t i = size_t(std::upper_bound(lengths_.begin(), lengths_.end(), s) - lengths_.begin());
    if (i >= dense_.size()) return dense_.back();
    const size_t a = i - 1;
    const double seg = lengths_[i] - lengths_[a];
    const double f = seg > 0 ? (s - lengths_[a]) / seg : 0;
    return dense_[a] + (dense_[i] - dense_[a]) * f;
}

Point MapScene::tangentAt(double s) const {
    // Clamping in at() shortens this 4 pixel span to 2 at either end of the path, where the
    // direction becomes one-sided.
    return unit(at(s + 2) - at(s - 2));
}

// A cell counts as covered when its centre is within r, while occupyRect() takes each cell the
// rectangle touches. Both clip to the grid, so shapes may hang over the picture's edge.
void MapScene::occupyDisc(Point c, double r) {
    const int x0 = std::max(0, int((c.x - r) / kCell)), x1 = std::min(gw_ - 1, int((c.x + r) / kCell));
    const int y0 = std::max(0, int((c.y - r) / kCell)), y1 = std::min(gh_ - 1, int((c.y + r) / kCell));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double dx = (x + 0.5) * kCell - c.x, dy = (y + 0.5) * kCell - c.y;
            if (dx * dx + dy * dy <= r * r) occupied_[size_t(y) * gw_ + x] = 1;
        }
    dirty_ = true;
}

void MapScene::occupyRect(double x0, double y0, double x1, double y1) {
    const int cx0 = std::max(0, int(x0 / kCell)), cx1 = std::min(gw_ - 1, int(x1 / kCell));
    const int cy0 = std::max(0, int(y0 / kCell)), cy1 = std::min(gh_ - 1, int(y1 / kCell));
    for (int y = cy0; y <= cy1; ++y)
        for (int x = cx0; x <= cx1; ++x) occupied_[size_t(y) * gw_ + x] = 1;
    dirty_ = true;
}

void MapScene::occupyPath(double halfWidth) {
    for (size_t i = 0; i < dense_.size(); i += 2) occupyDisc(dense_[i], halfWidth);
}

void MapScene::occupyBubbles(double pad) {
    const double bw = bubbleW();
    for (int i = 0; i < count(); ++i) {
        const double x = bubbleLeft(i), y = bubbleTop(i);
        occupyRect(x - pad, y - pad, x + boxW() + pad, y + boxH() + pad);
        // The number tag over the character's head and the character itself stand on top; keep a
        // little of the space above the bubble quiet too.
        occupyRect(x - 0.2 * bw, y - 0.4 * 1.5769 * bw, x + 1.4 * bw, y);
        // The surprise's area starts 1.2 bubble widths left of the box and is 1.5 wide, so it
        // overlaps the box by 0.3 before padding.
        if (rows_[size_t(i)].suprizeType == 1) {
            const double px = x - 1.2 * bw, py = y - 0.8 * 0.93495 * bw;
            occupyRect(px - pad, py - pad, px + 1.5 * bw + pad, py + 1.2 * bw + pad);
        }
    }
}

void MapScene::occupyButtons() {
    // The coin counter and the three shortcut buttons cover these corners.
    const double w = width_;
    occupyRect((1 - 0.22) * w, 0, w, 0.14 * kHeight);
    occupyRect(0, 0, 0.12 * w, 0.16 * kHeight);
    occupyRect((1 - 0.12) * w, 0.14 * kHeight, w, 0.30 * kHeight);
    occupyRect((1 - 0.12) * w, (1 - 0.20) * kHeight, w, kHeight);
}

void MapScene::refreshClearance() const {
    if (!dirty_) return;
    // Two-pass chamfer distance (3-4 weights) over the grid, in pixels.
    const float inf = 1e9f;
    // With nothing occupied the huge value stays everywhere, and any spot passes. The picture's
    // edge is not an obstacle either: clearance does not shrink towards it.
    clear_.assign(occupied_.size(), inf);
    for (size_t i = 0; i < occupied_.size(); ++i)
        if (occupied_[i]) clear_[i] = 0;
    const float a = kCell, d = kCell * 1.4142f;
    auto at = [&](int x, int y) -> float& { return clear_[size_t(y) * gw_ + x]; };
    // This pass carries distances right and down, the second one left and up; either alone would
    // miss obstacles on the other side. A straight step costs 8 pixels and a diagonal one about
    // 11.3, so the result approximates the true distance.
    for (int y = 0; y < gh_; ++y)
        for (int x = 0; x < gw_; ++x) {
            float& v = at(x, y);
            if (x > 0) v = std::min(v, at(x - 1, y) + a);
            if (y > 0) v = std::min(v, at(x, y - 1) + a);
            if (x > 0 && y > 0) v = std::min(v, at(x - 1, y - 1) + d);
            if (x + 1 < gw_ && y > 0) v = std::min(v, at(x + 1, y - 1) + d);
        }
    for (int y = gh_ - 1; y >= 0; --y)
        for (int x = gw_ - 1; x >= 0; --x) {
            float& v = at(x, y);
            if (x + 1 < gw_) v = std::min(v, at(x + 1, y) + a);
            if (y + 1 < gh_) v = std::min(v, at(x, y + 1) + a);
            if (x + 1 < gw_ && y + 1 < gh_) v = std::min(v, at(x + 1, y + 1) + d);
            if (x > 0 && y + 1 < gh_) v = std::min(v, at(x - 1, y + 1) + d);
        }
    dirty_ = false;
}

double MapScene::clearance(Point p) const {
    refreshClearance();
    const int x = std::clamp(int(p.x / kCell), 0, gw_ - 1), y = std::clamp(int(p.y / kCell), 0, gh_ - 1);
    return clear_[size_t(y) * gw_ + x];
}

bool MapScene::findSpot(Random& rnd, double r, Point& out, double yMin, double yMax, Point near,
                        double nearRadius) const {
    refreshClearance();
    // Collecting every fitting cell before drawing means one random draw per success and none on
    // failure, when out is also left untouched.
    std::vector<int> spots;
    for (int y = 0; y < gh_; ++y) {
        const double py = (y + 0.5) * kCell;
        if (py < yMin || py > yMax) continue;
        for (int x = 0; x < gw_; ++x) {
            if (clear_[size_t(y) * gw_ + x] < r) continue;
            if (nearRadius > 0 && std::hypot((x + 0.5) * kCell - near.x, py - near.y) > nearRadius) continue;
            spots.push_back(y * gw_ + x);
        }
    }
    if (spots.empty()) return false;
    const int s = spots[size_t(rnd.below(int(spots.size())))];
    // Undoes the y * gw_ + x packing and returns the cell's centre: with gw_ = 240, s = 250 is
    // column 10, row 1, so (84, 12).
    out = {(s % gw_ + 0.5) * kCell, (s / gw_ + 0.5) * kCell};
    return true;
}

}  // namespace maps
