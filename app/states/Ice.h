// The penguin on the ice (screen 3): in the letter stage the child rebuilds three letters from
// their pieces on the ice block, each over its floe; in the jumping stage the penguin crosses
// the floes to the left bank with swipes, catching coins. The rules live in IceRules; this class
// wires them to nodes, tweens, touches and sounds on the coin-game base.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "states/CoinGameScreen.h"
#include "states/IceRules.h"

class IceMid;
class IceMidUp;
class IceFlipCoin;
class PlayGenericSound;
class SkeletalFigure;

class Ice : public CoinGameScreen {
public:
    explicit Ice(Game& game);
    // The snow falls for as long as the screen is up.
    bool needsFrames() const override { return built(); }

    void nextPart();
    void resumed() override;

    // The game is laid out in a play area no wider than 16:9 of the stage's height, centred: its
    // width stands for W in every length of the game, and its own frame for stage pixels.
    float playW() const { return playW_; }
    engine::Point toPlay(engine::Point stage) const { return {stage.x - playX_, stage.y}; }

    // For the block.
    double random();
    bool hasTexture(const std::string& name) const;
    engine::TextureRegion region(const std::string& name) const { return tex(name); }
    PlayGenericSound& sound();
    void praiseNow() { praise(); }

    // Level state.
    std::vector<std::string> lettersNow;
    int howManyLetters = 1;
    int difficulty = 0;
    int whichMid = 1;
    std::array<int, 3> lettersNowHowManyParts{};
    int howManyFailedLocateLetter = 0;
    int howManyDropsToWater = 0;
    IceRules::Point pointTarget;
    bool draggingOn = false;
    bool moveMids = false, disapear = false;
    int alphaTime = 0, counterAlph = 0;
    int whichMidToGlewPingi = 4;  // 0..2, or 4 for none
    bool jumpingNow = false, allowTouch = true, allowTouchAfterEnd = true, allowEnd = true;

    std::array<IceMid*, 3> mids{};
    IceMidUp* block() const { return block_; }
    engine::Node* pingi() const { return pingi_; }
    const std::vector<IceFlipCoin*>& coins() const { return coins_; }

private:
    void buildPieces() override;
    void startLevel() override;
    void tick() override;
    void release() override;

    void dealLetters(bool first);
    void setLevelLetters(bool first);
    void startJumping();
    void placeCoins(int n);
    void pingiTouched(const engine::TouchEvent& e);
    void beginJump(IceRules::Swipe swipe);
    void jumpSteps();
    void landed();
    void fallIntoWater(bool sank);
    void pingiGoToYourBase();
    void driftFloes();
    void catchCoins();
    void playPingi(const char* animation);
    std::array<IceRules::Floe, 3> floes() const;
    void endLevelHome();

    float playW_ = 0, playX_ = 0;
    engine::Node* play_ = nullptr;  // the play area: banks, floes, block, penguin and coins
    engine::Image* snowBack_[2]{};
    float seaY_[2]{};  // where each sea would lie, before rounding to whole pixels
    std::vector<engine::Image*> snow_;
    IceMidUp* block_ = nullptr;
    engine::Node* pingi_ = nullptr;       // the penguin's box: figure and touch area
    SkeletalFigure* figure_ = nullptr;
    engine::Quad* pingiTouch_ = nullptr;
    std::vector<IceFlipCoin*> coins_;
    IceRules::Jump jump_;
    IceRules::Point downAt_;
    bool swipeOpen_ = false;   // a touch-down on the penguin waits for its move
    bool homeSoundPlaying_ = false;
    bool instructed_ = false;  // the letter instruction plays once a visit
    unsigned level_ = 0;       // serial of the level: a late fade or jump start finds it moved on
};
