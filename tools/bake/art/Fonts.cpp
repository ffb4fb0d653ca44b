// Bakes the four bitmap fonts the shell loads at start-up into GeneralAssets/fonts/.
#include "Bake.h"
#include "lib/BMFontMaker.h"

namespace {

std::vector<bake::BMFontSpec> fontSpecs() {
    using bake::Rgba;
    std::vector<bake::BMFontSpec> v;
    // Level numbers on the map bubbles and the reward coin: round, bold, readable small.
    bake::BMFontSpec levels;
    levels.face = "NumbersForMapsLevels";
    levels.font = "DavidCLM-Bold.otf";
    levels.size = 72;
    levels.fillTop = Rgba::hex(0xffffff);
    levels.fillBottom = Rgba::hex(0xfff1c9);
    levels.outline = Rgba::hex(0x1f2a5c, 0.9);
    levels.outlineWidth = 4;
    v.push_back(levels);
    // Coin counters: the same idea with a warm brown edge that sits well on the gold plates.
    bake::BMFontSpec coin;
    coin.face = "NumbersForMapCoin";
    coin.font = "NachlieliCLM-Bold.otf";
    coin.size = 64;
    coin.fillBottom = Rgba::hex(0xfff6d8);
    coin.outline = Rgba::hex(0x5a3300, 0.9);
    coin.outlineWidth = 3.5;
    v.push_back(coin);
    // Window titles: big and bold.
    bake::BMFontSpec titles;
    titles.face = "fontForTitles";
    titles.font = "NachlieliCLM-Bold.otf";
    titles.size = 84;
    titles.outline = Rgba::hex(0x3b1d6e, 0.9);
    titles.outlineWidth = 4.5;
    titles.extraAdvance = 2;
    v.push_back(titles);
    // The praise line: a friendlier serif face, slightly golden.
    bake::BMFontSpec second;
    second.face = "fontforSecondaryTitle";
    second.font = "DavidCLM-Bold.otf";
    second.size = 68;
    second.fillTop = Rgba::hex(0xffffff);
    second.fillBottom = Rgba::hex(0xffe27a);
    second.outline = Rgba::hex(0x7a2e00, 0.85);
    second.outlineWidth = 3.5;
    second.extraAdvance = 1;
    v.push_back(second);
    return v;
}

void bakeFonts(const bake::Context& ctx) {
    for (auto spec : fontSpecs()) {
        // a few more signs than the texts use today, so a new label does not lose a glyph
        // and the points, so that a word a child reads can be shown pointed
        spec.chars = bake::BMFontMaker::standardChars() + U"%*#=&@_<>[]\u20AA" + bake::BMFontMaker::hebrewPoints();
        auto files = bake::BMFontMaker::make(spec);
        ctx.write("fonts/" + spec.face + ".png", files.png);
        ctx.write("fonts/" + spec.face + ".fnt", files.fnt);
    }
}

const bool registered = bake::add({"fonts", {}, bakeFonts, {},
                                   {__FILE__, "tools/bake/lib/BMFontMaker.cpp", "tools/bake/lib/Canvas.cpp",
                                    "tools/bake/lib/AtlasPacker.cpp", "tools/bake/lib/Png.cpp",
                                    "tools/bake/lib/FontLibrary.cpp", "tools/bake/lib/Rgba.h"}});

}  // namespace
