// Stand-in for a screen that is not built yet: it takes its id and shows a plain backdrop under the
// shell's home button, so every id can be entered and left.
#pragma once
#include "engine/Node.h"
#include "interfaces/Istate.h"

class Game;

class EmptyScreen : public engine::Node, public Istate {
public:
    EmptyScreen(Game& game, int id);
    void update() override {}
    bool needsFrames() const override { return false; }
    void destroy() override;
};
