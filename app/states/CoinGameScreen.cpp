#include "states/CoinGameScreen.h"

#include <memory>

#include "MainP/Game.h"
#include "Objects/CoinChain.h"
#include "Objects/CollectWinning.h"
#include "Objects/sumGames.h"
#include "managers/PlayGenericSound.h"

CoinGameScreen::CoinGameScreen(Game& game, int id) : StagedScreen(game, id) {}

CoinGameScreen::~CoinGameScreen() = default;

int CoinGameScreen::counterFlyCoins() const { return chain_ ? chain_->counter : 0; }

void CoinGameScreen::backgroundReady() {
    sumG = add<sumGames>(game_);
    // The chain stays until this object dies with its coin, so a flight ending after destroy()
    // lands on nothing.
    chain_ = std::make_unique<CoinChain>(game_, *this, *sumG, [this] { landCoin(); });
}

void CoinGameScreen::payChain(int N, std::function<void()> then) {
    if (!chain_) return;
    chain_->N = N;
    chain_->onChainEnd = lifetime().bind([then = std::move(then)] {
        if (then) then();
    });
    chain_->flyCoinsEndLevel();
}

void CoinGameScreen::landCoin(int n, CoinSound sound) {
    switch (sound) {
        case CoinSound::Voice: game_.playSound->PlaySoundNow("sumPlusCoin"); break;
        case CoinSound::OverTheVoice: game_.playSound->PlayEffect("sumPlusCoin"); break;
        case CoinSound::None: break;
    }
    game_.ledger.earn(n);
    if (sumG) sumG->show(game_.ledger.numberOfCoins());
}

void CoinGameScreen::praise() { game_.playSound->commentGood(); }

void CoinGameScreen::tryAgain(const std::string& replay) { game_.playSound->PlaySoundNow(replay.empty() ? "Tryagain" : replay); }

void CoinGameScreen::markLevelEnded() { levelEnded_ = true; }

void CoinGameScreen::endLevel() {
    markLevelEnded();
    game_.playSound->playEndLevel(lifetime().bind([this] { comeBackFromInter(); }));
}

void CoinGameScreen::endLevelWithChain(int N) {
    markLevelEnded();
    // The overlay counts the coins won when it opens: it waits for the last coin as well as for
    // the jingle (eleven coins fly longer than the jingle plays).
    auto parts = std::make_shared<int>(2);
    auto partDone = [this, parts] {
        if (--*parts == 0) comeBackFromInter();
    };
    payChain(N, partDone);
    game_.playSound->playEndLevel(lifetime().bind(partDone));
}

void CoinGameScreen::endLevelNow() {
    markLevelEnded();
    comeBackFromInter();
}

void CoinGameScreen::comeBackFromInter() {
    if (game_.collect) game_.collect->showFor(this);
}

void CoinGameScreen::afterCollected() {
    // A present can only continue a level this visit ended: anything else would deal a second
    // board over the one in play.
    if (!levelEnded_) return;
    levelEnded_ = false;
    startLevel();
}
