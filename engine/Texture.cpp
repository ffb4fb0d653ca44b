// Textures, atlas and bitmap-font descriptors (pugixml), the font registry and UTF-8 decoding.
// The descriptors are outside bytes: every number is checked, nothing is trusted to be in range.
#include "engine/Texture.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "engine/Renderer.h"

namespace engine {

namespace {
// Both constructors add one and the destructor takes one away; with copying deleted, each object
// is counted exactly once.
std::atomic<int> liveTextures{0};
}  // namespace

Texture::Texture(std::unique_ptr<Impl> impl, int width, int height)
    : impl_(std::move(impl)), width_(width), height_(height) {
    ++liveTextures;
}
Texture::Texture(int width, int height) : width_(width), height_(height) { ++liveTextures; }
Texture::~Texture() { --liveTextures; }
int Texture::liveCount() { return liveTextures; }

// A null texture is accepted: the region keeps its default rectangle and the result converts to
// false.
TextureRegion TextureRegion::whole(std::shared_ptr<Texture> t, std::string name) {
    TextureRegion r;
    if (t) r.region = {0, 0, float(t->width()), float(t->height())};
    // The size is read before this move, because afterwards t is empty.
    r.texture = std::move(t);
    r.name = std::move(name);
    return r;
}

namespace {

// A finite number of sane size, or the fallback when the attribute is missing or garbage.
bool number(const pugi::xml_node& n, const char* attr, float& out) {
    pugi::xml_attribute a = n.attribute(attr);
    if (!a) return false;
    const char* s = a.value();
    char* end = nullptr;
    double v = std::strtod(s, &end);
    // strtod stops at the first character it can't use, so "12px" reads as 12, while empty or
    // wordy text leaves end at s and fails. Infinity and NaN parse but are refused here. The 1e7
    // limit lies below 2^24, so whole numbers that pass convert to float exactly.
    if (end == s || !std::isfinite(v) || std::fabs(v) > 1e7) return false;
    out = float(v);
    return true;
}

float numberOr(const pugi::xml_node& n, const char* attr, float fallback) {
    float v;
    return number(n, attr, v) ? v : fallback;
}

bool parse(pugi::xml_document& doc, const std::string& xml) {
    // load_buffer works on its own copy of the bytes, but attribute strings belong to doc, so
    // anything kept longer must be copied out.
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    return bool(res);
}

// Clips a rectangle to the texture; false when nothing of it is left.
bool clipToTexture(const Texture* t, Rect& r) {
    if (r.w <= 0 || r.h <= 0) return false;
    // Without a texture there are no edges to clip against, so a rectangle with positive size
    // passes as it is.
    if (!t) return true;
    // Working with edges shrinks the size along with the origin: on a 100 by 100 texture, x -5, y
    // 10, w 20, h 20 has edges 0, 10, 15, 30 and becomes x 0, y 10, w 15, h 20.
    float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
    float x1 = std::min(r.right(), float(t->width())), y1 = std::min(r.bottom(), float(t->height()));
    if (x1 <= x0 || y1 <= y0) return false;
    r = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Whether a region lies inside the picture (any region does when there is no picture yet).
bool insideTexture(const Texture* t, const Rect& r) {
    if (!t) return true;
    return r.x >= 0 && r.y >= 0 && r.right() <= float(t->width()) && r.bottom() <= float(t->height());
}

}  // namespace

std::optional<TextureAtlas> TextureAtlas::fromXml(std::shared_ptr<Texture> texture, const std::string& xml) {
    pugi::xml_document doc;
    if (!parse(doc, xml)) return std::nullopt;
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) return std::nullopt;

    TextureAtlas atlas;
    atlas.texture_ = texture;
    for (pugi::xml_node sub : root.children("SubTexture")) {
        std::string name = sub.attribute("name").value();
        if (name.empty()) continue;
        Rect r;
        if (!number(sub, "x", r.x) || !number(sub, "y", r.y) || !number(sub, "width", r.w) ||
            !number(sub, "height", r.h))
            continue;
        if (r.w <= 0 || r.h <= 0) continue;
        // A region reaching outside its picture means the two do not belong together (a damaged
        // or mismatched pair): refused whole, like any other damage, rather than cut to pieces.
        if (!insideTexture(texture.get(), r)) return std::nullopt;
        TextureRegion region;
        region.texture = texture;
        region.region = r;
        region.name = name;
        Rect f;
        if (number(sub, "frameWidth", f.w) && number(sub, "frameHeight", f.h) && f.w > 0 && f.h > 0) {
            f.x = numberOr(sub, "frameX", 0);
            f.y = numberOr(sub, "frameY", 0);
            region.frame = f;
        }
        atlas.regions_[name] = std::move(region);
    }
    return atlas;
}

TextureRegion TextureAtlas::getTexture(const std::string& name) const {
    auto it = regions_.find(name);
    // The returned copy shares ownership of the texture, so it stays usable after the atlas is
    // gone.
    return it == regions_.end() ? TextureRegion{} : it->second;
}

std::vector<TextureRegion> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<TextureRegion> out;
    // Names sharing a prefix are neighbours in the sorted map, so the walk starts at the first
    // candidate and stops at the first mismatch. An empty prefix matches everything. Order is by
    // character, so "run10" comes before "run2".
    for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->second);
    return out;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

std::optional<BitmapFont> BitmapFont::fromXml(std::shared_ptr<Texture> texture, const std::string& xml) {
    pugi::xml_document doc;
    if (!parse(doc, xml)) return std::nullopt;
    pugi::xml_node root = doc.child("font");
    pugi::xml_node info = root.child("info");
    pugi::xml_node common = root.child("common");
    // Asking a null pugixml node for a child gives another null node, so one test after the
    // lookups is enough.
    if (!root || !info || !common) return std::nullopt;

    BitmapFont font;
    font.texture_ = texture;
    font.face_ = info.attribute("face").value();
    if (font.face_.empty()) return std::nullopt;
    // BMFont writes a negative size when it matched the cell height rather than the em.
    font.size_ = std::fabs(numberOr(info, "size", 0));
    font.lineHeight_ = numberOr(common, "lineHeight", 0);
    font.base_ = numberOr(common, "base", 0);
    // Each measure stands in for the other: size 0 with line height 40 gives 40 for both, and size
    // -32 without a line height gives 32 for both. Past these lines both are positive, or the font
    // is refused.
    if (font.size_ <= 0) font.size_ = font.lineHeight_;
    if (font.lineHeight_ <= 0) font.lineHeight_ = font.size_;
    if (font.size_ <= 0) return std::nullopt;

    for (pugi::xml_node c : root.child("chars").children("char")) {
        float id;
        // The range is checked before the cast, because converting an out-of-range float to
        // char32_t is undefined. Every code point up to 0x10FFFF fits a float exactly.
        if (!number(c, "id", id) || id < 0 || id > 0x10FFFF) continue;
        Glyph g;
        g.region = {numberOr(c, "x", 0), numberOr(c, "y", 0), numberOr(c, "width", 0), numberOr(c, "height", 0)};
        if (g.region.w < 0 || g.region.h < 0) continue;
        // A glyph without a picture (the space) keeps its advance; so does one whose picture
        // lies off the page.
        if (g.region.w <= 0 || g.region.h <= 0 || !clipToTexture(texture.get(), g.region)) g.region = {};
        g.xOffset = numberOr(c, "xoffset", 0);
        g.yOffset = numberOr(c, "yoffset", 0);
        g.xAdvance = numberOr(c, "xadvance", 0);
        font.glyphs_[char32_t(id)] = g;
    }
    for (pugi::xml_node k : root.child("kernings").children("kerning")) {
        float first, second, amount;
        if (!number(k, "first", first) || !number(k, "second", second) || !number(k, "amount", amount)) continue;
        if (first < 0 || second < 0 || first > 0x10FFFF || second > 0x10FFFF) continue;
        font.kernings_[{char32_t(first), char32_t(second)}] = amount;
    }
    return font;
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    // The address points into the map and is valid only while this font keeps its glyphs.
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(char32_t first, char32_t second) const {
    auto it = kernings_.find({first, second});
    return it == kernings_.end() ? 0 : it->second;
}

void FontRegistry::registerFont(BitmapFont font) {
    auto& slot = fonts_[font.face()];
    // Replace in place: text fields may hold the old font's address.
    if (slot)
        *slot = std::move(font);
    else
        slot = std::make_unique<BitmapFont>(std::move(font));
}

const BitmapFont* FontRegistry::get(const std::string& face) const {
    auto it = fonts_.find(face);
    return it == fonts_.end() ? nullptr : it->second.get();
}

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    // Each step consumes at least one byte and emits one code point, so the byte count is an upper
    // bound.
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t n = s.size(), i = 0;
    while (i < n) {
        unsigned char c = p[i];
        int len;
        char32_t cp;
        char32_t min;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // The lead byte gives the length and the top bits; min is the smallest value that
            // needs this length.
            len = 2, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07, min = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        int k = 1;
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        for (; k < len && i + k < n && (p[i + k] & 0xC0) == 0x80; ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
        if (k < len) {  // cut short: the bytes read so far are one bad character
            out.push_back(0xFFFD);
            // Only the bytes accepted are skipped, so in E2 82 41 the 41 is still decoded as "A".
            i += k;
            continue;
        }
        // Overlong forms such as C0 80, surrogates and values past the Unicode limit become one
        // replacement character for the whole sequence.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        out.push_back(cp);
        i += len;
    }
    return out;
}

}  // namespace engine
