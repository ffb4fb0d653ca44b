#include "states/Salat.h"

#include <cmath>
#include <numbers>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/CoinChain.h"
#include "Objects/CollectWinning.h"
#include "Objects/HebrewLetters.h"
#include "Objects/Utils.h"
#include "Objects/sumGames.h"
#include "managers/PlayGenericSound.h"

namespace {

const bool registered = ScreenRegistry::add<Salat>(Game::SALAT);

constexpr const char* kDir = "/GeneralAssets/salat/";

constexpr float kLetterWH = 0.03f;  // of the stage width, square
constexpr float kClockX = 0.77f, kClockY = 0.02f, kClockW = 0.1f;  // of the width / height / width
constexpr float kPointerW = 0.04f;                                 // of the width
constexpr double kClockRatio = 1.2676;  // height / width of the dial and of the hand
constexpr double kGoodRatio = 0.9267, kWrongRatio = 1.1307;
constexpr float kMarkWide = 2;           // letter sides
constexpr float kMarkOffset = -0.5f;     // letter sides, in x and in y
constexpr double kClockStartMs = 2000, kTimeOutPauseMs = 2000, kWrongMarkMs = 200;
constexpr double kFlyOutSeconds = 1;

float radians(double degrees) { return float(degrees * std::numbers::pi / 180); }

}  // namespace

Salat::Salat(Game& game) : game_(game) {
    name = "Salat";
    game_.whichScreenMI = Game::SALAT;
    game_.playSound->ResetSound();
    game_.playSound->PlayBackGroundSound("Salat/backGround");
    game_.utils->loadImage(
        std::string(kDir) + "backGroundSalat.png",
        [this](std::shared_ptr<engine::Texture> t) { backgroundArrived(std::move(t)); }, lifetime());
}

Salat::~Salat() = default;

float Salat::letterWH() const { return kLetterWH * game_.stageW; }

int Salat::counterFlyCoins() const { return chain_ ? chain_->counter : 0; }

void Salat::backgroundArrived(std::shared_ptr<engine::Texture> picture) {
    backgroundTexture_ = std::move(picture);
    background_ = static_cast<engine::Image*>(addChildAt(
        std::make_unique<engine::Image>(engine::TextureRegion::whole(backgroundTexture_, "backGroundSalat")), 0));
    background_->name = "backGroundSalat";
    background_->setSize(float(game_.stageW), float(game_.stageH));
    background_->blend = false;
    // The table takes no touches; the shell's shield under every game screen keeps a tap between
    // the letters from the shortcut buttons beneath.
    background_->touchable = false;
    sumG = add<sumGames>(game_);
    chain_ = std::make_unique<CoinChain>(game_, *this, *sumG);
    chain_->onChainEnd = lifetime().bind([this] { chainEnded(); });
    game_.utils->loadAtlas(
        kDir, "atlas", [this](std::shared_ptr<engine::TextureAtlas> a) { atlasArrived(std::move(a)); }, lifetime());
}

void Salat::atlasArrived(std::shared_ptr<engine::TextureAtlas> atlas) {
    atlas_ = std::move(atlas);
    const float W = float(game_.stageW), H = float(game_.stageH);

    clock_ = add<engine::Image>(atlas_->getTexture("clock"));
    clock_->name = "clock";
    clock_->touchable = false;
    clock_->setSize(kClockW * W, float(kClockRatio * kClockW * W));
    clock_->x = kClockX * W;
    clock_->y = kClockY * H;

    pointer_ = add<engine::Image>(atlas_->getTexture("pointer"));
    pointer_->name = "pointer";
    pointer_->touchable = false;
    pointer_->alignPivotCenter();
    pointer_->setSize(kPointerW * W, float(kClockRatio * kPointerW * W));
    pointer_->x = clock_->x + clock_->width() / 2;
    pointer_->y = clock_->y + clock_->height() / 2;

    // Until the first answer the mark is the right one; a time-out shows whichever was last.
    mark_ = add<engine::Image>(atlas_->getTexture("good"));
    mark_->name = "mark";
    mark_->touchable = false;
    mark_->setSize(kMarkWide * letterWH(), float(kGoodRatio * kMarkWide * letterWH()));
    mark_->visible = false;

    setLetters();
}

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
    if (!atlas_) return;
    ++board_;
    pointer_->rotation = 0;
    mark_->visible = false;
    for (auto* b : letters) b->visible = false;

    const auto board = rules.deal([this] { return game_.rnd(); });
    const float W = float(game_.stageW), H = float(game_.stageH), side = letterWH();
    for (size_t i = 0; i < board.size(); ++i) {
        auto* b = letterButton(i);
        const std::string n = std::to_string(board[i].letter);
        b->setTexture(atlas_->getTexture(n));
        b->name = n;
        b->rotation = 0;
        b->setSize(side, side);
        const auto place = SalatRules::lettersLocation[size_t(board[i].place)];
        b->x = float(place.x / SalatRules::kRefW * W);
        b->y = float(place.y / SalatRules::kRefH * H);
        b->visible = true;
    }
    theOneIndex = 0;
    theOne = letters[0]->name;
    game_.playSound->PlayTwoSounds("Salat/findLetter", HebrewLetters::letterSound(std::stoi(theOne)));

    boardOpen_ = true;
    clockRotateNow = false;
    const unsigned dealt = board_;
    game_.engine.timers.after(kClockStartMs, lifetime(), [this, dealt] {
        if (boardOpen_ && board_ == dealt) clockRotateNow = true;
    });
}

void Salat::update() {
    if (!clockRotateNow || !pointer_) return;
    if (rules.turnClock()) {
        timeOut();
        return;
    }
    pointer_->rotation = radians(rules.sumClockSpeed);
}

void Salat::timeOut() {
    pointer_->rotation = 0;
    clockRotateNow = false;
    boardOpen_ = false;
    const auto* target = letters[size_t(theOneIndex)];
    mark_->x = target->x + kMarkOffset * letterWH();
    mark_->y = target->y + kMarkOffset * letterWH();
    mark_->visible = true;
    ++markShown_;
    moveToTop(mark_);
    game_.playSound->PlaySoundNow("Salat/bazzer");
    rules.timeOut();
    game_.engine.timers.after(kTimeOutPauseMs, lifetime(), [this] { nextBoard(); });
}

void Salat::showMark(const char* texture, double ratio, const engine::Node& over) {
    mark_->setTexture(atlas_->getTexture(texture));
    mark_->setSize(kMarkWide * letterWH(), float(ratio * kMarkWide * letterWH()));
    mark_->x = over.x + kMarkOffset * letterWH();
    mark_->y = over.y + kMarkOffset * letterWH();
    mark_->visible = true;
    ++markShown_;
    moveToTop(mark_);
}

void Salat::tapLetter(size_t i) {
    if (!boardOpen_ || !allowTouch || i >= letters.size()) return;
    const auto* tapped = letters[i];
    if (SalatRules::isRight(tapped->name, theOne)) {
        clockRotateNow = false;
        boardOpen_ = false;
        game_.playSound->commentGood();
        showMark("good", kGoodRatio, *tapped);
        rules.answerRight();
        flyCoinsEndLevel();
        return;
    }
    game_.playSound->PlaySoundNow(HebrewLetters::letterSound(std::stoi(theOne)));
    showMark("wrong", kWrongRatio, *tapped);
    rules.wrongTap();
    const unsigned shown = markShown_;
    game_.engine.timers.after(kWrongMarkMs, lifetime(), [this, shown] {
        // A right answer within the 200 ms has put up its own mark; that one stays.
        if (markShown_ == shown) mark_->visible = false;
    });
}

void Salat::flyCoinsEndLevel() {
    chain_->N = rules.howManyCoinsToFly;
    chain_->flyCoinsEndLevel();
}

void Salat::chainEnded() {
    if (rules.countPaidAnswer()) endLevel();
    else nextBoard();
}

void Salat::nextBoard() {
    rules.adjustDifficulty();
    mark_->visible = false;
    const float W = float(game_.stageW), H = float(game_.stageH);
    const size_t count = std::min(size_t(rules.HowManyLettersBefore), letters.size());
    flyingLetters_ = int(count);
    for (size_t i = 0; i < count; ++i) {
        auto* b = letters[i];
        const double turn = std::round(game_.rnd() * 360);
        const double u = game_.rnd();
        const auto to = SalatRules::flyOutTarget(u, game_.rnd(), W, H);
        game_.engine.tweens.tween(*b, kFlyOutSeconds, engine::TweenTo{}.moveTo(to.x, to.y).rotateTo(radians(turn)),
                                  engine::Ease::EaseOut, 0, lifetime().bind([this] {
                                      if (--flyingLetters_ == 0) setLetters();
                                  }));
    }
    if (count == 0) setLetters();
}

void Salat::endLevel() {
    allowTouch = false;
    waitingForPresent_ = true;
    game_.playSound->playEndLevel(lifetime().bind([this] { comeBackFromEndLevelSound(); }));
}

void Salat::comeBackFromEndLevelSound() { comeBackFromInter(); }

void Salat::comeBackFromInter() {
    if (game_.collect) game_.collect->showFor(this);  // screen 9 is not dimmed (the overlay decides by id)
}

void Salat::afterCollected() {
    allowTouch = true;
    // A present left up by an earlier visit may be opened over a board of this one, open or on
    // its way out; that board plays on, or a second flight would carry off the board after it.
    if (!waitingForPresent_) return;
    waitingForPresent_ = false;
    nextBoard();
}

void Salat::destroy() {
    // Timers, tweens and loads still on their way must find nothing to act on. The coin chain
    // stays until this object dies with its coin, so a flight ending meanwhile lands on nothing.
    lifetime().revoke();
    game_.playSound->ResetSound();
    // The loop is not killed here: both ways out end it already (home stops every sound, the back
    // key asks for the map's loop, which replaces this one), and a kill now would drop the loop
    // the back key has just asked for.
    removeChildren();
    letters.clear();
    sumG = nullptr;
    background_ = nullptr;
    clock_ = pointer_ = mark_ = nullptr;
    boardOpen_ = clockRotateNow = false;
    backgroundTexture_.reset();
    atlas_.reset();
    removeFromParent();
}
