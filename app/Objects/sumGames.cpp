/*
 * Builds the badge from a picture and a text, places it in stage coordinates and shows the
 * ledger's balance. Later changes of the balance appear only when show() is called.
 */
#include "Objects/sumGames.h"

#include "MainP/Game.h"

namespace {
constexpr float kBadgeW = 0.08f;       // stage widths
constexpr float kBadgeRatio = 0.413f;  // height / width
}  // namespace

sumGames::sumGames(Game& game) {
    name = "sumGames";
    touchable = false;
    const float w = kBadgeW * game.stageW, h = kBadgeRatio * w;
    auto* picture = add<engine::Image>(game.tex("sumGames"));
    picture->setSize(w, h);
    // The count fills the badge right of its coin.
    sumText = add<engine::BitmapText>(game.engine.fonts, 0.56f * w, 0.74f * h, "", "NumbersForMapCoin");
    sumText->hAlign = engine::HAlign::Left;
    sumText->vAlign = engine::VAlign::Center;
    sumText->x = 0.4f * w;
    sumText->y = 0.13f * h;
    // 0.92 plus the badge's own 0.08 makes 1, so its right edge meets the stage's.
    x = 0.92f * game.stageW;
    y = 0.01f * game.stageH;
    game.ledger.startCounting();
    show(game.ledger.numberOfCoins());
}

void sumGames::show(int coins) { sumText->text = std::to_string(coins); }
