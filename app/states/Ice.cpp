/*
 * Runs a level in two stages: letter parts are dragged from the block onto three floes, then a
 * penguin is swiped across those floes to the far bank. dealLetters() opens the first stage,
 * nextPart() steps through the floes, and startJumping() opens the second. From there tick() moves
 * the jump, the floes and the coins, and a landing either glues the penguin to a floe, drops it in
 * the water or leaves it on a bank. Reaching home ends the level, and startLevel() adapts the
 * difficulty and deals again. Delayed callbacks compare their saved `level_` with the current one,
 * so leftovers of an earlier deal do nothing.
 */
#include "states/Ice.h"

#include <algorithm>
#include <cmath>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/HebrewLetters.h"
#include "Objects/sumGames.h"
#include "content/IcePieces.h"
#include "managers/PlayGenericSound.h"
#include "managers/SkeletalFigure.h"
#include "states/IceFlipCoin.h"
#include "states/IceMid.h"
#include "states/IceMidUp.h"

namespace {

const bool registered = ScreenRegistry::add<Ice>({
    .id = Game::ICE,
    .backgroundLoop = "Ice/pingiBack",
    .dimmedByOverlay = true,
    .menuButton = "gameButtonIce",
});

constexpr const char* kDir = "/GeneralAssets/ice/";
constexpr const char* kHomeSound = "Ice/PingiAtHome";
constexpr const char* kPingiFile = "/GeneralAssets/ice/pingi.png";
const engine::Color kSea{58, 136, 201, 255};

constexpr float kLeftW = 0.17834f, kRightX = 0.84802f, kRightW = 0.15198f;  // of W
// Opacities of floes and letters, over the opacity they are baked at.
constexpr float kBaked = float(ice::kFloeOpacity);
// The first floe starts bright because the letter stage opens on it; the other two wait dim until
// nextPart() fades them up to `kShown`.
constexpr float kFloeAlpha[3] = {0.9f / kBaked, 0.5f / kBaked, 0.5f / kBaked};
constexpr float kLetterAlpha[3] = {0.9f / kBaked, 0.1f / kBaked, 0.1f / kBaked};
constexpr float kShown = 0.9f / kBaked, kJumpLetterAlpha = 0.2f / kBaked;
constexpr int kSnowflakes = 100;
constexpr float kFlakeW = 0.02f, kFlakeRatio = 0.9268f;
constexpr float kSnowBackStep = 0.0005f, kFlakeStep = 0.0009f, kDriftUnit = 0.002f;  // of H a frame
constexpr float kFloeTop = 0.1f;                                                       // of H
// Compared with a fresh random number on each frame without a jump, so the idle animation starts
// on about one such frame in a hundred.
constexpr double kStandChance = 0.99;
constexpr double kJumpStartMs = 100;
constexpr double kFallSeconds = 0.8, kFallAlpha = 0.1;
constexpr double kCoinFlightSeconds = 2;
constexpr float kCatchW = 0.1f;  // of W; the box's height is the penguin's width
constexpr float kCoinX = 0.6f, kCoinX0 = 0.2f, kCoinY = 0.6f, kCoinY0 = 0.1f;
constexpr double kGoldenRatio = 0.6180339887;
constexpr float kWidest = 16.0f / 9;  // the play area's widest shape

}  // namespace

Ice::Ice(Game& game) : CoinGameScreen(game, Game::ICE) {
    name = "Ice";
    // Every length of the game is a share of the width, laid out for a stage up to 16:9: a wider
    // stage would push the floes off its foot.
    playW_ = std::min(W(), kWidest * H());
    // Centres the play area on a whole pixel. A 2400 x 900 stage gives a play width of 1600 and an
    // offset of 400; a stage of 16:9 or narrower gives an offset of 0.
    playX_ = std::floor((W() - playW_) / 2);
    auto* sea = add<engine::Quad>(W(), H(), kSea);
    sea->name = "sea";
    sea->touchable = false;
    sea->blend = false;
    game_.playSound->ResetSound();
    build({"", kDir, "atlas"});
}

double Ice::random() { return game_.rnd(); }
bool Ice::hasTexture(const std::string& n) const { return atlas() && atlas()->has(n); }
PlayGenericSound& Ice::sound() { return *game_.playSound; }

void Ice::buildPieces() {
    const float W = playW_, H = this->H();
    // Must come before the floes and dealLetters(), which both read the drawn letters.
    lettersNow = IceRules::drawLetters([this] { return random(); });

    for (int i = 0; i < 2; ++i) {
        auto* s = add<engine::Image>(tex("snowBack"));
        s->name = "snowBack";
        s->touchable = false;
        s->blend = false;
        s->setSize(this->W(), H);
        // Two stage-high pictures stacked one above the other; tick() scrolls them down and sends
        // each back to the top in turn.
        s->y = seaY_[i] = i == 0 ? 0 : -H;
        snowBack_[i] = s;
    }
    // Beyond the play area the banks' snow runs on to the stage's edges (tucked under them).
    if (playX_ > 0) {
        // With an offset of 400 and a play width of 1600, the left strip covers 0 to 402 and the
        // right one 1998 to 2400, so no gap can open beside the banks.
        constexpr float kTuck = 2;
        auto* outerLeft = add<engine::Image>(tex("bankSnow"));
        outerLeft->setSize(playX_ + kTuck, H);
        auto* outerRight = add<engine::Image>(tex("bankSnow"));
        outerRight->x = playX_ + W - kTuck;
        outerRight->setSize(this->W() - outerRight->x, H);
        for (auto* o : {outerLeft, outerRight}) {
            o->name = "bankSnow";
            o->touchable = false;
            o->blend = false;
        }
    }
    // Children of this node use play-area coordinates. The seas, the flakes and the sum badge stay
    // in stage coordinates, which differ by `playX_`.
    play_ = add<engine::Node>();
    play_->name = "playArea";
    play_->x = playX_;
    auto* left = play_->add<engine::Image>(tex("left"));
    left->name = "left";
    left->touchable = false;
    left->setSize(kLeftW * W, H);
    auto* right = play_->add<engine::Image>(tex("right"));
    right->name = "right";
    right->touchable = false;
    right->setSize(kRightW * W, H);
    right->x = kRightX * W;

    // `mids` counts from 0, while the texture names and `whichMid` count from 1.
    for (size_t k = 0; k < 3; ++k) {
        auto* m = play_->add<IceMid>(tex("mid" + std::to_string(k + 1)), W, kFloeAlpha[k], kLetterAlpha[k]);
        m->name = "floe" + std::to_string(k + 1);
        m->setLetter(tex(lettersNow[k]), lettersNow[k]);
        m->x = float(IceRules::kFloeX[k] * W);
        m->y = float(IceRules::kFloeStartY * H);
        mids[k] = m;
    }

    block_ = play_->add<IceMidUp>(*this, tex("midUp"));
    block_->x = float(IceRules::kBlockX * W);

    pingi_ = play_->add<engine::Node>();
    pingi_->name = "pingiBox";
    // Both sides are shares of the width, so the penguin keeps its shape whatever the stage
    // height.
    const float pw = float(IceRules::kPenguinW * W), ph = float(IceRules::kPenguinH * W);
    figure_ = addFigure(*pingi_, kPingiFile, "pingi", ph, pw);
    // The swipe target is a separate invisible quad, switched on by startJumping() and off again
    // when the penguin is home or new letters are dealt.
    pingiTouch_ = pingi_->add<engine::Quad>(pw, ph, engine::Color{0, 0, 0, 0});
    pingiTouch_->name = "pingi";
    pingiTouch_->alpha = 0;
    pingiTouch_->touchable = false;
    pingiTouch_->onTouch = [this](const engine::TouchEvent& e) { pingiTouched(e); };

    // One atlas for every flake, drawn one after another: a single batch.
    for (int i = 0; i < kSnowflakes; ++i) {
        auto* f = add<engine::Image>(tex("snow1"));
        f->name = "snow1";
        f->touchable = false;
        f->alpha = float(random());
        const float w = kFlakeW * W * float(random());
        f->setSize(w, kFlakeRatio * w);
        f->x = float(random()) * this->W();
        f->y = float(random()) * H;
        snow_.push_back(f);
    }
    if (sumG) moveToTop(sumG);
    // The seas cover the stage from here on; the plain backdrop below them would only cost a fill.
    if (auto* sea = childByName("sea")) sea->visible = false;

    dealLetters(true);
}

// Letters, pieces and penguin for a new letter stage.
void Ice::dealLetters(bool first) {
    // Makes callbacks of the previous deal stale: a fade started at level 4 that ends after this
    // line finds 5 and returns.
    ++level_;
    block_->setLocations();
    block_->setLetters();
    block_->counterSuccess = 0;
    setLevelLetters(first);
    pingiGoToYourBase();
    // Must follow pingiGoToYourBase(), which turns the drift on when the difficulty is above 0;
    // the floes have to stand still while letters are being placed.
    moveMids = false;
    block_->alpha = 1;
    block_->visible = true;
    block_->touchable = true;
    whichMid = 1;
    pointTarget = IceRules::snapPoint(1, playW_, H());
    draggingOn = true;
    pingiTouch_->touchable = false;
}

void Ice::setLevelLetters(bool first) {
    block_->showLetters(howManyLetters);
    lettersNowHowManyParts = {};
    lettersNowHowManyParts[0] = block_->showLetter(1);
    // The letter names must be numbers in text form, since std::stoi throws on anything else.
    const std::string letter = HebrewLetters::letterSound(std::stoi(lettersNow[0]));
    // The spoken directions come once in the screen's life; later deals, and a rebuild of the
    // pieces, play just the letter's sound.
    if (first && !instructed_) {
        instructed_ = true;
        game_.playSound->PlayTwoSounds("Ice/IceLettersDirection", letter);
    } else {
        game_.playSound->PlaySoundNow(letter);
    }
}

void Ice::nextPart() {
    // Goes from 1 to 4 within a level. At 2 and 3 the next floe is lit and becomes the target; at
    // 4 all letters are placed, so dragging stops and the block fades out before the jumping
    // starts.
    ++whichMid;
    auto& tweens = game_.engine.tweens;
    const unsigned level = level_;
    if (whichMid <= 3) {
        const int k = whichMid;
        IceMid* m = mids[size_t(k - 1)];
        tweens.tween(*m->letter, 1, engine::TweenTo{}.fadeTo(kShown), engine::Ease::Linear, 0,
                     lifetime().bind([this, k, level] {
                         // Both checks are needed: the level may have changed, or the child may
                         // have finished this floe before its fade ended, and then a late callback
                         // would act for the wrong letter.
                         if (level != level_ || whichMid != k) return;
                         lettersNowHowManyParts[size_t(k - 1)] = block_->showLetter(k);
                     }));
        tweens.tween(*m->mid, 2, engine::TweenTo{}.fadeTo(kShown), engine::Ease::Linear, 0,
                     lifetime().bind([this, k, level] {
                         if (level != level_ || whichMid != k) return;
                         game_.playSound->PlaySoundNow(HebrewLetters::letterSound(std::stoi(lettersNow[size_t(k - 1)])));
                     }));
        // The target moves at once, without waiting for the fades above.
        pointTarget = IceRules::snapPoint(k, playW_, H());
        return;
    }
    draggingOn = false;
    tweens.tween(*block_, 2, engine::TweenTo{}.fadeTo(0), engine::Ease::Linear, 0, lifetime().bind([this, level] {
        if (level == level_) startJumping();
    }));
}

void Ice::startJumping() {
    game_.playSound->PlaySoundNow("Ice/IceDirctions");
    pingiTouch_->touchable = true;
    block_->touchable = false;
    block_->visible = false;
    // The index serves as the delay in seconds, so the letters fade one after another at 0, 1 and
    // 2 seconds.
    for (size_t k = 0; k < 3; ++k)
        game_.engine.tweens.tween(*mids[k]->letter, 0.5, engine::TweenTo{}.fadeTo(kJumpLetterAlpha),
                                  engine::Ease::Linear, double(k));
    const auto d = IceRules::difficulty(difficulty, [this] { return random(); });
    for (size_t k = 0; k < 3; ++k) {
        mids[k]->speed = d.speeds[k];
        if (difficulty == 0) mids[k]->y = IceRules::kDifficulty0FloeY * H();
    }
    moveMids = d.drifting;
    disapear = d.sinking;
    alphaTime = d.alphaTime;
    // Time spent standing on a floe in an earlier level must not count towards sinking in this
    // one.
    counterAlph = 0;
    placeCoins(d.coins);
}

void Ice::placeCoins(int n) {
    const float W = playW_, H = this->H();
    for (int i = 0; i < n; ++i) {
        // Coins are reused before new ones are made: with 5 in the list and 7 wanted, 5 are placed
        // again and 2 are added. The list never shrinks between levels.
        const bool made = size_t(i) >= coins_.size();
        if (made) {
            auto* c = play_->add<IceFlipCoin>(game_.tex("coinSparkling"), float(IceRules::kCoinSide * W));
            coins_.push_back(c);
        }
        // With random numbers from 0 to 1, x falls between 0.2 and 0.8 of the play width and the y
        // below between 0.1 and 0.7 of the height.
        const float x = float(random()) * kCoinX * W + kCoinX0 * W;
        float y = float(random()) * kCoinY * H + kCoinY0 * H;
        if (made && difficulty == 0) y = float(IceRules::kDifficulty0FloeY) * H;
        // Each coin its own phase, spread by the golden ratio: never all edge-on at once.
        coins_[size_t(i)]->placeAt(x, y, float(std::fmod(i * kGoldenRatio, 1.0)));
    }
    if (sumG) moveToTop(sumG);
}

void Ice::pingiTouched(const engine::TouchEvent& e) {
    e.stopPropagation();
    using P = engine::TouchPhase;
    if (e.phase == P::Ended) {
        // beginJump() clears this flag and lifting the finger sets it again, so one long swipe
        // cannot start a second jump.
        allowTouchAfterEnd = true;
        swipeOpen_ = false;
        return;
    }
    const bool open = pingiTouch_->touchable && figure_ && figure_->readyToAnimate && allowTouch && allowTouchAfterEnd;
    if (e.phase == P::Began) {
        // Remembers whether the finger went down while jumping was possible. A finger put down in
        // mid-flight therefore starts nothing after the landing, even if it keeps moving.
        swipeOpen_ = open;
        downAt_ = {e.stage.x, e.stage.y};
        return;
    }
    if (e.phase != P::Moved || !swipeOpen_ || !open) return;
    const auto swipe = IceRules::swipe(downAt_, {e.stage.x, e.stage.y}, pingi_->x, playW_, H());
    if (swipe != IceRules::Swipe::None) beginJump(swipe);
}

void Ice::beginJump(IceRules::Swipe swipe) {
    const bool up = swipe == IceRules::Swipe::Up;
    if (!up) {
        // 4 matches no floe index, so a sideways jump lets go of the floe. A jump straight up
        // skips this and stays glued. The opacity is restored because a sinking floe may have
        // dimmed the penguin.
        whichMidToGlewPingi = 4;
        pingi_->alpha = 1;
    }
    playPingi("jump");
    game_.playSound->PlaySoundNow(up ? "Ice/jump2" : "Ice/jump1");
    allowTouch = allowTouchAfterEnd = false;
    swipeOpen_ = false;
    const unsigned level = level_;
    // The animation gets a head start of 100 ms. The start position is read only when the timer
    // fires, because a drifting floe can carry the penguin in the meantime.
    game_.engine.timers.after(kJumpStartMs, lifetime(), [this, swipe, level] {
        if (level != level_) return;
        jump_ = IceRules::startJump(swipe, pingi_->x, pingi_->y, playW_);
        jump_.homeTaken = !allowEnd;
        jumpingNow = true;
    });
}

void Ice::playPingi(const char* animation) {
    if (figure_ && figure_->readyToAnimate && figure_->armature) figure_->armature->play(animation);
}

void Ice::jumpSteps() {
    // A frame runs several small steps, so the loop tests `jumpingNow` each time: landed() clears
    // it and the remaining steps must not run.
    const int steps = IceRules::stepsPerFrame(playW_);
    for (int i = 0; i < steps && jumpingNow; ++i) {
        jump_.x = pingi_->x;
        jump_.y = pingi_->y;  // a straight-up jump rides its floe's drift
        const auto st = IceRules::step(jump_, playW_, allowEnd);
        pingi_->x = float(jump_.x);
        pingi_->y = float(jump_.y);
        if (st == IceRules::Step::Home) endLevelHome();
        else if (st == IceRules::Step::Landed) landed();
    }
}

void Ice::endLevelHome() {
    // step() is told through this flag that home is already reached, so the level is not ended a
    // second time.
    allowEnd = false;
    // At home the penguin waits for the end of the level: no jumping back out meanwhile.
    pingiTouch_->touchable = false;
    // Without its recording the sound would never end, and the level with it.
    if (!game_.engine.assets.exists(PlayGenericSound::pathOf(kHomeSound))) return endLevelNow();
    // Lets resumed() recognise a level whose end hangs on this sound.
    homeSoundPlaying_ = true;
    game_.playSound->PlaySoundNowWithFuncBack(kHomeSound, lifetime().bind([this] {
        homeSoundPlaying_ = false;
        endLevelNow();
    }));
}

void Ice::resumed() {
    // Going to the background stopped the home sound without its end: the level ends now, so
    // the child does not come back to a penguin stuck on the bank.
    if (homeSoundPlaying_ && !levelEnded()) {
        homeSoundPlaying_ = false;
        game_.playSound->ResetSoundWithFunBack();
        endLevelNow();
    }
}

void Ice::landed() {
    jumpingNow = false;
    allowTouch = true;
    // Starts from "on no floe"; only a landing on a floe changes it. A result that is neither a
    // floe nor water leaves the penguin standing where it came down.
    whichMidToGlewPingi = 4;
    const auto landing = IceRules::land(pingi_->x, pingi_->y, floes(), playW_);
    if (landing.floe >= 0) {
        whichMidToGlewPingi = landing.floe;
        // The rules may shift the penguin sideways on the floe, so their x replaces the one it
        // landed with.
        pingi_->x = float(landing.x);
    } else if (landing.floe == IceRules::kWater) {
        fallIntoWater(false);
    }
}

std::array<IceRules::Floe, 3> Ice::floes() const {
    std::array<IceRules::Floe, 3> f;
    for (size_t k = 0; k < 3; ++k) f[k] = {mids[k]->x, mids[k]->y};
    return f;
}

void Ice::fallIntoWater(bool sank) {
    // Misses and sinkings both count here; startLevel() uses the total to choose the next
    // difficulty.
    ++howManyDropsToWater;
    moveMids = false;
    if (sank) {
        allowTouch = false;
        whichMidToGlewPingi = 4;
        // The penguin has gone down with its floe, so the fade below runs from 0 up to 0.1 and
        // mainly serves as the pause before it returns to its base.
        pingi_->alpha = 0;
    }
    game_.playSound->PlaySoundNow("Ice/pingi2Water");
    const unsigned level = level_;
    game_.engine.tweens.tween(*pingi_, kFallSeconds, engine::TweenTo{}.fadeTo(float(kFallAlpha)), engine::Ease::Linear, 0,
                              lifetime().bind([this, level] {
                                  if (level == level_) pingiGoToYourBase();
                              }));
}

void Ice::pingiGoToYourBase() {
    // A fade still running would pull the opacity down again after it is set to 1 below.
    game_.engine.tweens.removeTweensOf(*pingi_);
    whichMidToGlewPingi = 4;
    pingi_->x = float(IceRules::kBaseX * playW_);
    pingi_->y = float(IceRules::kBaseY * H());
    pingi_->alpha = 1;
    if (disapear)
        for (auto* m : mids) m->alpha = 1;
    if (difficulty > 0) moveMids = true;
    allowTouch = true;
}

void Ice::tick() {
    const float H = this->H();
    // The two seas lie on whole pixels, one right above the other, so no seam shows between them.
    for (size_t i = 0; i < 2; ++i) {
        seaY_[i] += kSnowBackStep * H;
        if (seaY_[i] > H) seaY_[i] = -H;
    }
    // The lower picture sets the position and the other is hung exactly H above it. With H = 900
    // and values of 450.45 and -449.55 they are drawn at 450 and -450.
    const size_t lower = seaY_[0] >= seaY_[1] ? 0 : 1;
    snowBack_[lower]->y = std::floor(seaY_[lower]);
    snowBack_[1 - lower]->y = snowBack_[lower]->y - H;
    for (auto* f : snow_) {
        f->y += kFlakeStep * H;
        // A flake that leaves the stage returns at the top with a new opacity but the same x and
        // size.
        if (f->y > H) {
            f->y = 0;
            f->alpha = float(random());
        }
    }
    if (draggingOn) block_->update();
    if (jumpingNow) jumpSteps();
    else if (figure_->readyToAnimate && random() > kStandChance) playPingi("stand");
    if (moveMids) driftFloes();
    // Comes after the jump and the drift, so coins are tested against the penguin's position in
    // this frame.
    catchCoins();
}

void Ice::driftFloes() {
    const float H = this->H(), W = playW_;
    // The extra test of `moveMids` stops the loop when a sinking in this very pass has called
    // fallIntoWater(), which freezes the floes.
    for (size_t k = 0; k < 3 && moveMids; ++k) {
        IceMid* m = mids[k];
        // A speed of 1 on a stage 900 high gives 1.8 pixels a frame.
        const float dy = float(m->speed) * kDriftUnit * H;
        m->y += dy;
        if (whichMidToGlewPingi == int(k)) {
            pingi_->y += dy;
            // Only standing wears a floe down; during a jump straight up the penguin stays glued
            // but the count rests.
            if (disapear && !jumpingNow) {
                // standFrame() works on this copy of the counter and both opacities, so the
                // results have to be written back below.
                IceRules::Sinking s{counterAlph, m->alpha, pingi_->alpha};
                const auto fade = IceRules::standFrame(s, alphaTime);
                counterAlph = s.counter;
                m->alpha = float(s.floeAlpha);
                pingi_->alpha = float(std::max(0.0, s.penguinAlpha));
                if (fade == IceRules::Fade::Sank) {
                    m->alpha = 0;
                    fallIntoWater(true);
                }
            }
        } else {
            // A floe recovers fully as soon as the penguin is no longer glued to it.
            m->alpha = 1;
        }
        // Turning round makes the next step undo the one that crossed the limit, so the floe is
        // back in range a frame later and does not flip again at once.
        if (m->y < kFloeTop * H || m->y > H - float(IceRules::kFloeH) * W) m->speed = -m->speed;
    }
}

void Ice::catchCoins() {
    const float W = playW_;
    const float x0 = pingi_->x, y0 = pingi_->y, x1 = x0 + kCatchW * W, y1 = y0 + float(IceRules::kPenguinW) * W;
    for (auto* c : coins_) {
        // A caught coin is skipped while it flies, so it cannot be caught and counted twice.
        if (!c->visible || c->caught) continue;
        c->turn();
        if (c->placedX < x0 || c->placedX > x1 || c->placedY < y0 || c->placedY > y1) continue;
        c->caught = true;
        // The badge is on the stage; the coin flies in the play area's frame.
        const float tx = (sumG ? sumG->x : 0.92f * this->W()) - playX_, ty = sumG ? sumG->y : 0;
        game_.engine.tweens.tween(*c, kCoinFlightSeconds, engine::TweenTo{}.moveTo(tx, ty), engine::Ease::EaseOut, 0,
                                  lifetime().bind([this, c] {
                                      if (!c->visible) return;
                                      c->visible = false;
                                      landCoin();
                                  }));
    }
}

void Ice::startLevel() {
    allowEnd = true;
    homeSoundPlaying_ = false;
    // Reads the drops and misplaced letters of the finished level, so it must run before they are
    // zeroed below.
    const auto adapt = IceRules::afterLevel({difficulty, howManyLetters}, howManyDropsToWater, howManyFailedLocateLetter);
    difficulty = adapt.difficulty;
    howManyLetters = adapt.howManyLetters;
    howManyDropsToWater = howManyFailedLocateLetter = 0;
    jumpingNow = false;
    allowTouch = allowTouchAfterEnd = true;

    lettersNow = IceRules::drawLetters([this] { return random(); });
    disapear = false;
    dealLetters(false);
    for (size_t k = 0; k < 3; ++k) {
        IceMid* m = mids[k];
        // Fades left from the last level are removed before the opacities are set, or they would
        // go on changing the new values.
        game_.engine.tweens.removeTweensOf(*m->letter);
        game_.engine.tweens.removeTweensOf(*m->mid);
        m->setLetter(tex(lettersNow[k]), lettersNow[k]);
        m->mid->alpha = kFloeAlpha[k];
        m->letter->alpha = kLetterAlpha[k];
        m->alpha = 1;
        m->speed = 0;
        m->x = float(IceRules::kFloeX[k] * playW_);
        m->y = float(IceRules::kFloeStartY * H());
    }
    moveMids = false;
    for (auto* c : coins_) {
        game_.engine.tweens.removeTweensOf(*c);
        // Coins are hidden, not removed, so that placeCoins() can use them again.
        c->visible = false;
    }
}

void Ice::release() {
    game_.playSound->ResetSoundWithFunBack();
    homeSoundPlaying_ = false;
    snowBack_[0] = snowBack_[1] = nullptr;
    snow_.clear();
    coins_.clear();
    mids = {};
    play_ = nullptr;
    block_ = nullptr;
    pingi_ = nullptr;
    figure_ = nullptr;
    pingiTouch_ = nullptr;
    // Each of these flags leads tick() to pieces whose pointers were just cleared, so they go off
    // together with them.
    draggingOn = jumpingNow = moveMids = false;
}
