/*
 * Shows a waiting present and pays it out as flying coins. flyThePrize starts one tween per coin,
 * on a node that belongs to the game and not to the present, so the coins outlive it. Each landing
 * pays one coin into the ledger; the first also hides the present and the last removes it from the
 * map.
 */
#include "Objects/presentBubble.h"

#include "MainP/Game.h"
#include "Objects/SaveRetriveLocalStorage.h"

namespace {
constexpr float kPictureW = 1.5f;      // bubble widths
constexpr float kPictureRatio = 0.8f;  // height / width
constexpr float kCoinSize = 0.6f;      // bubble widths, square
constexpr float kLandedCoinSize = 0.8f;
constexpr double kSecondsPerCoin = 0.4;
}  // namespace

presentBubble::presentBubble(Game& game, float bubbleW, const mapElement& r) : row(r), game_(game), bubbleW_(bubbleW) {
    name = "presentBubble";
    touchable = false;
    const float w = kPictureW * bubbleW, h = kPictureRatio * w;
    picture = add<engine::Image>(game_.tex("presentBubble"));
    picture->setSize(w, h);
    // The coin and its count sit side by side inside the bubble of the present.
    const float c = kCoinSize * bubbleW;
    coin = add<engine::Image>(game_.tex("coinSparkling"));
    coin->setSize(c, c);
    coin->x = 0.12f * w;
    coin->y = (h - c) / 2 - 0.05f * h;
    txt = add<engine::BitmapText>(game.engine.fonts, 0.42f * w, 0.5f * h, std::to_string(row.suprizeHowMany),
                                  "NumbersForMapsLevels");
    txt->x = coin->x + c + 0.02f * w;
    txt->y = (h - 0.5f * h) / 2 - 0.05f * h;
}

void presentBubble::flyThePrize() {
    if (row.suprizeType != 1) return;
    // In stage coordinates, because the flying coins are not children of this node.
    const engine::Point from = coin->localToStage({0, 0});
    // Landings come later, when the present may already be gone; they ask this watch before
    // touching it.
    const auto presentAlive = lifetime().watch();
    for (int i = 0; i < row.suprizeHowMany; ++i) {
        auto* flying = game_.add<engine::Image>(game_.tex("coinSparkling"));
        flying->name = "prizeCoin";
        flying->touchable = false;
        flying->setSize(kCoinSize * bubbleW_, kCoinSize * bubbleW_);
        flying->x = from.x;
        flying->y = from.y;
        // The scale is relative to the texture, not to the size set above: for a bubble 100 wide
        // and a texture 50 wide it is 80 / 50 = 1.6.
        const float landed = kLandedCoinSize * bubbleW_ / flying->texture().width();
        engine::TweenTo to;
        to.moveTo(0.94f * game_.stageW, 0.01f * game_.stageH);
        to.scaleTo(landed);
        Game& game = game_;
        engine::Node* self = this;
        // All tweens start now and differ in length: three coins land after 0.4, 0.8 and 1.2 s.
        game_.engine.tweens.tween(*flying, (i + 1) * kSecondsPerCoin, to, engine::Ease::EaseOut, 0,
                                  [&game, flying, self, presentAlive, last = i + 1 == row.suprizeHowMany] {
                                      flying->removeFromParent();
                                      // Paid before the check below, so a coin counts even if the
                                      // present has gone.
                                      game.ledger.earnAndSave(1);
                                      if (presentAlive.expired()) return;
                                      self->visible = false;
                                      // A paid present is done with: it leaves the map.
                                      if (last) self->removeFromParent();
                                  });
    }
}
