// Bakes GeneralAssets/stamps/: the room "roomWindow.png", the buy window "buyStickersWindow.png"
// and the atlas "atlas" with the 51 stickers of content/Stickers.h, each named by its sticker.
#include "Bake.h"
#include "content/Stickers.h"
#include "lib/AtlasPacker.h"
#include "stamps/StickerPictures.h"

namespace bake::stamps {
namespace {

void bakeStamps(const Context& ctx) {
    ctx.write("stamps/roomWindow.png", roomWindow().png());
    ctx.write("stamps/buyStickersWindow.png", buyStickersWindow().png());
    AtlasPacker packer;
    for (const auto& s : ::stickers::kStickers) packer.add(std::string(s.name), sticker(s.twemoji, s.name[0]));
    const auto atlas = packer.pack("atlas.png");
    ctx.write("stamps/atlas.png", atlas.png);
    ctx.write("stamps/atlas.xml", atlas.xml);
}

const bool registered =
    add({"stamps", {}, bakeStamps, {},
         {__FILE__, "tools/bake/stamps/StickerPictures.cpp", "tools/bake/stamps/StickerPictures.h",
          "tools/bake/stamps/RoomPictures.cpp", "content/StampsLayout.h",
          "content/Stickers.h", "tools/bake/art/Style.cpp", "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Emoji.cpp",
          "tools/bake/lib/AtlasPacker.cpp", "tools/bake/lib/Png.cpp"}});

}  // namespace
}  // namespace bake::stamps
