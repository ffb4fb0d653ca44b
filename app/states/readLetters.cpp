/*
 * Runs a football field on which a swipe sends the ball towards one of three goals.
 * ReadLettersRules works out the results, and the code here copies its state onto nodes through
 * syncBall, syncKeepers and showSigns. A shot goes from touched to ballCycle, or to the block test
 * in tick, then through shotEnded to runAfterShot, which calls the next ball or ends the round.
 * The clock read in tick drives the rolling, so the ball moves only while frames come in, and
 * ready_ holds that work back until the pieces exist.
 */
#include "states/readLetters.h"

#include <cmath>
#include <numbers>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Letters.h"
#include "Objects/CoinLedger.h"
#include "Objects/Goal.h"
#include "Objects/HebrewLetters.h"
#include "Objects/Utils.h"
#include "Objects/smallBalls.h"
#include "Objects/sumGames.h"
#include "managers/PlayGenericSound.h"

namespace {

// The screen is registered by the initialiser of this constant, which runs when the program's
// globals are set up.
const bool registered = ScreenRegistry::add<readLetters>({
    .id = Game::READlETTERS,
    .backgroundLoop = "footBall/footBallBack",
    .dimmedByOverlay = true,
    .menuButton = "gameButtonFootball",
});

constexpr const char* kDir = "/GeneralAssets/readLetters/";
constexpr const char* kBall = "/GeneralAssets/animation/ball";  // the ball's frames
constexpr const char* kGoal = "/GeneralAssets/readLetters/goal.png";
constexpr double kBallFps = 180;
constexpr double kCallSeconds = 1;
constexpr double kCaptureSeconds = 1, kCoinSeconds = 2;
// The goal pause matches kCoinSeconds (2000 ms against 2 s), so the step after a goal and the
// arriving coin meet; coinArrived settles which goes first.
constexpr double kGoalPauseMs = 2000, kMissPauseMs = 1000;
constexpr double kFlashMs = 200, kCoinGapMs = 200;
constexpr float kCoinAtBadge = 0.02f;  // of W, the coin's side as it reaches the badge
constexpr float kBelowHome = 0.008f;   // of H, between the home button and the goals' top

float radians(double degrees) { return float(degrees * std::numbers::pi / 180); }

}  // namespace

readLetters::readLetters(Game& game) : CoinGameScreen(game, Game::READlETTERS) {
    name = "readLetters";
    // The goals stand clear of the home button in the corner, so the left goal's post shows.
    const float homeBottom = game.home ? game.home->y + game.home->height() + kBelowHome * H() : 0;
    // The rules come before build, because the pieces take their sizes and places from the
    // geometry in rules_->g.
    rules_ = std::make_unique<ReadLettersRules>(W(), H(), homeBottom);
    // Played by ear: the opening, the lead-in of every call and each letter that may be called.
    std::vector<std::string> recordings{ReadLettersRules::kOpening, ReadLettersRules::kCall};
    for (int n = 1; n <= letters::kLetterCount; ++n) recordings.push_back(HebrewLetters::letterSound(n));
    build({std::string(kDir) + "backGround.png", kDir, "atlas", std::move(recordings), {kBall}, {kGoal}});
}

// Defined here, where smallBalls is a complete type; the header only declares it, and the
// unique_ptrs in queue_ need its destructor.
readLetters::~readLetters() = default;

void readLetters::buildPieces() {
    ballAtlas_ = atlas(kBall);
    // A shot advances by finished animation cycles, so a ball without frames could not fly; an
    // empty "ballB" set therefore fails the build.
    if (ballAtlas_->getTextures("ballB").empty()) return buildFailed(std::string(kBall) + ".xml");
    goalTexture_ = picture(kGoal);
    makePieces();
}

void readLetters::makePieces() {
    auto& r = *rules_;
    const auto& g = r.g;
    auto random = [this] { return game_.rnd(); };

    // The queue lies right above the background, under everything else.
    const int at = background() ? childIndex(background()) + 1 : 0;
    for (int k = 0; k < football::kBallsPerRound; ++k)
        queue_.push_back(std::make_unique<smallBalls>(*this, k, at + 3 * k));

    touchLayer_ = add<engine::Image>(game_.tex("transparent"));
    touchLayer_->name = "touchLayer";
    touchLayer_->setSize(W(), H());
    // Its picture is fully transparent, so at any opacity it shows nothing; at 0 the renderer
    // skips it instead of blending a whole stage of nothing each frame. It still takes touches.
    touchLayer_->alpha = 0;
    touchLayer_->onTouch = [this](const engine::TouchEvent& e) { touched(e); };

    // The shadow lies flat on the grass under the ball, whichever way the kick turns the ball.
    shadow_ = add<engine::Image>(tex("ballShadow"));
    shadow_->name = "ballShadow";
    shadow_->touchable = false;
    shadow_->visible = false;
    shadow_->setSize(g.bw, float(football::kShadowAspect) * g.bw);
    shadowScale_ = shadow_->scaleX;
    shadow_->alignPivotCenter();

    ball_ = add<engine::FrameAnimation>(ballAtlas_->getTextures("ballB"), kBallFps, true);
    ball_->name = "ball";
    // Not touchable, so a swipe that begins on the ball still has the touch layer as its target.
    ball_->touchable = false;
    ball_->visible = false;
    ball_->setSize(g.bw, g.bh);
    // Taken at kick size, so that syncBall can set the scale as kickScale_ times the rules' ratio;
    // a ratio of 0.5 shows the ball at half its kick size.
    kickScale_ = ball_->scaleX;
    ball_->alignPivotCenter();
    ball_->onCycle = [this] { ballCycle(); };
    syncBall();

    carrier_ = add<engine::Image>(tex("ballB"));
    carrier_->name = "carrier";
    carrier_->touchable = false;
    carrier_->visible = false;

    r.chooseLetters(random);
    r.chooseKeepers(random);
    for (int i = 0; i < football::kGoals; ++i) goals_[size_t(i)] = add<Goal>(*this, i);
    announce(r.deal(random));
    showSigns();

    ready_ = true;
    // Set just before play starts, so the first tick does not advance the ball by the time spent
    // building.
    lastTick_ = game_.engine.clock.now();
    callBall();
}

void readLetters::announce(const ReadLettersRules::Announcement& a) {
    if (a) game_.playSound->PlayTwoSounds(a.lead, HebrewLetters::letterSound(a.letter));
}

void readLetters::showSigns() {
    const auto& r = *rules_;
    for (int i = 0; i < football::kGoals; ++i) goals_[size_t(i)]->showLetter(r.lettersNow[size_t(i)], r.signDark(i));
}

void readLetters::syncBall() {
    const auto& r = *rules_;
    ball_->x = r.ballX;
    ball_->y = r.ballY;
    ball_->rotation = radians(r.ballDirection);
    ball_->setScale(float(kickScale_ * r.ratio));
    shadow_->x = r.ballX;
    // The drop below the ball is multiplied by the ratio as well, so the shadow stays in
    // proportion to a ball drawn smaller.
    shadow_->y = r.ballY + float(football::kShadowDrop * r.g.bw * r.ratio);
    shadow_->setScale(float(shadowScale_ * r.ratio));
}

void readLetters::showBall(bool shown) { ball_->visible = shadow_->visible = shown; }

engine::Image* readLetters::fieldKeeper(size_t k) {
    while (field_.size() <= k) {
        // Unlike the captured keepers these stay touchable, so a touch that begins on one has
        // another target than the touch layer and starts no swipe.
        auto* f = add<engine::Image>(tex("goalKeeper1"));
        f->name = "fieldKeeper" + std::to_string(field_.size());
        f->visible = false;
        field_.push_back(f);
    }
    return field_[k];
}

engine::Image* readLetters::capturedKeeper(size_t k) {
    while (captured_.size() <= k) {
        auto* c = add<engine::Image>(tex("goalKeeper1"));
        c->name = "captured" + std::to_string(captured_.size());
        c->touchable = false;
        c->visible = false;
        captured_.push_back(c);
    }
    return captured_[k];
}

void readLetters::syncKeepers() {
    const auto& r = *rules_;
    const float side = r.g.keeperSide;
    for (size_t i = 0; i < goals_.size(); ++i) {
        const auto& k = r.goalKeepers[i];
        auto* dino = goals_[i]->dino;
        dino->x = k.x;
        dino->y = k.y;
        dino->visible = k.shown;
    }
    for (size_t i = 0; i < r.dinosField.size(); ++i) {
        const auto& k = r.dinosField[i];
        // A hidden keeper without a node is passed over, so it does not by itself cause one to be
        // made.
        if (!k.shown && i >= field_.size()) continue;
        auto* f = fieldKeeper(i);
        const std::string picture = "goalKeeper" + std::to_string(k.picture);
        // This runs each tick, so picture and size are set again only when the keeper's picture
        // has changed.
        if (f->texture().name != picture) {
            f->setTexture(tex(picture));
            f->setSize(side, side);
        }
        f->x = k.x;
        f->y = k.y;
        f->visible = k.shown;
    }
}

void readLetters::callBall() {
    auto& r = *rules_;
    if (!r.callBall()) return;
    const auto& g = r.g;
    // The last ball takes no part in the slide below, so its position stays the head of the queue
    // and serves as the carrier's start even when that ball is hidden.
    const auto& last = *queue_.back();
    carrier_->setSize(g.smallW, g.smallH);
    carrier_->x = last.smallBall->x;
    carrier_->y = last.smallBall->y;
    carrier_->visible = true;
    moveToTop(carrier_);
    queue_[size_t(r.ballsToShoot)]->smallBall->visible = false;
    // The new scale is worked out from the present one: with a width of 40 and g.bw of 80 it
    // doubles. The tween aims at a corner half a ball left of and above the kick point, so the
    // grown carrier ends centred on that point.
    const float scale = carrier_->scaleX * g.bw / carrier_->width();
    game_.engine.tweens.tween(*carrier_, kCallSeconds,
                              engine::TweenTo{}.moveTo(g.kickX - g.bw / 2, g.kickY - g.bh / 2).scaleTo(scale),
                              engine::Ease::EaseOut, 0, lifetime().bind([this] {
                                  carrier_->visible = false;
                                  rules_->ballArrived();
                                  syncBall();
                                  ball_->showFrame(0);
                                  showBall(true);
                              }));
    if (r.previousStake >= 0) queue_[size_t(r.previousStake)]->prize->visible = false;
    queue_[size_t(r.stakePlace)]->prize->visible = true;
    for (int k = 0; k < football::kBallsPerRound - 1; ++k) {
        auto* b = queue_[size_t(k)]->smallBall;
        // The slide is measured from the ball's present x, so an earlier slide has to be over by
        // now; it lasts as long as the carrier's trip.
        game_.engine.tweens.tween(*b, kCallSeconds, engine::TweenTo{}.moveTo(b->x + g.placeGap, b->y),
                                  engine::Ease::EaseOut);
    }
}

void readLetters::touched(const engine::TouchEvent& e) {
    if (e.target != touchLayer_) return;  // began on a goal, a sign or a keeper
    if (e.phase == engine::TouchPhase::Began) {
        rules_->touchDown(e.stage);
    } else if (e.phase == engine::TouchPhase::Moved && rules_->touchMoved(e.stage)) {
        // The shadow is raised first and the ball second, so the ball is drawn over its own
        // shadow.
        moveToTop(shadow_);
        moveToTop(ball_);
        syncBall();
        ball_->play();
    }
}

void readLetters::ballCycle() {
    // One pass through the frames is one step of the flight, so kBallFps sets the ball's speed as
    // well as its spin.
    const auto shot = rules_->cycle();
    syncBall();
    if (shot == ReadLettersRules::Shot::Flying) return;
    ball_->stop();
    shotEnded();
}

void readLetters::shotEnded() {
    if (rules_->goalNow) {
        praise();
        goalReward();
    } else if (rules_->quietMiss()) {
        game_.playSound->PlaySoundNow(ReadLettersRules::kMissSound);
    }
    // Two things can ask for the next step, this timer and an arriving coin; the flag lets the
    // first one run it and makes the second do nothing.
    afterShotPending_ = true;
    afterShotTimer_ = game_.engine.timers.after(rules_->goalNow ? kGoalPauseMs : kMissPauseMs, lifetime(),
                                                [this] { runAfterShot(); });
}

void readLetters::goalReward() {
    auto& r = *rules_;
    const auto& g = r.g;
    const size_t t = size_t(r.theOne);
    const auto& keeper = *goals_[t]->dino;
    const std::string picture = keeper.texture().name;
    // The captured picture is a child of the screen, not of the goal, so the two offsets are
    // added: a goal at 300 with its keeper at 40 gives 340.
    const float kx = goals_[t]->x + keeper.x, ky = goals_[t]->y + keeper.y;
    const int place = r.captureGoal();
    goals_[t]->dino->visible = false;

    auto* c = capturedKeeper(size_t(r.dinoPrizeNum - 1));
    c->setTexture(tex(picture));
    c->setSize(g.keeperSide, g.keeperSide);
    c->x = kx;
    c->y = ky;
    c->visible = true;
    moveToTop(c);
    const float small = c->scaleX * g.smallW / c->width();
    game_.engine.tweens.tween(*c, kCaptureSeconds,
                              engine::TweenTo{}.moveTo(g.placeX(place), g.placeY - g.smallH / 2).scaleTo(small),
                              engine::Ease::EaseOut);

    // Held by value for the tween's end, since the next call may already have moved stakePlace on.
    const int stake = r.stakePlace;
    auto* coin = queue_[size_t(stake)]->prize;
    moveToTop(coin);
    const float coinScale = coin->scaleX * kCoinAtBadge * W() / coin->width();
    game_.engine.tweens.tween(*coin, kCoinSeconds, engine::TweenTo{}.moveTo(sumG->x, sumG->y).scaleTo(coinScale),
                              engine::Ease::EaseOut, 0, lifetime().bind([this, stake] { coinArrived(stake); }));
}

void readLetters::coinArrived(int place) {
    // The coin and the step after the goal fall due together; the step comes first, since the
    // coins count the goal and the level it brings.
    if (afterShotPending_) runAfterShot();
    if (place >= 0 && size_t(place) < queue_.size()) queue_[size_t(place)]->prize->visible = false;
    payCoins(rules_->coinsForGoal());
}

void readLetters::payCoins(int left) {
    if (left <= 0) return;
    // Over the voice: the coins land while the next letter is being called.
    landCoin(1, CoinSound::OverTheVoice);
    // The coins land one by one: for three, at once, after 200 ms and after 400 ms.
    if (left > 1) game_.engine.timers.after(kCoinGapMs, lifetime(), [this, left] { payCoins(left - 1); });
}

void readLetters::runAfterShot() {
    if (!afterShotPending_) return;
    afterShotPending_ = false;
    // When a coin brought the step forward the timer may still be waiting, so it is cancelled
    // here.
    game_.engine.timers.cancel(afterShotTimer_);
    auto& r = *rules_;
    const auto a = r.afterShot([this] { return game_.rnd(); });
    if (a.newKeepers)
        for (size_t i = 0; i < goals_.size(); ++i) goals_[i]->keeperPicture(r.goalKeepers[i].picture);
    syncKeepers();
    if (a.newSigns) showSigns();
    announce(a.announce);
    if (a.flashTarget) {
        const int target = r.theOne;
        goals_[size_t(target)]->signDark(true);
        const unsigned shown = ++flash_;
        game_.engine.timers.after(kFlashMs, lifetime(), [this, target, shown] {
            // Back to what the set says now (a new deal meanwhile may have made it the dark one).
            if (flash_ == shown) goals_[size_t(target)]->signDark(rules_->signDark(target));
        });
    }
    if (a.hideKickBall) showBall(false);
    ball_->stop();
    ball_->showFrame(0);
    syncBall();
    // A finished round calls no ball here; startLevel does that once the next round begins.
    if (a.roundEnded) endLevel();
    else if (a.callBall) callBall();
}

void readLetters::tick() {
    if (!ready_) return;
    auto& r = *rules_;
    const double now = game_.engine.clock.now();
    ball_->advance(now - lastTick_);
    lastTick_ = now;
    auto random = [this] { return game_.rnd(); };
    const int frame = r.reverseRoll(random);
    if (frame >= 0) {
        ball_->showFrame(frame);
        syncBall();
    }
    r.sway(random);
    syncKeepers();
    // The block is tested after sway and syncKeepers, so it counts the keepers' places of this
    // frame, the ones the child sees.
    if (r.fieldBlock()) {
            ball_->stop();
        shotEnded();
    }
}

void readLetters::startLevel() {
    auto& r = *rules_;
    announce({ReadLettersRules::kCall, r.theOneLetter});
    for (auto* c : captured_) c->visible = false;
    // The rules are reset before the queue, and callBall comes last, since it starts its tweens
    // from wherever the queue's balls then lie.
    r.newRound();
    for (auto& place : queue_) place->reset();
    callBall();
}

void readLetters::release() {
    // Cleared first, so that tick returns early and needsFrames asks for no more frames once the
    // pointers below are dropped.
    ready_ = false;
    afterShotPending_ = false;
    touchLayer_ = nullptr;
    ball_ = nullptr;
    shadow_ = nullptr;
    carrier_ = nullptr;
    goals_ = {};
    queue_.clear();
    field_.clear();
    captured_.clear();
    ballAtlas_.reset();
    goalTexture_.reset();
}
