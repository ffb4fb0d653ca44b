// The entry object: sets up the stage with Game as the root of the scene and starts it.
#pragma once
#include "engine/Engine.h"

class Game;

class Launcher {
public:
    explicit Launcher(engine::Engine& engine);
    Game& game() { return *game_; }

private:
    Game* game_;
};
