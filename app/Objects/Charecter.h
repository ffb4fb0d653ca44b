// The child's figure on the map: a stand with the chosen character on it, standing on the
// current bubble. Tapping the character opens the character chooser.
#pragma once
#include "engine/Nodes.h"

class Game;
class Map;

class Charecter : public engine::Node {
public:
    Charecter(Game& game, Map& map, float bubbleW);
    // The tap of every open card in the chooser: shows and stores that character.
    void replaceCharacter(int number);

    engine::Image* place = nullptr;
    engine::Button* picture = nullptr;

private:
    Game& game_;
    float pictureSize_;
};
