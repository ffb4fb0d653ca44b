// The coin chain of the games' level ends: one coin at a time flies from a random point of the
// stage to the game's badge, each landing paying one coin the game's way (its landCoin). A chain with count N lands N + 1
// coins (the first flies before the count is looked at), then runs the game's end step.
#pragma once
#include <functional>
#include <string>

#include "engine/Nodes.h"

class Game;
class sumGames;

// One sparkling coin flies across `layer` from (fromX, fromY) to the badge; when it lands it hides
// and `land` pays it (the game's landCoin). The coin is made on the first flight (kept in `coin`,
// named `name`) and reused. A flight whose layer is left before it lands does nothing: a screen
// just left keeps its children until the frame ends.
void flyCoinToBadge(Game& game, engine::Node& layer, engine::Image*& coin, const std::string& name, float fromX,
                    float fromY, const sumGames& badge, double seconds, std::function<void()> land);

class CoinChain {
public:
    // The flying coin joins `layer` (the game screen), so it dies with the screen; `land` pays a
    // coin that reaches the badge.
    CoinChain(Game& game, engine::Node& layer, sumGames& badge, std::function<void()> land);
    void flyCoinsEndLevel();

    int N = 0;                         // the game's count for its next chain
    std::function<void()> onChainEnd;  // the game's end-of-chain step
    int counter = 0;

private:
    void flyOne();
    void landed();
    Game& game_;
    engine::Node& layer_;
    sumGames& badge_;
    std::function<void()> land_;
    engine::Image* coin_ = nullptr;  // made on first use, then reused
};
