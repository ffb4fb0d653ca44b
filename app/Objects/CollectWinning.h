// The end-of-level reward overlay: shows the coins won at a level end, counts them towards map
// progress and shakes its present until the child opens it. Created once by the shell, hidden
// between uses; it stays up if the child leaves the game, until its present is opened.
#pragma once
#include <memory>

#include "engine/Nodes.h"

class CoinGame;
class Game;
class Present;

class CollectWinning : public engine::Node {
public:
    explicit CollectWinning(Game& game);

    // Counts the coins won since the baseline and starts (or keeps up) the shaking.
    void shakePresent();
    // A game's reward step (its comeBackFromInter): shows the overlay above everything, starts
    // the shaking, dims the game where its card says and keeps it to go on with (nullptr: the
    // overlay alone, with no game to continue).
    void showFor(CoinGame* game);
    // The present has paid out: the game it was shown for shows the balance on its badge, goes
    // on (its afterCollected()) and is lit up again, and the overlay goes.
    void presentOpened();
    // The game is left with the overlay up: its present pays now, the game is forgotten
    // without going on and the overlay goes.
    void settleNow();

    engine::BitmapText* heartTxt = nullptr;
    Present* present = nullptr;

private:
    void slide();
    void hideOverlay();
    Game& game_;
    CoinGame* shownFor_ = nullptr;
    std::weak_ptr<char> shownForAlive_;  // the game's lifetime: it may leave on its own
    bool sliding_ = false;
};
