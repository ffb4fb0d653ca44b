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
constexpr float kLidTurn = engine::degrees(-30);
// The coin waits between the lid and the box front, and rises out of the box as the lid opens.
constexpr float kCoinClosedY = 0.34f, kCoinOpenY = -0.08f;
constexpr float kCoinOpenScale = 1.3f;  // of the frame's height
constexpr float kFrameRatio = 400.0f / 360.0f;  // the present pictures' frame, height / width

}  // namespace

Present::Present(Game& game, float w) : presentW(w), game_(game) {
    name = "present";
    // The three pictures are layers of one frame (base, box front, lid) and share its size; the
    // coin sits in the base, hidden between the lid and the box front until the lid opens.
    const float h = kFrameRatio * w;
    auto layer = [&](const char* texture) {
        auto* picture = add<engine::Image>(game_.tex(texture));
        picture->name = texture;
        picture->setSize(w, h);
        return picture;
    };
    presentA = layer("presentA");
    presentA->touchable = false;
    coinSize_ = 0.42f * w;
    coinHolder_ = add<engine::Node>();
    coinHolder_->name = "presentCoin";
    coinHolder_->touchable = false;
    coinX_ = (w - coinSize_) / 2;
    coinHolder_->x = coinX_;
    coinClosedY_ = kCoinClosedY * h;
    coinOpenY_ = kCoinOpenY * h;
    coinHolder_->y = coinClosedY_;
    coin = coinHolder_->add<engine::Image>(game_.tex("coinSparkling"));
    coin->setSize(coinSize_, coinSize_);
    txt = coinHolder_->add<engine::BitmapText>(game.engine.fonts, 0.8f * coinSize_, 0.6f * coinSize_, "",
                                               "NumbersForMapsLevels");
    txt->x = 0.1f * coinSize_;
    txt->y = 0.2f * coinSize_;
    presentB = layer("presentB");
    presentC = layer("presentC");
    lidX_ = 0;
    lidY_ = 0;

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
    to.x = lidX_ - 0.3f * presentW;
    to.rotation = kLidTurn;
    // The coin jumps out in front of the opening lid, so that it and its number show.
    moveToTop(coinHolder_);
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
    setChildIndex(coinHolder_, childIndex(presentA) + 1);
    coin->setTexture(game_.tex("coinSparkling"));
    coin->setSize(coinSize_, coinSize_);
    txt->text.clear();
}
