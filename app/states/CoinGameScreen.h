// The skeleton of every coin-paying learning game: a StagedScreen with the coin badge sumG (made
// once the background is in, which takes the coin baseline), the coin chain, right and wrong
// feedback, the ways a level ends, the reward step and the present's continuation.
//
// A game supplies its pieces, its level start and its per-frame rules:
//   class Maze : public CoinGameScreen {
//       Maze(Game& g) : CoinGameScreen(g, Game::MAZE) { build({"/GeneralAssets/Maze/back.png", "/GeneralAssets/Maze/", "atlas"}); }
//       void buildPieces() override { ...; startLevel(); }
//       void startLevel() override;    // a new maze; also what the present continues with
//       void tick() override;          // steering, once a frame
//       // at the flag:  endLevelWithChain(coins - 1);
//   };
// Level ends: endLevel() (the jingle, then the overlay), endLevelWithChain(N) (the chain and the
// jingle together, the overlay when both are done), endLevelNow() (the overlay at once). Each
// marks the level as ended by this visit; the present's afterCollected() then runs startLevel()
// once, and never for a visit that did not end a level.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "interfaces/CoinGame.h"
#include "states/StagedScreen.h"

class CoinChain;

class CoinGameScreen : public StagedScreen, public CoinGame {
public:
    ~CoinGameScreen() override;

    // The reward step: the overlay over everything, dimming this screen where its card says.
    void comeBackFromInter();
    void afterCollected() final;
    engine::Node& screenNode() override { return *this; }

    // N coins land on the badge: earned, the badge shows the balance, and "sumPlusCoin" is heard
    // as the voice, over the voice (a call going on) or not at all (the game has its own sound).
    enum class CoinSound { Voice, OverTheVoice, None };
    void landCoin(int n = 1, CoinSound sound = CoinSound::Voice);

    bool levelEnded() const { return levelEnded_; }
    int counterFlyCoins() const;

protected:
    CoinGameScreen(Game& game, int id);

    // The next level or board; run by afterCollected() after a level this visit ended.
    virtual void startLevel() = 0;

    // Lands N + 1 coins one at a time on the badge, then runs `then`.
    void payChain(int N, std::function<void()> then = {});
    // Feedback: a random praise; a wrong answer replays `replay` (a sound name), or "Tryagain".
    void praise();
    void tryAgain(const std::string& replay = "");

    void endLevel();
    void endLevelWithChain(int N);
    void endLevelNow();

    void backgroundReady() override;

private:
    void markLevelEnded();
    std::unique_ptr<CoinChain> chain_;
    bool levelEnded_ = false;  // this visit ended a level and waits for its present
};
