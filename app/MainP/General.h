// The shared atlas "General" that the shell, the map, the menu and the reward overlay draw from;
// loaded once after the fonts and kept by Game for the life of the process.
#pragma once
#include <memory>
#include <string>

#include "engine/Texture.h"

class Game;

class General {
public:
    // Loads the atlas; game.GeneralLoadFinish() runs once it is ready.
    void init(Game& game);
    static constexpr const char* kPicture = "GeneralAssets/General.png";
    std::shared_ptr<engine::TextureAtlas> ta;
    engine::TextureRegion tex(const std::string& name) const { return ta ? ta->getTexture(name) : engine::TextureRegion{}; }
};
