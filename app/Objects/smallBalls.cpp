/*
 * Puts three pictures for one queue place into the screen's child list and remembers them by
 * pointer. The constructor sets only the base's position; coin and ball get theirs from reset(),
 * which can be called again for each round.
 */
#include "Objects/smallBalls.h"

#include <memory>
#include <string>

#include "MainP/Game.h"
#include "states/readLetters.h"

namespace {

engine::Image* inserted(readLetters& screen, engine::TextureRegion t, int at, const std::string& name) {
    // The screen takes ownership of the node; the returned pointer is only borrowed and is valid
    // as long as the screen keeps that child.
    auto* image = static_cast<engine::Image*>(screen.addChildAt(std::make_unique<engine::Image>(std::move(t)), at));
    image->name = name;
    image->touchable = false;
    return image;
}

}  // namespace

smallBalls::smallBalls(readLetters& screen, int place, int at) : screen_(screen), place_(place) {
    const auto& g = screen.rules().g;
    const std::string n = std::to_string(place);
    placeSmall = inserted(screen, screen.piece("placeSmall"), at, "placeSmall" + n);
    placeSmall->setSize(g.placeW, g.placeH);
    placeSmall->x = g.placeX(place);
    placeSmall->y = g.placeY;
    prize = inserted(screen, screen.game().tex("coinSparkling"), at + 1, "prize" + n);
    smallBall = inserted(screen, screen.piece("ballB"), at + 2, "smallBall" + n);
    reset();
}

void smallBalls::reset() {
    const auto& g = screen_.rules().g;
    const float centre = g.placeX(place_) + g.placeW / 2;
    // A flight still running would go on moving the coin after it has been put back; the same
    // holds for the ball below.
    screen_.game().engine.tweens.removeTweensOf(*prize);
    prize->setSize(g.coinSide, g.coinSide);
    prize->x = centre - g.coinSide / 2;
    prize->y = g.placeY - g.coinSide * 0.6f;
    prize->visible = false;
    screen_.game().engine.tweens.removeTweensOf(*smallBall);
    smallBall->setSize(g.smallW, g.smallH);
    smallBall->x = centre - g.smallW / 2;
    // The ball's bottom edge rests at half the height of the base.
    smallBall->y = g.placeY + g.placeH * 0.5f - g.smallH;
    // The sixth ball is the first to fly to the kick spot, so the queue shows five.
    smallBall->visible = place_ != football::kBallsPerRound - 1;
}
