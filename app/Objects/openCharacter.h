// A card of the character chooser for a character the child may choose: its picture as a
// button, named by the character's number, on the card background.
#pragma once
#include "engine/Nodes.h"

class Charecter;
class Game;

class openCharacter : public engine::Node {
public:
    openCharacter(Game& game, Charecter& figure, int number, float cardW, float cardH);
    int number;
    engine::Button* picture = nullptr;
};
