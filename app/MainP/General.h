// The shared atlas "General" that the shell, the map, the menu and the reward overlay draw from;
// loaded once after the fonts and never released.
#pragma once
#include <memory>

#include "engine/Texture.h"

class Game;

class General {
public:
    static void init(Game& game);
    static std::shared_ptr<engine::TextureAtlas> ta;
    // Shorthand for a region of the shared atlas.
    static engine::TextureRegion tex(const std::string& name) { return ta ? ta->getTexture(name) : engine::TextureRegion{}; }
};
