// A card of the character chooser for a locked character: the child pays coins into it, one per
// tap, and at 400 it opens. Its counter starts from the coins paid in earlier runs.
#pragma once
#include "engine/Nodes.h"
#include "Objects/ProgressRules.h"

class Game;
class Map;

class closeCharacter : public engine::Node {
public:
    // index: 0 to 3, for characters 5 to 8; it is also the card's name.
    closeCharacter(Game& game, Map& map, int index, float cardW, float cardH, int paidBefore = 0);
    // A paid coin has arrived: true when the character is now paid for.
    bool coinArrived();
    void showCount();

    int index;
    int howManyCoinsNow = 0;
    int howManyCoinsToGetCharacter = ProgressRules::kCharacterPrice;
    float cardW, cardH;
    engine::Button* picture = nullptr;
    engine::Button* plus = nullptr;
    engine::BitmapText* txt = nullptr;
};
