// Title widget: the "titleNameField" plate with a white bitmap-font text centred on it.
#pragma once
#include <string>

#include "engine/Nodes.h"

class Game;

class Tittle : public engine::Node {
public:
    // w: width; t: top of the text box as a fraction of w.
    Tittle(Game& game, float w, const std::string& text, const std::string& fontName, float t);
    engine::BitmapText* text = nullptr;
};
