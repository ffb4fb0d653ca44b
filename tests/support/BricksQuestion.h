// For the tests that need the brick game's question board open: block 0 becomes a question block
// and the ball is sent straight up into it; the question opens on the next frame.
#pragma once
#include "states/BreakingBreaksRules.h"

inline void aimAtQuestion(BreakingBreaksRules& r) {
    r.blocks[0].kind = "Q1";
    r.blocks[0].coolDown = 0;
    r.blocks[0].shown = true;
    r.ballX = r.blocks[0].x;
    r.ballY = r.blocks[0].y + r.ballWH;
    r.ballXSpeed = 0.5f;
    r.ballYSpeed = -r.ballSpeedFast;
    r.allowMove = true;
}
