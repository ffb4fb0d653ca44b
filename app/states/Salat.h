// Find the letter against the clock (screen 9): letters lie on a table, the child hears one and
// taps it before the clock hand has gone round; faster answers pay more coins. The rules live in
// SalatRules; this class wires them to nodes, sounds, tweens and timers on the coin-game base.
#pragma once
#include <string>
#include <vector>

#include "states/CoinGameScreen.h"
#include "states/SalatRules.h"

class Salat : public CoinGameScreen {
public:
    explicit Salat(Game& game);

    void setLetters();
    // The window may sleep while the clock stands still (tick() has nothing to do then).
    bool needsFrames() const override { return clockRotateNow; }
    void flyCoinsEndLevel();

    SalatRules rules;
    std::vector<engine::Button*> letters;  // made when first needed, reused
    std::string theOne;                    // the target letter number, as text
    int theOneIndex = 0;                   // the button that shows it
    bool clockRotateNow = false;

    bool boardOpen() const { return boardOpen_; }
    engine::Image* mark() const { return mark_; }
    engine::Image* pointer() const { return pointer_; }

private:
    void buildPieces() override;
    void startLevel() override;
    void tick() override;
    void release() override;
    engine::Button* letterButton(size_t i);
    void tapLetter(size_t i);
    void showMark(const char* texture, double ratio, const engine::Node& over);
    void pulse(int fadesLeft);
    void timeOut();
    void chainEnded();
    void nextBoard();
    float letterWH() const;

    engine::Image* clock_ = nullptr;
    engine::Image* pointer_ = nullptr;
    engine::Image* mark_ = nullptr;
    bool boardOpen_ = false;
    unsigned board_ = 0;      // serial of the board dealt last: a late clock start finds it moved on
    unsigned markShown_ = 0;  // serial of the last showing of the mark: a late hide finds it moved on
    int flyingLetters_ = 0;
};
