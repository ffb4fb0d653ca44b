// Bakes the brick breaker's pictures into GeneralAssets/breakingBricks/: one atlas with the
// backdrop, every block look (the dealt kinds, the question block and the cracked looks hits lead
// to), the ball, the paddle, the trail's smoke puff, the question board's frame, round picture
// backs and pumpkin, and a print letter for every Hebrew character, finals too (named by the
// character), and for every pointed letter of the words the board asks (named by the letter and
// its points); beside it the trail's particle description. It also ships the picture dictionary
// the question board reads, as elementsWords/words.tsv.
#include <cmath>
#include <set>

#include "Bake.h"
#include "art/Style.h"
#include "content/BrickLayouts.h"
#include "content/Letters.h"
#include "lib/AtlasPacker.h"
#include "lib/Canvas.h"
#include "lib/FontLibrary.h"
#include "letters/WordDrawings.h"
#include "letters/WordsTable.h"

namespace bake::bricks {
namespace {

using art::palette::ink;

constexpr int kBackW = 1280, kBackH = 720;
constexpr int kBlock = 96, kBall = 64, kBaseW = 256, kBaseH = 68;  // the paddle keeps 0.26398
constexpr int kLetterW = 96, kLetterH = 196;                        // letters keep 2.04166
// The question board's frame at 1280 wide: 0.57 W by 0.53 H.
constexpr int kBoardW = 730, kBoardH = 382, kEdge = 26;

// The backdrop: a dusk sky behind the play, brick pillars left and right where the ball turns.
Canvas backdrop() {
    Canvas c(kBackW, kBackH);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kBackW, kBackH);
    c.fillVertical(Rgba::hex(0x2b2d6e), Rgba::hex(0x6a4c93), 0, kBackH);
    // stars, placed by a fixed little generator
    unsigned s = 12345;
    auto next = [&] { return (s = s * 1103515245u + 12345u) / 65536u % 32768u / 32768.0; };
    for (int i = 0; i < 70; ++i) {
        const double x = 260 + next() * 820, y = next() * 430, r = 1 + next() * 2.2;
        c.circle(x, y, r, Rgba::hex(0xffffff, 0.35 + 0.5 * next()));
    }
    // a soft moon glow
    c.pathCircle(1010, 470, 170);
    c.fillRadial(Rgba::hex(0xffe9a8, 0.35), Rgba::hex(0xffe9a8, 0), 1010, 470, 170);
    // hills at the foot, under the paddle line
    c.pathEllipse(420, 760, 520, 150);
    c.fill(Rgba::hex(0x3f7d4f));
    c.pathEllipse(980, 790, 560, 170);
    c.fill(Rgba::hex(0x2f6a43));
    // brick pillars: left of 0.195 W, right of 0.843 W
    const Rgba brick = Rgba::hex(0xc0603a), mortar = Rgba::hex(0x7a3a22);
    for (auto [x0, x1] : {std::pair{0, 249}, std::pair{1079, kBackW}}) {
        cairo_rectangle(cr, x0, 0, x1 - x0, kBackH);
        c.fill(mortar);
        const int bw = 62, bh = 30;
        for (int row = 0; row * (bh + 4) < kBackH; ++row) {
            const double y = row * (bh + 4) + 2;
            for (int k = -1; k * (bw + 4) < x1 - x0 + bw; ++k) {
                const double x = x0 + k * (bw + 4) + (row % 2 ? bw / 2.0 : 0);
                const double l = std::max<double>(x, x0 + 2), r = std::min<double>(x + bw, x1 - 2);
                if (r - l < 6) continue;
                const Rgba tone = (row + k) % 3 == 0 ? brick.lighter(0.08) : (row + k) % 3 == 1 ? brick : brick.darker(0.06);
                c.roundRect(l, y, r - l, bh, 4, tone);
            }
        }
        // the inner edge catches light
        const double edge = x0 == 0 ? x1 - 8 : x0;
        cairo_rectangle(cr, edge, 0, 8, kBackH);
        c.fill(Rgba::hex(0xffffff, 0.18));
    }
    return c;
}

struct Look {
    char letter;
    Rgba colour;
};
constexpr Look kLooks[] = {
    {'A', Rgba::hex(0xff5a5f)}, {'B', Rgba::hex(0xff8c42)}, {'C', Rgba::hex(0xffd23f)}, {'D', Rgba::hex(0x7ed957)},
    {'E', Rgba::hex(0x2ec4b6)}, {'F', Rgba::hex(0x3d9bff)}, {'G', Rgba::hex(0x8e6cff)}, {'H', Rgba::hex(0xff7eb6)},
    {'I', Rgba::hex(0x4cc760)}, {'J', Rgba::hex(0x8fd3ff)}, {'K', Rgba::hex(0xd1495b)}, {'M', Rgba::hex(0x00798c)},
    {'L', Rgba::hex(0x8d6e63)}, {'N', Rgba::hex(0x5c6bc0)}, {'Q', Rgba::hex(0xffc21a)},
};

Rgba colourOf(char letter) {
    for (const auto& l : kLooks)
        if (l.letter == letter) return l.colour;
    return Rgba::hex(0x999999);
}

// Crack lines from a corner, more of them the more hits a block has taken.
void cracks(Canvas& c, int taken) {
    struct Crack {
        double pts[8];
    };
    const Crack all[] = {
        {{20, 14, 38, 36, 32, 52, 48, 70}},
        {{78, 18, 62, 40, 70, 54, 56, 80}},
        {{14, 66, 34, 58, 46, 64, 60, 50}},
        {{50, 12, 46, 30, 58, 42, 54, 58}},
    };
    for (int k = 0; k < taken * 2 && k < 4; ++k) {
        const auto& p = all[k].pts;
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, p[0], p[1]);
        for (int i = 2; i < 8; i += 2) cairo_line_to(cr, p[i], p[i + 1]);
        c.stroke(Rgba::hex(0x2a1a10, 0.75), 4);
        cairo_new_path(cr);
        cairo_move_to(cr, p[0] + 2, p[1] + 2);
        for (int i = 2; i < 8; i += 2) cairo_line_to(cr, p[i] + 2, p[i + 1] + 2);
        c.stroke(Rgba::hex(0xffffff, 0.3), 1.5);
    }
}

// A block: a raised square in its look's colour. Tougher looks show their strength: two-hit
// blocks a double rim, three-hit blocks bolted corners; hits already taken show as cracks.
Canvas block(const std::string& kind) {
    Canvas c(kBlock, kBlock);
    const char look = kind[0];
    const int hits = kind[1] - '0';
    if (look == 'O') {  // metal: never breaks
        c.pathRoundRect(6, 6, 84, 84, 12);
        c.fillVertical(Rgba::hex(0xeceff1), Rgba::hex(0x78909c), 6, 90, true);
        c.stroke(Rgba::hex(0x455a64), 5);
        for (int k = 0; k < 5; ++k) c.line(18 + k * 14, 14, 10 + k * 14, 82, Rgba::hex(0xffffff, 0.18), 4);
        for (auto [x, y] : {std::pair{20, 20}, {76, 20}, {20, 76}, {76, 76}}) {
            c.circle(x, y, 6, Rgba::hex(0x546e7a));
            c.circle(x - 1.5, y - 1.5, 2.5, Rgba::hex(0xeceff1));
        }
        return c;
    }
    const Rgba colour = colourOf(look);
    art::raised(c, 6, 6, 84, 84, 14, colour, 5);
    if (look == 'Q') {
        art::label(c, "?", 48, 50, 66, Rgba::hex(0xffffff), ink, 4, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        return c;
    }
    const int strength = look == 'K' || look == 'M' ? 2 : look == 'L' || look == 'N' ? 3 : 1;
    if (strength >= 2) {
        c.pathRoundRect(18, 18, 60, 60, 8);
        c.stroke(colour.darker(0.35), 5);
    }
    if (strength == 3)
        for (auto [x, y] : {std::pair{16, 16}, {80, 16}, {16, 80}, {80, 80}}) c.circle(x, y, 5, colour.darker(0.5));
    cracks(c, strength - hits);
    return c;
}

Canvas ball() {
    Canvas c(kBall, kBall);
    c.pathCircle(32, 32, 27);
    c.fillRadial(Rgba::hex(0xffffff), Rgba::hex(0xff8c42), 24, 22, 34, true);
    c.stroke(Rgba::hex(0xb4541a), 3);
    c.gloss(26, 20, 11, 6, 0.6);
    return c;
}

Canvas paddle() {
    Canvas c(kBaseW, kBaseH);
    c.pathRoundRect(4, 6, kBaseW - 8, kBaseH - 12, (kBaseH - 12) / 2.0);
    c.fillVertical(Rgba::hex(0x8fd3ff), Rgba::hex(0x1e6fd9), 6, kBaseH - 6, true);
    c.stroke(Rgba::hex(0x0d3b7a), 4);
    for (int k = 0; k < 3; ++k) c.circle(kBaseW / 2.0 + (k - 1) * 40, kBaseH / 2.0 + 2, 6, Rgba::hex(0xffd23f));
    c.gloss(kBaseW / 2.0, 18, kBaseW * 0.38, 7, 0.45);
    return c;
}

// A soft round puff, white to clear; the emitter tints and fades it.
Canvas smoke() {
    Canvas c(64, 64);
    c.pathCircle(32, 32, 31);
    c.fillRadial(Rgba::hex(0xffffff, 0.95), Rgba::hex(0xffffff, 0), 32, 32, 31);
    return c;
}

// The question board's frame: wooden strips round a light panel the game draws itself.
Canvas strip(int w, int h, bool across) {
    Canvas c(w, h);
    const Rgba wood = Rgba::hex(0xb9804a);
    c.pathRoundRect(0, 0, w, h, std::min(w, h) / 2.5);
    if (across) c.fillVertical(wood.lighter(0.25), wood.darker(0.15), 0, h, true);
    else {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        const Rgba a = wood.lighter(0.25), b = wood.darker(0.15);
        cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
        cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
        cairo_set_source(c.cr(), p);
        cairo_fill_preserve(c.cr());
        cairo_pattern_destroy(p);
    }
    c.stroke(wood.darker(0.45), 3);
    for (int k = 1; k < 4; ++k) {
        if (across) c.line(8, h * k / 4.0, w - 8, h * k / 4.0 + 1, wood.darker(0.2).withAlpha(0.5), 1.5);
        else c.line(w * k / 4.0, 8, w * k / 4.0 + 1, h - 8, wood.darker(0.2).withAlpha(0.5), 1.5);
    }
    return c;
}

Canvas pictureBack() {
    Canvas c(128, 128);
    c.softShadow([&](cairo_t* m) { bake::circlePath(m, 64, 64, 58); }, art::palette::shadow, 6, 0, 4);
    c.pathCircle(64, 64, 58);
    c.fillRadial(Rgba::hex(0xffffff), Rgba::hex(0xfff1d6), 54, 50, 64, true);
    c.stroke(Rgba::hex(0xff8c42), 6);
    return c;
}

// A plain pumpkin, the dictionary's own, not a carved lantern face.
Canvas pumpkin() {
    Canvas big(letters::kWordPictureSize, letters::kWordPictureSize);
    letters::drawWordPicture(big, "pumpkin");
    Canvas c(128, 128);
    c.draw(big, 0, 0, 128, 128);
    return c;
}

// The board asks only words of at most this many letters.
constexpr size_t kAskedLetters = 3;

bool isPoint(char32_t c) { return c >= 0x0591 && c <= 0x05C7 && c != 0x05BE && c != 0x05C0 && c != 0x05C3 && c != 0x05C6; }

// The pointed letters (a letter and the points after it) of the words the board may ask.
std::set<std::string> pointedLetters(const std::vector<letters::WordEntry>& words) {
    std::set<std::string> out;
    for (const auto& e : words) {
        if (utf32(e.word).size() > kAskedLetters) continue;
        std::u32string letter;
        auto keep = [&] {
            if (letter.size() > 1) out.insert(utf8(letter));
        };
        for (char32_t c : utf32(e.pointed)) {
            if (isPoint(c) && !letter.empty()) {
                letter += c;
                continue;
            }
            keep();
            letter = std::u32string(1, c);
        }
        keep();
    }
    return out;
}

// A print letter, dark on clear with a white rim, centred in a tall slot so that every letter
// of a word sits on one line, final forms reaching lower as they should.
Canvas letter(const std::string& glyph) {
    Canvas c(kLetterW, kLetterH);
    bake::TextStyle st;
    st.font = art::letterFont;
    st.size = 124;
    st.fill = ink;
    st.outline = Rgba::hex(0xffffff);
    st.outlineWidth = 5;
    // One baseline for all: the height of a plain letter (ב) sets it.
    const auto ref = c.measureText("ב", st);
    const double baseline = kLetterH / 2.0 - (ref.y + ref.height / 2);
    c.text(glyph, kLetterW / 2.0, baseline, st);
    return c;
}

constexpr const char* kSmoke = R"({
  "texture": "smoke",
  "rate": 55,
  "maxParticles": 48,
  "life": 0.55,
  "lifeVariance": 0.15,
  "speed": 0.9,
  "speedVariance": 0.4,
  "angle": 90,
  "spread": 50,
  "startSize": 0.75,
  "endSize": 1.7,
  "startColor": "#fff3e0b4",
  "endColor": "#d7ccc800"
}
)";

void bakeBricks(const Context& ctx) {
    AtlasPacker packer;
    packer.add("backGroundMainScreen", backdrop());
    for (auto kind : ::bricks::kDealtKinds) packer.add("block" + std::string(kind), block(std::string(kind)));
    for (auto kind : ::bricks::kHitKinds) packer.add("block" + std::string(kind), block(std::string(kind)));
    packer.add("block" + std::string(::bricks::kQuestionKind), block(std::string(::bricks::kQuestionKind)));
    packer.add("ball", ball());
    packer.add("base", paddle());
    packer.add("smoke", smoke());
    packer.add("backGroundScreen2Up", strip(kBoardW, kEdge, true));
    packer.add("questionBoardDown", strip(kBoardW, kEdge + 6, true));
    packer.add("backGroundScreen2Left", strip(kEdge, kBoardH, false));
    packer.add("backGroundScreen2Right", strip(kEdge, kBoardH, false));
    packer.add("questionImageBack", pictureBack());
    packer.add("questionBoardPumpkin", pumpkin());
    packer.add("speaker", art::speakerSign(160));
    for (auto glyph : ::letters::kGlyphs) packer.add(std::string(glyph), letter(std::string(glyph)));
    // Drawn whole, so that the font seats each point on its own letter.
    for (const auto& pointed : pointedLetters(letters::parseWords(ctx.readContent("words.tsv"))))
        packer.add(pointed, letter(pointed));
    packer.write(ctx, "breakingBricks/atlas");
    ctx.write("breakingBricks/smoke.json", kSmoke);
}

void shipWords(const Context& ctx) { ctx.write("elementsWords/words.tsv", ctx.readContent("words.tsv")); }

const bool registered =
    add({"bricks.art", {"words.tsv"}, bakeBricks, {},
         {__FILE__, "content/BrickLayouts.h", "content/Letters.h", "tools/bake/art/Style.cpp",
          "tools/bake/letters/WordsTable.cpp", "tools/bake/letters/WordDrawings.cpp",
          "tools/bake/letters/ClearDrawings.cpp", "tools/bake/lib/PointedText.cpp",
          "tools/bake/lib/AtlasPacker.cpp", "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Png.cpp",
          "tools/bake/lib/FontLibrary.cpp", "tools/bake/lib/Emoji.cpp"}}) &&
    add({"bricks.words", {"words.tsv"}, shipWords, {}, {__FILE__}});

}  // namespace
}  // namespace bake::bricks
