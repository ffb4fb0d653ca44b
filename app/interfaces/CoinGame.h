// What a coin-paying game screen offers the reward overlay: its coin badge and the continuation
// the overlay's present runs once it has been opened (the game's next level or board).
#pragma once

class sumGames;

class CoinGame {
public:
    virtual ~CoinGame() = default;
    // Called by the present, never by the game itself.
    virtual void afterCollected() = 0;
    // The badge in the top-right corner, made while the screen builds itself.
    sumGames* sumG = nullptr;
};
