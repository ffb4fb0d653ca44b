#include "MainP/General.h"

#include "MainP/Game.h"
#include "Objects/Utils.h"

std::shared_ptr<engine::TextureAtlas> General::ta;

void General::init(Game& game) {
    // Its own pair of loads, independent of the loader's shared ones.
    struct Halves {
        std::shared_ptr<engine::Texture> picture;
        std::string xml;
        int count = 0;
    };
    auto halves = std::make_shared<Halves>();
    auto arrived = [&game, halves] {
        if (halves->count++ == 0) return;
        auto atlas = engine::TextureAtlas::fromXml(halves->picture, halves->xml);
        if (!atlas) return;
        ta = std::make_shared<engine::TextureAtlas>(std::move(*atlas));
        game.GeneralLoadFinish();
    };
    game.engine.assets.loadTexture("GeneralAssets/General.png", game.lifetime(), [halves, arrived](std::shared_ptr<engine::Texture> t) {
        halves->picture = std::move(t);
        arrived();
    });
    game.engine.assets.loadBytes("GeneralAssets/General.xml", game.lifetime(), [halves, arrived](std::string xml) {
        halves->xml = std::move(xml);
        arrived();
    });
}
