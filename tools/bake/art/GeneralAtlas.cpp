// Bakes the shared atlas GeneralAssets/General.png + General.xml.
#include "Bake.h"
#include "art/GeneralPictures.h"

namespace {

// Draws the shared atlas in one pass. The add functions put their named pictures into a single
// packer that lives only for this call, and one write at the end stores them under "General", so a
// new group has to be added before that write.
void bakeGeneral(const bake::Context& ctx) {
    bake::AtlasPacker atlas(2);
    art::addShellButtons(atlas);
    art::addMapPictures(atlas);
    art::addCharacterPictures(atlas);
    art::addGameButtons(atlas);
    art::addWindowPictures(atlas);
    art::addRewardPictures(atlas);
    atlas.write(ctx, "General");
}

// The initialiser runs during static initialisation, which is how bakeGeneral gets registered
// without a direct call here.
const bool registered = bake::add({"generalAtlas", {}, bakeGeneral, {},
                                   {__FILE__, "tools/bake/art/GeneralPictures.h", "tools/bake/art/ShellButtons.cpp",
                                    "tools/bake/art/MapPictures.cpp", "tools/bake/art/CharacterPictures.cpp",
                                    "tools/bake/art/GameButtons.cpp", "tools/bake/art/WindowPictures.cpp",
                                    "tools/bake/art/RewardPictures.cpp", "tools/bake/art/Style.cpp",
                                    "tools/bake/art/Style.h", "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Emoji.cpp",
                                    "tools/bake/lib/AtlasPacker.cpp", "tools/bake/lib/Png.cpp",
                                    "tools/bake/lib/FontLibrary.cpp", "tools/bake/lib/Rgba.h"}});

}  // namespace
