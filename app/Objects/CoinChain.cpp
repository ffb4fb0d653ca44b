/*
 * Runs a chain of coin flights in which each landing pays through a callback and then either
 * launches the next flight or ends the chain. The flight itself is a free function that needs only
 * a layer, a badge and a slot for the coin's image. N is compared at each landing, so it has to be
 * set before the chain starts.
 */
#include "Objects/CoinChain.h"

#include "MainP/Game.h"
#include "Objects/sumGames.h"

namespace {
constexpr float kCoinSize = 0.03f;  // stage widths, square
constexpr double kFlightSeconds = 0.3;
}  // namespace

CoinChain::CoinChain(Game& game, engine::Node& layer, sumGames& badge, std::function<void()> land)
    : game_(game), layer_(layer), badge_(badge), land_(std::move(land)) {}

void CoinChain::flyCoinsEndLevel() { flyOne(); }

void flyCoinToBadge(Game& game, engine::Node& layer, engine::Image*& coin, const std::string& name, float fromX,
                    float fromY, const sumGames& badge, double seconds, std::function<void()> land) {
    if (!coin) {
        coin = layer.add<engine::Image>(game.tex("coinSparkling"));
        coin->name = name;
        coin->touchable = false;
        coin->setSize(kCoinSize * game.stageW, kCoinSize * game.stageW);
        coin->alignPivotCenter();
    }
    layer.moveToTop(coin);
    coin->visible = true;
    coin->x = fromX;
    coin->y = fromY;
    // The badge's position is read once at launch, so a badge that moves during the flight is not
    // followed.
    game.engine.tweens.tween(*coin, seconds, engine::TweenTo{}.moveTo(badge.x, badge.y), engine::Ease::EaseOut, 0,
                             layer.lifetime().bind([coin, land = std::move(land)] {
                                 coin->visible = false;
                                 land();
                             }));
}

void CoinChain::flyOne() {
    const float x = float(game_.rnd() * game_.stageW);
    const float y = float(game_.rnd() * game_.stageH);
    flyCoinToBadge(game_, layer_, coin_, "chainCoin", x, y, badge_, kFlightSeconds, [this] {
        land_();
        landed();
    });
}

void CoinChain::landed() {
    // With N = 2 the landings find counter at 0, 1 and 2: two launch another coin, the third ends
    // the chain.
    if (counter < N) {
        ++counter;
        flyOne();
        return;
    }
    counter = 0;
    coin_->visible = false;
    if (onChainEnd) {
        // Called through a copy, so the step may replace onChainEnd while it runs.
        auto end = onChainEnd;
        end();
    }
}
