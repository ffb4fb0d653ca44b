// The world map (screen 7): created once at start-up and only shown and hidden afterwards.
// Skeleton: shows the current map picture; the bubbles, the character and progress come next.
#pragma once
#include <memory>

#include "engine/Nodes.h"
#include "interfaces/Istate.h"

class Game;

class Map : public engine::Node, public Istate {
public:
    explicit Map(Game& game);
    void update() override {}
    void destroy() override { visible = false; }

    void fillTheBubble() {}
    // The shell asks these on the back key.
    bool chooserOpen() const { return false; }
    void closeChooser() {}

    int levelNow = 0;
    engine::BitmapText* sumCoinText = nullptr;
    void showCoins(int coins);

private:
    void setMap(std::shared_ptr<engine::Texture> picture);
    Game& game_;
    engine::Image* map_ = nullptr;
};
