#include "Objects/CoinChain.h"

#include "MainP/Game.h"
#include "Objects/sumGames.h"
#include "managers/PlayGenericSound.h"

namespace {
constexpr float kCoinSize = 0.03f;  // stage widths, square
constexpr double kFlightSeconds = 0.3;
}  // namespace

CoinChain::CoinChain(Game& game, engine::Node& layer, sumGames& badge) : game_(game), layer_(layer), badge_(badge) {}

void CoinChain::flyCoinsEndLevel() { flyOne(); }

void CoinChain::flyOne() {
    if (!coin_) {
        coin_ = layer_.add<engine::Image>(game_.tex("coinSparkling"));
        coin_->name = "chainCoin";
        coin_->touchable = false;
        coin_->setSize(kCoinSize * game_.stageW, kCoinSize * game_.stageW);
        coin_->alignPivotCenter();
    }
    layer_.moveToTop(coin_);
    coin_->visible = true;
    coin_->x = float(game_.rnd() * game_.stageW);
    coin_->y = float(game_.rnd() * game_.stageH);
    game_.engine.tweens.tween(*coin_, kFlightSeconds, engine::TweenTo{}.moveTo(badge_.x, badge_.y),
                              engine::Ease::EaseOut, 0, [this, screen = layer_.lifetime().watch()] {
                                  // A screen just left keeps its children until the frame ends;
                                  // its chain stops with it.
                                  if (!screen.expired()) landed();
                              });
}

void CoinChain::landed() {
    game_.playSound->PlaySoundNow("sumPlusCoin");
    coin_->visible = false;
    game_.ledger.earn();
    badge_.show(game_.ledger.numberOfCoins());
    if (counter < N) {
        ++counter;
        flyOne();
        return;
    }
    counter = 0;
    coin_->visible = false;
    if (onChainEnd) {
        auto end = onChainEnd;
        end();
    }
}
