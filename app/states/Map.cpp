#include "states/Map.h"

#include "MainP/Game.h"
#include "MainP/General.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "Objects/Utils.h"

Map::Map(Game& game) : game_(game) {
    name = "map";
    int stored = game.rt->readObject("mapNumber");
    game.mapNumber = stored == -1 ? 1 : stored;
    game.home->visible = false;
    game.whichScreenMI = Game::MAP;
    game.utils->loadImage("GeneralAssets/maps/map" + std::to_string(game.mapNumber) + ".png",
                          [this](std::shared_ptr<engine::Texture> t) { setMap(std::move(t)); }, lifetime());
}

void Map::showCoins(int coins) {
    if (sumCoinText) sumCoinText->text = std::to_string(coins);
}

void Map::setMap(std::shared_ptr<engine::Texture> picture) {
    auto region = engine::TextureRegion::whole(std::move(picture), "map");
    map_ = static_cast<engine::Image*>(addChildAt(std::make_unique<engine::Image>(region), 0));
    map_->blend = false;
    map_->touchable = false;
    map_->setSize(float(game_.stageW), float(game_.stageH));

    auto* coinSum = game_.add<engine::Button>(General::tex("coinSum"), [this] { game_.moveToStampsScreen(); });
    coinSum->name = "coinSum";
    coinSum->setWidth(0.11543f * game_.stageW);
    coinSum->setHeight(0.4767932f * coinSum->width());
    coinSum->x = game_.stageW - coinSum->width();
    sumCoinText = game_.add<engine::BitmapText>(game_.engine.fonts, coinSum->width() * 0.6f, coinSum->height() * 0.8f,
                                                std::to_string(game_.numberOfCoins), "NumbersForMapCoin");
    sumCoinText->x = coinSum->x + coinSum->width() * 0.35f;
    sumCoinText->y = coinSum->height() * 0.1f;
    sumCoinText->touchable = false;

    if (game_.back) {
        game_.back->removeFromParent();
        game_.back = nullptr;
    }
    for (auto* b : {game_.greeting, game_.parentsScreen, game_.stampsScreen}) {
        b->visible = true;
        game_.moveToTop(b);
    }
}
