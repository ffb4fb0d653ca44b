#include "Objects/Present.h"

#include "MainP/Game.h"
#include "MainP/ScreenTraits.h"
#include "Objects/CollectWinning.h"
#include "Objects/ProgressRules.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "Objects/sumGames.h"
#include "interfaces/CoinGame.h"
#include "managers/PlayGenericSound.h"
#include "states/Map.h"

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

Present::Present(Game& game, float w) : presentW(w), game_(game) {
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
    if (opened_ || !game_.collect || !game_.collect->visible) return;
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

void Present::pay() {
    game_.ledger.earnAndSave(howMany);
    if (game_.map_state) game_.map_state->showCoins(game_.ledger.numberOfCoins());
}

void Present::settle() {
    if (!opened_) draw();
    ++showing_;
    pay();
    game_.collect->hideOverlay();
    closeLid();
}

void Present::afterPresentOpend() {
    pay();

    if (ScreenTraits::of(game_.whichScreenMI).paysCoins && game_.current_state) {
        if (auto* screen = game_.current_state->coinGame()) {
            if (screen->sumG) screen->sumG->show(game_.ledger.numberOfCoins());
            screen->afterCollected();
        }
        // The continuation may have changed screens; look again before touching the screen.
        if (auto* screen = game_.current_state ? game_.current_state->coinGame() : nullptr) screen->screenNode().alpha = 1;
    }

    game_.collect->hideOverlay();
    closeLid();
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
