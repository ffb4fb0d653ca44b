// Find the monster by its sound (screen 8): monsters stand on a meadow and each says its own
// noise with a hop; the trumpet blows, one noise is played again, and the child taps the monster
// it belongs to. A right one flies into one of six puddles as a prize; six prizes make a level.
// The rules live in MonstersRules; this class wires them to nodes, tweens and sounds.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "states/CoinGameScreen.h"
#include "states/MonstersRules.h"

class SkeletalFigure;

class Monsters : public CoinGameScreen {
public:
    explicit Monsters(Game& game);
    // Everything here moves by tweens and timers; update() has nothing to do.
    bool needsFrames() const override { return false; }

    void flyCoinsEndLevel();

    MonstersRules rules;
    std::vector<engine::Image*> monstersArray;  // made when first needed, reused
    std::vector<engine::Image*> prizesStable;
    std::string theOne;  // the target monster's name
    bool firstTimeSoundTheOne = true;
    bool allowTouch = false;
    int howManyCoinsForThatEndLEvel = 0;

    float monsterHW() const { return monsterHW_; }
    engine::Image* puddle(int k) const { return puddles_[size_t(k)]; }
    SkeletalFigure* trumpet() const { return trumpet_; }

private:
    void buildPieces() override;
    void startLevel() override;
    void release() override;
    void showMeadow();
    void startSet();
    void introduce(int k);
    void request();
    void blowTrumpet();
    void askAgain();  // the trumpet and the sound asked for, once more
    void touched(size_t index);
    void setPrize(size_t index);
    engine::Image* monsterImage(size_t i);

    engine::Image* picture_ = nullptr;
    std::vector<engine::Image*> puddles_;
    SkeletalFigure* trumpet_ = nullptr;
    float monsterHW_ = 0, backImgY_ = 0, backImgH_ = 0, puddleW_ = 0, puddleY_ = 0;
    std::vector<int> placeOf_;  // each monster's place in the set, where a shake comes to rest
    unsigned set_ = 0;  // serial of the set in play: a late step of an earlier set finds it moved on
};
