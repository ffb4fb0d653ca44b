// What a coin-paying game screen offers the reward overlay: its coin badge and the continuation
// the overlay runs once its present has been opened (the game's next level or board).
#pragma once

class sumGames;
namespace engine { class Node; }

class CoinGame {
public:
    virtual ~CoinGame() = default;
    // Called by the overlay, never by the game itself.
    virtual void afterCollected() = 0;
    // The screen itself, which the overlay dims and lights up again; its lifetime tells the
    // overlay whether the screen is still there.
    virtual engine::Node& screenNode() = 0;
    // The badge in the top-right corner, made while the screen builds itself.
    sumGames* sumG = nullptr;
};
