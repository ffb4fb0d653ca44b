// A coin present waiting at a bubble ahead of the child; paid out coin by coin when the child
// arrives there. The coins count towards the balance, not towards map progress.
#pragma once
#include "Objects/mapElement.h"
#include "engine/Nodes.h"

class Game;

class presentBubble : public engine::Node {
public:
    presentBubble(Game& game, float bubbleW, const mapElement& row);
    // Flies the present's coins to the coin counter, 0.4 s apart, each landing adding one coin.
    void flyThePrize();

    mapElement row;
    engine::Image* picture = nullptr;
    engine::Image* coin = nullptr;
    engine::BitmapText* txt = nullptr;

private:
    Game& game_;
    float bubbleW_;
};
