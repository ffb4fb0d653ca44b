// Find the letter against the clock (screen 9): letters lie on a table, the child hears one and
// taps it before the clock hand has gone round; faster answers pay more coins. The rules live in
// SalatRules; this class wires them to nodes, sounds, tweens and timers, all bound to its
// lifetime so that nothing runs after destroy().
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Nodes.h"
#include "interfaces/CoinGame.h"
#include "interfaces/Istate.h"
#include "states/SalatRules.h"

class Game;
class CoinChain;

class Salat : public engine::Node, public Istate, public CoinGame {
public:
    explicit Salat(Game& game);
    ~Salat() override;

    void setLetters();
    void update() override;
    bool needsFrames() const override { return clockRotateNow; }
    void flyCoinsEndLevel();
    void comeBackFromEndLevelSound();
    void comeBackFromInter();
    void afterCollected() override;
    void destroy() override;

    SalatRules rules;
    std::vector<engine::Button*> letters;  // made when first needed, reused
    std::string theOne;                    // the target letter number, as text
    int theOneIndex = 0;                   // the button that shows it
    bool clockRotateNow = false;
    bool allowTouch = true;
    int counterFlyCoins() const;

    bool boardOpen() const { return boardOpen_; }
    engine::Image* mark() const { return mark_; }
    engine::Image* pointer() const { return pointer_; }

private:
    void backgroundArrived(std::shared_ptr<engine::Texture> picture);
    void atlasArrived(std::shared_ptr<engine::TextureAtlas> atlas);
    engine::Button* letterButton(size_t i);
    void tapLetter(size_t i);
    void showMark(const char* texture, double ratio, const engine::Node& over);
    void timeOut();
    void chainEnded();
    void nextBoard();
    void endLevel();
    float letterWH() const;

    Game& game_;
    std::shared_ptr<engine::Texture> backgroundTexture_;
    std::shared_ptr<engine::TextureAtlas> atlas_;
    engine::Image* background_ = nullptr;
    engine::Image* clock_ = nullptr;
    engine::Image* pointer_ = nullptr;
    engine::Image* mark_ = nullptr;
    std::unique_ptr<CoinChain> chain_;
    bool boardOpen_ = false;
    unsigned board_ = 0;      // serial of the board dealt last: a late clock start finds it moved on
    unsigned markShown_ = 0;  // serial of the last showing of the mark: a late hide finds it moved on
    int flyingLetters_ = 0;
    bool waitingForPresent_ = false;  // this visit ended a level and waits for its reward
};
