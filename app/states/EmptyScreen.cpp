#include "states/EmptyScreen.h"

#include "MainP/Game.h"

EmptyScreen::EmptyScreen(Game& game, int id) {
    game.whichScreenMI = id;
    name = "emptyScreen" + std::to_string(id);
}

void EmptyScreen::destroy() { removeFromParent(); }
