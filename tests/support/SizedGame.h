// A headless game on a stage of a given size, for the tests that hold a screen to every shape.
#pragma once
#include <cstdlib>

#include "support/HeadlessGame.h"

class SizedGame : public HeadlessGame {
public:
    SizedGame(int w, int h) : HeadlessGame(Unstarted{}, "", "/tmp/otipele-sized-XXXXXX", 7) {
        options.width = w;
        options.height = h;
        const char* assets = std::getenv("OTIPELE_ASSETS");
        start(assets ? assets : ".");
    }
};
