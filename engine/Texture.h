// Textures, atlas regions, texture atlases and bitmap fonts.
// A Texture is a decoded picture owned by the renderer's device; it is shared by every region and
// node that shows it and freed when the last of them lets go (a screen "releases" its textures by
// dropping its references in destroy()). Its pixels never change once it is made (the renderer
// tells changed pictures apart by texture, not by content). Main thread only.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Texture {
public:
    struct Impl;  // the device texture; defined by the renderer
    explicit Texture(std::unique_ptr<Impl> impl, int width, int height);
    // A picture's size with no device part: for parsing descriptors (tools, tests, fuzzing).
    Texture(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    Impl* impl() const { return impl_.get(); }
    // Textures alive now, device ones and descriptor-only ones alike: a screen left must bring
    // this back to what it was before it came.
    static int liveCount();

private:
    std::unique_ptr<Impl> impl_;
    int width_, height_;
};

// A rectangle of a texture, as an atlas SubTexture gives it. frame is the trimmed frame
// (frameX/frameY are the negative offsets of the region inside the untrimmed picture).
struct TextureRegion {
    std::shared_ptr<Texture> texture;
    Rect region;                // pixels inside the texture
    std::optional<Rect> frame;  // untrimmed frame, if the atlas trimmed this picture
    std::string name;           // atlas name, or the file path for a whole picture

    float width() const { return frame ? frame->w : region.w; }   // untrimmed size
    float height() const { return frame ? frame->h : region.h; }
    explicit operator bool() const { return bool(texture); }
    static TextureRegion whole(std::shared_ptr<Texture> t, std::string name = "");
};

// XML: <TextureAtlas imagePath=...><SubTexture name x y width height [frameX frameY frameWidth
// frameHeight]/>...</TextureAtlas>. Damaged or truncated XML gives nullopt, never a crash;
// sub-textures outside the picture are clipped or dropped.
class TextureAtlas {
public:
    static std::optional<TextureAtlas> fromXml(std::shared_ptr<Texture> texture, const std::string& xml);

    // The region by name; an empty region (false) when there is no such name.
    TextureRegion getTexture(const std::string& name) const;
    // Regions whose names start with prefix, sorted by name (as frame sequences expect).
    std::vector<TextureRegion> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getNames(const std::string& prefix = "") const;
    bool has(const std::string& name) const { return regions_.count(name) != 0; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

private:
    std::shared_ptr<Texture> texture_;
    std::map<std::string, TextureRegion> regions_;
};

// AngelCode BMFont, XML form: info face/size, common lineHeight/base, chars with id x y width
// height xoffset yoffset xadvance, optional kernings. One page.
class BitmapFont {
public:
    struct Glyph {
        Rect region;
        float xOffset = 0, yOffset = 0, xAdvance = 0;
    };
    static std::optional<BitmapFont> fromXml(std::shared_ptr<Texture> texture, const std::string& xml);

    const std::string& face() const { return face_; }
    float size() const { return size_; }  // nominal size
    float lineHeight() const { return lineHeight_; }
    float base() const { return base_; }
    const Glyph* glyph(char32_t codepoint) const;
    float kerning(char32_t first, char32_t second) const;
    const std::shared_ptr<Texture>& texture() const { return texture_; }

private:
    std::shared_ptr<Texture> texture_;
    std::string face_;
    float size_ = 0, lineHeight_ = 0, base_ = 0;
    std::map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, float> kernings_;
};

// Bitmap fonts registered by face name; a registered font stays for the life of the process.
class FontRegistry {
public:
    void registerFont(BitmapFont font);
    const BitmapFont* get(const std::string& face) const;

private:
    std::map<std::string, std::unique_ptr<BitmapFont>> fonts_;
};

// UTF-8 to code points (invalid bytes become U+FFFD).
std::u32string decodeUtf8(const std::string& s);

}  // namespace engine
