// One cell of the peg solitaire board: a button `peg` whose name and picture are the cell's state
// ("0" hole, "1" ball, "2" selected ball, "3" outside the cross), its row `xx` and column `yy`.
// A tap goes back to the screen with the cell's place.
#pragma once
#include <functional>

#include "PegSolitareBoard.h"
#include "engine/Nodes.h"
#include "engine/Texture.h"

class PegSolitareOnePeg : public engine::Node {
public:
    PegSolitareOnePeg(const engine::TextureAtlas& atlas, int xx, int yy, float side,
                      std::function<void(int, int)> onTap);
    void show(pegsolitare::Cell state);

    engine::Button* peg = nullptr;
    const int xx, yy;

private:
    const engine::TextureAtlas& atlas_;
    float side_;
};
