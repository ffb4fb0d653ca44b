// The sticker room's pictures: the 51 stickers, the room and the buy window.
#pragma once
#include <string_view>

#include "lib/Canvas.h"

namespace bake::stamps {

// Stickers are baked at this side, above the largest size a sticker shows at on a 1600-wide stage.
constexpr int kStickerPx = 320;
constexpr int kBackW = 1920, kBackH = 1080;

// A die-cut sticker: the picture in a white border with a soft shadow; a medium one adds a
// coloured rim, an expensive one a gold rim and sparkles.
Canvas sticker(std::string_view twemoji, char tier);
Canvas roomWindow();
Canvas buyStickersWindow();

}  // namespace bake::stamps
