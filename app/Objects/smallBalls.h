// One place of letter football's ball queue: its base, the coin at stake above it and the small
// ball waiting on it. The three pictures are the screen's children (the ball slides along the
// queue and the coin flies to the badge on their own); this object keeps them together.
#pragma once
#include "engine/Nodes.h"

class readLetters;

class smallBalls {
public:
    // Adds the place's pictures to the screen at child index `at` (and the two after it).
    smallBalls(readLetters& screen, int place, int at);
    // Back where a round starts: the coin hidden over its base, the ball shown on it.
    void reset();

    engine::Image* placeSmall = nullptr;
    engine::Image* prize = nullptr;
    engine::Image* smallBall = nullptr;

private:
    readLetters& screen_;
    int place_;
};
