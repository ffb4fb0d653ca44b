// Fuzzes the BMFont XML descriptor parser: any bytes give a font or nullopt; a font has a face,
// a positive size and glyphs that lie inside its page.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string xml(reinterpret_cast<const char*>(data), size);
    static auto page = std::make_shared<engine::Texture>(128, 128);
    auto font = engine::BitmapFont::fromXml(page, xml);
    if (!font) return 0;
    if (font->face().empty() || !(font->size() > 0) || !(font->lineHeight() > 0)) std::abort();
    for (char32_t c : engine::decodeUtf8(xml.substr(0, 64))) {
        const engine::BitmapFont::Glyph* g = font->glyph(c);
        if (!g) continue;
        const engine::Rect& r = g->region;
        if (r.w > 0 && (r.x < 0 || r.y < 0 || r.right() > 128 || r.bottom() > 128)) std::abort();
        if (!std::isfinite(g->xAdvance) || !std::isfinite(font->kerning(c, c))) std::abort();
    }
    return 0;
}
