// System-font text: FriBidi gives each character its embedding level, lines are wrapped in
// logical order, each line is cut into runs of one level, the runs are put in visual order, and
// every run is shaped by HarfBuzz (through SDL_ttf) in its own direction and script.
#include "engine/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>
#include <cmath>

#include "engine/AssetLoader.h"

namespace engine {

namespace {

constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::string encodeUtf8(const char32_t* s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        char32_t c = s[i];
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

using Run = TextCache::Run;

// One paragraph with its bidi levels.
struct Paragraph {
    std::u32string text;
    std::vector<FriBidiLevel> levels;
};

Paragraph analyse(std::u32string text) {
    Paragraph p;
    p.text = std::move(text);
    auto n = FriBidiStrIndex(p.text.size());
    p.levels.assign(p.text.size(), 0);
    if (n == 0) return p;
    std::vector<FriBidiChar> chars(p.text.begin(), p.text.end());
    std::vector<FriBidiCharType> types(p.text.size());
    std::vector<FriBidiBracketType> brackets(p.text.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_ON;  // the first strong letter decides
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, p.levels.data()))
        std::fill(p.levels.begin(), p.levels.end(), 0);
    return p;
}

// The runs of text[s, e) in visual order, left to right.
std::vector<Run> runsOf(const Paragraph& p, size_t s, size_t e) {
    struct Piece {
        size_t s, e;
        FriBidiLevel level;
    };
    std::vector<Piece> pieces;
    for (size_t i = s; i < e;) {
        size_t j = i + 1;
        while (j < e && p.levels[j] == p.levels[i]) ++j;
        pieces.push_back({i, j, p.levels[i]});
        i = j;
    }
    if (pieces.empty()) return {};
    // Reverse every stretch at level k or above, from the highest level down to the lowest odd.
    FriBidiLevel hi = 0, lowOdd = 255;
    for (auto& pc : pieces) {
        hi = std::max(hi, pc.level);
        if (pc.level % 2) lowOdd = std::min(lowOdd, pc.level);
    }
    for (int k = hi; k >= int(lowOdd) && k > 0; --k) {
        for (size_t i = 0; i < pieces.size();) {
            if (pieces[i].level < k) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < pieces.size() && pieces[j].level >= k) ++j;
            std::reverse(pieces.begin() + long(i), pieces.begin() + long(j));
            i = j;
        }
    }
    std::vector<Run> runs;
    for (auto& pc : pieces) runs.push_back({encodeUtf8(p.text.data() + pc.s, pc.e - pc.s), (pc.level % 2) != 0});
    return runs;
}

void setDirection(TTF_Font* f, bool rtl) {
    TTF_SetFontDirection(f, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(f, rtl ? "Hebr" : "Latn");
}

int runsWidth(TTF_Font* f, const std::vector<Run>& runs) {
    int total = 0;
    for (const Run& r : runs) {
        int w = 0, h = 0;
        setDirection(f, r.rtl);
        if (TTF_SizeUTF8(f, r.utf8.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

std::vector<TextCache::Run> TextCache::visualRuns(const std::string& line) {
    Paragraph p = analyse(decodeUtf8(line));
    return engine::runsOf(p, 0, p.text.size());
}

TextCache::TextCache(TextureFactory& factory) : factory_(factory) { ttfReady_ = TTF_Init() == 0; }

TextCache::~TextCache() {
    cache_.clear();
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

std::string TextCache::fontPath(const std::string& name, bool bold) {
    // Only DejaVu Sans is shipped for now; a font name never becomes a path of its own.
    (void)name;
    return bold ? kSansBold : kSans;
}

TTF_Font* TextCache::font(const std::string& path, int size) {
    auto key = std::make_pair(path, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = ttfReady_ ? TTF_OpenFont(path.c_str(), size) : nullptr;
    fonts_[key] = f;
    return f;
}

const TextCache::Rendered* TextCache::get(const Request& r) {
    std::string key = r.text;
    key += '\x1f';
    key += r.fontName;
    char buf[96];
    std::snprintf(buf, sizeof buf, "|%g|%02x%02x%02x|%d|%g|%d", double(r.size), r.color.r, r.color.g, r.color.b,
                  int(r.bold), double(r.boxW), int(r.align));
    key += buf;
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        if (!font(fontPath(r.fontName, r.bold), std::max(1, int(std::lround(r.size))))) return nullptr;
        it = cache_.emplace(key, render(r)).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void TextCache::endFrame() {
    ++frame_;
    // A text not drawn for a few seconds is made again if it comes back.
    constexpr uint64_t kKeepFrames = 300;
    if (frame_ % 60 == 0)
        std::erase_if(cache_, [&](const auto& kv) { return kv.second.lastUsed + kKeepFrames < frame_; });
}

TextCache::Rendered TextCache::render(const Request& r) {
    Rendered out;
    TTF_Font* f = font(fontPath(r.fontName, r.bold), std::max(1, int(std::lround(r.size))));
    if (!f) return out;
    int wrap = r.boxW > 0 ? int(std::floor(r.boxW)) : 0;

    // Paragraphs at hard breaks, lines at spaces where the box is full.
    std::vector<std::vector<Run>> lines;
    std::u32string all = decodeUtf8(r.text);
    size_t start = 0;
    while (start <= all.size()) {
        size_t nl = all.find(U'\n', start);
        if (nl == std::u32string::npos) nl = all.size();
        std::u32string para(all.begin() + long(start), all.begin() + long(nl));
        std::erase(para, U'\r');
        Paragraph p = analyse(std::move(para));
        size_t n = p.text.size(), s = 0;
        if (n == 0) lines.emplace_back();
        while (s < n) {
            // Longest prefix [s, e) ending before a space that still fits.
            size_t e = n;
            if (wrap > 0 && runsWidth(f, runsOf(p, s, n)) > wrap) {
                size_t best = 0;
                for (size_t k = s + 1; k <= n; ++k) {
                    bool breakHere = k == n || isSpace(p.text[k]);
                    if (!breakHere) continue;
                    if (runsWidth(f, runsOf(p, s, k)) <= wrap)
                        best = k;
                    else
                        break;
                }
                if (best == 0) {
                    // One word wider than the box: cut it where the box ends.
                    best = s + 1;
                    while (best < n && runsWidth(f, runsOf(p, s, best + 1)) <= wrap) ++best;
                }
                e = best;
            }
            size_t lineEnd = e;
            while (lineEnd > s && isSpace(p.text[lineEnd - 1])) --lineEnd;
            lines.push_back(runsOf(p, s, lineEnd));
            s = e;
            while (s < n && isSpace(p.text[s])) ++s;
        }
        start = nl + 1;
    }

    // Render the runs and set them side by side, each line aligned in the block.
    std::vector<std::vector<SDL_Surface*>> rendered;
    std::vector<int> widths;
    int widest = 0;
    SDL_Color fg{r.color.r, r.color.g, r.color.b, 255};
    for (auto& line : lines) {
        rendered.emplace_back();
        int w = 0;
        for (const Run& run : line) {
            if (run.utf8.empty()) continue;
            setDirection(f, run.rtl);
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.utf8.c_str(), fg);
            if (!s) continue;
            rendered.back().push_back(s);
            w += s->w;
        }
        widths.push_back(w);
        widest = std::max(widest, w);
    }
    int skip = TTF_FontLineSkip(f);
    int height = skip * int(lines.size());
    out.lines = int(lines.size());
    if (widest > 0 && height > 0) {
        SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, widest, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (block) {
            SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, r.color.r, r.color.g, r.color.b, 0));
            for (size_t li = 0; li < rendered.size(); ++li) {
                int x = 0;
                if (r.align == HAlign::Center) x = (widest - widths[li]) / 2;
                if (r.align == HAlign::Right) x = widest - widths[li];
                for (SDL_Surface* s : rendered[li]) {
                    // Runs do not overlap, so a plain copy keeps the glyphs' own coverage.
                    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                    SDL_Rect dst{x, int(li) * skip, s->w, s->h};
                    SDL_BlitSurface(s, nullptr, block, &dst);
                    x += s->w;
                }
            }
            SDL_LockSurface(block);
            out.texture = factory_.fromRgba(static_cast<unsigned char*>(block->pixels), widest, height);
            SDL_UnlockSurface(block);
            SDL_FreeSurface(block);
            out.w = widest;
            out.h = height;
        }
    }
    for (auto& line : rendered)
        for (SDL_Surface* s : line) SDL_FreeSurface(s);
    return out;
}

}  // namespace engine
