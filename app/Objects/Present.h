// The reward overlay's present: a box with a lid and, inside, a coin with the number of extra
// coins. The first touch on the box or the lid opens it: one draw of 1 to 5 coins, and 1.6 s
// after the lid has opened the coins are added and the overlay is told, which goes on with its game.
#pragma once
#include "engine/Nodes.h"

class CollectWinning;
class Game;

class Present : public engine::Node {
public:
    Present(CollectWinning& overlay, Game& game, float width);
    // The overlay is up again: the next touch may open the present.
    void arm() { opened_ = false; }
    bool opened() const { return opened_; }
    // The first touch of a showing opens it: one draw of extra coins, paid 1.6 s after the lid.
    void open();
    // Pays the extra coins at once (drawn now if the present was not opened yet) and tells no one:
    // the overlay's game is being left.
    void settle();

    int howMany = 0;
    float presentW;
    engine::Image* presentA = nullptr;
    engine::Image* coin = nullptr;
    engine::BitmapText* txt = nullptr;
    engine::Image* presentB = nullptr;
    engine::Image* presentC = nullptr;

private:
    void draw();
    void afterPresentOpend();
    void closeLid();
    CollectWinning& overlay_;
    Game& game_;
    bool opened_ = false;
    unsigned showing_ = 0;  // moved on by a settle: the lid's late wait then finds nothing to pay
    engine::Node* coinHolder_ = nullptr;  // the coin and its number, which rise together
    float lidX_ = 0, lidY_ = 0, coinSize_ = 0, coinClosedY_ = 0, coinOpenY_ = 0, coinX_ = 0;
};
