#include "MainP/General.h"

#include "MainP/Game.h"
#include "Objects/Utils.h"

void General::init(Game& game) {
    // Its own pair of loads, so no atlas or font request of the loader can replace it.
    Utils::loadBoth(game.engine, kPicture, "GeneralAssets/General.xml", game.lifetime(),
                    [this, &game](std::shared_ptr<engine::Texture> picture, const std::string& xml) {
                        auto atlas = engine::TextureAtlas::fromXml(std::move(picture), xml);
                        if (!atlas) return;
                        ta = std::make_shared<engine::TextureAtlas>(std::move(*atlas));
                        game.GeneralLoadFinish();
                    });
}
