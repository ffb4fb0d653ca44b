// The reward overlay's present: a box with a lid and, inside, a coin with the number of extra
// coins. The first touch on the box or the lid opens it: one draw of 1 to 5 coins, and 1.6 s
// after the lid has opened the coins are added and the game in front goes on.
#pragma once
#include "engine/Nodes.h"

class Game;

class Present : public engine::Node {
public:
    Present(Game& game, float width);
    // The overlay is up again: the next touch may open the present.
    void arm() { opened_ = false; }
    bool opened() const { return opened_; }

    int howMany = 0;
    float presentW;
    engine::Image* presentA = nullptr;
    engine::Image* coin = nullptr;
    engine::BitmapText* txt = nullptr;
    engine::Image* presentB = nullptr;
    engine::Image* presentC = nullptr;

private:
    void open();
    void afterPresentOpend();
    void closeLid();
    Game& game_;
    bool opened_ = false;
    engine::Node* coinHolder_ = nullptr;  // the coin and its number, which rise together
    float lidX_ = 0, lidY_ = 0, coinSize_ = 0, coinClosedY_ = 0, coinOpenY_ = 0, coinX_ = 0;
};
