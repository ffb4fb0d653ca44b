// The pictures of the shared atlas "General", by user; each adds its named pictures to the packer.
// Sizes are about twice what the pictures show at on a 1280-wide stage.
#pragma once
#include "lib/AtlasPacker.h"

namespace art {

void addShellButtons(bake::AtlasPacker& atlas);    // home and the map's three shortcuts
void addMapPictures(bake::AtlasPacker& atlas);     // bubbles, fill stages, coins, coin plate, present bubble
void addCharacterPictures(bake::AtlasPacker& atlas);  // characters 1..8 and the chooser's cards
void addGameButtons(bake::AtlasPacker& atlas);     // the games menu's eleven buttons and banner
void addWindowPictures(bake::AtlasPacker& atlas);  // windows, title field, close icon, transparent, sticker bubble
void addRewardPictures(bake::AtlasPacker& atlas);  // the three-part present and the coin badge

}  // namespace art
