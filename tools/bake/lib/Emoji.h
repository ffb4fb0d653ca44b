// Emoji art for the baker: Twemoji vector pictures (CC-BY 4.0) drawn at any size with librsvg.
// The pictures the content uses are kept in the checkout (tools/bake/twemoji/), so a bake needs no
// network; an emoji that is not kept is an error that names the file to add.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "lib/Canvas.h"

namespace bake {

class Emoji {
public:
    // "🦁" -> "1f981"; sequences joined by '-' ("1f468-200d-1f373"). `keepVariation` keeps U+FE0F.
    static std::string codepoints(const std::string& utf8Emoji, bool keepVariation = true);
    // The Twemoji SVG for an emoji (given as the character(s) or as a codepoint name), if present.
    static std::optional<std::filesystem::path> twemojiFile(const std::string& emojiOrCodepoints);
    // The emoji drawn into a size x size square (transparent around it). Throws if it is not kept.
    static Canvas render(const std::string& emojiOrCodepoints, int size);
    // Draws it into `into` with its square's top-left at (x, y).
    static void draw(Canvas& into, const std::string& emojiOrCodepoints, double x, double y, double size);
    // Where the kept Twemoji pictures are: $OTIPELE_TWEMOJI, else <checkout>/tools/bake/twemoji.
    static std::filesystem::path twemojiFolder();
};

}  // namespace bake
