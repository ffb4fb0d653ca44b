// The SDL side of drawing: device textures, the frame's draw list and its submission.
#include "engine/Renderer.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstring>

#include "engine/Node.h"
#include "engine/PictureSize.h"
#include "engine/Stage.h"
#include "engine/TextCache.h"

namespace engine {

namespace {

// The usual native format of windows and of software surfaces, so copies need no conversion.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

uint64_t serialOf(const Texture* t) { return t && t->impl() ? t->impl()->serial : 0; }

}  // namespace

Texture::Impl::~Impl() {
    if (owner) owner->live_.erase(this);
    if (texture) SDL_DestroyTexture(texture);
    if (pixels) SDL_FreeSurface(pixels);
}

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
    IMG_Init(IMG_INIT_PNG);
    textCache_ = std::make_unique<TextCache>(*this);
    ctx_.textCache = textCache_.get();
}

Renderer::~Renderer() {
    textCache_.reset();
    // Textures still held elsewhere lose their device part now; freeing it later would touch a
    // renderer that no longer exists.
    for (Texture::Impl* impl : live_) {
        if (impl->texture) SDL_DestroyTexture(impl->texture);
        impl->texture = nullptr;
        impl->owner = nullptr;
    }
}

bool Renderer::upload(Texture::Impl& impl) {
    SDL_Surface* s = impl.pixels;
    impl.texture = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (!impl.texture) return false;
    SDL_UpdateTexture(impl.texture, nullptr, s->pixels, s->pitch);
    SDL_SetTextureBlendMode(impl.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(impl.texture, SDL_ScaleModeLinear);
    return true;
}

std::shared_ptr<Texture> Renderer::fromSurface(SDL_Surface* argb) {
    if (!argb) return nullptr;
    auto impl = std::make_unique<Texture::Impl>();
    impl->pixels = argb;
    impl->serial = ++serial_;
    if (!upload(*impl)) return nullptr;  // frees the surface with impl
    impl->owner = this;
    live_.insert(impl.get());
    int w = argb->w, h = argb->h;
    return std::make_shared<Texture>(std::move(impl), w, h);
}

std::shared_ptr<Texture> Renderer::fromPng(const std::string& bytes) {
    // The size is checked before anything is decoded: a small file can claim a picture of many
    // gigabytes, and decoding it would take them and stall the frame loop for seconds.
    const auto size = probePicture(bytes);
    if (!size || size->width > kMaxPictureSide || size->height > kMaxPictureSide) return nullptr;
    if (bytes.size() > size_t(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, size->format == PictureSize::Format::Png ? "PNG" : "JPG");
    if (!decoded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, kFormat, 0);
    SDL_FreeSurface(decoded);
    return fromSurface(argb);
}

std::shared_ptr<Texture> Renderer::fromRgba(const unsigned char* pixels, int w, int h) {
    if (!pixels || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(pixels), w, h, 32, w * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!view) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(view, kFormat, 0);
    SDL_FreeSurface(view);
    return fromSurface(argb);
}

bool Renderer::collect(const Stage& stage) {
    ctx_.clear();
    for (const Node* top : std::initializer_list<const Node*>{&stage.root(), &stage.overlay()})
        if (top->visible && top->alpha > 0) top->draw(ctx_, top->localTransform(), top->alpha);
    textCache_->endFrame();

    const auto& now = ctx_.batches();
    bool same = now.size() == previous_.size();
    for (size_t i = 0; same && i < now.size(); ++i) {
        const auto& a = now[i];
        const auto& b = previous_[i];
        same = serialOf(a.texture) == b.texture && a.blend == b.blend && a.vertices.size() == b.vertices.size() &&
               a.indices == b.indices &&
               std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex)) == 0;
    }
    changed_ = !same;
    if (changed_) {
        previous_.clear();
        for (const auto& b : now) previous_.push_back({serialOf(b.texture), b.blend, b.vertices, b.indices});
    }
    return changed_;
}

bool Renderer::collect(const Node& root) {
    Stage* s = root.stage();
    if (s && &s->root() == &root) return collect(*s);
    ctx_.clear();
    if (root.visible && root.alpha > 0) root.draw(ctx_, root.localTransform(), root.alpha);
    textCache_->endFrame();
    changed_ = true;
    previous_.clear();
    return true;
}

void Renderer::submitList(const std::vector<RenderContext::Batch>& batches) {
    for (const auto& b : batches) {
        if (b.vertices.empty() || b.indices.empty()) continue;
        SDL_Texture* t = nullptr;
        if (b.texture) {
            t = b.texture->impl() ? b.texture->impl()->texture : nullptr;
            if (!t) continue;  // a texture with no device part (its renderer is gone)
            SDL_SetTextureBlendMode(t, b.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, b.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        }
        const Vertex* v = b.vertices.data();
        SDL_RenderGeometryRaw(renderer_, t, &v->pos.x, int(sizeof(Vertex)), reinterpret_cast<const SDL_Color*>(&v->color),
                              int(sizeof(Vertex)), t ? &v->uv.x : nullptr, int(sizeof(Vertex)),
                              int(b.vertices.size()), b.indices.data(), int(b.indices.size()), int(sizeof(int)));
        ++drawCalls_;
    }
}

void Renderer::submit() {
    drawCalls_ = 0;
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_);
    submitList(ctx_.batches());
}

bool Renderer::draw(const Stage& stage) {
    bool c = collect(stage);
    submit();
    return c;
}

bool Renderer::readPixels(std::vector<unsigned char>& rgba, int& w, int& h) const {
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    rgba.resize(size_t(w) * size_t(h) * 4);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

bool Renderer::renderToRgba(const Node& root, int w, int h, std::vector<unsigned char>& rgba) {
    if (w <= 0 || h <= 0) return false;
    SDL_Texture* target = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return false;
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, target) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        RenderContext ctx;
        ctx.textCache = textCache_.get();
        if (root.visible && root.alpha > 0) root.draw(ctx, root.localTransform(), root.alpha);
        submitList(ctx.batches());
        rgba.resize(size_t(w) * size_t(h) * 4);
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
    }
    SDL_SetRenderTarget(renderer_, before);
    SDL_DestroyTexture(target);
    return ok;
}

void Renderer::recreateTextures() {
    for (Texture::Impl* impl : live_) {
        if (impl->texture) SDL_DestroyTexture(impl->texture);
        impl->texture = nullptr;
        upload(*impl);
    }
    previous_.clear();  // the picture must be drawn again
    changed_ = true;
}

}  // namespace engine
