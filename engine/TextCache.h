// Renders system-font text (SDL_ttf with HarfBuzz, FriBidi for the bidirectional order) into
// textures and keeps them while they are drawn. Hebrew runs are shaped right to left with the
// Hebrew script; mixed lines are split into runs and the runs put in visual order. Lines wrap at
// the box width. Owned by the Renderer; main thread only.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Nodes.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextureFactory;

class TextCache {
public:
    struct Request {
        std::string text;
        std::string fontName = "Verdana";
        float size = 16;
        Color color;
        bool bold = false;
        float boxW = 0;  // wrap width; 0 = no wrapping
        HAlign align = HAlign::Center;
    };
    struct Rendered {
        std::shared_ptr<Texture> texture;  // nullptr for an empty text
        int w = 0, h = 0;
        int lines = 0;
        uint64_t lastUsed = 0;
    };

    explicit TextCache(TextureFactory& factory);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The rendered text, made on first use; nullptr when the font cannot be opened.
    const Rendered* get(const Request& r);
    // Called once per drawn frame: forgets texts that were not drawn for a while.
    void endFrame();
    int entries() const { return int(cache_.size()); }

    // One line in logical order cut into runs of one direction, in visual order (left to right);
    // the renderer shapes each run in its own direction.
    struct Run {
        std::string utf8;
        bool rtl;
        bool operator==(const Run&) const = default;
    };
    static std::vector<Run> visualRuns(const std::string& line);

    // File of a font name: "Verdana" (and any unknown name) is DejaVu Sans.
    static std::string fontPath(const std::string& name, bool bold);

private:
    TTF_Font* font(const std::string& path, int size);
    Rendered render(const Request& r);

    TextureFactory& factory_;
    bool ttfReady_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, Rendered> cache_;
    uint64_t frame_ = 0;
};

}  // namespace engine
