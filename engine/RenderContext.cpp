// Collects triangles into batches: consecutive items with the same texture and blending share one
// batch, so a screen of atlas pictures goes to the device in a handful of calls.
#include "engine/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Color withAlpha(Color c, float alpha) {
    float a = std::clamp(alpha, 0.0f, 1.0f) * float(c.a);
    c.a = uint8_t(std::lround(a));
    return c;
}

}  // namespace

static RenderContext::Batch& batchFor(std::vector<RenderContext::Batch>& batches, const Texture* texture,
                                      bool blend) {
    if (batches.empty() || batches.back().texture != texture || batches.back().blend != blend)
        batches.push_back({texture, blend, {}, {}});
    return batches.back();
}

void RenderContext::quad(const Texture* texture, const Rect& region, const Rect& dest, const Matrix& toStage,
                         Color tint, float alpha, bool blend) {
    Color c = withAlpha(tint, alpha);
    if (c.a == 0) return;
    // Something see-through cannot be drawn opaque, whatever the node asked for.
    bool b = blend || c.a < 255;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture && texture->width() > 0 && texture->height() > 0) {
        u0 = region.x / texture->width();
        v0 = region.y / texture->height();
        u1 = region.right() / texture->width();
        v1 = region.bottom() / texture->height();
    }
    Batch& batch = batchFor(batches_, texture, b);
    int base = int(batch.vertices.size());
    batch.vertices.push_back({toStage.apply({dest.x, dest.y}), c, {u0, v0}});
    batch.vertices.push_back({toStage.apply({dest.right(), dest.y}), c, {u1, v0}});
    batch.vertices.push_back({toStage.apply({dest.right(), dest.bottom()}), c, {u1, v1}});
    batch.vertices.push_back({toStage.apply({dest.x, dest.bottom()}), c, {u0, v1}});
    for (int k : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + k);
}

void RenderContext::solid(const Rect& dest, const Matrix& toStage, Color c, float alpha, bool blend) {
    quad(nullptr, {}, dest, toStage, c, alpha, blend);
}

void RenderContext::triangles(const Texture* texture, const std::vector<Vertex>& verts, bool blend) {
    if (verts.size() < 3) return;
    Batch& batch = batchFor(batches_, texture, blend);
    int base = int(batch.vertices.size());
    size_t n = verts.size() - verts.size() % 3;
    batch.vertices.insert(batch.vertices.end(), verts.begin(), verts.begin() + long(n));
    for (size_t i = 0; i < n; ++i) batch.indices.push_back(base + int(i));
}

void RenderContext::mesh(const Texture* texture, const std::vector<Vertex>& verts, const std::vector<int>& indices,
                         const Matrix& toStage, float alpha, bool blend) {
    if (verts.empty() || indices.size() < 3 || alpha <= 0) return;
    Batch& batch = batchFor(batches_, texture, blend);
    const int base = int(batch.vertices.size());
    batch.vertices.reserve(batch.vertices.size() + verts.size());
    for (const Vertex& v : verts) batch.vertices.push_back({toStage.apply(v.pos), alpha < 1 ? withAlpha(v.color, alpha) : v.color, v.uv});
    const size_t n = indices.size() - indices.size() % 3;
    batch.indices.reserve(batch.indices.size() + n);
    for (size_t i = 0; i < n; ++i) batch.indices.push_back(base + indices[i]);
}

}  // namespace engine
