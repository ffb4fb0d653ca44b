// Letter football on the headless platform: the build and the opening call, kicks that score,
// miss or kick nothing, the coins a goal pays and their order against the step after the shot,
// a whole round up to the overlay and the next round, and leaving with steps still pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Objects/CollectWinning.h"
#include "Objects/Goal.h"
#include "Objects/Present.h"
#include "Objects/sumGames.h"
#include "managers/PlayGenericSound.h"
#include "states/readLetters.h"
#include "support/HeadlessGame.h"

namespace {

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Plays football from the child's side. The constructor returns with the ball on the kick spot and
// touches allowed, so a test can kick at once. It reports with EXPECT because gtest's ASSERT
// macros return from a void function and cannot be used in a constructor.
struct OnFootball {
    HeadlessGame h;
    explicit OnFootball(uint64_t seed = 5) : h("", "android", seed) {
        EXPECT_TRUE(h.startedOnTheMap());
        h.engine().audio.takePlayed();
        h.game().changeState(Game::READlETTERS);
        // Readiness is awaited before the ball because rules() goes through screen(), which is
        // null until the current state is football.
        EXPECT_TRUE(h.until([&] { return screen() && screen()->ready(); }));
        EXPECT_TRUE(waitForBall());
    }
    readLetters* screen() { return dynamic_cast<readLetters*>(h.game().current_state); }
    ReadLettersRules& rules() { return screen()->rules(); }
    std::vector<std::string> played() { return h.engine().audio.takePlayed(); }
    // Runs frames until `lead` has been heard followed by the letter's recording (the second of
    // two sounds starts when the first ends); `heard` collects what was heard meanwhile.
    std::vector<std::string> heard;
    // The search starts at the first `lead` in `heard`, and `heard` outlives the call, so a pair
    // collected earlier counts at once. A test that expects a repeat clears `heard` first. Other
    // sounds may stand between the two: with Football3, a praise and letters/5 collected, letter 5
    // is found.
    bool hears(const std::string& lead, int letter, int maxFrames = 600) {
        const std::string name = "letters/" + std::to_string(letter);
        return h.until(
            [&] {
                for (auto& n : played()) heard.push_back(n);
                auto at = std::find(heard.begin(), heard.end(), lead);
                return at != heard.end() && std::find(at, heard.end(), name) != heard.end();
            },
            maxFrames);
    }
    bool waitForBall() {
        return h.until([&] { return rules().allowTouch && screen()->ball()->visible; }, 300);
    }
    // A swipe from the ball towards stage x on the goal line, as far up as `rise` pixels.
    void kickTowards(float x, float rise = 150) {
        const auto& g = rules().g;
        const float dx = x - g.kickX, dy = rules().goalLineY() - g.kickY;
        const engine::Point down{g.kickX, g.kickY + g.bh / 4};
        const float t = rise / -dy;
        h.engine().stage.touch(1, engine::TouchPhase::Began, down);
        h.frames(1);
        h.engine().stage.touch(1, engine::TouchPhase::Moved, {down.x + dx * t, down.y + dy * t});
        h.frames(1);
        h.engine().stage.touch(1, engine::TouchPhase::Ended, {down.x + dx * t, down.y + dy * t});
        h.frames(1);
    }
    // The middle of the wider part of the target's mouth beside its keeper.
    float besideKeeper(int goal) {
        const auto& g = rules().g;
        const float L = g.goalX[size_t(goal)], R = L + g.goalW;
        // The usable mouth is cut by 5% of each post's stage coordinate, not of the goal's width.
        // A goal from 100 to 400 is usable from 105 to 380; a keeper 80 wide standing 50 in covers
        // 150 to 230, which leaves 45 on the left and 150 on the right, so the aim is 230 + 75 =
        // 305.
        const float left = 1.05f * std::trunc(L), right = 0.95f * std::trunc(R);
        const float K = L + rules().goalKeepers[size_t(goal)].x, side = g.keeperSide;
        const float gapLeft = std::max(0.0f, K - left), gapRight = std::max(0.0f, right - (K + side));
        return gapLeft > gapRight ? left + gapLeft / 2 : K + side + gapRight / 2;
    }
    // Kicks into the target goal; true once the ball has stopped there as a goal.
    bool score() {
        // The wait below relies on ballIsRolling being set by the time the swipe's own frames have
        // run. It ends as soon as the ball stops, so the step after the shot is still to come when
        // this returns.
        kickTowards(besideKeeper(rules().theOne));
        return h.until([&] { return !rules().ballIsRolling; }, 200) && rules().goalNow;
    }
    void miss() {
        kickTowards(rules().g.W * 1.5f);  // out to the right
        h.until([&] { return !rules().ballIsRolling; }, 200);
    }
    int darkSigns() {
        int n = 0;
        for (auto* g : screen()->goals()) n += g->sign->texture().name == "blackSign";
        return n;
    }
};

}  // namespace

TEST(ReadLettersScreen, BuildsThreeGoalsShowsTheTargetDarkAndCallsTheFirstBall) {
    OnFootball s;
    auto* f = s.screen();
    auto& r = s.rules();
    EXPECT_EQ(s.h.game().whichScreenMI, Game::READlETTERS);
    EXPECT_EQ(s.h.game().playSound->channels().background, "footBall/footBallBack");
    EXPECT_TRUE(s.hears("footBall/Football1", r.theOneLetter)) << "the opening instruction, then the letter";
    for (int i = 0; i < 3; ++i) {
        const auto* g = f->goals()[size_t(i)];
        const bool target = i == r.theOne;
        EXPECT_EQ(g->sign->texture().name, target ? "blackSign" : "whiteSign");
        // The picture name joins a colour prefix to the letter's number: letter 5 is w5 on the
        // dark target sign and b5 on a white one.
        EXPECT_EQ(g->letter->texture().name, (target ? "w" : "b") + std::to_string(r.lettersNow[size_t(i)]));
        EXPECT_TRUE(g->dino->visible);
        EXPECT_EQ(g->dino->texture().name, "goalKeeper" + std::to_string(r.goalKeepers[size_t(i)].picture));
        EXPECT_NEAR(g->goal->width(), 0.26f * s.h.game().stageW, 0.5);
    }
    int smallShown = 0;
    for (int k = 0; k < 6; ++k) {
        auto* n = f->childByName("smallBall" + std::to_string(k));
        ASSERT_NE(n, nullptr);
        smallShown += n->visible;
    }
    EXPECT_EQ(smallShown, 5) << "five wait in the queue; the sixth, unseen, came to the kick spot";
    EXPECT_TRUE(f->childByName("prize0")->visible) << "the first ball's coin is at stake";
    // It reads 4 with the first ball out, while five wait in the queue; later tests see 3 with the
    // second ball and 2 with the third.
    EXPECT_EQ(r.ballsToShoot, 4);
    const auto b = f->ball()->stageBounds();
    EXPECT_NEAR(b.x + b.w / 2, 0.5f * s.h.game().stageW, 1);
    EXPECT_NEAR(b.y + b.h, 0.9f * s.h.game().stageH, 1);
    EXPECT_NEAR(b.w, r.g.bw, 0.5);
}

TEST(ReadLettersScreen, AShortSwipeOrOneStartingOnAGoalKicksNothing) {
    OnFootball s;
    // The swipe points at a gap that would score, so its length alone keeps it from being a kick:
    // on a stage 720 high it rises 28.8 pixels against the usual 150.
    s.kickTowards(s.besideKeeper(s.rules().theOne), 0.04f * s.h.game().stageH);
    EXPECT_FALSE(s.rules().ballIsRolling);
    // A touch that begins on a keeper is not the touch layer's.
    const auto k = s.screen()->goals()[0]->dino->stageBounds();
    const engine::Point on{k.x + k.w / 2, k.y + k.h / 2};
    // Touch 2 stays down below the keeper while touch 3 starts on him. Were touch 3's move
    // credited to touch 2, it would read as a rise of 300 pixels, from 200 below to 100 above, and
    // the ball would roll.
    s.h.engine().stage.touch(2, engine::TouchPhase::Began, {on.x, on.y + 200});
    s.h.engine().stage.touch(3, engine::TouchPhase::Began, on);
    s.h.frames(1);
    s.h.engine().stage.touch(3, engine::TouchPhase::Moved, {on.x, on.y - 100});
    s.h.frames(1);
    EXPECT_FALSE(s.rules().ballIsRolling);
    EXPECT_TRUE(s.rules().allowTouch);
}

TEST(ReadLettersScreen, AGoalCapturesTheKeeperPaysItsCoinsAndShufflesTheSet) {
    OnFootball s;
    auto& r = s.rules();
    const int coins = s.h.game().ledger.numberOfCoins();
    const int target = r.theOneLetter;
    // Kept from before the kick, because the step after the goal moves the letters and theOne may
    // then point at another goal, while the letter asked for stays the same.
    const int goal = r.theOne;
    s.played();
    ASSERT_TRUE(s.score());
    EXPECT_FALSE(s.screen()->goals()[size_t(goal)]->dino->visible) << "the keeper is captured";
    auto* captured = s.screen()->childByName("captured0");
    ASSERT_NE(captured, nullptr);
    EXPECT_TRUE(captured->visible);
    EXPECT_TRUE(s.screen()->afterShotPending());
    // At 1.5 s neither the 2000 ms step nor the payment is due. By 2.5 s the step has run and both
    // coins, 200 ms apart, have been paid.
    s.h.seconds(1.5);
    EXPECT_EQ(s.h.game().ledger.numberOfCoins(), coins) << "the coin is still flying";
    s.h.seconds(1);
    EXPECT_EQ(s.h.game().ledger.numberOfCoins(), coins + 2) << "the first goal of a visit pays 2";
    EXPECT_EQ(s.screen()->sumG->sumText->text, std::to_string(coins + 2));
    EXPECT_EQ(r.whichLevel, 1);
    EXPECT_EQ(r.prizeCount, 1);
    EXPECT_EQ(s.darkSigns(), 0) << "the find phase shows plain signs";
    EXPECT_EQ(r.lettersNow[size_t(r.theOne)], target);
    ASSERT_TRUE(s.hears("footBall/Football3", target)) << ::testing::PrintToString(s.heard);
    const auto& heard = s.heard;
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "sumPlusCoin"), 2);
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const std::string& n) { return n.rfind("CC", 0) == 0 || n.rfind("title", 0) == 0; }))
        << "a praise";
    ASSERT_TRUE(s.waitForBall()) << "the next ball comes";
    EXPECT_EQ(r.ballsToShoot, 3);
    EXPECT_TRUE(s.screen()->childByName("prize1")->visible);
    for (auto* g : s.screen()->goals()) EXPECT_TRUE(g->dino->visible) << "new keepers stand in every goal";
}

TEST(ReadLettersScreen, TheStepAfterAGoalComesBeforeItsCoinsWhenBothFallDue) {
    OnFootball s;
    auto& r = s.rules();
    const int coins = s.h.game().ledger.numberOfCoins();
    ASSERT_TRUE(s.score());
    // The coin lands first, before the 2000 ms step: the step still runs first.
    auto* coin = s.screen()->childByName("prize0");
    // Ends the coin's own flight, so the call below is its one arrival and the count stays exact.
    s.h.engine().tweens.removeTweensOf(*coin);
    ASSERT_TRUE(s.screen()->afterShotPending());
    s.screen()->coinArrived(0);
    EXPECT_FALSE(s.screen()->afterShotPending());
    EXPECT_EQ(r.whichLevel, 1);
    EXPECT_EQ(r.prizeCount, 1);
    EXPECT_EQ(s.h.game().ledger.numberOfCoins(), coins + 1) << "the first coin at once";
    // At 60 frames a second 13 frames are about 217 ms, just past the 200 ms between coins.
    s.h.frames(13);
    EXPECT_EQ(s.h.game().ledger.numberOfCoins(), coins + 2) << "the second 200 ms later";
    // Long enough for the step's original 2000 ms to come round; a second run would show in the
    // level and in ballsToShoot.
    s.h.seconds(3);
    EXPECT_EQ(s.h.game().ledger.numberOfCoins(), coins + 2) << "the step ran once";
    EXPECT_EQ(r.whichLevel, 1);
    EXPECT_EQ(r.ballsToShoot, 3);
}

TEST(ReadLettersScreen, TwoMissesUseTheBallUpLowerTheLevelAndDealAnewSet) {
    OnFootball s;
    auto& r = s.rules();
    ASSERT_TRUE(s.score());  // into the find phase, level 1
    ASSERT_TRUE(s.waitForBall());
    const int target = r.theOneLetter;
    // The goal's own Football3 must be collected before `heard` is cleared; otherwise that call
    // could pass for the one the miss triggers.
    ASSERT_TRUE(s.hears("footBall/Football3", target)) << "the goal's call has been heard out";
    s.heard.clear();
    ASSERT_TRUE(s.waitForBall());
    s.miss();
    EXPECT_FALSE(r.goalNow);
    s.h.seconds(1.1);
    // First miss in the find phase: the letter again and its sign flashes dark.
    EXPECT_EQ(s.darkSigns(), 1);
    s.h.seconds(0.25);
    EXPECT_EQ(s.darkSigns(), 0);
    EXPECT_TRUE(s.hears("footBall/Football3", target));
    EXPECT_TRUE(r.allowTouch) << "the same ball again";
    EXPECT_EQ(r.ballsToShoot, 3);
    s.heard.clear();
    // The second miss on one ball gives it up. The level goes from 1 back to 0 and a new set is
    // dealt, so theOneLetter is read again below rather than compared with `target`.
    s.miss();
    s.h.seconds(1.1);
    EXPECT_EQ(r.whichLevel, 0);
    EXPECT_TRUE(r.firstTimeGoal);
    EXPECT_EQ(s.darkSigns(), 1) << "a new set in the show phase";
    EXPECT_FALSE(s.screen()->ball()->visible) << "the ball is used up";
    EXPECT_TRUE(s.hears("footBall/Football3", r.theOneLetter));
    ASSERT_TRUE(s.waitForBall());
    EXPECT_EQ(r.ballsToShoot, 2);
}

TEST(ReadLettersScreen, SixGoalsEndTheRoundAndThePresentStartsTheNext) {
    OnFootball s;
    auto& r = s.rules();
    const int before = s.h.game().ledger.numberOfCoins();
    for (int ball = 1; ball <= 6; ++ball) {
        SCOPED_TRACE(ball);
        ASSERT_TRUE(s.score());
        if (ball < 6) ASSERT_TRUE(s.waitForBall());
    }
    // Clears the Football3 calls of the first five goals, so that its absence below speaks for the
    // sixth alone.
    s.played();
    ASSERT_TRUE(s.h.until([&] { return s.h.game().collect->visible; }, 900));
    const auto heard = s.played();
    EXPECT_TRUE(has(heard, "endLevel"));
    EXPECT_FALSE(has(heard, "footBall/Football3")) << "the sixth goal announces nothing";
    EXPECT_FLOAT_EQ(s.screen()->alpha, 0.6f);
    // 2 + 4 + 4 + 4 + 4 + 4 coins.
    EXPECT_EQ(s.h.game().ledger.numberOfCoins(), before + 22);
    s.h.game().collect->present->open();
    s.h.seconds(2.6);
    EXPECT_FALSE(s.h.game().collect->visible);
    EXPECT_FLOAT_EQ(s.screen()->alpha, 1.0f);
    s.heard.clear();
    EXPECT_TRUE(s.hears("footBall/Football3", r.theOneLetter)) << "the present opens on the target's name";
    ASSERT_TRUE(s.waitForBall());
    // The present starts the queue and the prizes afresh, while the six goals have taken the level
    // from 0 to 6.
    EXPECT_EQ(r.ballsToShoot, 4);
    EXPECT_EQ(r.prizeCount, 0);
    EXPECT_EQ(r.whichLevel, 6) << "the level carries over";
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(s.screen()->childByName("captured" + std::to_string(k))->visible);
    EXPECT_EQ(r.howManyDinosOnField, 3);
}

TEST(ReadLettersScreen, LeavingWithAShotInFlightLeavesNothingBehind) {
    // Leaves at three points: 0 right after the change of state, before waiting for the screen to
    // be ready; 1 once it is ready; 2 with a ball kicked. Each pass has a fresh game, so no
    // leftovers carry over.
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(stage);
        HeadlessGame h;
        ASSERT_TRUE(h.startedOnTheMap());
        const int textures = engine::Texture::liveCount();
        h.game().changeState(Game::MENU_STATE);
        h.game().changeState(Game::READlETTERS);
        auto* f = dynamic_cast<readLetters*>(h.game().current_state);
        if (stage >= 1) ASSERT_TRUE(h.until([&] { return f->ready(); }));
        if (stage == 2) {
            ASSERT_TRUE(h.until([&] { return f->rules().allowTouch; }, 300));
            const auto& g = f->rules().g;
            const auto x = g.goalX[size_t(f->rules().theOne)] + 0.3f * g.goalW;
            h.engine().stage.touch(1, engine::TouchPhase::Began, {g.kickX, g.kickY});
            h.frames(1);
            h.engine().stage.touch(1, engine::TouchPhase::Moved, {g.kickX + (x - g.kickX) * 0.3f, g.kickY - 150});
            h.frames(20);
        }
        const int coins = h.game().ledger.numberOfCoins();
        ASSERT_TRUE(h.engine().stage.onBackKey());
        // 300 frames are 5 s, well past the 2000 ms step. `f` is not used from the back key on,
        // because the screen it points to has been left.
        h.frames(300);  // the step after the shot, the coin and the sign flash find nothing
        EXPECT_EQ(h.game().whichScreenMI, Game::MENU_STATE);
        EXPECT_EQ(h.game().ledger.numberOfCoins(), coins);
        EXPECT_EQ(engine::Texture::liveCount(), textures);
        EXPECT_NE(h.game().playSound->channels().background, "footBall/footBallBack");
    }
}

TEST(ReadLettersScreen, TheBallsShadowLiesFlatUnderItAndTheGoalsStandClearOfTheHomeButton) {
    OnFootball s;
    auto* ball = s.screen()->ball();
    auto* shadow = s.screen()->ballShadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->visible);
    s.kickTowards(s.rules().g.W * 0.9f);  // a kick leaning far to the right
    s.h.frames(8);
    ASSERT_TRUE(s.rules().ballIsRolling);
    // Rotation is in radians; 0.3 is about 17 degrees, and abs leaves the direction of the turn
    // open.
    EXPECT_GT(std::abs(ball->rotation), 0.3f) << "the ball turns with the kick";
    EXPECT_FLOAT_EQ(shadow->rotation, 0) << "its shadow stays flat on the grass";
    EXPECT_FLOAT_EQ(shadow->x, ball->x);
    EXPECT_GT(shadow->y, ball->y) << "under the ball";
    EXPECT_LT(s.screen()->childIndex(shadow), s.screen()->childIndex(ball)) << "drawn beneath it";

    const auto home = s.h.game().home->stageBounds();
    for (auto* goal : s.screen()->goals())
        EXPECT_GE(goal->stageBounds().y, home.y + home.h) << "no goal's post hides under the home button";
}
