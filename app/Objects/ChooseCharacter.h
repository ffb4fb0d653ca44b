// The character chooser, a window over the map: characters 1 to 4 open from the start, 5 to 8
// locked until 400 coins have been paid into each. Made on first opening and kept for the run.
#pragma once
#include <array>
#include <string>

#include "engine/Nodes.h"

class Game;
class Map;
class Charecter;
class openCharacter;
class closeCharacter;

class ChooseCharacter : public engine::Node {
public:
    ChooseCharacter(Game& game, Map& map, Charecter& figure);
    void minimize() { visible = false; }
    // Opens the locked character with this card name ("0" for character 5 to "3" for 8).
    void openTheCharacter(const std::string& cardName);

    std::array<bool, 4> whichCloseGotOpend{};
    std::array<openCharacter*, 8> openCards{};
    std::array<closeCharacter*, 4> closeCards{};
    float cardW = 0, cardH = 0;
    // A card's height over its width: its slot's shape on a 16:9 stage.
    static constexpr float kCardShape = 0.25f / (0.55f * 16.0f / 9.0f / 6.0f);

private:
    openCharacter* placeOpenCard(int number, float x, float y);
    Game& game_;
    Map& map_;
    Charecter& figure_;
};
