// FreeType faces shared by the canvas text and the bitmap-font maker.
#include "lib/FontLibrary.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace bake {

// The function-local static is built on the first call, so FreeType starts only when a font is
// first needed. If the constructor throws, the object counts as not built and the next call tries
// again.
FontLibrary& FontLibrary::get() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&ft_)) throw std::runtime_error("FreeType init failed");
}

std::filesystem::path FontLibrary::resolve(const std::string& file) {
    std::filesystem::path p(file);
    // A relative name may hold subfolders, as it is simply joined to the folder; the path in the
    // error below is the joined one.
    if (!p.is_absolute()) p = std::filesystem::path("/usr/share/fonts/truetype/culmus") / file;
    if (!std::filesystem::exists(p)) throw std::runtime_error("font not found: " + p.string());
    return p;
}

// The cache key is the string as passed, so a bare name and the full path of the same file open
// two separate faces. Nothing is stored when opening throws. The face is shared by its callers,
// and a size set on it stays set for the next one: set the size before each use, as shapePointed
// does.
FT_Face FontLibrary::face(const std::string& file) {
    auto it = faces_.find(file);
    if (it != faces_.end()) return it->second;
    FT_Face f = nullptr;
    if (FT_New_Face(ft_, resolve(file).c_str(), 0, &f)) throw std::runtime_error("cannot open font " + file);
    faces_[file] = f;
    return f;
}

// The cairo face only refers to the FreeType face and does not keep it open. That holds because
// face() never closes what it has put in its map.
cairo_font_face_t* FontLibrary::cairoFace(const std::string& file) {
    auto it = cairoFaces_.find(file);
    if (it != cairoFaces_.end()) return it->second;
    // No hinting: outlines scale smoothly and results do not depend on hinting settings.
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face(file), FT_LOAD_NO_HINTING);
    cairoFaces_[file] = cf;
    return cf;
}

namespace {

bool isHebrew(char32_t c) { return (c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F); }
// Spaces, punctuation and brackets are neither Hebrew nor strong, so visualOrder has to decide
// which run they join.
bool isLtrStrong(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c < 0x0590);
}
char32_t mirror(char32_t c) {
    switch (c) {
        case '(': return ')';
        case ')': return '(';
        case '[': return ']';
        case ']': return '[';
        case '<': return '>';
        case '>': return '<';
        case '{': return '}';
        case '}': return '{';
        default: return c;
    }
}

}  // namespace

// With H1, H2, H3 for Hebrew letters, "H1 H2 _ 1 2 _ H3" (_ is a space) splits into "H1 H2 _", "1
// 2" and "_ H3". The first and last are reversed, and laying the runs out from the end gives "H3 _
// 1 2 _ H2 H1".
std::u32string visualOrder(const std::u32string& logical) {
    if (std::none_of(logical.begin(), logical.end(), isHebrew)) return logical;
    // Base direction right to left: split into LTR runs (strong LTR chars, with digits' separators
    // and inner spaces between them) and the rest; then lay the runs out from the end.
    std::vector<std::u32string> runs;
    std::vector<bool> ltr;
    size_t i = 0;
    while (i < logical.size()) {
        if (isLtrStrong(logical[i])) {
            // j looks ahead while end stays just after the last strong character. Neutrals between
            // strong characters stay in the run, and trailing ones are left for the next run,
            // where they are reversed with the Hebrew.
            size_t j = i + 1, end = j;
            while (j < logical.size() && !isHebrew(logical[j])) {
                if (isLtrStrong(logical[j])) end = j + 1;
                ++j;
            }
            runs.push_back(logical.substr(i, end - i));
            ltr.push_back(true);
            i = end;
        } else {
            size_t j = i;
            while (j < logical.size() && !isLtrStrong(logical[j])) ++j;
            std::u32string run = logical.substr(i, j - i);
            std::reverse(run.begin(), run.end());
            for (auto& c : run) c = mirror(c);
            runs.push_back(run);
            ltr.push_back(false);
            i = j;
        }
    }
    std::u32string out;
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping.
    for (size_t k = runs.size(); k-- > 0;) out += runs[k];
    return out;
}

// The lead byte gives the length and the top bits, and each further byte adds six: C3 A9 starts as
// 3 and becomes (3 << 6) | 0x29 = 0xE9. A byte that cannot lead gives one U+FFFD and decoding
// moves on by one; a sequence cut off by the end gives one U+FFFD and stops.
std::u32string utf32(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int n;
        if (c < 0x80) { cp = c; n = 1; }
        else if ((c >> 5) == 6) { cp = c & 0x1f; n = 2; }
        else if ((c >> 4) == 14) { cp = c & 0x0f; n = 3; }
        else if ((c >> 3) == 30) { cp = c & 0x07; n = 4; }
        else { out += U'\uFFFD'; ++i; continue; }
        if (i + size_t(n) > s.size()) { out += U'\uFFFD'; break; }
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3f);
        out += cp;
        i += size_t(n);
    }
    return out;
}

// The reverse of utf32: U+05D0 falls in the two-byte range and becomes D7 90.
std::string utf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) out += char(c);
        else if (c < 0x800) { out += char(0xC0 | (c >> 6)); out += char(0x80 | (c & 0x3f)); }
        else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12)); out += char(0x80 | ((c >> 6) & 0x3f)); out += char(0x80 | (c & 0x3f));
        } else {
            out += char(0xF0 | (c >> 18)); out += char(0x80 | ((c >> 12) & 0x3f));
            out += char(0x80 | ((c >> 6) & 0x3f)); out += char(0x80 | (c & 0x3f));
        }
    }
    return out;
}

}  // namespace bake
