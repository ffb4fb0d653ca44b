// The parents' corner (screen 11): the maker's four sibling apps and a share button, each hanging
// on a thin line from the top of the screen, under the title plate. Built in stages (background,
// then the "parents" atlas, then the pieces); every completion is bound to the screen's lifetime,
// so leaving at any stage leaves nothing behind.
#pragma once
#include <array>
#include <memory>

#include "engine/Nodes.h"
#include "interfaces/Istate.h"

class Game;

class Parents_Screen : public engine::Node, public Istate {
public:
    explicit Parents_Screen(Game& game);
    void update() override {}
    bool needsFrames() const override { return false; }
    void destroy() override;

    // The button pictures in the atlas, left to right on the screen.
    static constexpr std::array<const char*, 5> kButtons = {"ButtonShare", "buttonToddler", "buttonMemory",
                                                            "buttonWordSquare", "buttonThinking"};

private:
    void backgroundArrived(std::shared_ptr<engine::Texture> picture);
    void atlasArrived(std::shared_ptr<engine::TextureAtlas> atlas);
    void tapped(int button);

    Game& game_;
    std::shared_ptr<engine::Texture> backgroundTexture_;
    std::shared_ptr<engine::TextureAtlas> atlas_;
    engine::Image* background_ = nullptr;
    engine::Image* title_ = nullptr;
    engine::Shape* lines_ = nullptr;
    std::array<engine::Button*, 5> buttons_{};
};
