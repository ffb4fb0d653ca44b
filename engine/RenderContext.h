// What a node's draw() talks to: it collects textured, tinted triangles in stage pixels, in
// drawing order, and the renderer batches and submits them. Nodes never see the device.
#pragma once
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

    struct Batch {
        const Texture* texture;
        bool blend;
        std::vector<Vertex> vertices;
        std::vector<int> indices;  // triangles as index triples into vertices (quads share corners)
    };
    const std::vector<Batch>& batches() const { return batches_; }
    void clear() { batches_.clear(); }

private:
    std::vector<Batch> batches_;
};

}  // namespace engine
