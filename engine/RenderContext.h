// What a node's draw() talks to: it collects textured, tinted triangles in stage pixels, in
// drawing order, one item per quad or triangle list, and the renderer batches and submits them.
// Nodes never see the device. Each item keeps its stage bounding box and a hash of its content,
// so the renderer can tell which items changed since the picture it last drew.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace engine {

struct Vertex {
    Point pos;
    Color color;
    Point uv;  // 0..1 within the texture
};

class RenderContext {
public:
    // A textured quad: region of texture mapped onto dest (local rect) through toStage.
    void quad(const Texture* texture, const Rect& region, const Rect& dest, const Matrix& toStage, Color tint,
              float alpha, bool blend);
    // An untextured quad.
    void solid(const Rect& dest, const Matrix& toStage, Color c, float alpha, bool blend);
    // Raw triangles (3 vertices each) in stage pixels.
    void triangles(const Texture* texture, const std::vector<Vertex>& verts, bool blend);
    // An indexed mesh in local space (index triples into verts), taken through toStage, its
    // colours faded by alpha.
    void mesh(const Texture* texture, const std::vector<Vertex>& verts, const std::vector<int>& indices,
              const Matrix& toStage, float alpha, bool blend);

    // Text in a system font: renders (and caches) the shaped text to a texture, then draws it.
    class TextCache* textCache = nullptr;

    struct Item {
        const Texture* texture;
        bool blend;
        bool rect;    // an axis-aligned quad (a software renderer may blit it as a rectangle)
        bool scaled;  // ... textured, drawn at another size than its region (or mirrored)
        uint32_t firstVertex, vertexCount;
        uint32_t firstIndex, indexCount;  // indices count from firstVertex
        float x0, y0, x1, y1;             // bounding box in stage pixels
        uint64_t serial;                  // of the texture (0 for none)
        uint64_t hash;                    // of texture, blending, vertices and indices
    };
    const std::vector<Item>& items() const { return items_; }
    // The items as the device gets them: consecutive items with one texture and one blending
    // share a batch (indices count from the batch's first vertex).
    struct Batch {
        const Texture* texture;
        bool blend;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches() const;
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    void clear() {
        items_.clear();
        vertices_.clear();
        indices_.clear();
    }
    // The serial a texture is known by in hashes (0 for none).
    static uint64_t serialOf(const Texture* t);

private:
    void finishItem(const Texture* texture, bool blend, uint32_t firstVertex, uint32_t firstIndex, bool rect,
                    bool scaled);

    std::vector<Item> items_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
