/*
 * Plays the brick breaker on plain numbers, without nodes or timers. dealBoard() fills the blocks,
 * launch() sets the ball flying, and step() then moves it once per frame, tests walls, paddle and
 * blocks in that order and returns what happened. `allowMove` is the switch between flying and
 * waiting: launch() sets it, and ballOnPaddle() clears it after a question, a clearing or a lost
 * ball. After a drop, step() does nothing until loseBall() and a new launch() have run.
 */
#include "states/BreakingBreaksRules.h"

#include <cmath>

#include "content/BrickLayouts.h"

namespace {
constexpr float kBallSpeed = 0.0025f, kBallSpeedFast = 0.01f, kBallWH = 0.03f;  // of W
constexpr float kBaseW = 0.1f, kBaseRatio = 0.26398f, kBaseY = 0.8f;           // of W, -, of H
constexpr float kLeftX = 0.222f, kColumnStep = 0.063f, kRowStep = 0.0504f;      // of W
constexpr float kBlockWH = 0.042f, kLeftWall = 0.1949f, kRightWall = 0.8429f;   // of W
constexpr float kOnPaddleLift = 0.7f;                                           // of the ball
}  // namespace

// The right wall is moved in by half a ball, because the ball is tracked by its centre: 0.8429 W -
// 0.015 W = 0.8279 W.
BreakingBreaksRules::BreakingBreaksRules(float W, float H)
    : W(W), H(H), ballSpeed(kBallSpeed * W), ballSpeedFast(kBallSpeedFast * W), ballWH(kBallWH * W),
      theBaseW(kBaseW * W), theBaseH(kBaseRatio * kBaseW * W), theBaseY(kBaseY * H), blockWH(kBlockWH * W),
      leftWall(kLeftWall * W), rightWall(kRightWall * W - 0.5f * kBallWH * W) {
    ballX = W / 2;
    ballY = 0.765f * H;
    ballXSpeed = ballSpeed;
    ballYSpeed = -ballSpeedFast;
    theBaseX = W / 2;
    smokeDirection = 0.5f * ballWH;
}

float BreakingBreaksRules::cellX(int c) const { return kLeftX * W + float(c) * kColumnStep * W; }
float BreakingBreaksRules::cellY(int r) const { return blockWH + float(r) * kRowStep * W; }

void BreakingBreaksRules::dealOnce(const Random& random) {
    layout = int(random() * bricks::kLayoutCount);
    const auto& l = bricks::kLayouts[size_t(layout)];
    bool taken[bricks::kRows][bricks::kColumns] = {};
    howManyBlocks = bricks::placesOf(l);
    counterRemainBlocks = 0;
    if (blocks.size() < size_t(howManyBlocks)) blocks.resize(size_t(howManyBlocks));
    for (size_t i = 0; i < size_t(howManyBlocks); ++i) {
        auto& b = blocks[i];
        if (random() > kQuestionChance) b.kind = std::string(bricks::kDealtKinds[size_t(random() * 15)]);
        else b.kind = std::string(bricks::kQuestionKind);
        // "O0" blocks cannot be broken, so they stay out of the count that clears the board.
        if (b.kind != "O0") ++counterRemainBlocks;
        int c = 0, r = 0;
        // Draws cells until one is marked '1' and still free. This ends only while howManyBlocks
        // is no larger than the number of such cells.
        do {
            c = int(random() * bricks::kColumns);
            r = int(random() * bricks::kRows);
        } while (l[size_t(r)][size_t(c)] != '1' || taken[r][c]);
        taken[r][c] = true;
        b.x = cellX(c);
        b.y = cellY(r);
        b.coolDown = 0;
        b.shown = true;
    }
    for (size_t i = size_t(howManyBlocks); i < blocks.size(); ++i) blocks[i].shown = false;
}

void BreakingBreaksRules::dealBoard(const Random& random) {
    do dealOnce(random);
    while (counterRemainBlocks == 0);
}

void BreakingBreaksRules::ballOnPaddle() {
    allowMove = false;
    ballX = theBaseX;
    ballY = theBaseY - kOnPaddleLift * ballWH;
    ballXSpeed = ballSpeed;
    ballYSpeed = -ballSpeedFast;
}

void BreakingBreaksRules::launch() {
    // `ballFelt` blocks a launch between the drop and loseBall().
    if (allowMove || ballFelt) return;
    allowMove = true;
    allowTouchBase = false;
    touchBaseTimer = kDeafFrames;
}

bool BreakingBreaksRules::movePaddle(float x) {
    if (!allowMove || x <= leftWall || x >= rightWall) return false;
    theBaseX = x;
    return true;
}

void BreakingBreaksRules::bounceBySign() {
    ballYSpeed = -ballYSpeed;
    // Only the new sign counts, upward fast and downward slow: at W = 1000 a ball falling at 2.5
    // leaves at -10, and one climbing at -10 leaves at 2.5.
    ballYSpeed = ballYSpeed < 0 ? -ballSpeedFast : ballSpeed;
}

BreakingBreaksRules::Step BreakingBreaksRules::step() {
    Step s;
    if (!allowMove) return s;
    ballX += ballXSpeed;
    ballY += ballYSpeed;
    if (ballX >= rightWall || ballX <= leftWall) ballXSpeed = -ballXSpeed;
    if (ballY >= H + 0.5f * ballWH && !ballFelt) {
        ballFelt = true;
        allowMove = false;
        s.droppedOut = true;
    }
    if (ballY <= 0) {
        // Set, not flipped: a ball still above the edge in the next frame must go on falling.
        ballYSpeed = ballSpeed;
        smokeDirection = -smokeDirection;
        s.topEdge = true;
    }
    if (allowTouchBase && std::fabs(ballX - theBaseX) < theBaseW / 2 && std::fabs(ballY - theBaseY) < ballWH / 2) {
        s.paddleHit = true;
        allowTouchBase = false;
        touchBaseTimer = kDeafFrames;
        // The further from the middle, the more sideways: at W = 1000 a hit 35 right of centre
        // gives 35 / 70 * 2.5 = 1.25. Dead centre would give 0 and a ball going straight up and
        // down, hence the 0.1 below.
        ballXSpeed = (ballX - theBaseX) / (theBaseW - ballWH) * ballSpeed;
        if (ballXSpeed == 0) ballXSpeed = 0.1f;
        bounceBySign();
    }
    for (size_t i = 0; i < size_t(howManyBlocks); ++i) {
        const auto& b = blocks[i];
        if (b.coolDown != 0 || !b.shown) continue;
        // A question hit puts the ball back on the paddle inside this loop, so the blocks after it
        // are measured from there.
        if (std::hypot(ballX - b.x, ballY - b.y) < ballWH) hitBlock(i, s);
    }
    if (ballXSpeed == 0) ballXSpeed = 0.1f;
    // The frame of the hit counts too, so a block struck now can be struck again 30 frames later.
    for (size_t i = 0; i < size_t(howManyBlocks); ++i)
        if (blocks[i].coolDown > 0) --blocks[i].coolDown;
    if (!allowTouchBase && --touchBaseTimer < 1) allowTouchBase = true;
    return s;
}

void BreakingBreaksRules::hitBlock(size_t i, Step& s) {
    auto& b = blocks[i];
    s.blocksHit.push_back(int(i));
    bounceBySign();
    b.coolDown = kCoolDown;
    if (b.question()) {
        s.question = true;
        ballOnPaddle();
        ballXSpeed = ballSpeed;
        ballYSpeed = -ballSpeed;
    }
    switch (b.hits()) {
        case 1:
            b.shown = false;
            // The count must go down for a question too, so the decrement comes first in the test;
            // the screen finds the zero after the answer.
            if (--counterRemainBlocks == 0 && !b.question()) {
                s.cleared = true;
                ballOnPaddle();
                ballYSpeed = -ballSpeed;
            }
            break;
        case 2:
        case 3: b.kind[1] = char(b.kind[1] - 1); break;
        default: break;
    }
}

bool BreakingBreaksRules::loseBall() {
    ballOnPaddle();
    // The count reaches 6 with the last ball and stays there until refill().
    ++counterBall;
    ballFelt = false;
    return counterBall >= kPool;
}

void BreakingBreaksRules::refill() {
    counterBall = 0;
    ballOnPaddle();
}
