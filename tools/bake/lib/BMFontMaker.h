// Makes AngelCode BMFont fonts (XML .fnt + one PNG page) from a Culmus font with FreeType and
// cairo. Glyphs are white (or a light gradient) with a soft dark outline and shadow, so they read
// on any background; the app tints nothing, so the colours here are what the child sees.
#pragma once
#include <string>

#include "lib/Rgba.h"

namespace bake {

struct BMFontSpec {
    std::string face;   // face name written into <info face=...>; also the page file's base name
    std::string font;   // Culmus file name or absolute path
    int size = 64;      // em size in pixels
    std::u32string chars;  // empty: standardChars()
    Rgba fillTop = Rgba::hex(0xffffff), fillBottom = Rgba::hex(0xffffff);
    Rgba outline = Rgba::hex(0x2a2140, 0.85);
    double outlineWidth = 3;
    Rgba shadow = Rgba::hex(0x000000, 0.35);
    double shadowBlur = 3, shadowDy = 2;
    int extraAdvance = 0;  // pixels added to each advance (the outline makes letters look close)
};

struct BMFontFiles {
    std::string png;  // the page, named face + ".png" in the descriptor
    std::string fnt;  // the XML descriptor
};

class BMFontMaker {
public:
    static BMFontFiles make(const BMFontSpec& spec);
    // Every glyph the app's fonts must hold: the 27 Hebrew letter forms (alef..tav with the final
    // forms), digits, space, the punctuation ! ? . , : ; - ' " ( ) / + and Latin A-Z a-z.
    static std::u32string standardChars();
    // The points a beginner's text is written with: the vowels, dagesh, the shin and sin dots
    // (no advance of their own), and the letters with a dagesh or a dot and vav with holam as
    // whole glyphs (U+FB2A..U+FB4B).
    static std::u32string hebrewPoints();
};

}  // namespace bake
