// The end-of-level reward overlay, created once by the shell and hidden between uses.
// Skeleton: the shell creates it hidden; its content and present come with the reward flow.
#pragma once
#include "engine/Nodes.h"

class Game;

class CollectWinning : public engine::Node {
public:
    explicit CollectWinning(Game& game) : game_(game) { name = "collect"; }
    void shakePresent() {}

private:
    Game& game_;
};
