/*
 * Plays one set after another. startSet() places the monsters, introduce() lets them hop and sound
 * in turn, request() asks for one and opens the board to taps, and touched() judges the tap. A
 * right one flies to a puddle, where setPrize() makes it a prize and starts the next set or ends
 * the level. The steps are linked by timers and tweens, so allowTouch says whether a tap counts,
 * and the serial set_ tells a late step that its set is over.
 */
#include "states/Monsters.h"

#include <algorithm>
#include <cmath>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/Utils.h"
#include "Objects/WrongShake.h"
#include "managers/PlayGenericSound.h"
#include "managers/SkeletalFigure.h"

namespace {

const bool registered = ScreenRegistry::add<Monsters>({
    .id = Game::MONSTERS,
});

constexpr const char* kDir = "/GeneralAssets/monsters/";
constexpr const char* kPicture = "/GeneralAssets/monsters/D1backGround.png";

constexpr float kMonsterHW = 0.07813f;             // of W
constexpr float kBackImgY = 0.22f;                 // of H
constexpr float kPlaceLift = 0.14f;                // of H
constexpr float kPuddleW = 0.07813f, kPuddleRatio = 0.47179f, kPuddleY = 0.12313f, kPuddleX = 0.07813f;
constexpr float kPuddlesSpan = 0.8f;               // of W, the six puddles and their gaps
constexpr float kOverPuddle = 0.66f;               // of the puddle's width, above it
constexpr float kTrumpetSide = 0.07f, kTrumpetX = 0.89f, kTrumpetY = 0.07f;
constexpr double kSetStartMs = 1000, kFirstTrumpetMs = 3200;
constexpr double kHopSeconds = 1, kPrizeFlightSeconds = 1;
constexpr double kReplayAfterMs = 1400;  // after "Tryagain" (1.3 s), the sound asked for again
const engine::Color kBackdrop{230, 230, 235, 255};  // light grey behind the meadow

}  // namespace

Monsters::Monsters(Game& game) : CoinGameScreen(game, Game::MONSTERS) {
    name = "Monsters";
    game_.playSound->silenceBackground();  // the monsters are heard on their own
    const float W = this->W(), H = this->H();
    monsterHW_ = std::floor(kMonsterHW * W);
    backImgY_ = std::floor(kBackImgY * H);
    // The meadow reaches down to the stage's foot on every shape: no grey band under it.
    backImgH_ = H - backImgY_;
    puddleW_ = kPuddleW * W;
    puddleY_ = kPuddleY * H;

    auto* backdrop = add<engine::Quad>(W, H, kBackdrop);
    backdrop->name = "backdrop";
    backdrop->touchable = false;
    backdrop->blend = false;

    build({"", kDir, "monsters1", {}, {}, {kPicture}});
}

void Monsters::buildPieces() {
    const float W = this->W();
    // On a stage 1000 wide a puddle is 78.13, so the gap is floor((800 - 468.78) / 5) = 66 and the
    // sixth puddle ends near 877, short of the trumpet at 890.
    const float start = std::floor(kPuddleX * W), gap = std::floor((kPuddlesSpan * W - 6 * puddleW_) / 5);
    for (int k = 0; k < MonstersRules::howManyPrizes; ++k) {
        auto* p = add<engine::Image>(tex("puddle"));
        p->name = "puddle" + std::to_string(k);
        p->touchable = false;
        p->setSize(puddleW_, kPuddleRatio * puddleW_);
        p->x = start + float(k) * (gap + puddleW_);
        p->y = puddleY_;
        puddles_.push_back(p);
    }
    const float side = kTrumpetSide * W;
    trumpet_ = addFigure(*this, "/GeneralAssets/trumpet.png", "trumpet", side, side);
    trumpet_->name = "trumpet";
    trumpet_->x = kTrumpetX * W;
    trumpet_->y = kTrumpetY * H();
    // The trumpet says the sound asked for again, for a child who did not catch it.
    trumpet_->onTouch = [this](const engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began) return;
        e.stopPropagation();
        // theOne keeps the last set's name while new monsters are introduced, so without
        // allowTouch the trumpet would repeat the old sound.
        if (allowTouch && !theOne.empty()) askAgain();
    };
    showMeadow();
}

void Monsters::showMeadow() {
    const auto meadow = picture(kPicture);
    // The meadow fills its band across the stage with its shape kept; the band is where the
    // monsters' places are measured from.
    const auto cover = coverRect(float(meadow->width()), float(meadow->height()), W(), backImgH_);
    // The puddles and the trumpet are already children here, so the picture goes in just above the
    // backdrop, found by the name the constructor gave it.
    picture_ = static_cast<engine::Image*>(addChildAt(
        std::make_unique<engine::Image>(engine::TextureRegion::whole(meadow, "D1backGround")),
        childIndex(childByName("backdrop")) + 1));
    picture_->name = "D1backGround";
    picture_->touchable = false;
    picture_->x = cover.x;
    picture_->y = backImgY_ + cover.y;
    picture_->setSize(cover.w, cover.h);
    startSet();
}

// Grows the pool up to slot i and reuses it for later sets. The touch handler captures the slot
// number, not a monster, because startSet() gives the slot a new texture and name.
engine::Image* Monsters::monsterImage(size_t i) {
    while (monstersArray.size() <= i) {
        const size_t index = monstersArray.size();
        auto* m = add<engine::Image>(engine::TextureRegion{});
        m->visible = false;
        m->onTouch = [this, index](const engine::TouchEvent& e) {
            if (e.phase != engine::TouchPhase::Began) return;
            e.stopPropagation();
            touched(index);
        };
        monstersArray.push_back(m);
    }
    return monstersArray[i];
}

void Monsters::startSet() {
    ++set_;
    allowTouch = false;
    const auto set = rules.drawSet([this] { return game_.rnd(); });
    // The pool may be larger than this set, and slots beyond it must stay hidden.
    for (auto* m : monstersArray) m->visible = false;
    placeOf_.assign(set.size(), 0);
    for (size_t i = 0; i < set.size(); ++i) {
        placeOf_[i] = set[i].place;
        auto* m = monsterImage(i);
        const std::string n = std::to_string(set[i].monster);
        // A shake still running on this slot would go on moving it after the new position is set.
        game_.engine.tweens.removeTweensOf(*m);
        m->setTexture(tex(n));
        m->name = n;
        m->setScale(1);
        m->setSize(monsterHW_, monsterHW_);
        const auto& place = MonstersRules::places[size_t(set[i].place)];
        m->x = float(place.a * W());
        m->alpha = 1;
        // On a stage 1000 high the band starts at 220 and is 780 high, so a place with b = 0.5
        // gives 390 + 220 - 140 = 470.
        m->y = float(place.b * backImgH_ + backImgY_ - kPlaceLift * H());
        m->visible = true;
        moveToTop(m);
    }
    game_.engine.timers.after(kSetStartMs, lifetime(), [this, set = set_] {
        if (set == set_) introduce(0);
    });
}

// Calls itself for k + 1 when a monster has come down again, so one hop ends before the next
// begins. A k past the last monster leads to request().
void Monsters::introduce(int k) {
    if (k >= rules.numberOfMonsters) {
        request();
        return;
    }
    auto* m = monstersArray[size_t(k)];
    game_.playSound->ResetSound();
    game_.playSound->PlaySoundNow("monsters/" + m->name);
    const float rest = m->y;
    const float rise = float(game_.rnd() * 0.5 * monsterHW_ + 0.5 * monsterHW_);
    // A hop rises by half to a whole monster size but stops at the meadow's upper edge: with size
    // 78, rest 250, edge 220 and a draw of 0.5, the rise of 58.5 would reach 191.5 and is held at
    // 220.
    const float top = std::max(rest - rise, backImgY_);
    auto& tweens = game_.engine.tweens;
    tweens.tween(*m, kHopSeconds, engine::TweenTo{}.moveTo(m->x, top), engine::Ease::EaseOutElastic, 0,
                 lifetime().bind([this, m, rest, k, set = set_] {
                     if (set != set_) return;
                     game_.engine.tweens.tween(*m, kHopSeconds, engine::TweenTo{}.moveTo(m->x, rest),
                                               engine::Ease::EaseInElastic, 0, lifetime().bind([this, k, set] {
                                                   if (set == set_) introduce(k + 1);
                                               }));
                 }));
}

void Monsters::blowTrumpet() {
    if (trumpet_ && trumpet_->armature) trumpet_->armature->play("play");
}

void Monsters::askAgain() {
    blowTrumpet();
    game_.playSound->PlaySoundNow("monsters/" + theOne);
}

void Monsters::request() {
    if (trumpet_ && trumpet_->readyToAnimate) {
        if (firstTimeSoundTheOne) {
            game_.engine.timers.after(kFirstTrumpetMs, lifetime(), [this] { blowTrumpet(); });
        } else {
            blowTrumpet();
        }
    }
    game_.playSound->ResetSound();
    theOne = monstersArray[size_t(rules.drawTarget(game_.rnd()))]->name;
    if (firstTimeSoundTheOne) {
        game_.playSound->PlayTwoSounds("monsters/monsters", "monsters/" + theOne);
        firstTimeSoundTheOne = false;
    } else {
        game_.playSound->PlaySoundNow("monsters/" + theOne);
    }
    allowTouch = true;
}

void Monsters::touched(size_t index) {
    if (!allowTouch || index >= monstersArray.size()) return;
    auto* m = monstersArray[index];
    if (m->name != theOne) {
        game_.playSound->ResetSound();  // "Tryagain" alone, not over the sound still playing
        tryAgain();
        rules.wrongTap();
        // The shake gets the x of the monster's place, not its present x, which may be off while
        // an earlier shake still runs.
        const auto& place = MonstersRules::places[size_t(placeOf_[index])];
        wrongShake::play(game_.engine.tweens, *m, float(place.a * W()));
        // Then the sound again, so that a child who forgot it need not guess.
        game_.engine.timers.after(kReplayAfterMs, lifetime(), [this, set = set_] {
            // A right tap in the meantime clears allowTouch and a new set changes the serial;
            // either one cancels the repeat.
            if (set == set_ && allowTouch) askAgain();
        });
        return;
    }
    // Closed until the next request(), so a second tap during the flight cannot win another prize.
    allowTouch = false;
    // prizesCount is raised only when the flight ends, so here it is the index of the next free
    // puddle: 0 for the first prize, 5 for the sixth.
    auto* target = puddles_[size_t(rules.prizesCount)];
    // The scale is relative to the texture: one 200 wide bound for a puddle of 78.13 gets about
    // 0.39. A texture without width keeps 1, which avoids dividing by zero.
    const float scale = m->texture().width() > 0 ? puddleW_ / m->texture().width() : 1;
    engine::TweenTo to;
    to.moveTo(target->x, target->y - kOverPuddle * puddleW_).scaleTo(scale);
    moveToTop(m);
    game_.engine.tweens.tween(*m, kPrizeFlightSeconds, to, engine::Ease::EaseOut, 0,
                              lifetime().bind([this, index] { setPrize(index); }));
    // Coins and praise are settled at the tap, because prizeSet() runs after the flight and may
    // change the set size coinsN() uses.
    if (rules.paysCoins()) {
        howManyCoinsForThatEndLEvel = rules.coinsN();
        flyCoinsEndLevel();
    }
    if (rules.praises(game_.rnd())) praise();
}

void Monsters::flyCoinsEndLevel() { payChain(howManyCoinsForThatEndLEvel); }

// Hands the flown monster's look and position to a separate prize image, since its slot is needed
// for the next set. Prize images are reused in later levels.
void Monsters::setPrize(size_t index) {
    auto* flown = monstersArray[index];
    const size_t k = size_t(rules.prizesCount);
    while (prizesStable.size() <= k) {
        auto* p = add<engine::Image>(engine::TextureRegion{});
        p->touchable = false;
        p->visible = false;
        prizesStable.push_back(p);
    }
    auto* prize = prizesStable[k];
    prize->setTexture(flown->texture());
    prize->name = "prize" + std::to_string(k);
    prize->x = flown->x;
    prize->y = flown->y;
    prize->scaleX = flown->scaleX;
    prize->scaleY = flown->scaleY;
    prize->visible = true;
    flown->visible = false;
    // After shrinking, numberOfMonsters is the index of the image to drop: going from 4 to 3, slot
    // 3 holds the fourth monster.
    if (rules.prizeSet()) monstersArray[size_t(rules.numberOfMonsters)]->visible = false;
    if (rules.levelWon()) endLevel();
    else startSet();
}

void Monsters::startLevel() {
    for (auto* p : prizesStable) p->visible = false;
    rules.nextLevel();
    startSet();
}

void Monsters::release() {
    if (trumpet_) trumpet_->destroy();
    trumpet_ = nullptr;
    // These vectors hold plain pointers, so clearing them deletes no node.
    monstersArray.clear();
    prizesStable.clear();
    puddles_.clear();
    picture_ = nullptr;
    allowTouch = false;
}
