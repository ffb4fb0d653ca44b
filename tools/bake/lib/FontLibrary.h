// Font files for the baker: finds Culmus fonts, opens each FreeType face once and
// hands out cairo font faces made from them. Faces stay open for the life of the baker process.
#pragma once
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <map>
#include <string>

namespace bake {

class FontLibrary {
public:
    // The one library of the process (FreeType faces are costly to open and must outlive the
    // cairo faces that refer to them).
    static FontLibrary& get();

    // A font file: an absolute path, or a file name looked up in the Culmus folder
    // (/usr/share/fonts/truetype/culmus/, e.g. "NachlieliCLM-Bold.otf"). Throws if missing.
    static std::filesystem::path resolve(const std::string& file);

    FT_Library ft() const { return ft_; }
    FT_Face face(const std::string& file);
    cairo_font_face_t* cairoFace(const std::string& file);

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    FontLibrary();
    FT_Library ft_ = nullptr;
    std::map<std::string, FT_Face> faces_;
    std::map<std::string, cairo_font_face_t*> cairoFaces_;
};

// Hebrew text in reading (logical) order to the left-to-right order in which its glyphs are
// placed: runs of Hebrew and neutrals are reversed, runs of Latin letters and digits keep their
// order, brackets are mirrored. Enough for titles and labels (no vowel points, no nesting).
std::u32string visualOrder(const std::u32string& logical);
std::u32string utf32(const std::string& utf8);
std::string utf8(const std::u32string& text);

}  // namespace bake
