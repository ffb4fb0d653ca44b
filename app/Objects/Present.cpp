#include "Objects/Present.h"

#include "MainP/Game.h"
#include "MainP/General.h"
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

// Screens whose continuation the present runs.
bool paysCoins(int screen) {
    switch (screen) {
        case Game::READlETTERS:
        case Game::MAZE:
        case Game::ICE:
        case Game::UNDERWATER:
        case Game::BREAKINGBREAKS:
        case Game::MONSTERS:
        case Game::SALAT:
        case Game::SENTENCES: return true;
        default: return false;
    }
}
}  // namespace

Present::Present(Game& game, float w) : presentW(w), game_(game) {
    name = "present";
    // The base holds the coin; the box's front hides the coin's lower half, the lid its top.
    presentA = add<engine::Image>(General::tex("presentA"));
    presentA->name = "presentA";
    presentA->touchable = false;
    presentA->setSize(w, 0.95f * w);
    coinSize_ = 0.5f * w;
    coin = add<engine::Image>(General::tex("coinSparkling"));
    coin->touchable = false;
    coin->setSize(coinSize_, coinSize_);
    coin->x = (w - coinSize_) / 2;
    coin->y = 0.12f * w;
    txt = add<engine::BitmapText>(game.engine.fonts, 0.8f * coinSize_, 0.6f * coinSize_, "", "NumbersForMapsLevels");
    txt->touchable = false;
    txt->x = coin->x + 0.1f * coinSize_;
    txt->y = coin->y + 0.2f * coinSize_;
    presentB = add<engine::Image>(General::tex("presentB"));
    presentB->name = "presentB";
    presentB->setSize(w, 0.6f * w);
    presentB->y = 0.35f * w;
    presentC = add<engine::Image>(General::tex("presentC"));
    presentC->name = "presentC";
    presentC->setSize(1.08f * w, 0.4f * w);
    lidX_ = -0.04f * w;
    lidY_ = 0.02f * w;
    presentC->x = lidX_;
    presentC->y = lidY_;

    auto touched = [this](const engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began) return;
        e.stopPropagation();
        open();
    };
    presentB->onTouch = touched;
    presentC->onTouch = touched;
}

void Present::open() {
    // One showing gives one draw and one continuation.
    if (opened_ || !game_.collect || !game_.collect->visible) return;
    opened_ = true;
    howMany = ProgressRules::presentDraw(game_.rnd());
    txt->text = std::to_string(howMany);
    game_.shakePresent = false;
    game_.playSound->PlaySoundNow("surprise");
    engine::TweenTo to;
    to.x = lidX_ - 0.3f * presentW;
    to.rotation = kLidTurn;
    game_.engine.tweens.tween(*presentC, kLidSeconds, to, engine::Ease::EaseOut, 0, [this] {
        game_.engine.timers.after(kWaitAfterLidMs, lifetime(), [this] { afterPresentOpend(); });
    });
}

void Present::afterPresentOpend() {
    game_.numberOfCoins += howMany;
    if (game_.map_state) game_.map_state->showCoins(game_.numberOfCoins);
    game_.rt->writeObject(game_.numberOfCoins, "numberOfCoins");

    if (paysCoins(game_.whichScreenMI) && game_.current_state) {
        if (auto* screen = dynamic_cast<CoinGame*>(game_.current_state)) {
            if (screen->sumG) screen->sumG->show(game_.numberOfCoins);
            screen->afterCollected();
        }
        // The continuation may have changed screens; look again before touching the screen.
        if (auto* node = dynamic_cast<engine::Node*>(game_.current_state)) node->alpha = 1;
    }

    game_.collect->hideOverlay();
    closeLid();
}

void Present::closeLid() {
    game_.engine.tweens.removeTweensOf(*presentC);
    presentC->x = lidX_;
    presentC->y = lidY_;
    presentC->rotation = 0;
    coin->setTexture(General::tex("coinSparkling"));
    coin->setSize(coinSize_, coinSize_);
    txt->text.clear();
}
