// Find the letter on the headless platform: the board, right, wrong and two-target taps, the
// time-out, a whole level up to the reward overlay, and leaving with steps still pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Objects/CollectWinning.h"
#include "Objects/Present.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "states/Salat.h"
#include "support/HeadlessGame.h"

namespace {

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// A started game showing screen 9 with its first board dealt.
struct OnSalat {
    HeadlessGame h;
    explicit OnSalat(uint64_t seed = 7) : h("", "android", seed) {
        EXPECT_TRUE(h.startedOnTheMap());
        h.game().changeState(Game::SALAT);
        EXPECT_TRUE(h.until([&] { return salat() && salat()->boardOpen(); }));
    }
    Salat* salat() { return dynamic_cast<Salat*>(h.game().current_state); }
    std::vector<std::string> played() { return h.engine().audio.takePlayed(); }
    void tap(const engine::Node& n) { h.tap(n); }
    std::vector<engine::Button*> shown() {
        std::vector<engine::Button*> v;
        for (auto* b : salat()->letters)
            if (b->visible) v.push_back(b);
        return v;
    }
    engine::Button* wrongButton() {
        for (auto* b : shown())
            if (b->name != salat()->theOne) return b;
        return nullptr;
    }
    // Waits for the board after the current one to be dealt.
    bool nextBoardDealt(int maxFrames = 1200) {
        h.until([&] { return !salat()->boardOpen(); }, maxFrames);
        return h.until([&] { return salat()->boardOpen(); }, maxFrames);
    }
};

}  // namespace

TEST(SalatScreen, DealsFifteenLettersOnDistinctPlacesAndAsksForTheFirst) {
    OnSalat s;
    auto* g = s.salat();
    const auto letters = s.shown();
    ASSERT_EQ(letters.size(), 15u);
    std::set<std::pair<float, float>> places;
    const float side = 0.03f * s.h.game().stageW;
    for (auto* b : letters) {
        const int n = std::stoi(b->name);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 27);
        EXPECT_EQ(b->texture().name, b->name) << "a button shows the letter it is named after";
        EXPECT_NEAR(b->width(), side, 0.01);
        EXPECT_NEAR(b->height(), side, 0.01);
        EXPECT_TRUE(places.insert({b->x, b->y}).second) << "two letters on one place";
    }
    EXPECT_EQ(g->theOne, letters[0]->name);
    EXPECT_EQ(g->rules.HowManyLetters, 15);
    EXPECT_DOUBLE_EQ(g->rules.clockSpeed, 0.5);
    s.h.seconds(1.9);
    EXPECT_FALSE(g->clockRotateNow) << "the clock waits 2 s";
    s.h.seconds(0.2);
    EXPECT_TRUE(g->clockRotateNow);
    const auto heard = s.played();
    EXPECT_TRUE(contains(heard, "Salat/backGround"));
    const auto ask = std::find(heard.begin(), heard.end(), "Salat/findLetter");
    ASSERT_NE(ask, heard.end());
    ASSERT_NE(ask + 1, heard.end());
    EXPECT_EQ(*(ask + 1), "letters/" + g->theOne) << "the request, then the letter's name";
}

TEST(SalatScreen, ARightTapBeforeTheClockPaysElevenCoins) {
    OnSalat s;
    auto* g = s.salat();
    const int before = s.h.game().ledger.numberOfCoins();
    s.tap(*g->letters[0]);
    EXPECT_FALSE(g->boardOpen());
    EXPECT_TRUE(g->mark()->visible);
    EXPECT_EQ(g->mark()->texture().name, "good");
    EXPECT_EQ(g->rules.howManyCoinsToFly, 10);
    ASSERT_TRUE(s.nextBoardDealt());
    EXPECT_EQ(s.h.game().ledger.numberOfCoins(), before + 11);
    EXPECT_EQ(g->rules.counteeSuccess, 1);
    // N = 10 is above 9: three letters more and a faster clock on the next board.
    EXPECT_EQ(g->rules.HowManyLetters, 18);
    EXPECT_EQ(s.shown().size(), 18u);
    EXPECT_NEAR(g->rules.clockSpeed, 0.53, 1e-9);
}

TEST(SalatScreen, AWrongTapReplaysTheLetterAndCostsTwoCoinsOfTheReward) {
    OnSalat s;
    auto* g = s.salat();
    auto* wrong = s.wrongButton();
    ASSERT_NE(wrong, nullptr);
    s.played();
    s.tap(*wrong);
    EXPECT_TRUE(g->boardOpen());
    EXPECT_TRUE(g->mark()->visible);
    EXPECT_EQ(g->mark()->texture().name, "wrong");
    EXPECT_EQ(g->rules.numberOfMistakes, 1);
    s.h.frames(2);
    EXPECT_TRUE(contains(s.played(), "letters/" + g->theOne));
    s.h.seconds(0.25);
    EXPECT_FALSE(g->mark()->visible) << "the wrong mark goes after 200 ms";
    s.tap(*g->letters[0]);
    EXPECT_EQ(g->rules.howManyCoinsToFly, 8);
}

TEST(SalatScreen, EitherButtonShowingTheTargetIsRight) {
    // Boards are dealt until one shows the target twice; the second button is tapped.
    OnSalat s;
    auto* g = s.salat();
    for (int board = 0; board < 40; ++board) {
        engine::Button* twin = nullptr;
        const auto letters = s.shown();
        for (size_t i = 1; i < letters.size(); ++i)
            if (letters[i]->name == g->theOne) twin = letters[i];
        if (twin) {
            s.tap(*twin);
            EXPECT_FALSE(g->boardOpen()) << "the twin closed the board";
            EXPECT_EQ(g->mark()->texture().name, "good");
            EXPECT_NEAR(g->mark()->x, twin->x - 0.5f * twin->width(), 0.5) << "the mark sits on the tapped twin";
            EXPECT_EQ(g->rules.numberOfMistakes, 0);
            return;
        }
        s.tap(*g->letters[0]);
        ASSERT_TRUE(s.nextBoardDealt());
    }
    FAIL() << "no board with the target twice in 40 boards (seed 7)";
}

TEST(SalatScreen, ATimeOutPaysNothingCountsNothingAndEases) {
    OnSalat s;
    auto* g = s.salat();
    const int coins = s.h.game().ledger.numberOfCoins();
    s.played();
    s.tap(*s.wrongButton());  // a wrong letter first: its cross must not end up on the target
    // 2 s until the clock starts, then 720 frames at 0.5 degrees.
    int waited = 2;
    while (!g->clockRotateNow && waited < 200) s.h.frames(1), ++waited;
    EXPECT_GE(waited, 118);
    EXPECT_LE(waited, 121);
    int turned = 0;
    while (g->boardOpen() && turned < 800) s.h.frames(1), ++turned;
    EXPECT_EQ(turned + 1, 720) << "720 turns of the hand; the frame that starts the clock turns it too";
    EXPECT_FALSE(g->boardOpen());
    EXPECT_FALSE(g->clockRotateNow);
    EXPECT_EQ(g->pointer()->rotation, 0) << "the hand is set upright";
    EXPECT_TRUE(g->mark()->visible);
    EXPECT_EQ(g->mark()->texture().name, "lookHere") << "a ring with no verdict, neither tick nor cross";
    EXPECT_NEAR(g->mark()->x, g->letters[0]->x - 0.5f * g->letters[0]->width(), 0.5) << "over the target";
    s.h.seconds(0.3);
    EXPECT_LT(g->mark()->alpha, 1.0f) << "it pulses";
    s.h.frames(2);
    EXPECT_TRUE(contains(s.played(), "Salat/bazzer"));
    const auto shotDir = std::getenv("OTIPELE_SHOTS");
    if (shotDir) s.h.shot(std::string(shotDir) + "/salat-timeout.png");
    // Taps after the time-out do nothing.
    s.tap(*g->letters[0]);
    EXPECT_EQ(g->rules.howManyCoinsToFly, 0);
    ASSERT_TRUE(s.h.until([&] { return g->boardOpen(); }, 300));
    EXPECT_EQ(s.h.game().ledger.numberOfCoins(), coins);
    EXPECT_EQ(g->rules.counteeSuccess, 0);
    EXPECT_EQ(g->rules.HowManyLetters, 12);
    EXPECT_NEAR(g->rules.clockSpeed, 0.44, 1e-9);
}

TEST(SalatScreen, SixRightAnswersEndTheLevelWithTheOverlay) {
    OnSalat s;
    auto* g = s.salat();
    const int start = s.h.game().ledger.numberOfCoins();
    for (int answer = 1; answer <= 5; ++answer) {
        s.tap(*g->letters[0]);
        ASSERT_TRUE(s.nextBoardDealt()) << "answer " << answer;
    }
    s.played();
    s.tap(*g->letters[0]);
    ASSERT_TRUE(s.h.until([&] { return s.h.game().collect->visible; }, 1200));
    EXPECT_TRUE(g->levelEnded()) << "no taps until the present is opened";
    EXPECT_TRUE(contains(s.played(), "endLevel"));
    EXPECT_TRUE(s.h.game().shakePresent);
    EXPECT_EQ(g->rules.counteeSuccess, 0);
    const int won = s.h.game().ledger.numberOfCoins() - start;
    EXPECT_GE(won, 6 * 2);
    EXPECT_EQ(s.h.game().ledger.howManyCoinsToUpLevel(), won);
    EXPECT_EQ(s.h.game().collect->heartTxt->text, std::to_string(won));
    EXPECT_EQ(g->alpha, 1) << "this game is not dimmed";
    // The child opens the present: the game goes on with a new board and taps allowed again.
    g->afterCollected();
    ASSERT_TRUE(s.nextBoardDealt());
    EXPECT_FALSE(g->levelEnded());
}

TEST(SalatScreen, LeavingWithStepsPendingLeavesThemHarmless) {
    OnSalat s;
    auto* g = s.salat();
    s.tap(*g->letters[0]);  // eleven coins start flying
    s.h.frames(25);         // one has landed
    s.tap(*s.h.game().home);
    EXPECT_EQ(s.h.game().whichScreenMI, Game::MENU_STATE);
    const int coins = s.h.game().ledger.numberOfCoins();
    s.h.seconds(6);  // the rest of the chain, the next board and its clock would all be due
    EXPECT_EQ(s.h.game().ledger.numberOfCoins(), coins);
    EXPECT_EQ(s.h.game().current_state, nullptr);
    // And the same while the clock waits to start and while a wrong mark waits to hide.
    s.h.game().changeState(Game::SALAT);
    ASSERT_TRUE(s.h.until([&] { return s.salat() && s.salat()->boardOpen(); }));
    s.tap(*s.wrongButton());
    s.h.game().changeState(Game::MENU_STATE);
    s.h.seconds(3);
    EXPECT_EQ(s.h.game().whichScreenMI, Game::MENU_STATE);
}

TEST(SalatScreen, DialHandMarksAndLettersSitWhereTheyBelong) {
    OnSalat s;
    auto* g = s.salat();
    const float W = float(s.h.game().stageW), H = float(s.h.game().stageH), side = 0.03f * W;
    const auto near = [](const engine::Rect& r, float x, float y, float w, float h, const char* what) {
        EXPECT_NEAR(r.x, x, 0.5) << what;
        EXPECT_NEAR(r.y, y, 0.5) << what;
        EXPECT_NEAR(r.w, w, 0.5) << what;
        EXPECT_NEAR(r.h, h, 0.5) << what;
    };
    const engine::Node* dial = nullptr;
    for (const auto& child : g->children())
        if (child->name == "clock") dial = child.get();
    ASSERT_NE(dial, nullptr);
    const auto d = dial->stageBounds();
    near(d, 0.77f * W, 0.02f * H, 0.1f * W, 1.2676f * 0.1f * W, "dial");
    const float hw = 0.04f * W, hh = 1.2676f * hw;
    near(g->pointer()->stageBounds(), d.x + d.w / 2 - hw / 2, d.y + d.h / 2 - hh / 2, hw, hh, "hand, centred on the dial");

    // Every letter lies on one of the places of the reference frame.
    for (auto* b : s.shown()) {
        bool onAPlace = false;
        for (const auto& p : SalatRules::lettersLocation)
            onAPlace |= std::abs(b->x - p.x / 2048 * W) < 0.01 && std::abs(b->y - p.y / 1152 * H) < 0.01;
        EXPECT_TRUE(onAPlace) << "letter " << b->name << " at " << b->x << ", " << b->y;
    }

    // The hand turns clockwise with the degrees counted.
    s.h.seconds(3);
    ASSERT_TRUE(g->clockRotateNow);
    EXPECT_GT(g->rules.sumClockSpeed, 0);
    EXPECT_NEAR(g->pointer()->rotation, g->rules.sumClockSpeed * 3.14159265 / 180, 1e-4);

    // The marks: two letter sides wide, each with its own height, half a side up and left of the letter.
    auto* wrong = s.wrongButton();
    ASSERT_NE(wrong, nullptr);
    s.tap(*wrong);
    near(g->mark()->stageBounds(), wrong->x - side / 2, wrong->y - side / 2, 2 * side, 1.1307f * 2 * side, "wrong mark");
    auto* right = g->letters[0];
    s.tap(*right);
    near(g->mark()->stageBounds(), right->x - side / 2, right->y - side / 2, 2 * side, 0.9267f * 2 * side, "good mark");
}

TEST(SalatScreen, LeavingWithTheOverlayUpPaysThePresentAndTheNextVisitStartsClean) {
    OnSalat s;
    for (int answer = 1; answer <= 5; ++answer) {
        s.tap(*s.salat()->letters[0]);
        ASSERT_TRUE(s.nextBoardDealt()) << "answer " << answer;
    }
    s.tap(*s.salat()->letters[0]);
    auto& collect = *s.h.game().collect;
    ASSERT_TRUE(s.h.until([&] { return collect.visible; }, 1200));
    const int coins = s.h.game().ledger.numberOfCoins();
    s.tap(*s.h.game().home);
    EXPECT_FALSE(collect.visible) << "the overlay goes with its game";
    const int paid = s.h.game().ledger.numberOfCoins() - coins;
    EXPECT_GE(paid, 1);
    EXPECT_LE(paid, 5);
    EXPECT_EQ(s.h.game().rt->readObject("numberOfCoins"), coins + paid) << "written at once";
    s.h.game().changeState(Game::SALAT);
    ASSERT_TRUE(s.h.until([&] { return s.salat() && s.salat()->boardOpen(); }));
    EXPECT_FALSE(collect.visible);
    EXPECT_EQ(int(s.shown().size()), 15);
}

TEST(SalatScreen, AContinuationThisVisitDidNotEarnLeavesItsBoardInPlay) {
    OnSalat s;
    auto* g = s.salat();
    const std::string target = g->theOne;
    std::vector<std::pair<float, float>> where;
    for (auto* b : s.shown()) where.push_back({b->x, b->y});

    g->afterCollected();  // as the present does when it opens over this visit
    s.h.frames(30);       // a flight out would be half way by now
    EXPECT_TRUE(g->boardOpen());
    EXPECT_FALSE(g->levelEnded());
    EXPECT_EQ(g->theOne, target);
    EXPECT_EQ(g->rules.HowManyLetters, 15) << "no difficulty step without a board played";
    const auto now = s.shown();
    ASSERT_EQ(now.size(), where.size());
    for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(now[i]->x, where[i].first) << "letter " << i << " moved";
        EXPECT_EQ(now[i]->y, where[i].second) << "letter " << i << " moved";
    }
    // The board still pays and deals the next one as usual, once; and a present opened while
    // its letters fly out takes nothing from the board after it.
    s.tap(*g->letters[0]);
    ASSERT_TRUE(s.h.until([&] { return !g->boardOpen() && s.h.engine().tweens.isTweening(*g->letters[0]); }, 600));
    g->afterCollected();
    ASSERT_TRUE(s.h.until([&] { return g->boardOpen(); }, 600));
    EXPECT_EQ(g->rules.HowManyLetters, 18);
    EXPECT_EQ(int(s.shown().size()), 18);
    s.h.seconds(1.5);  // no second flight takes the new board away
    for (auto* b : s.shown()) {
        EXPECT_GE(b->x, 0) << "letter " << b->name << " flew off the new board";
        EXPECT_GE(b->y, 0) << "letter " << b->name << " flew off the new board";
    }
}

TEST(SalatScreen, ARightTapWithinTheWrongMarksTimeKeepsTheGoodMark) {
    OnSalat s;
    auto* g = s.salat();
    auto* wrong = s.wrongButton();
    ASSERT_NE(wrong, nullptr);
    s.tap(*wrong);  // two frames: the wrong mark's 200 ms are still running
    s.tap(*g->letters[0]);
    ASSERT_FALSE(g->boardOpen());
    s.h.seconds(0.3);
    EXPECT_TRUE(g->mark()->visible) << "the late hide of the wrong mark took the good one";
    EXPECT_EQ(g->mark()->texture().name, "good");
    EXPECT_EQ(g->rules.howManyCoinsToFly, 10 - 2);
}

TEST(SalatScreen, TapsOnTheTableReachNothingBeneath) {
    // The map's shortcut buttons stay in the scene under the game; a finger on the table where
    // one of them lies must not open its screen.
    OnSalat s;
    for (engine::Button* b : {s.h.game().greeting, s.h.game().parentsScreen, s.h.game().stampsScreen}) {
        ASSERT_NE(b, nullptr);
        const auto r = b->stageBounds();
        const engine::Point p{r.x + r.w / 2, r.y + r.h / 2};
        s.h.engine().stage.touch(1, engine::TouchPhase::Began, p);
        s.h.frames(1);
        s.h.engine().stage.touch(1, engine::TouchPhase::Ended, p);
        s.h.frames(2);
        EXPECT_EQ(s.h.game().whichScreenMI, Game::SALAT) << "a tap at " << b->name << " left the game";
    }
}
