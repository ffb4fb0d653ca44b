// Stroke meshes: a disc at every point of a stroke (its round joins and ends) and a band along
// every segment, each with a rim that fades from the colour to transparent.
#include "engine/StrokeLayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Color clearOf(Color c) { return {c.r, c.g, c.b, 0}; }

// Enough sides that the disc's edge stays within a third of a pixel of a circle.
int discSides(float radius) { return std::clamp(int(std::ceil(kPi / std::acos(std::max(0.0f, 1 - 0.33f / std::max(radius, 0.5f))))), 8, 64); }

}  // namespace

void StrokeLayer::lineStyle(float thickness, Color color) {
    if (thickness == thickness_ && color == color_) return;
    thickness_ = std::max(thickness, 0.0f);
    color_ = color;
    open_ = false;
}

void StrokeLayer::moveTo(Point p) {
    if (open_ && p.x == pen_.x && p.y == pen_.y) return;
    pen_ = p;
    open_ = false;
}

void StrokeLayer::lineTo(Point p) {
    if (thickness_ <= 0) {
        pen_ = p;
        return;
    }
    if (!open_) {
        strokes_.push_back({thickness_, color_, {pen_}, {Mesh{}}, {}});
        addDisc(strokes_.back().meshes.back(), strokes_.back(), pen_);  // the round start
        open_ = true;
    }
    Stroke& s = strokes_.back();
    if (s.points.size() % kChunkPoints == 0) s.meshes.emplace_back();
    if (s.points.size() >= 2) {
        // The end so far becomes a join: rounded only where the line turns.
        const Point a = s.points[s.points.size() - 2], b = pen_;
        const float turn = std::fabs(std::remainder(std::atan2(p.y - b.y, p.x - b.x) - std::atan2(b.y - a.y, b.x - a.x),
                                                    2 * kPi));
        if (turn > kJoinTurn) addDisc(s.meshes.back(), s, b);
    }
    addSegment(s.meshes.back(), s, pen_, p);
    s.points.push_back(p);
    s.end = {};
    addDisc(s.end, s, p);
    pen_ = p;
}

void StrokeLayer::clear() {
    strokes_.clear();
    open_ = false;
    any_ = false;
    bounds_ = {};
}

void StrokeLayer::grow(Point p, float half) {
    Rect r{p.x - half, p.y - half, 2 * half, 2 * half};
    if (!any_) {
        bounds_ = r;
        any_ = true;
        return;
    }
    const float x0 = std::min(bounds_.x, r.x), y0 = std::min(bounds_.y, r.y);
    const float x1 = std::max(bounds_.right(), r.right()), y1 = std::max(bounds_.bottom(), r.bottom());
    bounds_ = {x0, y0, x1 - x0, y1 - y0};
}

void StrokeLayer::addDisc(Mesh& m, const Stroke& s, Point c) {
    const float r = s.thickness / 2, outer = r + kRim;
    const int n = discSides(r);
    const Color solid = s.color, clear = clearOf(s.color);
    const int centre = int(m.vertices.size());
    m.vertices.push_back({c, solid, {}});
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * float(i) / float(n);
        const float cs = std::cos(a), sn = std::sin(a);
        m.vertices.push_back({{c.x + r * cs, c.y + r * sn}, solid, {}});
        m.vertices.push_back({{c.x + outer * cs, c.y + outer * sn}, clear, {}});
    }
    for (int i = 0; i < n; ++i) {
        const int in0 = centre + 1 + 2 * i, out0 = in0 + 1;
        const int in1 = centre + 1 + 2 * ((i + 1) % n), out1 = in1 + 1;
        m.indices.insert(m.indices.end(), {centre, in0, in1, in0, out0, out1, in0, out1, in1});
    }
    grow(c, outer);
}

void StrokeLayer::addSegment(Mesh& m, const Stroke& s, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return;
    const float r = s.thickness / 2, outer = r + kRim;
    const float nx = -dy / len, ny = dx / len;
    const Color solid = s.color, clear = clearOf(s.color);
    const int base = int(m.vertices.size());
    // The band starts a pixel back, over the end of the one before, so that two bands meeting at
    // a join without a disc leave no crack between them.
    const Point start{a.x - dx / len * kRim, a.y - dy / len * kRim};
    // Across the band, from one rim to the other: clear, solid, solid, clear; at the start, then at b.
    for (Point p : {start, b})
        for (auto [off, col] : {std::pair{outer, clear}, {r, solid}, {-r, solid}, {-outer, clear}})
            m.vertices.push_back({{p.x + nx * off, p.y + ny * off}, col, {}});
    for (int k = 0; k < 3; ++k) {
        const int a0 = base + k, a1 = base + k + 1, b0 = base + 4 + k, b1 = base + 5 + k;
        m.indices.insert(m.indices.end(), {a0, b0, b1, a0, b1, a1});
    }
}

void StrokeLayer::draw(RenderContext& ctx, const Matrix& toStage, float alpha) const {
    for (const Stroke& s : strokes_) {
        for (const Mesh& m : s.meshes) ctx.mesh(nullptr, m.vertices, m.indices, toStage, alpha, true);
        ctx.mesh(nullptr, s.end.vertices, s.end.indices, toStage, alpha, true);
    }
    Node::draw(ctx, toStage, alpha);
}

}  // namespace engine
