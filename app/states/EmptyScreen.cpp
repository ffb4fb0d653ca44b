#include "states/EmptyScreen.h"

#include "MainP/Game.h"
#include "engine/Nodes.h"

// A plain backdrop over the whole stage: like a built screen, the stand-in hides the map, its coin
// counter and the shortcut buttons and takes the touches meant for them.
constexpr uint32_t kBackdrop = 0xf4ecd8;

EmptyScreen::EmptyScreen(Game& game, int id) {
    game.whichScreenMI = id;
    name = "emptyScreen" + std::to_string(id);
    add<engine::Quad>(float(game.stageW), float(game.stageH), engine::Color::rgb(kBackdrop));
}

void EmptyScreen::destroy() { removeFromParent(); }
