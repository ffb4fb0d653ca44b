// One coin of the penguin game's jumping stage: a sparkling coin turning about its centre, put
// somewhere over the sea and caught once by the penguin's box.
#pragma once
#include "engine/Nodes.h"

class IceFlipCoin : public engine::Image {
public:
    IceFlipCoin(engine::TextureRegion coin, float side);
    // Shows the coin at (x, y), its centre, ready to be caught, `phase` (0..1) into its turn.
    void placeAt(float x, float y, float phase);
    // The turn, one frame on.
    void turn();

    float placedX = 0, placedY = 0;  // where it was put, for the catch test
    bool caught = false;

private:
    float side_;
    int frame_ = 0;
};
