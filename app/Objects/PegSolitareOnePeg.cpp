/*
 * Shows one board cell as a button. A tap hands the cell's row and column to the callback given at
 * construction, and show() turns a state into a texture name and repaints the button only when
 * that name changes.
 */
#include "Objects/PegSolitareOnePeg.h"

#include <string>

PegSolitareOnePeg::PegSolitareOnePeg(const engine::TextureAtlas& atlas, int xx, int yy, float side,
                                     std::function<void(int, int)> onTap)
    : xx(xx), yy(yy), atlas_(atlas), side_(side) {
    name = "peg" + std::to_string(xx) + std::to_string(yy);
    peg = add<engine::Button>(engine::TextureRegion{}, [this, onTap = std::move(onTap)] {
        if (onTap) onTap(this->xx, this->yy);
    });
}

void PegSolitareOnePeg::show(pegsolitare::Cell state) {
    const std::string texture(pegsolitare::kCellTextures[size_t(state)]);
    // The button's name doubles as the record of the state on show, so renaming it elsewhere would
    // upset this check.
    if (peg->name == texture) return;
    peg->name = texture;
    peg->setTexture(atlas_.getTexture(texture));
    peg->setSize(side_, side_);
    // Cells outside the cross never change; a tap there is nothing.
    peg->touchable = state != pegsolitare::BLOCK;
}
