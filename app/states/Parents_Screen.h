// The parents' corner (screen 11): the maker's four sibling apps and a share button, each hanging
// on a thin line from the top of the screen, under the title plate. Built in stages by the kit
// (background, then the "parents" atlas, then the pieces), so leaving at any stage leaves nothing
// behind and a missing or damaged picture leads back to the map with a notice.
#pragma once
#include <array>

#include "engine/Nodes.h"
#include "states/StagedScreen.h"

class Parents_Screen : public StagedScreen {
public:
    explicit Parents_Screen(Game& game);
    bool needsFrames() const override { return false; }

    // The button pictures in the atlas, left to right on the screen.
    static constexpr std::array<const char*, 5> kButtons = {"ButtonShare", "buttonToddler", "buttonMemory",
                                                            "buttonWordSquare", "buttonThinking"};

private:
    void buildPieces() override;
    void release() override;
    void tapped(int button);

    engine::Image* title_ = nullptr;
    engine::Shape* lines_ = nullptr;
    std::array<engine::Button*, 5> buttons_{};
};
