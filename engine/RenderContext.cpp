// Collects triangles as items in drawing order; consecutive items with the same texture and
// blending are submitted in one call, so a screen of atlas pictures goes to the device in a
// handful of calls.
#include "engine/RenderContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Renderer.h"

namespace engine {

namespace {

// Turns quads, solids, triangle lists and meshes into one growing vertex array and one index
// array, with an item recording which slice belongs to each shape. The drawing calls append their
// geometry first and then hand the starting offsets to a shared last step, which takes the counts
// from the array ends, measures the bounding box and hashes the content. Indices are stored
// relative to their own item, so an unchanged shape hashes the same wherever it lands in the
// arrays, and they are shifted only when items are joined into batches.
Color withAlpha(Color c, float alpha) {
    // Clamping first keeps the product within 0..c.a, so the rounded value fits a byte: alpha 0.5
    // on 255 gives 127.5 and is stored as 128.
    float a = std::clamp(alpha, 0.0f, 1.0f) * float(c.a);
    c.a = uint8_t(std::lround(a));
    return c;
}

// FNV-1a over raw bytes.
uint64_t mix(uint64_t h, const void* data, size_t n) {
    // The running hash comes in and goes out, so successive calls act like one pass over the
    // joined bytes, and their order matters.
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

uint64_t RenderContext::serialOf(const Texture* t) { return t && t->impl() ? t->impl()->serial : 0; }

// Must run after the item's vertices and indices are appended, with at least one of both: the
// counts are the distance from the given offsets to the array ends, and the first vertex seeds the
// box.
void RenderContext::finishItem(const Texture* texture, bool blend, uint32_t firstVertex, uint32_t firstIndex,
                               bool rect, bool scaled) {
    Item it{texture, blend, rect, scaled, firstVertex, uint32_t(vertices_.size()) - firstVertex, firstIndex,
            uint32_t(indices_.size()) - firstIndex, 0, 0, 0, 0, serialOf(texture), 0};
    const Vertex* v = &vertices_[firstVertex];
    it.x0 = it.x1 = v[0].pos.x;
    it.y0 = it.y1 = v[0].pos.y;
    for (uint32_t i = 1; i < it.vertexCount; ++i) {
        it.x0 = std::min(it.x0, v[i].pos.x);
        it.x1 = std::max(it.x1, v[i].pos.x);
        it.y0 = std::min(it.y0, v[i].pos.y);
        it.y1 = std::max(it.y1, v[i].pos.y);
    }
    uint64_t h = 1469598103934665603ull;
    // The texture goes in by serial, not by address, so a new texture allocated where an old one
    // lay does not pass for it.
    h = mix(h, &it.serial, sizeof it.serial);
    h = mix(h, &blend, sizeof blend);
    h = mix(h, v, sizeof(Vertex) * it.vertexCount);
    h = mix(h, &indices_[firstIndex], sizeof(int) * it.indexCount);
    it.hash = h;
    items_.push_back(it);
}

void RenderContext::quad(const Texture* texture, const Rect& region, const Rect& dest, const Matrix& toStage,
                         Color tint, float alpha, bool blend) {
    Color c = withAlpha(tint, alpha);
    if (c.a == 0) return;
    // Something see-through cannot be drawn opaque, whatever the node asked for.
    bool b = blend || c.a < 255;
    // Texture coordinates are fractions of the texture: a region at x 32, 32 wide, in a texture
    // 128 wide runs from 0.25 to 0.5.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture && texture->width() > 0 && texture->height() > 0) {
        u0 = region.x / texture->width();
        v0 = region.y / texture->height();
        u1 = region.right() / texture->width();
        v1 = region.bottom() / texture->height();
    }
    uint32_t firstVertex = uint32_t(vertices_.size()), firstIndex = uint32_t(indices_.size());
    // Corners go round from the local top left: 0 top left, 1 top right, 2 bottom right, 3 bottom
    // left. Renderer::prescalable reads width and height from corners 0, 1 and 3, so this order
    // must stay.
    Point p[4] = {toStage.apply({dest.x, dest.y}), toStage.apply({dest.right(), dest.y}),
                  toStage.apply({dest.right(), dest.bottom()}), toStage.apply({dest.x, dest.bottom()})};
    vertices_.push_back({p[0], c, {u0, v0}});
    vertices_.push_back({p[1], c, {u1, v0}});
    vertices_.push_back({p[2], c, {u1, v1}});
    vertices_.push_back({p[3], c, {u0, v1}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(k);
    // Axis-aligned when the edges run along the axes (within a hundredth of a pixel: a turn that
    // small may still be taken for a rectangle).
    constexpr float e = 0.01f;
    // The second half accepts quarter turns, where the edge from corner 0 to 1 runs vertically.
    bool rect = (std::fabs(p[0].y - p[1].y) < e && std::fabs(p[1].x - p[2].x) < e && std::fabs(p[2].y - p[3].y) < e &&
                 std::fabs(p[3].x - p[0].x) < e) ||
                (std::fabs(p[0].x - p[1].x) < e && std::fabs(p[1].y - p[2].y) < e && std::fabs(p[2].x - p[3].x) < e &&
                 std::fabs(p[3].y - p[0].y) < e);
    bool scaled = false;
    if (rect && texture) {
        // Signed differences: a mirrored quad gets a negative width or height and so counts as
        // scaled, as does a quarter turn.
        float w = p[1].x - p[0].x, h = p[3].y - p[0].y;
        scaled = !(w == region.w && h == region.h);
    }
    finishItem(texture, b, firstVertex, firstIndex, rect, scaled);
}

void RenderContext::solid(const Rect& dest, const Matrix& toStage, Color c, float alpha, bool blend) {
    quad(nullptr, {}, dest, toStage, c, alpha, blend);
}

void RenderContext::triangles(const Texture* texture, const std::vector<Vertex>& verts, bool blend) {
    if (verts.size() < 3) return;
    uint32_t firstVertex = uint32_t(vertices_.size()), firstIndex = uint32_t(indices_.size());
    // Leftover vertices that make no whole triangle are dropped: 8 become 6.
    size_t n = verts.size() - verts.size() % 3;
    vertices_.insert(vertices_.end(), verts.begin(), verts.begin() + long(n));
    for (size_t i = 0; i < n; ++i) indices_.push_back(int(i));
    // Two triangles may still make a rectangle a software renderer blits: counted as scaled
    // pictures would be, so a damaged area never cuts through one.
    finishItem(texture, blend, firstVertex, firstIndex, texture != nullptr, texture != nullptr);
}

std::vector<RenderContext::Batch> RenderContext::batches() const {
    std::vector<Batch> out;
    for (const Item& it : items_) {
        if (out.empty() || out.back().texture != it.texture || out.back().blend != it.blend)
            out.push_back({it.texture, it.blend, {}, {}});
        Batch& b = out.back();
        // Item indices start at 0, so they move up by the vertices already in the batch: a second
        // quad's 0, 1, 2 become 4, 5, 6.
        int base = int(b.vertices.size());
        b.vertices.insert(b.vertices.end(), vertices_.begin() + it.firstVertex,
                          vertices_.begin() + it.firstVertex + it.vertexCount);
        for (uint32_t i = 0; i < it.indexCount; ++i) b.indices.push_back(base + indices_[it.firstIndex + i]);
    }
    return out;
}

void RenderContext::mesh(const Texture* texture, const std::vector<Vertex>& verts, const std::vector<int>& indices,
                         const Matrix& toStage, float alpha, bool blend) {
    if (verts.empty() || indices.size() < 3 || alpha <= 0) return;
    const uint32_t firstVertex = uint32_t(vertices_.size()), firstIndex = uint32_t(indices_.size());
    vertices_.reserve(vertices_.size() + verts.size());
    for (const Vertex& v : verts)
        vertices_.push_back({toStage.apply(v.pos), alpha < 1 ? withAlpha(v.color, alpha) : v.color, v.uv});
    const size_t n = indices.size() - indices.size() % 3;
    indices_.insert(indices_.end(), indices.begin(), indices.begin() + long(n));
    // A mesh is not marked as a rectangle, so it can't be taken for a backdrop; a textured one is
    // marked scaled, so a software renderer's damage takes it in whole.
    finishItem(texture, blend, firstVertex, firstIndex, false, texture != nullptr);
}

}  // namespace engine
