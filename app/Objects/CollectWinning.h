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
    // A game's reward step: shows the overlay above everything and starts the shaking; `screen`
    // (the game) is dimmed to 0.6 when `dimScreen` is set, and back to 1 when the present opens.
    void showFor(engine::Node* screen, bool dimScreen);
    // Called by the present once it has paid out.
    void hideOverlay();

    engine::BitmapText* heartTxt = nullptr;
    Present* present = nullptr;

private:
    void slide();
    Game& game_;
    bool sliding_ = false;
};
