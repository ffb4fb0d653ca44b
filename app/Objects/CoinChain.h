// The coin chain of the games' level ends: one coin at a time flies from a random point of the
// stage to the game's badge, each landing adding one coin. A chain with count N lands N + 1
// coins (the first flies before the count is looked at), then runs the game's end step.
#pragma once
#include <functional>

#include "engine/Nodes.h"

class Game;
class sumGames;

class CoinChain {
public:
    // The flying coin joins `layer` (the game screen), so it dies with the screen.
    CoinChain(Game& game, engine::Node& layer, sumGames& badge);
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
    engine::Image* coin_ = nullptr;  // made on first use, then reused
};
