// The SDL side of drawing: device textures, the frame's draw list, what changed since the picture
// drawn last, and the clipped redraw of those rectangles.
#include "engine/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/JpegDecoder.h"
#include "engine/Node.h"
#include "engine/PictureSize.h"
#include "engine/Stage.h"
#include "engine/TextCache.h"

namespace engine {

namespace {

// The usual native format of windows and of software surfaces, so copies need no conversion.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
// Past this share of the stage, one redraw of everything is cheaper. Each rectangle also costs a
// walk of the list and a clip, counted as so many pixels: many small ones (snowflakes, bubbles)
// stay apart, as their area is small.
constexpr double kWholeShare = 0.6;
constexpr double kRectCost = 32 * 32;
// Scaled copies kept for a software renderer, in pixels: at least this many, or this many stages.
constexpr double kScaledPixels = 4.0 * 1024 * 1024, kScaledStages = 4;

// The view borrows the picture's pixels without copying, so the picture has to live until the
// conversion has made its own copy. The caller owns the returned surface.
SDL_Surface* toArgb(const RgbaPicture& p) {
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(p.pixels.data()), p.width,
                                                           p.height, 32, p.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!view) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(view, kFormat, 0);
    SDL_FreeSurface(view);
    return argb;
}

// Handles JPEG as well as PNG, and returns a surface in kFormat that the caller must free, or null
// on failure.
SDL_Surface* decodePng(const std::string& bytes) {
    // The size is checked before anything is decoded: a small file can claim a picture of many
    // gigabytes, and decoding it would take them and stall the frame loop for seconds. A photo
    // larger than the cap is scaled down as it is decoded instead.
    const auto size = probePicture(bytes);
    // The byte count is passed to SDL as an int below, so longer input is refused here.
    if (!size || bytes.size() > size_t(INT32_MAX)) return nullptr;
    if (size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
        // Only JPEG can be shrunk while decoding; an oversized picture of another format is
        // refused.
        if (size->format != PictureSize::Format::Jpeg) return nullptr;
        const auto photo = decodeJpegWithin(bytes, kMaxPictureSide);
        return photo ? toArgb(*photo) : nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    // The 1 makes the loader close rw whether or not it succeeds, so rw needs no freeing on either
    // path.
    SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, size->format == PictureSize::Format::Png ? "PNG" : "JPG");
    if (!decoded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, kFormat, 0);
    SDL_FreeSurface(decoded);
    return argb;
}

// A renderer whose info cannot be read counts as not software.
bool isSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool sameItem(const RenderContext& a, const RenderContext::Item& x, const RenderContext& b,
              const RenderContext::Item& y) {
    // The hash rules out most pairs cheaply; the byte comparison then makes sure a hash collision
    // cannot leave stale pixels on screen. The counts must be equal before memcmp, which reads
    // both sides to the same length.
    return x.hash == y.hash && x.serial == y.serial && x.blend == y.blend && x.vertexCount == y.vertexCount &&
           x.indexCount == y.indexCount &&
           std::memcmp(&a.vertices()[x.firstVertex], &b.vertices()[y.firstVertex], sizeof(Vertex) * x.vertexCount) ==
               0 &&
           std::memcmp(&a.indices()[x.firstIndex], &b.indices()[y.firstIndex], sizeof(int) * x.indexCount) == 0;
}

}  // namespace

Texture::Impl::~Impl() {
    // The owner is null once the renderer is gone or when the upload failed, and then there is no
    // registration to undo. Otherwise the scaled copies made from this texture go with it.
    if (owner) {
        owner->live_.erase(this);
        owner->dropScaled(serial);
    }
    if (texture) SDL_DestroyTexture(texture);
    if (kept) SDL_FreeSurface(kept);
}

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
    IMG_Init(IMG_INIT_PNG);
    software_ = isSoftware(renderer_);
    textCache_ = std::make_unique<TextCache>(*this);
    ctx_.textCache = textCache_.get();
}

Renderer::~Renderer() {
    // The text cache goes first, while live_ and the device still exist, so textures it releases
    // can unregister themselves in the usual way.
    textCache_.reset();
    dropDeviceTargets();
    // Textures still held elsewhere lose their device part now; freeing it later would touch a
    // renderer that no longer exists.
    for (Texture::Impl* impl : live_) {
        if (impl->texture) SDL_DestroyTexture(impl->texture);
        impl->texture = nullptr;
        // With no owner, a texture that outlives the renderer skips live_ and the scaled copies in
        // its destructor, and its null device part is not freed twice.
        impl->owner = nullptr;
    }
}

// Frees the stage texture and the scaled copies but leaves picture textures alone. The picture
// drawn last is lost with the stage, so the next comparison must start from a full redraw.
void Renderer::dropDeviceTargets() {
    if (stage_) SDL_DestroyTexture(stage_);
    stage_ = nullptr;
    dropScaled();
    drawnValid_ = false;
}

void Renderer::dropScaled() {
    for (auto& [key, copy] : scaled_) SDL_DestroyTexture(copy.texture);
    scaled_.clear();
    scaledPixels_ = 0;
}

void Renderer::dropScaled(uint64_t serial) {
    for (auto i = scaled_.begin(); i != scaled_.end();)
        if (i->first.serial == serial) {
            SDL_DestroyTexture(i->second.texture);
            // Gives back exactly what scaledCopy added for this entry, keeping scaledPixels_ equal
            // to the sum of the cached sizes.
            scaledPixels_ -= size_t(i->first.w) * size_t(i->first.h);
            i = scaled_.erase(i);
        } else {
            ++i;
        }
}

// Copies the surface to the device without taking ownership. The surface must already be in
// kFormat, since the update does no conversion.
bool Renderer::upload(Texture::Impl& impl, SDL_Surface* s) {
    impl.texture = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (!impl.texture) return false;
    SDL_UpdateTexture(impl.texture, nullptr, s->pixels, s->pitch);
    SDL_SetTextureBlendMode(impl.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(impl.texture, SDL_ScaleModeLinear);
    return true;
}

// Takes over the caller's reference to argb on success and failure alike: it is either kept in the
// texture or freed here. Null passes straight through, so callers can hand over a failed decode
// unchecked.
std::shared_ptr<Texture> Renderer::fromSurface(SDL_Surface* argb, const std::string& source) {
    if (!argb) return nullptr;
    auto impl = std::make_unique<Texture::Impl>();
    // Each texture gets a fresh serial, even when the same file is loaded twice; item hashes and
    // scaled copies are keyed on it.
    impl->serial = ++serial_;
    impl->source = source;
    const int w = argb->w, h = argb->h;
    const bool ok = upload(*impl, argb);
    // The device holds the picture now; a copy stays only where no file can give it back.
    if (ok && (keepPixels || source.empty()))
        impl->kept = argb;
    else
        SDL_FreeSurface(argb);
    if (!ok) return nullptr;
    // Registered only after a successful upload, so a failed one is destroyed without touching
    // live_. The raw pointer stays valid when the unique_ptr is moved into the Texture.
    impl->owner = this;
    live_.insert(impl.get());
    madeTextures_ = true;
    return std::make_shared<Texture>(std::move(impl), w, h);
}

// The empty source tells fromSurface to keep the pixels in memory, since no file can restore them
// after a lost device.
std::shared_ptr<Texture> Renderer::fromPng(const std::string& bytes) { return fromSurface(decodePng(bytes), {}); }

// The path is what remake reads after a lost device, so the file should stay in place as long as
// the texture is in use, unless keepPixels holds a copy.
std::shared_ptr<Texture> Renderer::fromPngFile(const std::string& bytes, const std::string& path) {
    return fromSurface(decodePng(bytes), path);
}

// Does the decoding without creating a device texture; fromDecoded does that later. The deleter
// releases the surface even if it never becomes a texture.
std::shared_ptr<void> Renderer::decode(const std::string& bytes) const {
    SDL_Surface* s = decodePng(bytes);
    if (!s) return nullptr;
    return std::shared_ptr<void>(s, [](void* p) { SDL_FreeSurface(static_cast<SDL_Surface*>(p)); });
}

// Expects a pointer made by decode, as the void pointer is cast back unchecked.
std::shared_ptr<Texture> Renderer::fromDecoded(std::shared_ptr<void> decoded, const std::string& path) {
    auto* s = static_cast<SDL_Surface*>(decoded.get());
    if (!s) return nullptr;
    ++s->refcount;  // fromSurface takes one reference, the shared pointer lets go of the other
    return fromSurface(s, path);
}

// Reads w * h * 4 bytes, rows packed with no padding, during the call only. The converted surface
// is independent of the caller's buffer and is kept, as there is no source file.
std::shared_ptr<Texture> Renderer::fromRgba(const unsigned char* pixels, int w, int h) {
    if (!pixels || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(pixels), w, h, 32, w * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!view) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(view, kFormat, 0);
    SDL_FreeSurface(view);
    return fromSurface(argb, {});
}

size_t Renderer::keptBytes() const {
    size_t n = 0;
    for (const Texture::Impl* impl : live_)
        if (impl->kept) n += size_t(impl->kept->pitch) * size_t(impl->kept->h);
    return n;
}

// --- The draw list and what changed ---------------------------------------------------------

void Renderer::collectFrom(const Node* const* tops, int n, int w, int h) {
    // The previous frame's list is not lost: submit copied it to drawn_, which findDamage compares
    // against.
    ctx_.clear();
    for (int i = 0; i < n; ++i)
        if (tops[i]->visible && tops[i]->alpha > 0) tops[i]->draw(ctx_, tops[i]->localTransform(), tops[i]->alpha);
    textCache_->endFrame();
    if (w != width_ || h != height_) drawnValid_ = false;
    width_ = w, height_ = h;

    const auto& items = ctx_.items();
    // Starting from the item count and folding the hashes in order makes added, removed and
    // reordered items change the result. This compares with the previous collect, while the damage
    // compares with the last submitted picture.
    uint64_t listHash = 1469598103934665603ull ^ items.size();
    for (const auto& it : items) listHash = (listHash ^ it.hash) * 1099511628211ull;
    frameChanged_ = listHash != listHash_;
    listHash_ = listHash;

    backdrop_ = -1;
    // Searched from the top down, so the uppermost opaque rectangle covering the stage is found,
    // which hides the most items beneath it.
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        const auto& it = items[i];
        if (!it.blend && it.rect && it.x0 <= 0 && it.y0 <= 0 && it.x1 >= float(w) && it.y1 >= float(h)) {
            backdrop_ = i;
            break;
        }
    }
    // Has to come last: it uses the new size and, when widening, the backdrop index.
    findDamage();
}

bool Renderer::collect(const Stage& stage) {
    // The overlay comes second so that it draws over the root.
    const Node* tops[] = {&stage.root(), &stage.overlay()};
    collectFrom(tops, 2, stage.width(), stage.height());
    return changed();
}

bool Renderer::collect(const Node& root) {
    Stage* s = root.stage();
    // The root of a stage is collected as the whole stage, so its overlay is not left out.
    if (s && &s->root() == &root) return collect(*s);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    drawnValid_ = false;  // a tree of its own: nothing drawn before is known to match
    const Node* tops[] = {&root};
    collectFrom(tops, 1, w, h);
    return changed();
}

Renderer::IRect Renderer::boxOf(const RenderContext::Item& it) const {
    // One pixel of margin: rasterising covers the pixels a shape's edge passes through.
    IRect r{int(std::floor(it.x0)) - 1, int(std::floor(it.y0)) - 1, int(std::ceil(it.x1)) + 1,
            int(std::ceil(it.y1)) + 1};
    // Clipping to the stage can leave an empty or inverted box for an item wholly outside;
    // addDamage drops those.
    r.x0 = std::max(r.x0, 0), r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, width_), r.y1 = std::min(r.y1, height_);
    return r;
}

void Renderer::addDamage(const RenderContext::Item& it) {
    IRect r = boxOf(it);
    if (r.x1 > r.x0 && r.y1 > r.y0) damage_.push_back(r);
}

void Renderer::findDamage() {
    damage_.clear();
    // Without a known picture, or with another clear colour, no pixel can be reused and matching
    // is skipped.
    if (!drawnValid_ || !(drawnClear_ == clearColor)) {
        damage_.push_back({0, 0, width_, height_});
        return;
    }
    // Items equal to one of the drawn picture, in the same order relative to the others matched,
    // leave their pixels as they are; every other item, new or gone, damages its box.
    const auto& now = ctx_.items();
    const auto& before = drawn_.items();
    std::unordered_map<uint64_t, std::vector<uint32_t>> byHash;
    byHash.reserve(before.size());
    // Positions are added in rising order, so the search below meets the earliest usable duplicate
    // first.
    for (uint32_t j = 0; j < before.size(); ++j) byHash[before[j].hash].push_back(j);
    std::vector<char> used(before.size(), 0);
    // Matched positions must keep rising, because a changed stacking order changes pixels. If A,
    // B, C becomes B, A, C, then B and C match while A, now behind the last match, damages its box
    // both as new and as gone.
    long last = -1;
    for (const auto& it : now) {
        bool matched = false;
        if (auto f = byHash.find(it.hash); f != byHash.end())
            for (uint32_t j : f->second) {
                if (long(j) <= last || used[j] || !sameItem(ctx_, it, drawn_, before[j])) continue;
                used[j] = 1;
                last = long(j);
                matched = true;
                break;
            }
        if (!matched) addDamage(it);
    }
    for (uint32_t j = 0; j < before.size(); ++j)
        if (!used[j]) addDamage(before[j]);
    if (damage_.empty()) return;
    if (fullRedraw) {
        // Under fullRedraw one changed item is enough to damage the whole stage.
        damage_.assign(1, {0, 0, width_, height_});
        return;
    }
    widenAndMerge();
}

void Renderer::widenAndMerge() {
    auto meets = [](const IRect& a, const IRect& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    };
    auto unite = [](IRect& a, const IRect& b) {
        a.x0 = std::min(a.x0, b.x0), a.y0 = std::min(a.y0, b.y0);
        a.x1 = std::max(a.x1, b.x1), a.y1 = std::max(a.y1, b.y1);
    };
    auto area = [](const IRect& a) { return double(a.x1 - a.x0) * double(a.y1 - a.y0); };
    // The scaled pictures a clip would sample differently (those not drawn from a scaled copy).
    std::vector<IRect> cut;
    if (software_)
        for (size_t k = size_t(backdrop_ + 1); k < ctx_.items().size(); ++k)
            if (ctx_.items()[k].scaled && !prescalable(ctx_, ctx_.items()[k])) cut.push_back(boxOf(ctx_.items()[k]));
    for (bool again = true; again;) {
        again = false;
        // Rectangles that overlap, or whose union is hardly larger than both, become one.
        for (size_t i = 0; i < damage_.size(); ++i)
            for (size_t j = i + 1; j < damage_.size(); ++j) {
                IRect u = damage_[i];
                unite(u, damage_[j]);
                if (meets(damage_[i], damage_[j]) || area(u) <= area(damage_[i]) + area(damage_[j]) + kRectCost) {
                    damage_[i] = u;
                    damage_.erase(damage_.begin() + long(j));
                    again = true;
                    j = i;
                }
            }
        // Such a picture cut by a rectangle: take all of it in.
        for (auto& d : damage_)
            for (const IRect& b : cut) {
                if (!meets(d, b) || (b.x0 >= d.x0 && b.y0 >= d.y0 && b.x1 <= d.x1 && b.y1 <= d.y1)) continue;
                unite(d, b);
                again = true;
            }
    }
    double total = double(damage_.size()) * kRectCost;
    for (const auto& d : damage_) total += area(d);
    if (total > kWholeShare * double(width_) * double(height_)) {
        damage_.clear();
        damage_.push_back({0, 0, width_, height_});
    }
}

// --- Drawing --------------------------------------------------------------------------------

void Renderer::submitItems(const RenderContext& ctx, size_t from, size_t to, const IRect* within) {
    const auto& items = ctx.items();
    const auto& verts = ctx.vertices();
    const auto& idx = ctx.indices();
    // With no rectangle given nothing is outside. The one-pixel slack allows for shapes that
    // colour pixels just past their exact edges.
    auto outside = [within](float x0, float y0, float x1, float y1) {
        return within && (x1 < float(within->x0) - 1 || x0 > float(within->x1) + 1 || y1 < float(within->y0) - 1 ||
                          y0 > float(within->y1) + 1);
    };
    // Consecutive items with one texture and one blending go in one call; a picture drawn from
    // its scaled copy is a call of its own.
    const RenderContext::Item* batch = nullptr;
    auto flush = [&] {
        if (batch) submitBatch(*batch);
        batch = nullptr;
    };
    Prescale p{};
    for (size_t k = from; k < to; ++k) {
        const auto& it = items[k];
        // Skipped items do not end the batch, so matching neighbours on either side can still
        // share a call.
        if (outside(it.x0, it.y0, it.x1, it.y1)) continue;
        if (prescalable(ctx, it, &p)) {
            // What was gathered so far must be drawn before this picture, or the stacking order
            // would be lost.
            flush();
            drawPrescaled(ctx, it, p);
            continue;
        }
        if (batch && (it.texture != batch->texture || it.blend != batch->blend)) flush();
        if (!batch) {
            batch = &it;
            scratchV_.clear();
            scratchI_.clear();
        }
        // Taken before the vertices are added, so it is the offset of this item's first vertex in
        // the batch.
        const int base = int(scratchV_.size());
        scratchV_.insert(scratchV_.end(), verts.begin() + it.firstVertex, verts.begin() + it.firstVertex + it.vertexCount);
        const int* tri = &idx[it.firstIndex];
        for (uint32_t i = 0; i + 2 < it.indexCount; i += 3, tri += 3) {
            // Of a long mesh (a stroke), only the triangles that reach into the rectangle.
            if (within && it.indexCount > 6) {
                const Point& a = verts[it.firstVertex + uint32_t(tri[0])].pos;
                const Point& b = verts[it.firstVertex + uint32_t(tri[1])].pos;
                const Point& c = verts[it.firstVertex + uint32_t(tri[2])].pos;
                if (outside(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                            std::max({a.y, b.y, c.y})))
                    continue;
            }
            scratchI_.insert(scratchI_.end(), {base + tri[0], base + tri[1], base + tri[2]});
        }
    }
    flush();
}

void Renderer::submitBatch(const RenderContext::Item& first) {
    // The index list can be empty although vertices were added, when the triangles all fell
    // outside the rectangle.
    if (scratchV_.empty() || scratchI_.empty()) return;
    SDL_Texture* t = nullptr;
    if (first.texture) {
        t = first.texture->impl() ? first.texture->impl()->texture : nullptr;
        if (!t) return;  // a texture with no device part (its renderer is gone)
        SDL_SetTextureBlendMode(t, first.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    } else {
        // Without a texture SDL takes the blending from the renderer's draw state instead.
        SDL_SetRenderDrawBlendMode(renderer_, first.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    const Vertex* v = scratchV_.data();
    // SDL reads positions, colours and coordinates in place, stepping by the size of Vertex.
    // Vertex must therefore keep float pairs for pos and uv, and a colour laid out like SDL_Color.
    SDL_RenderGeometryRaw(renderer_, t, &v->pos.x, int(sizeof(Vertex)), reinterpret_cast<const SDL_Color*>(&v->color),
                          int(sizeof(Vertex)), t ? &v->uv.x : nullptr, int(sizeof(Vertex)), int(scratchV_.size()),
                          scratchI_.data(), int(scratchI_.size()), int(sizeof(int)));
    ++drawCalls_;
}

size_t Renderer::PrescaleHash::operator()(const Prescale& p) const {
    // The target position is left out of the hash, so a picture that moves without changing size
    // still looks in the same place for its copy.
    uint64_t h = p.serial * 0x9E3779B97F4A7C15ull;
    for (int v : {p.sx, p.sy, p.sw, p.sh, p.w, p.h}) h = (h ^ uint64_t(uint32_t(v))) * 1099511628211ull;
    return size_t(h);
}

bool Renderer::prescalable(const RenderContext& ctx, const RenderContext::Item& it, Prescale* out) const {
    // A picture quad, upright and not mirrored, with one tint, on a software renderer.
    if (!software_ || !scaledCopies || !it.rect || !it.scaled || !it.texture || it.vertexCount != 4 || it.indexCount != 6) return false;
    const Vertex* v = &ctx.vertices()[it.firstVertex];
    if (!(v[1].pos.x > v[0].pos.x && v[3].pos.y > v[0].pos.y && v[1].uv.x > v[0].uv.x && v[3].uv.y > v[0].uv.y))
        return false;
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;
    const float tw = float(it.texture->width()), th = float(it.texture->height());
    Prescale p{it.serial,
               int(std::lround(v[0].uv.x * tw)),
               int(std::lround(v[0].uv.y * th)),
               0,
               0,
               int(std::lround(v[0].pos.x)),
               int(std::lround(v[0].pos.y)),
               int(std::lround(v[1].pos.x - v[0].pos.x)),
               int(std::lround(v[3].pos.y - v[0].pos.y))};
    p.sw = int(std::lround(v[1].uv.x * tw)) - p.sx;
    p.sh = int(std::lround(v[3].uv.y * th)) - p.sy;
    // A copy larger than a few stages would cost more memory than the widened redraw costs time.
    const double most = std::max(kScaledPixels / 4, 2.0 * double(width_) * double(height_));
    if (p.sw <= 0 || p.sh <= 0 || p.w > 8192 || p.h > 8192 || double(p.w) * double(p.h) > most) return false;
    if (out) *out = p;
    return true;
}

SDL_Texture* Renderer::scaledCopy(const Prescale& p, SDL_Texture* source) {
    if (auto f = scaled_.find(p); f != scaled_.end()) {
        f->second.lastUse = submits_;
        return f->second.texture;
    }
    // Room first: the copies drawn least lately go, never one of this submit.
    const double keep = std::max(kScaledPixels, kScaledStages * double(width_) * double(height_));
    while (double(scaledPixels_) + double(p.w) * p.h > keep) {
        auto oldest = scaled_.end();
        for (auto i = scaled_.begin(); i != scaled_.end(); ++i)
            if (i->second.lastUse < submits_ && (oldest == scaled_.end() || i->second.lastUse < oldest->second.lastUse))
                oldest = i;
        if (oldest == scaled_.end()) break;
        SDL_DestroyTexture(oldest->second.texture);
        scaledPixels_ -= size_t(oldest->first.w) * size_t(oldest->first.h);
        scaled_.erase(oldest);
    }
    SDL_Texture* copy = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, p.w, p.h);
    if (!copy) return nullptr;
    // A new target forgets the clip; the one being drawn into must keep it.
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    // SDL's software renderer draws a tinted quad by setting the tint on its texture and leaves
    // it there: the copy takes the picture itself, its tint is applied when the copy is drawn.
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const SDL_Rect from{p.sx, p.sy, p.sw, p.sh};
    SDL_RenderCopy(renderer_, source, &from, nullptr);
    SDL_SetRenderTarget(renderer_, before);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    scaled_.emplace(p, Scaled{copy, submits_});
    scaledPixels_ += size_t(p.w) * size_t(p.h);
    return copy;
}

void Renderer::drawPrescaled(const RenderContext& ctx, const RenderContext::Item& it, const Prescale& p) {
    SDL_Texture* source = it.texture->impl() ? it.texture->impl()->texture : nullptr;
    // A picture that rounds to no width or height draws nothing.
    if (!source || p.w <= 0 || p.h <= 0) return;
    SDL_Texture* copy = scaledCopy(p, source);
    if (!copy) return;
    const Color c = ctx.vertices()[it.firstVertex].color;
    SDL_SetTextureBlendMode(copy, it.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // Tint and opacity are set on the copy before each use, since one copy may serve items of
    // different colours.
    SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(copy, c.a);
    const SDL_Rect to{p.x, p.y, p.w, p.h};
    SDL_RenderCopy(renderer_, copy, nullptr, &to);
    ++drawCalls_;
}

void Renderer::drawRect(const IRect& r) {
    SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    SDL_RenderSetClipRect(renderer_, &clip);
    // What lies under an opaque backdrop over the whole stage is never seen.
    if (backdrop_ < 0) {
        SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        // The clear colour replaces the old pixels; blended, a see-through clear colour would let
        // them shine through.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &clip);
    }
    // Drawing starts at the backdrop itself, or at the first item when there is none.
    submitItems(ctx_, size_t(std::max(backdrop_, 0)), ctx_.items().size(), &r);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Draws what the last collect found, into the stage texture if there is one and otherwise into the
// current target, and puts the previous target back.
void Renderer::submit() {
    drawCalls_ = 0;
    // This number stamps the scaled copies used from here on, which shields them from being
    // evicted during the same submit.
    ++submits_;
    lastDamage_.clear();
    if (fullRedraw) {
        SDL_Texture* before = SDL_GetRenderTarget(renderer_);
        if (stage_) SDL_SetRenderTarget(renderer_, stage_);
        SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        SDL_RenderClear(renderer_);
        // A full redraw ignores the damage and the backdrop and draws the whole list without a
        // clip.
        submitItems(ctx_, 0, ctx_.items().size(), nullptr);
        if (stage_) SDL_SetRenderTarget(renderer_, before);
        lastDamage_.push_back({0, 0, width_, height_});
    } else if (!damage_.empty()) {
        SDL_Texture* before = SDL_GetRenderTarget(renderer_);
        if (stage_) SDL_SetRenderTarget(renderer_, stage_);
        for (const IRect& r : damage_) {
            drawRect(r);
            lastDamage_.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
        }
        if (stage_) SDL_SetRenderTarget(renderer_, before);
    }
    // With the damage spent, a second submit without a new collect draws nothing, unless
    // fullRedraw is set. The list becomes the picture that the next findDamage compares with.
    damage_.clear();
    drawn_ = ctx_;
    drawnValid_ = true;
    drawnClear_ = clearColor;
}

bool Renderer::draw(const Stage& stage) {
    bool c = collect(stage);
    submit();
    return c;
}

// Replaces an existing stage texture. The new one has no known content, so the next collect
// damages the whole stage; if creation fails, drawing goes to the current target.
bool Renderer::useStageTexture(int w, int h) {
    if (stage_) SDL_DestroyTexture(stage_);
    stage_ = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    drawnValid_ = false;
    if (!stage_) return false;
    SDL_SetTextureBlendMode(stage_, SDL_BLENDMODE_NONE);
    return true;
}

bool Renderer::readPixels(std::vector<unsigned char>& rgba, int& w, int& h) const {
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (stage_) SDL_SetRenderTarget(renderer_, stage_);
    // The size asked for is that of the current target, so the stage texture has to be selected
    // first.
    bool ok = SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0;
    if (ok) {
        rgba.resize(size_t(w) * size_t(h) * 4);
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
    }
    if (stage_) SDL_SetRenderTarget(renderer_, before);
    return ok;
}

// Draws a tree into a temporary texture through a context of its own, leaving the frame's list,
// damage and last picture untouched. A hidden root gives a fully transparent picture.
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
        submitItems(ctx, 0, ctx.items().size(), nullptr);
        rgba.resize(size_t(w) * size_t(h) * 4);
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
    }
    SDL_SetRenderTarget(renderer_, before);
    // Destroyed only once the earlier target is back in place.
    SDL_DestroyTexture(target);
    return ok;
}

// --- A lost device ------------------------------------------------------------------------------

bool Renderer::remake(Texture::Impl& impl) {
    // The kept surface stays with the texture, so it can serve another lost device; the one
    // decoded from a file below is freed after the upload.
    if (impl.kept) return upload(impl, impl.kept);
    std::ifstream f(impl.source, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    SDL_Surface* argb = decodePng(std::move(ss).str());
    if (!argb) return false;
    bool ok = upload(impl, argb);
    SDL_FreeSurface(argb);
    return ok;
}

// For a renderer that survived while its textures lost their content: they are rebuilt on the same
// one.
void Renderer::recreateTextures() { resetDevice(renderer_); }

// Moves the textures to a fresh renderer. The old device parts are destroyed first, so the old
// renderer must still exist at the call. Serials stay the same, so item hashes remain valid.
void Renderer::resetDevice(SDL_Renderer* fresh) {
    const bool hadStage = stage_ != nullptr;
    int sw = 0, sh = 0;
    // The size is read before dropDeviceTargets destroys the stage texture.
    if (stage_) SDL_QueryTexture(stage_, nullptr, nullptr, &sw, &sh);
    dropDeviceTargets();
    for (Texture::Impl* impl : live_) {
        if (impl->texture) SDL_DestroyTexture(impl->texture);
        impl->texture = nullptr;
    }
    renderer_ = fresh;
    software_ = isSoftware(renderer_);
    // A texture that cannot be remade keeps a null device part, and its items are skipped when
    // drawing.
    for (Texture::Impl* impl : live_) remake(*impl);
    if (hadStage) useStageTexture(sw, sh);
    // The last picture is now invalid, so this marks the whole stage, and a submit can redraw the
    // current list without another collect.
    findDamage();
}

}  // namespace engine
