// Letter football (screen 1): three goals with lettered signs stand along the top; the child
// hears a letter and kicks the ball with an upward swipe into the goal that shows it, past the
// keepers. A round is six balls; every goal pays coins. The rules live in ReadLettersRules;
// this class wires them to nodes, the rolling-ball animation, tweens, timers and sounds.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/FrameAnimation.h"
#include "states/CoinGameScreen.h"
#include "states/ReadLettersRules.h"

class Goal;
class smallBalls;

class readLetters : public CoinGameScreen {
public:
    explicit readLetters(Game& game);
    // The keepers sway and the ball rolls for as long as the field is up.
    bool needsFrames() const override { return ready_; }
    ~readLetters() override;

    ReadLettersRules& rules() { return *rules_; }
    Game& game() { return game_; }
    // A region of the game atlas.
    engine::TextureRegion piece(const std::string& name) const { return tex(name); }
    const std::shared_ptr<engine::Texture>& goalTexture() const { return goalTexture_; }

    bool ready() const { return ready_; }
    const std::array<Goal*, 3>& goals() const { return goals_; }
    engine::FrameAnimation* ball() const { return ball_; }
    engine::Image* ballShadow() const { return shadow_; }
    bool afterShotPending() const { return afterShotPending_; }
    // The coin at stake arriving at the badge (its tween's end); public so the ordering against
    // the step after the shot can be checked.
    void coinArrived(int place);

private:
    void buildPieces() override;
    void startLevel() override;
    void tick() override;
    void release() override;

    void makePieces();
    void touched(const engine::TouchEvent& e);
    void ballCycle();
    void shotEnded();
    void goalReward();
    void runAfterShot();
    void showSigns();
    void syncBall();
    void showBall(bool shown);  // the kick ball and its shadow
    void syncKeepers();
    void callBall();
    void announce(const ReadLettersRules::Announcement& a);
    void payCoins(int left);
    engine::Image* fieldKeeper(size_t k);
    engine::Image* capturedKeeper(size_t k);

    std::unique_ptr<ReadLettersRules> rules_;
    std::shared_ptr<engine::TextureAtlas> ballAtlas_;
    std::shared_ptr<engine::Texture> goalTexture_;
    bool ready_ = false;
    double lastTick_ = 0;
    float kickScale_ = 1;

    engine::Image* touchLayer_ = nullptr;
    engine::FrameAnimation* ball_ = nullptr;
    engine::Image* shadow_ = nullptr;
    float shadowScale_ = 1;
    engine::Image* carrier_ = nullptr;
    std::array<Goal*, 3> goals_{};
    std::vector<std::unique_ptr<smallBalls>> queue_;
    std::vector<engine::Image*> field_;     // made when first needed, reused
    std::vector<engine::Image*> captured_;  // one per goal of a round, reused

    bool afterShotPending_ = false;
    unsigned afterShotTimer_ = 0;
    unsigned flash_ = 0;  // serial of the last sign flash: a late end finds it moved on
};
