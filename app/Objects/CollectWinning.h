// The end-of-level reward overlay: shows the coins won at a level end, counts them towards map
// progress and shakes its present until the child opens it. Created once by the shell, hidden
// between uses; it stays up if the child leaves the game, until its present is opened.
#pragma once
#include "engine/Nodes.h"

class Game;
class Present;

class CollectWinning : public engine::Node {
public:
    explicit CollectWinning(Game& game);

    // Counts the coins won since the baseline and starts (or keeps up) the shaking.
    void shakePresent();
    // A game's reward step (its comeBackFromInter): shows the overlay above everything and starts
    // the shaking. The games with ids 1, 2, 3, 4 and 6 are dimmed to 0.6 behind it; the present
    // sets the screen in front back to 1 when it opens.
    void showFor(engine::Node* screen);
    // Earlier form: the dimming now follows the screen id alone, so the flag is not needed.
    void showFor(engine::Node* screen, bool /*dimScreen*/) { showFor(screen); }
    // Called by the present once it has paid out.
    void hideOverlay();
    // The game is left with the overlay up: its present pays now and the overlay goes.
    void settleNow();

    engine::BitmapText* heartTxt = nullptr;
    Present* present = nullptr;

private:
    void slide();
    Game& game_;
    bool sliding_ = false;
};
