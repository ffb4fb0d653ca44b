// Emoji art for the baker. Twemoji vector pictures (CC-BY 4.0, npm @twemoji/svg in
// tools/bake/node_modules) drawn at any size with librsvg; the Noto Color Emoji font
// (OFL) through FreeType as the fallback for emoji Twemoji lacks (bitmaps, best at <= 136 px).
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
    // The emoji drawn into a size x size square (transparent around it). Throws if neither
    // source has it.
    static Canvas render(const std::string& emojiOrCodepoints, int size);
    // Draws it into `into` with its square's top-left at (x, y).
    static void draw(Canvas& into, const std::string& emojiOrCodepoints, double x, double y, double size);
    // Only the Noto font (for tests and for emoji Twemoji lacks).
    static std::optional<Canvas> renderNoto(const std::string& utf8Emoji, int size);

    // Where the Twemoji folder is: $OTIPELE_TWEMOJI, else <checkout>/tools/bake/node_modules/@twemoji/svg.
    static std::filesystem::path twemojiFolder();
};

}  // namespace bake
