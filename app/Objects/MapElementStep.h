// One level bubble on the map: its back, its fill picture (shown only while it is the bubble
// being filled), its face ("level" or "levelSuccess") and its number. The node is named by its
// number so that scripts can find it.
#pragma once
#include <functional>
#include <string>

#include "engine/Nodes.h"

class Game;

class MapElementStep : public engine::Node {
public:
    MapElementStep(Game& game, float bubbleW, int number, bool success);

    void setNumber(int number);
    void setSuccess(bool success);  // "levelSuccess" or "level"
    // The ordinary look: back and face shown, fill picture hidden.
    void showBubble();
    // The bubble being filled: back and face hidden, the fill picture of this stage shown.
    void showFill(int stage);
    bool isFillTarget() const { return fillTheBubble->visible; }

    // While set, a touch beginning on the bubble runs it (the current bubble opens the menu).
    std::function<void()> onOpen;

    engine::Image* bubbleBack = nullptr;
    engine::Image* fillTheBubble = nullptr;
    engine::Image* bubble = nullptr;
    engine::BitmapText* txt = nullptr;

private:
    Game& game_;
    float pictureW_, pictureH_;
    void fit(engine::Image* picture);
};
