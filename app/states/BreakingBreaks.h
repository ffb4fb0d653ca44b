// The brick breaker (screen 6): a paddle follows the finger, a ball climbs fast and falls slowly
// against a wall of blocks; question blocks stop the ball for a picture-word question whose right
// answer pays coins, and breaking every breakable block clears the board for the reward. The
// rules live in BreakingBreaksRules; this class wires them to nodes, touches, the trail, sounds
// and the coin flights.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "states/BreakingBreaksRules.h"
#include "states/CoinGameScreen.h"

namespace engine {
class ParticleEmitter;
}
class questionBoard;

class BreakingBreaks : public CoinGameScreen {
public:
    explicit BreakingBreaks(Game& game);
    // The ball in flight, or its trail still fading.
    bool needsFrames() const override;

    // The right answer of the question board (which has hidden itself).
    void continueToPlay();
    void flyCoinsEndLevel();
    // A picture of the screen's atlas.
    engine::TextureRegion picture(const std::string& name) const { return tex(name); }

    BreakingBreaksRules rules;
    questionBoard* questionB = nullptr;
    int howManyCoinsForThatEndLEvel = 3;

    bool listening() const { return listening_; }
    engine::ParticleEmitter* trail() const { return trail_; }
    engine::Image* ball() const { return ball_; }
    engine::Image* base() const { return base_; }

private:
    void buildPieces() override;
    void startLevel() override;
    void tick() override;
    void release() override;
    void piecesWhenAllArrived();
    void touched(const engine::TouchEvent& e);
    void layOutBoard();
    void showBlock(size_t i);
    void placeBall();
    void ballWaits();
    void openQuestion();
    void dim(float alpha);
    void paddleHit();
    void loseBall();
    void finsihAllBlocks();

    std::string words_, smoke_;
    bool wordsIn_ = false, smokeIn_ = false;
    engine::Quad* under_ = nullptr;
    engine::Image* back_ = nullptr;
    engine::Image* ball_ = nullptr;
    engine::Image* base_ = nullptr;
    engine::ParticleEmitter* trail_ = nullptr;
    std::vector<engine::Image*> blocks_;
    std::vector<engine::Image*> tucked_;  // bricks hidden while the question board would cut them
    std::vector<engine::Image*> spares_;
    bool listening_ = false;
};
