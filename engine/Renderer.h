// Draws a node tree through an SDL_Renderer (a window's GPU renderer or a software renderer on an
// off-screen surface; the drawing code is the same). It makes the device textures (TextureFactory)
// and collects the frame's draw list. It keeps the picture it drew last (on the software surface
// it draws onto, or in a stage texture it owns when the target is a window, whose back buffer
// cannot be trusted after a present) and compares each new list with the list of that picture:
// only the rectangles where items appeared, vanished, changed or changed order are redrawn,
// clipped to them; an unchanged list draws nothing. It reads the picture back as RGBA.
//
// On a software renderer SDL blits axis-aligned scaled pictures with a sampling grid that depends
// on the clip. So such a picture is scaled once, whole, into a texture of its size on the stage
// (kept, least recently used first out, while it is drawn at that size) and copied from there
// unscaled, which no clip changes; the few scaled pictures that cannot be (mirrored, tinted per
// corner, huge) widen a damaged rectangle to hold all of them. Either way the result is the same,
// pixel for pixel, as drawing everything.
//
// Device textures drop their decoded pixels once uploaded; after a lost device they are decoded
// again from their asset file (textures made from memory keep a copy). The SDL_Renderer is not
// owned; textures made here must not outlive the Renderer in use (they are emptied, not freed,
// when it goes). Main thread only.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AssetLoader.h"
#include "engine/RenderContext.h"
#include "engine/Texture.h"

namespace engine {

class Node;
class Stage;
class TextCache;
class Renderer;

// The device side of a Texture.
struct Texture::Impl {
    Renderer* owner = nullptr;
    SDL_Texture* texture = nullptr;
    std::string source;             // the PNG file to decode again after a lost device
    SDL_Surface* kept = nullptr;    // ARGB8888 copy, only for textures made from memory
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
    std::shared_ptr<Texture> fromPngFile(const std::string& bytes, const std::string& path) override;
    std::shared_ptr<Texture> fromRgba(const unsigned char* pixels, int w, int h) override;
    std::shared_ptr<void> decode(const std::string& bytes) const override;  // any thread
    std::shared_ptr<Texture> fromDecoded(std::shared_ptr<void> decoded, const std::string& path) override;

    // Collects the draw list of the stage (root, then overlay) and works out what differs from
    // the picture drawn last. Returns true when anything does.
    bool collect(const Stage& stage);
    bool collect(const Node& root);
    bool changed() const { return !damage_.empty(); }
    // Whether the list collected last differs from the one collected before it (drawn or not).
    bool frameChanged() const { return frameChanged_; }
    // Brings the picture up to date: redraws the damaged rectangles (does not present).
    void submit();
    // collect + submit; returns whether the picture changed.
    bool draw(const Stage& stage);
    // The rectangles the last submit redrew, in stage pixels.
    const std::vector<SDL_Rect>& lastDamage() const { return lastDamage_; }

    // The way it was done before: every submit clears and draws the whole list, every texture
    // keeps a copy of its pixels. Kept to measure against and as the oracle of the tests.
    bool fullRedraw = false;
    bool keepPixels = false;
    // Off: a software renderer scales every picture as it draws it, as a GPU does; the plain
    // drawing the tests hold the scaled copies to.
    bool scaledCopies = true;

    // Draw into a w x h texture the renderer owns instead of the current target (windows).
    bool useStageTexture(int w, int h);
    SDL_Texture* stageTexture() const { return stage_; }

    // The picture's pixels, RGBA, row after row.
    bool readPixels(std::vector<unsigned char>& rgba, int& w, int& h) const;
    // Renders a node tree (with its own transform) into a w x h RGBA picture off the frame, as
    // the greeting card's "save as picture" needs. Leaves the frame's draw list alone.
    bool renderToRgba(const Node& root, int w, int h, std::vector<unsigned char>& rgba) override;

    // After SDL reports a lost device (SDL_RENDER_DEVICE_RESET): remake every live texture.
    void recreateTextures();
    // Moves to a new SDL_Renderer (the old one is about to go): every texture is made again on
    // it, the picture drawn afresh.
    void resetDevice(SDL_Renderer* fresh);
    // The kept picture was lost (render targets reset): the next submit draws everything.
    void invalidate() {
        drawnValid_ = false;
        dropScaled();
        findDamage();
    }

    Color clearColor{0, 0, 0, 255};
    SDL_Renderer* sdl() const { return renderer_; }
    TextCache& textCache() { return *textCache_; }
    int lastDrawCalls() const { return drawCalls_; }
    int liveTextures() const { return int(live_.size()); }
    // Bytes of decoded pixels kept beside the device textures.
    size_t keptBytes() const;
    // Pixels of the scaled copies a software renderer keeps.
    size_t scaledCopyPixels() const { return scaledPixels_; }
    // Whether textures were made since the last call (a load burst whose buffers can go back).
    bool takeLoadBurst() {
        bool b = madeTextures_;
        madeTextures_ = false;
        return b;
    }

private:
    friend struct Texture::Impl;
    struct IRect {
        int x0, y0, x1, y1;
    };
    std::shared_ptr<Texture> fromSurface(SDL_Surface* argb, const std::string& source);  // takes the surface
    bool upload(Texture::Impl& impl, SDL_Surface* argb);
    bool remake(Texture::Impl& impl);
    void collectFrom(const Node* const* tops, int n, int w, int h);
    void findDamage();
    void addDamage(const RenderContext::Item& it);
    void widenAndMerge();
    IRect boxOf(const RenderContext::Item& it) const;
    void drawRect(const IRect& r);
    // A scaled picture drawn from its own scaled copy: where on the stage and from which pixels.
    struct Prescale {
        uint64_t serial;
        int sx, sy, sw, sh;  // the region in the texture
        int x, y, w, h;      // the place on the stage
        bool operator==(const Prescale& o) const {
            return serial == o.serial && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh && w == o.w &&
                   h == o.h;
        }
    };
    struct PrescaleHash {
        size_t operator()(const Prescale& p) const;
    };
    struct Scaled {
        SDL_Texture* texture;
        uint64_t lastUse;
    };
    bool prescalable(const RenderContext& ctx, const RenderContext::Item& it, Prescale* out = nullptr) const;
    void drawPrescaled(const RenderContext& ctx, const RenderContext::Item& it, const Prescale& p);
    SDL_Texture* scaledCopy(const Prescale& p, SDL_Texture* source);
    void dropScaled();
    void dropScaled(uint64_t serial);  // the copies of a texture that is gone
    // Submits the items [from, to) of ctx that meet `within` (all when null), batched.
    void submitItems(const RenderContext& ctx, size_t from, size_t to, const IRect* within);
    // One call for the batch gathered in scratchV_/scratchI_, drawn as its first item says.
    void submitBatch(const RenderContext::Item& first);
    void dropDeviceTargets();

    SDL_Renderer* renderer_;
    bool software_ = false;
    std::unique_ptr<TextCache> textCache_;
    RenderContext ctx_;    // the list collected last
    RenderContext drawn_;  // the list of the picture drawn last
    bool drawnValid_ = false;
    uint64_t listHash_ = 0;
    bool frameChanged_ = true;
    int width_ = 0, height_ = 0;  // of the picture
    Color drawnClear_{};
    int backdrop_ = -1;  // index in ctx_ of the last opaque item covering the whole stage
    std::vector<IRect> damage_;
    std::vector<SDL_Rect> lastDamage_;
    SDL_Texture* stage_ = nullptr;  // the kept picture when drawing for a window
    std::unordered_map<Prescale, Scaled, PrescaleHash> scaled_;
    size_t scaledPixels_ = 0;
    uint64_t submits_ = 0;
    int drawCalls_ = 0;
    uint64_t serial_ = 0;
    bool madeTextures_ = false;
    std::set<Texture::Impl*> live_;
    std::vector<Vertex> scratchV_;
    std::vector<int> scratchI_;
};

}  // namespace engine
