// Bakes the letter pictures GeneralAssets/elementsWords/image<code><index>.png (256 px squares,
// transparent around the picture) from content/words.tsv, and a contact sheet beside the asset
// tree (build/contact-sheet.png) with every picture over its word, for review by eye.
#include <cmath>
#include <map>
#include <stdexcept>

#include "Bake.h"
#include "lib/Canvas.h"
#include "lib/Emoji.h"
#include "letters/WordDrawings.h"
#include "letters/WordsTable.h"

namespace bake::letters {
namespace {

constexpr int kSize = kWordPictureSize;
constexpr int kMargin = 12;  // emoji art keeps a little air around it

Rgba parseHex(const std::string& rrggbb) {
    if (rrggbb.size() != 6) throw std::runtime_error("colour wants rrggbb: " + rrggbb);
    return Rgba::hex(uint32_t(std::stoul(rrggbb, nullptr, 16)));
}

// A splash of paint for colour words: a round blob with lobes, a few drops and a highlight.
void drawSplash(Canvas& c, const Rgba& colour) {
    cairo_t* cr = c.cr();
    const double cx = kSize / 2.0, cy = kSize / 2.0 + 4;
    auto blob = [&](cairo_t* k) {
        const int lobes = 9;
        cairo_new_path(k);
        for (int i = 0; i <= lobes * 8; ++i) {
            const double a = 2 * M_PI * i / (lobes * 8);
            const double r = 78 + 14 * std::sin(lobes * a) + 6 * std::sin(3 * a + 1);
            const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
            if (i == 0) cairo_move_to(k, x, y);
            else cairo_line_to(k, x, y);
        }
        cairo_close_path(k);
        const double drops[][3] = {{cx + 104, cy - 52, 12}, {cx - 108, cy + 40, 10}, {cx + 40, cy + 106, 11},
                                   {cx - 60, cy - 100, 9},  {cx + 96, cy + 70, 7},   {cx - 100, cy - 30, 6}};
        for (auto& d : drops) {
            cairo_new_sub_path(k);
            cairo_arc(k, d[0], d[1], d[2], 0, 2 * M_PI);
        }
    };
    c.softShadow(blob, Rgba::hex(0x000000, 0.25), 6, 0, 5);
    blob(cr);
    c.fill(colour, true);
    c.stroke(colour.darker(0.25), 4);
    c.gloss(cx - 18, cy - 34, 42, 22, 0.35);
}

Canvas picture(const WordEntry& e) {
    Canvas c(kSize, kSize);
    if (e.pictureKind == "emoji") {
        Emoji::draw(c, e.picture, kMargin, kMargin, kSize - 2 * kMargin);
    } else if (e.pictureKind == "colour") {
        drawSplash(c, parseHex(e.picture));
    } else if (!drawWordPicture(c, e.picture)) {
        throw std::runtime_error("no drawing named " + e.picture + " (" + e.code + std::to_string(e.index) + ")");
    }
    return c;
}

void bakeWordPictures(const Context& ctx) {
    const auto words = parseWords(ctx.readContent("words.tsv"));
    constexpr int kColumns = 15, kCellW = 170, kCellH = 210, kPic = 136;
    const int rows = int((words.size() + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kCellW, rows * kCellH + 20);
    sheet.roundRect(0, 0, sheet.width(), sheet.height(), 0, Rgba::hex(0xfdfaf3));
    TextStyle word;
    word.size = 34;
    word.fill = Rgba::hex(0x212121);
    TextStyle code = word;
    code.font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    code.size = 15;
    code.fill = Rgba::hex(0x9e9e9e);
    for (size_t i = 0; i < words.size(); ++i) {
        const auto& e = words[i];
        Canvas pic = picture(e);
        ctx.write(e.file(), pic.png());
        // Right to left, as a Hebrew reader scans: the first entry sits top right.
        const int col = kColumns - 1 - int(i % kColumns), row = int(i / kColumns);
        const double x = col * kCellW, y = row * kCellH + 10;
        sheet.roundRect(x + 6, y + 4, kCellW - 12, kCellH - 8, 14, Rgba::hex(0xffffff));
        sheet.draw(pic, x + (kCellW - kPic) / 2.0, y + 10, kPic, kPic);
        TextStyle w = word;
        // Pointed, as the child reads it.
        w.size = sheet.fitSize(e.pointed, word, kCellW - 20);
        sheet.text(e.pointed, x + kCellW / 2.0, y + kPic + 50, w);
        sheet.text(e.code + std::to_string(e.index), x + kCellW / 2.0, y + kCellH - 14, code);
    }
    // Beside the asset tree, not in it: the sheet is for review and never ships.
    Context beside = ctx;
    beside.out = ctx.out.parent_path();
    beside.write("contact-sheet.png", sheet.png());
}

const bool registered = add({"letters.wordPictures", {"words.tsv"}, bakeWordPictures, {},
                             {__FILE__, "tools/bake/letters/WordsTable.cpp", "tools/bake/letters/WordDrawings.cpp", "tools/bake/letters/ClearDrawings.cpp", "tools/bake/lib/Emoji.cpp",
                              "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Png.cpp"}});

}  // namespace
}  // namespace bake::letters
