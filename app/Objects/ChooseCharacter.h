// The character chooser, a window over the map: characters 1 to 4 open from the start, 5 to 8
// locked until 400 coins have been paid into each. Made on first opening and kept for the run.
// The coins paid into each locked character are stored (a count per character) at each tap, so
// they count on after a restart.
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
    // A coin paid at a tap into locked character `index` (0 to 3), stored at once; false when the
    // character is already paid in full (coins still flying included), so nothing is taken.
    bool payCoin(int index);

    std::array<bool, 4> whichCloseGotOpend{};
    std::array<int, 4> coinsPaid{};  // per locked character, the coins still flying included
    std::array<openCharacter*, 8> openCards{};
    std::array<closeCharacter*, 4> closeCards{};
    float cardW = 0, cardH = 0;
    // A card's height over its width: its slot's shape on a 16:9 stage.
    static constexpr float kCardShape = 0.25f / (0.55f * 16.0f / 9.0f / 6.0f);

private:
    openCharacter* placeOpenCard(int number, float x, float y);
    void writeFlags();
    Game& game_;
    Map& map_;
    Charecter& figure_;
};
