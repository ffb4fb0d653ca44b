// Draws a node tree through an SDL_Renderer (a window's GPU renderer or a software renderer on an
// off-screen surface; the drawing code is the same). It makes the device textures (TextureFactory),
// collects the frame's draw list, tells whether it equals the previous frame's (so a windowed loop
// can skip presenting an unchanged picture), submits it in few SDL_RenderGeometry calls, and reads
// the frame back as RGBA. The SDL_Renderer is not owned; textures made here must not outlive the
// Renderer in use (they are emptied, not freed, when it goes). Main thread only.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/AssetLoader.h"
#include "engine/RenderContext.h"
#include "engine/Texture.h"

namespace engine {

class Node;
class Stage;
class TextCache;
class Renderer;

// The device side of a Texture. The pixels are kept so the texture can be made again after the
// graphics context was lost.
struct Texture::Impl {
    Renderer* owner = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;  // ARGB8888 copy
    uint64_t serial = 0;            // unique per texture ever made: draw lists compare by it
    ~Impl();
};

class Renderer : public TextureFactory {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    std::shared_ptr<Texture> fromPng(const std::string& bytes) override;
    std::shared_ptr<Texture> fromRgba(const unsigned char* pixels, int w, int h) override;

    // Collects the draw list of the stage (root, then overlay). Returns true when it differs from
    // the list collected before it.
    bool collect(const Stage& stage);
    bool collect(const Node& root);
    bool changed() const { return changed_; }
    // Clears the target with clearColor and submits the collected list (does not present).
    void submit();
    // collect + submit; returns whether the picture changed.
    bool draw(const Stage& stage);

    // The current target's pixels, RGBA, row after row.
    bool readPixels(std::vector<unsigned char>& rgba, int& w, int& h) const;
    // Renders a node tree (with its own transform) into a w x h RGBA picture off the frame, as
    // the greeting card's "save as picture" needs. Leaves the frame's draw list alone.
    bool renderToRgba(const Node& root, int w, int h, std::vector<unsigned char>& rgba) override;

    // After SDL reports a lost device (SDL_RENDER_DEVICE_RESET): remake every live texture.
    void recreateTextures();

    Color clearColor{0, 0, 0, 255};
    SDL_Renderer* sdl() const { return renderer_; }
    TextCache& textCache() { return *textCache_; }
    int lastDrawCalls() const { return drawCalls_; }
    int liveTextures() const { return int(live_.size()); }

private:
    friend struct Texture::Impl;
    std::shared_ptr<Texture> fromSurface(SDL_Surface* argb);  // takes the surface
    bool upload(Texture::Impl& impl);
    void submitList(const std::vector<RenderContext::Batch>& batches);

    SDL_Renderer* renderer_;
    std::unique_ptr<TextCache> textCache_;
    RenderContext ctx_;
    struct Saved {
        uint64_t texture;
        bool blend;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Saved> previous_;
    bool changed_ = true;
    int drawCalls_ = 0;
    uint64_t serial_ = 0;
    std::set<Texture::Impl*> live_;
};

}  // namespace engine
