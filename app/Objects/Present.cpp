#include "Objects/Present.h"

#include "MainP/Game.h"
#include "Objects/CollectWinning.h"
#include "Objects/ProgressRules.h"
#include "managers/PlayGenericSound.h"

namespace {
constexpr double kLidSeconds = 0.8;
constexpr double kWaitAfterLidMs = 1600;
// The parts as the pictures are drawn, in present widths: the base from the top, the box front
// from 0.35 down, the lid (a little wider than the box) from 0.02 down.
constexpr float kBaseH = 0.95f, kFrontY = 0.35f, kFrontH = 0.6f;
constexpr float kLidX = -0.04f, kLidY = 0.02f, kLidW = 1.08f, kLidH = 0.4f;
// Opening: the lid lifts up and away to the left, tipping a little; the coin, standing in the
// box behind its front, rises out of it and grows.
constexpr float kLidLiftX = -0.8f, kLidLiftY = -0.42f;
constexpr float kLidTurn = engine::degrees(-18);
constexpr float kCoinSize = 0.42f, kCoinClosedY = 0.12f, kCoinOpenY = -0.32f;
constexpr float kCoinOpenScale = 1.3f;
}  // namespace

Present::Present(CollectWinning& overlay, Game& game, float w) : presentW(w), overlay_(overlay), game_(game) {
    name = "present";
    auto part = [&](const char* texture, float x, float y, float pw, float ph) {
        auto* picture = add<engine::Image>(game_.tex(texture));
        picture->name = texture;
        picture->setSize(pw * w, ph * w);
        picture->x = x * w;
        picture->y = y * w;
        return picture;
    };
    presentA = part("presentA", 0, 0, 1, kBaseH);
    presentA->touchable = false;
    coinSize_ = kCoinSize * w;
    coinHolder_ = add<engine::Node>();
    coinHolder_->name = "presentCoin";
    coinHolder_->touchable = false;
    coinX_ = (w - coinSize_) / 2;
    coinHolder_->x = coinX_;
    coinClosedY_ = kCoinClosedY * w;
    coinOpenY_ = kCoinOpenY * w;
    coinHolder_->y = coinClosedY_;
    coin = coinHolder_->add<engine::Image>(game_.tex("coinSparkling"));
    coin->setSize(coinSize_, coinSize_);
    txt = coinHolder_->add<engine::BitmapText>(game.engine.fonts, 0.8f * coinSize_, 0.6f * coinSize_, "",
                                               "NumbersForMapsLevels");
    txt->x = 0.1f * coinSize_;
    txt->y = 0.2f * coinSize_;
    presentB = part("presentB", 0, kFrontY, 1, kFrontH);
    presentC = part("presentC", kLidX, kLidY, kLidW, kLidH);
    // The lid tips about its own middle.
    presentC->alignPivotCenter();
    lidX_ = presentC->x += kLidW * w / 2;
    lidY_ = presentC->y += kLidH * w / 2;

    auto touched = [this](const engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began) return;
        e.stopPropagation();
        open();
    };
    presentB->onTouch = touched;
    presentC->onTouch = touched;
}

void Present::draw() {
    opened_ = true;
    howMany = ProgressRules::presentDraw(game_.rnd());
    txt->text = std::to_string(howMany);
    game_.shakePresent = false;
}

void Present::open() {
    // One showing gives one draw and one continuation.
    if (opened_ || !overlay_.visible) return;
    draw();
    game_.playSound->PlaySoundNow("surprise");
    engine::TweenTo to;
    to.moveTo(lidX_ + kLidLiftX * presentW, lidY_ + kLidLiftY * presentW);
    to.rotation = kLidTurn;
    // The coin stays behind the box front, so it is seen coming up out of the box.
    engine::TweenTo rise;
    rise.moveTo(coinX_ - (kCoinOpenScale - 1) / 2 * coinSize_, coinOpenY_).scaleTo(kCoinOpenScale);
    game_.engine.tweens.tween(*coinHolder_, kLidSeconds, rise, engine::Ease::EaseOut);
    game_.engine.tweens.tween(*presentC, kLidSeconds, to, engine::Ease::EaseOut, 0, [this] {
        game_.engine.timers.after(kWaitAfterLidMs, lifetime(), [this, showing = showing_] {
            if (showing == showing_) afterPresentOpend();
        });
    });
}

void Present::settle() {
    if (!opened_) draw();
    ++showing_;
    game_.ledger.earnAndSave(howMany);
    closeLid();
}

void Present::afterPresentOpend() {
    game_.ledger.earnAndSave(howMany);
    closeLid();
    overlay_.presentOpened();
}

void Present::closeLid() {
    game_.engine.tweens.removeTweensOf(*presentC);
    presentC->x = lidX_;
    presentC->y = lidY_;
    presentC->rotation = 0;
    game_.engine.tweens.removeTweensOf(*coinHolder_);
    coinHolder_->x = coinX_;
    coinHolder_->y = coinClosedY_;
    coinHolder_->setScale(1);
    coin->setTexture(game_.tex("coinSparkling"));
    coin->setSize(coinSize_, coinSize_);
    txt->text.clear();
}
