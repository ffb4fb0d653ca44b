// The coin badge in a game's top-right corner, showing the balance. Making it takes the
// baseline from which the coins won in this game are counted.
#pragma once
#include "engine/Nodes.h"

class Game;

class sumGames : public engine::Node {
public:
    explicit sumGames(Game& game);
    void show(int coins);
    engine::BitmapText* sumText = nullptr;
};
