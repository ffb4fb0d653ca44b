// One floe of the penguin game: the floe picture with its letter in the middle. The floe's own
// opacity (`alpha`) is what sinks under the penguin; the picture's and the letter's opacities
// are those of the letter stage.
#pragma once
#include "engine/Nodes.h"

class IceMid : public engine::Node {
public:
    IceMid(engine::TextureRegion floe, float W, float floeAlpha, float letterAlpha);
    void setLetter(engine::TextureRegion texture, const std::string& number);

    engine::Image* mid = nullptr;
    engine::Image* letter = nullptr;
    double speed = 0;  // units of 0.002 H per frame
};
