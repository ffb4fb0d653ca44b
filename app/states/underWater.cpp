/*
 * Streams a sea to the left past a fish that moves only up and down. While the stream runs,
 * streamWater shifts the sea and catches coins, checkBranches looks for collisions, and
 * checkElements judges the fish's row when the pictures reach it. A branch or a wrong picture goes
 * through stopForHit to rewindStep, which runs the scenery backwards and then restarts it. The
 * right picture leads through a chain of paid coins to chainEnded, and startLevel resets the
 * counters for the next run. The move flags are the switches these steps share, and tick reads
 * them each frame.
 */
#include "states/underWater.h"

#include <cmath>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/BubbleElement.h"
#include "Objects/HebrewLetters.h"
#include "Objects/sumGames.h"
#include "managers/PlayGenericSound.h"
#include "managers/SkeletalFigure.h"

namespace {

const bool registered = ScreenRegistry::add<underWater>({
    .id = Game::UNDERWATER,
    .backgroundLoop = "underWater/backGround",
    .dimmedByOverlay = true,
    .menuButton = "gameButtonUnderWater",
});

namespace rules = underWaterRules;

constexpr float kFishW = 0.1f, kFishH = 0.07f, kFishLeft = 0.2f, kFishTop = 0.4f;  // of W, W, W, H
constexpr float kBranchH = 0.6f, kBranchRatio = 0.28484f;
constexpr float kCoinWH = 0.07f, kBurstShare = 0.2f;
constexpr int kBurst = 10, kBackBubbles = 100;
constexpr float kBackBubbleSide = 0.02f, kBackBubbleRise = 0.00003f;
constexpr float kBubbleSide = 0.2f, kRowStep = 0.21f, kRowTop = 0.01f;  // of H (the top in pixels)
constexpr double kSwimFloor = 0.8;     // of H: below it the fish only rises with the finger
constexpr double kGap = rules::brachGapOfW;
// Pictures that start at 2 W plus five gaps and have come this far stand at W, the right edge of
// the stage.
constexpr double kRequestAt = 1 + 5 * kGap;  // of W: the stream distance where the pictures come near
constexpr double kFadeSeconds = 0.3, kBurstSeconds = 0.7;
constexpr float kFaded = 0.1f;
constexpr double kPayAfterMs = 500, kNextPicturesMs = 5000;
// The end is inclusive: a short rewind counts 0 to 33, which is 34 frames, and a long one -60 to
// 33, which is 94.
constexpr int kRewindEnd = 33, kLongRewindStart = -60;

}  // namespace

underWater::underWater(Game& game) : CoinGameScreen(game, Game::UNDERWATER) {
    name = "underWater";
    const float W = this->W(), H = this->H();
    fishW_ = kFishW * W;
    fishH_ = kFishH * W;
    // This is the fish's front edge, not its left side: on a stage 1000 wide it lies at 200 + 100
    // = 300.
    fishX_ = kFishLeft * W + fishW_;
    fishY = kFishTop * H;
    branchH_ = kBranchH * H;
    branchW_ = kBranchRatio * branchH_;
    coinWH_ = std::floor(kCoinWH * W);
    bubbleSide_ = kBubbleSide * H;
    build({"", "/GeneralAssets/underWater/", "atlas"});
}

void underWater::buildPieces() {
    const float W = this->W(), H = this->H();
    for (int i = 0; i < 2; ++i) {
        auto* back = add<engine::Image>(tex("back"));
        back->name = "back";
        back->touchable = false;
        back->blend = false;
        back->setSize(W, H);
        // The true place is kept in backX_ with its fraction; placeBacks gives the node a
        // whole-pixel one, so rounding errors do not add up.
        back->x = backX_[size_t(i)] = float(i) * W;
        backs_[size_t(i)] = back;
    }
    setBranchesFirstTime();
    for (int k = 0; k < kBackBubbles; ++k) {
        auto* b = add<engine::Image>(tex("bubbleBack" + std::to_string(1 + int(game_.rnd() * 5))));
        b->touchable = false;
        b->alpha = float(game_.rnd());
        const float side = float(kBackBubbleSide * W * game_.rnd());
        b->setSize(side, side);
        b->x = float(game_.rnd() * W);
        b->y = float(H + game_.rnd() * 0.3 * H);
        backBubbles_.push_back(b);
    }
    fish_ = addFigure(*this, "/GeneralAssets/underWater/fish.png", "fish", fishH_, fishW_);
    fish_->name = "fish";
    fish_->x = kFishLeft * W;
    fish_->y = float(fishY);
    // The whole stage steers the fish: touches anywhere reach this screen, the shell's shield
    // included, and a mouse steers it without a button.
    onTouch = [this](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Moved || e.phase == engine::TouchPhase::Hover ||
            e.phase == engine::TouchPhase::Began)
            swimTo(e.stage.y);
    };
    setBranches();
    moveBranches = moveWater = moveBubbles = true;
    for (int i = 0; i < kBurst; ++i) {
        auto* b = add<engine::Image>(tex("bubbleElements"));
        b->touchable = false;
        b->visible = false;
        b->setSize(kBurstShare * coinWH_, kBurstShare * coinWH_);
        burst_.push_back(b);
    }
    setElementsBubblesWords();
    game_.playSound->PlaySoundNow("underWater/Underwater1");
    moveToTop(sumG);
}

void underWater::setBranchesFirstTime() {
    for (int i = 0; i < rules::kBranches; ++i) {
        const bool standing = i < 3;
        // The first three stand on the bottom and the rest hang from the top: index 4 gives
        // "branch2Upward". checkBranches relies on this same split at 3.
        const std::string n = "branch" + std::to_string(i % 3 + 1) + (standing ? "" : "Upward");
        auto* b = add<engine::Image>(tex(n));
        b->name = n;
        b->touchable = false;
        b->visible = false;
        b->setSize(branchW_, branchH_);
        b->y = standing ? H() - branchH_ : 0;
        branches_.push_back(b);
    }
}

void underWater::setBranches() {
    const auto xs = rules::placeBranches([this] { return game_.rnd(); }, W());
    for (size_t i = 0; i < branches_.size(); ++i) {
        // NaN marks a branch left out this time; hidden, it is also passed over by checkBranches.
        branches_[i]->visible = !std::isnan(xs[i]);
        if (branches_[i]->visible) branches_[i]->x = float(xs[i]);
    }
}

void underWater::placeCoins() {
    while (int(coins_.size()) < howManyCoins) {
        auto* c = add<engine::Image>(tex("coinUnderWater"));
        c->name = "coinUnderWater";
        c->touchable = false;
        c->setSize(coinWH_, coinWH_);
        coins_.push_back(c);
        if (fish_) moveToTop(fish_);
    }
    for (auto* c : coins_) {
        c->x = float(game_.rnd() * 0.7 * W() + 0.3 * W());
        c->y = float(game_.rnd() * 0.8 * H());
        c->visible = true;
    }
}

void underWater::setElementsBubblesWords() {
    allowCheckElements = true;
    const auto choice = rules::chooseElements([this] { return game_.rnd(); }, Game::howManyElementsForEachLetter);
    theOne = choice.theOne;
    for (int k = 0; k < howManyElements; ++k) {
        elementsNow[size_t(k)] = choice.bubbles[size_t(k)].code;
        whichImageLetter[size_t(k)] = choice.bubbles[size_t(k)].picture;
    }
    // The rows are filled one after another: each bubble is given setElements as its callback, and
    // placing_ tells that call which row is next or that all are done.
    placing_ = 0;
    setElements();
}

void underWater::setElements() {
    if (placing_ == howManyElements) {
        moveElements = true;
        if (fish_) moveToTop(fish_);
        moveToTop(sumG);
        return;
    }
    const int k = placing_++;
    // Letter codes here start at 0 while HebrewLetters counts from 1, hence the + 1; a code of 4
    // asks for letter 5.
    const std::string picture =
        "image" + HebrewLetters::codeOf(elementsNow[size_t(k)] + 1) + std::to_string(whichImageLetter[size_t(k)]);
    BubbleElement* b = nullptr;
    if (int(bubbles_.size()) <= k) {
        b = add<BubbleElement>(game_, tex("bubbleElements"), bubbleSide_, picture, [this] { setElements(); });
        bubbles_.push_back(b);
    } else {
        b = bubbles_[size_t(k)];
        b->LoadAndSetNewElement(picture);
    }
    b->visible = true;
    b->y = kRowTop + float(k) * kRowStep * H();
    // Each row gets the same start, well off the right edge: on a stage 1000 wide, 2000 plus five
    // gaps in the first level and plus four in later ones.
    b->x = float(2 * W() + (counterSuccess == 0 ? 5 : 4) * kGap * W());
}

// With H = 600 the limit is 480: a fish at 500 ignores a finger at 550 and follows one at 400.
void underWater::swimTo(float pointerY) {
    if (!allowSwim) return;
    // Below 0.8 H only an upward drag moves the fish, so it does not sink with a resting finger.
    if (fishY < kSwimFloor * H() || pointerY < fishY) fishY = pointerY;
    if (fish_) fish_->y = float(fishY);
}

void underWater::tick() {
    const float step = float(W() * waterSpeed);
    if (moveWater) streamWater(step);
    if (moveElements) {
        // waterSpeed is read afresh here and below, because streamWater may just have halved it;
        // the bubbles and branches then move by the same amount as the sea.
        for (auto* b : bubbles_) b->x -= float(W() * waterSpeed);
        checkElements();
    }
    if (moveWater && fish_ && fish_->readyToAnimate && fish_->armature->playing().empty()) fish_->armature->play("fish");
    if (moveBranches) {
        for (auto* b : branches_) b->x -= float(W() * waterSpeed);
        checkBranches();
    }
    if (moveBackWards) rewindStep();
    if (moveBubbles) moveBackgroundBubbles(float(W() * waterSpeed));
}

void underWater::streamWater(float step) {
    counterX += step;
    // The speed doubles as the flag for a request already made: once halved it no longer equals
    // waterSpeedStart, so a rewind that takes counterX back does not cause a second one.
    if (counterX > kRequestAt * W() && waterSpeed == waterSpeedStart) {
        // The pictures come near: the stream slows and the letter is asked for, once a level.
        waterSpeed /= 2;
        game_.playSound->PlayTwoSounds("underWater/UnderwaterWord", HebrewLetters::letterSound(elementsNow[size_t(theOne)] + 1));
    }
    const float move = float(W() * waterSpeed);
    for (auto& x : backX_) {
        x -= move;
        // A sea that has left the stage goes behind the other one, keeping its fraction: with W =
        // 1000, -1000.5 becomes 999.5.
        if (x < -W()) {
            x += 2 * W();
            if (counterX < kRequestAt * W()) placeCoins();
        }
    }
    placeBacks();
    const rules::Fish f{fishX_, fishY, fishW_, fishH_};
    for (auto* c : coins_) {
        c->x -= move;
        // A caught coin is hidden but still moves with the others, and the visible test keeps it
        // from paying twice.
        if (c->visible && rules::catches(c->x, c->y, f)) catchCoin(*c);
    }
}

void underWater::placeBacks() {
    // The two seas lie on whole pixels, side by side: at fractional places their edge pixels are
    // both part-covered, and a dimmed screen shows a light seam between them.
    const size_t left = backX_[0] <= backX_[1] ? 0 : 1;
    backs_[left]->x = std::floor(backX_[left]);
    backs_[1 - left]->x = backs_[left]->x + W();
}

void underWater::checkElements() {
    // Nothing is judged until the pictures' left edge passes the fish's front. The row is then
    // settled in one frame, as either outcome stops further checks: a win clears
    // allowCheckElements, a miss clears moveElements.
    if (!allowCheckElements || bubbles_.empty() || bubbles_[0]->x >= kFishLeft * W() + fishW_) return;
    whichElementDagiTouch = rules::rowOf(fishY, H(), whichElementDagiTouch);
    if (whichElementDagiTouch == theOne) {
        // Taken: no row counts any more until the next level's pictures, so a finger moving
        // while the coins fly cannot turn the win into a wrong bubble.
        allowCheckElements = false;
        bubbles_[size_t(theOne)]->visible = false;
        game_.engine.timers.after(kPayAfterMs, lifetime(), [this] { flyCoinsEndLevel(); });
        return;
    }
    tryAgain();
    stopForHit(true);
}

void underWater::checkBranches() {
    const rules::Fish f{fishX_, fishY, fishW_, fishH_};
    for (size_t i = 0; i < branches_.size(); ++i) {
        const auto* b = branches_[i];
        if (!b->visible) continue;
        const bool hit = i < 3 ? rules::hitsStanding(b->x, f, H(), branchW_, branchH_) : rules::hitsHanging(b->x, f, branchW_, branchH_);
        if (hit) {
            stopForHit(false);
            return;
        }
    }
}

void underWater::stopForHit(bool wrongBubble) {
    // Clearing all three flags also keeps tick from testing the branches in the frame of a wrong
    // picture, so one hit starts one rewind.
    moveWater = moveBranches = moveElements = false;
    if (fish_ && fish_->armature) fish_->armature->stop();
    playOn60 = wrongBubble;
    if (!fish_) return;
    game_.engine.tweens.tween(*fish_, kFadeSeconds, engine::TweenTo{}.fadeTo(kFaded), engine::Ease::Linear, 0,
                              lifetime().bind([this, wrongBubble] {
                                  counterRevers = wrongBubble ? kLongRewindStart : 0;
                                  moveBackWards = true;
                              }));
}

void underWater::rewindStep() {
    // The first frame of either rewind; a long one passes 0 later without a second sound.
    if (counterRevers == (playOn60 ? kLongRewindStart : 0)) game_.playSound->PlaySoundNow("underWater/stuckOnTree");
    // Three normal steps a frame: a short rewind takes back 34 * 3 = 102 steps of the stream, a
    // long one 94 * 3 = 282.
    const float back = float(3 * W() * waterSpeed);
    for (auto* b : bubbles_) b->x += back;
    for (auto* c : coins_) c->x += back;
    for (auto* b : branches_) b->x += back;
    for (auto& x : backX_) {
        x += back;
        if (x > W()) x -= 2 * W();
    }
    placeBacks();
    counterX -= back;
    // Starting from 0.1, a short rewind brings the fish back only to about 0.44, so the end of the
    // rewind sets it to 1.
    if (fish_) fish_->alpha = std::min(1.0f, fish_->alpha + 0.01f);
    if (++counterRevers <= kRewindEnd) return;
    moveBackWards = false;
    playOn60 = false;
    if (fish_) fish_->alpha = 1;
    if (levelEnded()) return;  // won meanwhile: nothing starts moving
    moveWater = moveBranches = moveElements = true;
}

void underWater::moveBackgroundBubbles(float step) {
    const float W = this->W(), H = this->H();
    for (size_t k = 0; k < backBubbles_.size(); ++k) {
        auto* b = backBubbles_[k];
        // The index sets the speed: bubble 0 does not rise at all, and with H = 600 bubble 99
        // rises about 1.8 pixels a frame.
        b->y -= kBackBubbleRise * H * float(k);
        b->x -= step;
        if (b->y < 0 || b->x < 0) {
            b->setTexture(tex("bubbleBack" + std::to_string(1 + int(game_.rnd() * 5))));
            const float side = b->width();
            b->setSize(side, side);
            b->x = float(game_.rnd() * 1.5 * W);
            b->y = float(H + game_.rnd() * 0.3 * H);
            b->alpha = float(game_.rnd());
        }
    }
}

void underWater::catchCoin(engine::Image& coin) {
    coin.visible = false;
    landCoin(1, CoinSound::None);  // a pop instead, below
    // The pop gives way to speech: it is played only while the voice channel is empty.
    if (game_.playSound->channels().voice.empty()) {
        // Drawn in two statements, because C++ leaves the order of argument evaluation open and
        // swapped numbers could pick another pop.
        const double first = game_.rnd(), second = game_.rnd();
        game_.playSound->PlaySoundNow(rules::popFor(first, second));
    }
    for (auto* b : burst_) {
        b->x = float(coin.x + game_.rnd() * coinWH_);
        b->y = float(coin.y + game_.rnd() * coinWH_);
        b->alpha = 1;
        b->visible = true;
        moveToTop(b);
        engine::TweenTo to;
        to.moveTo(float(game_.rnd() * W()), float(game_.rnd() * H())).fadeTo(0);
        game_.engine.tweens.tween(*b, kBurstSeconds, to, engine::Ease::Linear);
    }
}

void underWater::flyCoinsEndLevel() { payChain(howManyCoinsForThatEndLEvel, [this] { chainEnded(); }); }

void underWater::chainEnded() {
    praise();
    moveWater = moveBranches = moveBubbles = moveElements = false;
    allowSwim = false;
    endLevelNow();
}

void underWater::startLevel() {
    allowSwim = true;
    moveWater = moveBranches = moveBubbles = moveElements = true;
    ++counterSuccess;
    ++level_;
    // The last level's bubbles still exist and drift on, so rows do not count until
    // setElementsBubblesWords allows them again with the new pictures.
    allowCheckElements = false;
    counterX = 0;
    // Restoring the speed also arms the letter request in streamWater again, which is why counterX
    // goes back to 0 along with it.
    waterSpeed = waterSpeedStart;
    setBranches();
    // The timer carries the number of its level; if another level has begun by then, it does
    // nothing.
    game_.engine.timers.after(kNextPicturesMs, lifetime(), [this, level = level_] {
        if (level == level_) setElementsBubblesWords();
    });
}

void underWater::release() {
    if (fish_) fish_->destroy();
    fish_ = nullptr;
    // Dropped together with the fish, so a late touch no longer steers anything.
    onTouch = nullptr;
    backs_ = {};
    branches_.clear();
    coins_.clear();
    burst_.clear();
    backBubbles_.clear();
    bubbles_.clear();
}
