// Stroke meshes: a disc at every point of a stroke (its round joins and ends) and a band along
// every segment, each with a rim that fades from the colour to transparent.
#include "engine/StrokeLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/AssetLoader.h"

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
    tiles_.clear();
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

namespace {

// Draws some strokes' meshes, shifted by the node's own position: the strokes rendered on their own
// into a picture that holds them whole (a triangle reaching out of the picture is cut by the
// software rasteriser less exactly than one inside it).
class StrokePainter : public Node {
public:
    std::vector<const StrokeLayer::Mesh*> meshes;
    void draw(RenderContext& ctx, const Matrix& toStage, float alpha) const override {
        for (const auto* m : meshes) ctx.mesh(nullptr, m->vertices, m->indices, toStage, alpha, true);
    }
};

// Pixels drawn onto a clear picture (so their colour is already multiplied by their coverage)
// laid over pixels of straight colour: "over", in straight colour again.
void layOver(unsigned char* base, const unsigned char* drawn) {
    const float a = drawn[3] / 255.0f;
    if (a <= 0) return;
    const float under = base[3] / 255.0f * (1 - a);
    const float out = a + under;
    for (int c = 0; c < 3; ++c) base[c] = uint8_t(std::clamp(std::lround((drawn[c] + base[c] * under) / out), 0L, 255L));
    base[3] = uint8_t(std::clamp(std::lround(out * 255), 0L, 255L));
}

}  // namespace

void StrokeLayer::fold(TextureFactory& textures) {
    // Every unfolded mesh, in drawing order, and the whole pixels that hold them all.
    StrokePainter painter;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const Stroke& s : strokes_) {
        if (s.folded) continue;
        std::vector<const Mesh*> meshes;
        for (const Mesh& m : s.meshes) meshes.push_back(&m);
        meshes.push_back(&s.end);
        for (const Mesh* m : meshes)
            for (const Vertex& v : m->vertices) {
                if (!any) x0 = x1 = v.pos.x, y0 = y1 = v.pos.y, any = true;
                x0 = std::min(x0, v.pos.x), y0 = std::min(y0, v.pos.y);
                x1 = std::max(x1, v.pos.x), y1 = std::max(y1, v.pos.y);
            }
        painter.meshes.insert(painter.meshes.end(), meshes.begin(), meshes.end());
    }
    const int left = int(std::floor(x0)) - 1, top = int(std::floor(y0)) - 1;
    const int w = int(std::ceil(x1)) + 1 - left, h = int(std::ceil(y1)) + 1 - top;
    if (any && w > 0 && h > 0) {
        painter.x = -float(left);
        painter.y = -float(top);
        std::vector<unsigned char> drawn;
        if (!textures.renderToRgba(painter, w, h, drawn)) return;  // nothing folded: the meshes stay
        // Into every tile the picture reaches where it drew something.
        for (int ty = int(std::floor(float(top) / kTile)); ty * kTile < top + h; ++ty)
            for (int tx = int(std::floor(float(left) / kTile)); tx * kTile < left + w; ++tx) {
                Tile* tile = nullptr;
                for (int y = std::max(top, ty * kTile); y < std::min(top + h, (ty + 1) * kTile); ++y)
                    for (int x = std::max(left, tx * kTile); x < std::min(left + w, (tx + 1) * kTile); ++x) {
                        const unsigned char* d = &drawn[(size_t(y - top) * size_t(w) + size_t(x - left)) * 4];
                        if (d[3] == 0) continue;
                        if (!tile) {
                            tile = &tiles_[{tx, ty}];
                            if (tile->rgba.empty()) tile->rgba.assign(size_t(kTile) * kTile * 4, 0);
                        }
                        layOver(&tile->rgba[(size_t(y - ty * kTile) * kTile + size_t(x - tx * kTile)) * 4], d);
                    }
                if (tile) tile->texture = textures.fromRgba(tile->rgba.data(), kTile, kTile);
            }
    }
    for (Stroke& s : strokes_) {
        if (s.folded) continue;
        s.folded = true;
        s.meshes.clear();
        s.end = {};
    }
    open_ = false;
}

void StrokeLayer::draw(RenderContext& ctx, const Matrix& toStage, float alpha) const {
    const Color white{255, 255, 255, 255};
    for (const auto& [key, tile] : tiles_) {
        if (!tile.texture) continue;
        const Rect whole{0, 0, float(kTile), float(kTile)};
        ctx.quad(tile.texture.get(), whole, {float(key.first * kTile), float(key.second * kTile), float(kTile), float(kTile)},
                 toStage, white, alpha, true);
    }
    for (const Stroke& s : strokes_) {
        if (s.folded) continue;
        for (const Mesh& m : s.meshes) ctx.mesh(nullptr, m.vertices, m.indices, toStage, alpha, true);
        ctx.mesh(nullptr, s.end.vertices, s.end.indices, toStage, alpha, true);
    }
    Node::draw(ctx, toStage, alpha);
}

}  // namespace engine
