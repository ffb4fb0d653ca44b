// The games menu (screen 0), created on its first opening and then only shown and hidden.
// Skeleton: opens and closes over the dimmed map; the game grid comes next.
#pragma once
#include "engine/Nodes.h"
#include "interfaces/Istate.h"

class Game;

class Menu : public engine::Node, public Istate {
public:
    explicit Menu(Game& game);
    void update() override {}
    void destroy() override {}
    void maximize();
    void minimize();
    void hideNow() { visible = false; }

private:
    Game& game_;
};
