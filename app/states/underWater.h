// Fish and picture bubbles (screen 4): the fish swims in place while the sea, branches, coins and
// bubbles stream past; the child drags the fish up and down, dodges the branches, catches coins,
// and steers into the row of the picture whose word begins with the letter asked for. The rules
// live in underWaterRules; this class wires them to nodes, tweens and sounds.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "states/CoinGameScreen.h"
#include "states/underWaterRules.h"

class BubbleElement;
class SkeletalFigure;

class underWater : public CoinGameScreen {
public:
    explicit underWater(Game& game);
    bool needsFrames() const override {
        return moveWater || moveElements || moveBranches || moveBackWards || moveBubbles;
    }

    void setElements();
    void setBranchesFirstTime();
    void flyCoinsEndLevel();

    static constexpr double waterSpeedStart = 0.002;
    static constexpr int howManyCoins = 5, howManyElements = 4, howManyCoinsForThatEndLEvel = 4;
    double waterSpeed = waterSpeedStart;
    double counterX = 0;
    double fishY = 0;
    bool allowSwim = true, allowCheckElements = false;
    bool moveWater = false, moveBranches = false, moveElements = false, moveBubbles = false;
    bool moveBackWards = false, playOn60 = false;
    int counterRevers = 0;
    int counterSuccess = 0;
    int whichElementDagiTouch = 0;
    int theOne = 0;
    std::array<int, howManyElements> elementsNow{}, whichImageLetter{};

    float fishX() const { return fishX_; }
    float fishW() const { return fishW_; }
    SkeletalFigure* fish() const { return fish_; }
    const std::vector<BubbleElement*>& bubbles() const { return bubbles_; }
    const std::vector<engine::Image*>& branches() const { return branches_; }
    const std::vector<engine::Image*>& coins() const { return coins_; }

private:
    void buildPieces() override;
    void startLevel() override;
    void tick() override;
    void release() override;
    void swimTo(float pointerY);
    void setBranches();
    void placeCoins();
    void setElementsBubblesWords();
    void streamWater(float step);
    void placeBacks();
    void checkElements();
    void checkBranches();
    void stopForHit(bool wrongBubble);
    void rewindStep();
    void moveBackgroundBubbles(float step);
    void catchCoin(engine::Image& coin);
    void chainEnded();

    std::array<engine::Image*, 2> backs_{};
    std::array<float, 2> backX_{};  // where each sea would lie, before rounding to whole pixels
    std::vector<engine::Image*> branches_;
    std::vector<engine::Image*> coins_, burst_, backBubbles_;
    std::vector<BubbleElement*> bubbles_;
    SkeletalFigure* fish_ = nullptr;
    int placing_ = 0;            // the next bubble setElements places
    unsigned level_ = 0;         // serial of the level: late steps of an earlier one do nothing
    float fishX_ = 0, fishW_ = 0, fishH_ = 0, branchW_ = 0, branchH_ = 0, coinWH_ = 0, bubbleSide_ = 0;
};
