/*
 * Runs a game of finding the letter that is heard before a clock hand comes round. setLetters()
 * deals a board, speaks the request and starts the clock after a pause; tick() then turns the hand
 * until a right tap or timeOut() closes the board. Either way nextBoard() throws the letters off
 * and the last one to leave calls setLetters() again, unless the level has ended. boardOpen_
 * admits taps, while board_ and markShown_ let late timers notice that they are out of date.
 */
#include "states/Salat.h"

#include <cmath>
#include <numbers>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Letters.h"
#include "Objects/HebrewLetters.h"
#include "managers/PlayGenericSound.h"

namespace {

const bool registered = ScreenRegistry::add<Salat>({
    .id = Game::SALAT,
    .backgroundLoop = "Salat/backGround",
    .menuButton = "gameSalat",
});

constexpr const char* kDir = "/GeneralAssets/salat/";

constexpr float kLetterWH = 0.03f;  // of the stage width, square
constexpr float kClockX = 0.77f, kClockY = 0.02f, kClockW = 0.1f;  // of the width / height / width
constexpr float kPointerW = 0.04f;                                 // of the width
constexpr double kClockRatio = 1.2676;  // height / width of the dial and of the hand
constexpr double kGoodRatio = 0.9267, kWrongRatio = 1.1307;
constexpr float kMarkWide = 2;           // letter sides
// The mark is two letters wide, so starting half a letter to the left centres it across the
// letter.
constexpr float kMarkOffset = -0.5f;     // letter sides, in x and in y
constexpr double kClockStartMs = 2000, kTimeOutPauseMs = 2000, kWrongMarkMs = 200;
constexpr double kFlyOutSeconds = 1;
// The time-out ring pulses through the pause before the next board.
constexpr int kPulseFades = 6;
constexpr double kPulseSeconds = 0.3;
constexpr float kPulseLow = 0.35f;

float radians(double degrees) { return float(degrees * std::numbers::pi / 180); }

}  // namespace

Salat::Salat(Game& game) : CoinGameScreen(game, Game::SALAT) {
    name = "Salat";
    // Played by ear: the request and every letter it may name.
    std::vector<std::string> recordings{"Salat/findLetter"};
    for (int n = 1; n <= letters::kLetterCount; ++n) recordings.push_back(HebrewLetters::letterSound(n));
    build({std::string(kDir) + "backGroundSalat.png", kDir, "atlas", std::move(recordings)});
}

float Salat::letterWH() const { return kLetterWH * W(); }

void Salat::buildPieces() {
    const float W = this->W(), H = this->H();

    clock_ = add<engine::Image>(tex("clock"));
    clock_->name = "clock";
    clock_->touchable = false;
    clock_->setSize(kClockW * W, float(kClockRatio * kClockW * W));
    clock_->x = kClockX * W;
    clock_->y = kClockY * H;

    pointer_ = add<engine::Image>(tex("pointer"));
    pointer_->name = "pointer";
    pointer_->touchable = false;
    // The hand has to turn about its middle, so its pivot is centred and it is placed at the
    // dial's centre; the dial itself is placed by its corner.
    pointer_->alignPivotCenter();
    pointer_->setSize(kPointerW * W, float(kClockRatio * kPointerW * W));
    pointer_->x = clock_->x + clock_->width() / 2;
    pointer_->y = clock_->y + clock_->height() / 2;

    mark_ = add<engine::Image>(tex("good"));
    mark_->name = "mark";
    mark_->touchable = false;
    mark_->setSize(kMarkWide * letterWH(), float(kGoodRatio * kMarkWide * letterWH()));
    mark_->visible = false;

    // Last, because dealing a board resets the hand and the mark made above.
    setLetters();
}

// Grows the pool of buttons up to slot i and reuses them from board to board. The tap handler
// keeps the slot's index, so it stays right when a later board gives the button another letter.
engine::Button* Salat::letterButton(size_t i) {
    while (letters.size() <= i) {
        const size_t index = letters.size();
        auto* b = add<engine::Button>(engine::TextureRegion{}, [this, index] { tapLetter(index); });
        b->visible = false;
        letters.push_back(b);
    }
    return letters[i];
}

void Salat::setLetters() {
    if (!built()) return;
    // A new number for this board makes clock timers from earlier ones harmless.
    ++board_;
    pointer_->rotation = 0;
    mark_->visible = false;
    // The new board may need fewer buttons than the last, so all are hidden and just the dealt
    // ones shown again.
    for (auto* b : letters) b->visible = false;

    const auto board = rules.deal([this] { return game_.rnd(); });
    const float W = this->W(), H = this->H(), side = letterWH();
    for (size_t i = 0; i < board.size(); ++i) {
        auto* b = letterButton(i);
        const std::string n = std::to_string(board[i].letter);
        b->setTexture(tex(n));
        // The name carries the letter's number as text; it is compared on a tap and turned back
        // into a number to find the recording, so it must stay numeric.
        b->name = n;
        b->rotation = 0;
        b->setSize(side, side);
        const auto place = SalatRules::lettersLocation[size_t(board[i].place)];
        // The places are given for a reference stage, and x and y are scaled separately to fill
        // the real one.
        b->x = float(place.x / SalatRules::kRefW * W);
        b->y = float(place.y / SalatRules::kRefH * H);
        b->visible = true;
    }
    // The first letter dealt is always the one asked for, so a deal must hold at least one letter.
    theOneIndex = 0;
    theOne = letters[0]->name;
    game_.playSound->PlayTwoSounds("Salat/findLetter", HebrewLetters::letterSound(std::stoi(theOne)));

    boardOpen_ = true;
    clockRotateNow = false;
    const unsigned dealt = board_;
    game_.engine.timers.after(kClockStartMs, lifetime(), [this, dealt] {
        // Both tests are needed: a quick answer closes this board, but by the time the 2 s are
        // over the next one may already be open.
        if (boardOpen_ && board_ == dealt) clockRotateNow = true;
    });
}

void Salat::tick() {
    if (!clockRotateNow || !pointer_) return;
    if (rules.turnClock()) {
        timeOut();
        return;
    }
    pointer_->rotation = radians(rules.sumClockSpeed);
}

// Closing the board first keeps taps out during the pause, so the time-out and a right answer
// cannot both lead to a next board.
void Salat::timeOut() {
    pointer_->rotation = 0;
    clockRotateNow = false;
    boardOpen_ = false;
    // No verdict on a letter nobody chose: a warm ring shows where the asked-for one was.
    showMark("lookHere", 1.0, *letters[size_t(theOneIndex)]);
    // Must follow showMark(), which stops the mark's tweens and makes it fully opaque.
    pulse(kPulseFades);
    game_.playSound->PlaySoundNow("Salat/bazzer");
    rules.timeOut();
    game_.engine.timers.after(kTimeOutPauseMs, lifetime(), [this] { nextBoard(); });
}

void Salat::pulse(int fadesLeft) {
    if (fadesLeft == 0 || !mark_) return;
    // Even counts dim and odd ones brighten, so six fades begin by dimming and end at full
    // strength.
    const float to = fadesLeft % 2 == 0 ? kPulseLow : 1.0f;
    game_.engine.tweens.tween(*mark_, kPulseSeconds, engine::TweenTo{}.fadeTo(to), engine::Ease::Linear, 0,
                              lifetime().bind([this, fadesLeft] { pulse(fadesLeft - 1); }));
}

void Salat::showMark(const char* texture, double ratio, const engine::Node& over) {
    // A pulse still running from before would go on fading the new mark.
    game_.engine.tweens.removeTweensOf(*mark_);
    mark_->alpha = 1;
    mark_->setTexture(tex(texture));
    mark_->setSize(kMarkWide * letterWH(), float(ratio * kMarkWide * letterWH()));
    mark_->x = over.x + kMarkOffset * letterWH();
    mark_->y = over.y + kMarkOffset * letterWH();
    mark_->visible = true;
    ++markShown_;
    moveToTop(mark_);
}

void Salat::tapLetter(size_t i) {
    if (!boardOpen_ || levelEnded() || i >= letters.size()) return;
    const auto* tapped = letters[i];
    if (SalatRules::isRight(tapped->name, theOne)) {
        clockRotateNow = false;
        boardOpen_ = false;
        praise();
        showMark("good", kGoodRatio, *tapped);
        // The answer is counted before flyCoinsEndLevel() reads the number of coins from the
        // rules.
        rules.answerRight();
        flyCoinsEndLevel();
        return;
    }
    // A wrong tap plays the letter asked for, not the one tapped, as a reminder. Board and clock
    // carry on.
    game_.playSound->PlaySoundNow(HebrewLetters::letterSound(std::stoi(theOne)));
    showMark("wrong", kWrongRatio, *tapped);
    rules.wrongTap();
    // Also protects a second wrong tap: the first one's timer then leaves the newer mark alone.
    const unsigned shown = markShown_;
    game_.engine.timers.after(kWrongMarkMs, lifetime(), [this, shown] {
        // A right answer within the 200 ms has put up its own mark; that one stays.
        if (markShown_ == shown) mark_->visible = false;
    });
}

void Salat::flyCoinsEndLevel() {
    payChain(rules.howManyCoinsToFly, [this] { chainEnded(); });
}

// Runs once the coins are paid, so the level cannot end or the board change while they are still
// flying.
void Salat::chainEnded() {
    if (rules.countPaidAnswer()) endLevel();
    else nextBoard();
}

void Salat::nextBoard() {
    rules.adjustDifficulty();
    mark_->visible = false;
    const float W = this->W(), H = this->H();
    const size_t count = std::min(size_t(rules.HowManyLettersBefore), letters.size());
    // Set before any tween starts, as each one counts it down on landing and the one that reaches
    // zero deals the next board.
    flyingLetters_ = int(count);
    for (size_t i = 0; i < count; ++i) {
        auto* b = letters[i];
        const double turn = std::round(game_.rnd() * 360);
        // Drawn on its own line because C++ does not fix the order in which arguments are
        // evaluated; two draws inside the call could change places.
        const double u = game_.rnd();
        const auto to = SalatRules::flyOutTarget(u, game_.rnd(), W, H);
        game_.engine.tweens.tween(*b, kFlyOutSeconds, engine::TweenTo{}.moveTo(to.x, to.y).rotateTo(radians(turn)),
                                  engine::Ease::EaseOut, 0, lifetime().bind([this] {
                                      if (--flyingLetters_ == 0) setLetters();
                                  }));
    }
    // With nothing to fly off no tween would ever call setLetters(), so it is called directly.
    if (count == 0) setLetters();
}

// The letters on show fly off first, and the difficulty is adjusted as between any two boards.
void Salat::startLevel() { nextBoard(); }

// Forgets the nodes so that tick() and pulse(), which test their pointers, do nothing until the
// next build, and the button pool starts empty again.
void Salat::release() {
    letters.clear();
    clock_ = pointer_ = mark_ = nullptr;
    boardOpen_ = clockRotateNow = false;
}
