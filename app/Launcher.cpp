/*
 * Attaches Game to the stage root before calling its start().
 */
#include "Launcher.h"

#include "MainP/Game.h"

Launcher::Launcher(engine::Engine& engine) {
    game_ = engine.stage.root().add<Game>(engine);
    game_->start();
}
