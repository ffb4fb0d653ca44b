// The sentence builder on the headless platform: the deal, dragging into and out of places (with
// the guard and the lit place), the check button, the reading right to left and its judging, a
// reading that goes on over missing or silent recordings, six sentences to the overlay and the
// seventh after the present, and leaving with a reading and coins pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Objects/CollectWinning.h"
#include "Objects/Present.h"
#include "managers/PlayGenericSound.h"
#include "states/Sentences.h"
#include "support/HeadlessGame.h"

namespace {

int count(const std::vector<std::string>& v, const std::string& s) { return int(std::count(v.begin(), v.end(), s)); }

std::vector<std::string> sentenceWords(const std::vector<std::string>& heard) {
    std::vector<std::string> out;
    for (const auto& s : heard)
        if (s.starts_with("sentences/") && std::isdigit(static_cast<unsigned char>(s[10]))) out.push_back(s.substr(10));
    return out;
}

// A started game on screen 10 with its first sentence dealt.
struct OnSentences {
    HeadlessGame h;
    std::vector<std::string> heard;
    explicit OnSentences(uint64_t seed = 7) : h("", "android", seed) {
        EXPECT_TRUE(h.startedOnTheMap());
        h.game().changeState(Game::SENTENCES);
        EXPECT_TRUE(h.until([&] { return s() && s()->dealt(); }));
        listen();
    }
    Sentences* s() { return dynamic_cast<Sentences*>(h.game().current_state); }
    float W() { return float(h.game().stageW); }
    float H() { return float(h.game().stageH); }
    void listen() {
        auto p = h.engine().audio.takePlayed();
        heard.insert(heard.end(), p.begin(), p.end());
    }
    void frames(int n) {
        h.frames(n);
        listen();
    }
    // The card showing a name ("7B"), or -1.
    int cardShowing(const std::string& name) {
        for (int k = 0; k < 3; ++k)
            if (s()->card(k)->name == name) return k;
        return -1;
    }
    // Drags card k by its centre to (x, y) in a few steps and lifts the finger there.
    void drag(int k, engine::Point to, int steps = 6) {
        auto* c = s()->card(k);
        const engine::Point from{c->x, c->y};
        h.engine().stage.touch(2, engine::TouchPhase::Began, from);
        frames(1);
        const float off = 0.1f * SentencesRules::wordPlaceSize(W());
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            h.engine().stage.touch(2, engine::TouchPhase::Moved,
                                   {from.x + (to.x + off - from.x) * t, from.y + (to.y - from.y) * t});
            frames(1);
        }
        h.engine().stage.touch(2, engine::TouchPhase::Ended, {to.x + off, to.y});
        frames(1);
    }
    void toPlace(const std::string& word, int place) {
        const int k = cardShowing(word);
        ASSERT_GE(k, 0) << word;
        drag(k, SentencesRules::placeCentre(place, W(), H()));
    }
    // Lays the set's words into the places (A in place 3, the first word on the right).
    void layRight() {
        const std::string n = std::to_string(s()->rules.imageSetNumber);
        toPlace(n + "A", 3);
        toPlace(n + "B", 2);
        toPlace(n + "C", 1);
    }
    void tapCheck() {
        const auto b = s()->rules.checkButton(W(), H());
        const engine::Point p{b.x + b.w / 2, b.y + b.h / 2};
        h.engine().stage.touch(1, engine::TouchPhase::Began, p);
        frames(1);
        h.engine().stage.touch(1, engine::TouchPhase::Ended, p);
        frames(1);
    }
    bool nextDealt(int maxFrames = 1800) {
        h.until([&] { return !s()->dealt(); }, maxFrames);
        const bool ok = h.until([&] { return s()->dealt(); }, maxFrames);
        listen();
        return ok;
    }
};

}  // namespace

TEST(SentencesScreen, DealsTheSetsThreeCardsInTheTrayWithTheInstructions) {
    OnSentences t;
    auto* g = t.s();
    const std::string n = std::to_string(g->rules.imageSetNumber);
    std::set<std::string> names;
    for (int k = 0; k < 3; ++k) {
        auto* c = g->card(k);
        names.insert(c->name);
        EXPECT_EQ(c->texture().name, c->name);
        EXPECT_NEAR(c->width(), 0.09f * t.W(), 0.01);
        const auto home = SentencesRules::traySlot(k + 1, t.W(), t.H());
        EXPECT_FLOAT_EQ(c->x, home.x);
        EXPECT_FLOAT_EQ(c->y, home.y);
    }
    EXPECT_EQ(names, (std::set<std::string>{n + "A", n + "B", n + "C"}));
    EXPECT_EQ(count(t.heard, "sentences/instructions"), 1);
    EXPECT_EQ(t.h.game().playSound->channels().background, "sentences/sentencesBack");
    EXPECT_EQ(g->rules.difficuly, 0);
}

TEST(SentencesScreen, CardsSnapIntoEmptyPlacesOnlyAndComeOutAgainAfterTheGuard) {
    OnSentences t;
    auto* g = t.s();
    const float W = t.W(), H = t.H();
    const auto p2 = SentencesRules::placeCentre(2, W, H);
    t.drag(0, p2);
    EXPECT_EQ(count(t.heard, "sentences/chooseWord"), 1);
    EXPECT_FLOAT_EQ(g->card(0)->x, p2.x) << "snapped onto the place's centre";
    EXPECT_FLOAT_EQ(g->card(0)->y, p2.y);
    EXPECT_TRUE(g->rules.full(2));
    EXPECT_EQ(g->rules.nameIn(2), g->card(0)->name);

    // A second card onto the full place goes back to its slot when the finger lifts.
    t.drag(1, p2);
    const auto home1 = SentencesRules::traySlot(2, W, H);
    EXPECT_FLOAT_EQ(g->card(1)->x, home1.x);
    EXPECT_FLOAT_EQ(g->card(1)->y, home1.y);

    // Lifting the first one out empties the place; held over it for less than 400 ms it does not
    // fall back in, later it does.
    auto* c = g->card(0);
    const float off = 0.1f * SentencesRules::wordPlaceSize(W);
    t.h.engine().stage.touch(3, engine::TouchPhase::Began, {c->x, c->y});
    t.frames(1);
    EXPECT_FALSE(g->rules.full(2));
    t.h.engine().stage.touch(3, engine::TouchPhase::Moved, {p2.x + off + 4, p2.y});
    t.frames(12);  // 0.2 s
    EXPECT_FALSE(g->rules.full(2));
    EXPECT_TRUE(g->allowMove);
    EXPECT_EQ(g->place(2)->texture().name, "wordPlaceLit") << "the place it is heading for is lit";
    t.frames(18);  // past 0.4 s
    EXPECT_TRUE(g->rules.full(2));
    EXPECT_FALSE(g->allowMove);
    EXPECT_EQ(g->place(2)->texture().name, "wordPlace");
    t.h.engine().stage.touch(3, engine::TouchPhase::Ended, {p2.x + off + 4, p2.y});
    t.frames(1);
    EXPECT_FLOAT_EQ(c->x, p2.x) << "lifting the finger leaves a snapped card in its place";
}

TEST(SentencesScreen, TheCheckButtonAsksForEmptyPlacesAndReadsRightToLeft) {
    OnSentences t;
    auto* g = t.s();
    t.tapCheck();
    EXPECT_EQ(count(t.heard, "sentences/emptySquares"), 1);
    EXPECT_EQ(g->rules.wordPlayNow, 0);

    // A wrong order: read as it lies (place 3, 2, 1), then "Tryagain", the cards stay.
    const std::string n = std::to_string(g->rules.imageSetNumber);
    t.toPlace(n + "B", 3);
    t.toPlace(n + "A", 2);
    t.toPlace(n + "C", 1);
    t.heard.clear();
    t.tapCheck();
    t.tapCheck();  // during the reading: nothing
    ASSERT_TRUE(t.h.until([&] { return g->rules.howManyFailedLocate == 1; }, 600));
    t.frames(2);
    EXPECT_EQ(sentenceWords(t.heard), (std::vector<std::string>{n + "B", n + "A", n + "C"}));
    EXPECT_EQ(count(t.heard, "Tryagain"), 1);
    // The two cards in a wrong place shake and dim; the last word, rightly in place 1, stays still.
    auto& tweens = t.h.engine().tweens;
    EXPECT_TRUE(tweens.isTweening(*g->card(t.cardShowing(n + "B"))));
    EXPECT_TRUE(tweens.isTweening(*g->card(t.cardShowing(n + "A"))));
    EXPECT_LT(g->card(t.cardShowing(n + "B"))->alpha, 1.0f);
    EXPECT_FALSE(tweens.isTweening(*g->card(t.cardShowing(n + "C"))));
    t.frames(30);
    EXPECT_FLOAT_EQ(g->card(t.cardShowing(n + "B"))->x, SentencesRules::placeCentre(3, t.W(), t.H()).x)
        << "the shake comes to rest on the place";
    EXPECT_FLOAT_EQ(g->card(t.cardShowing(n + "B"))->alpha, 1.0f);

    // Put right: the first word, moved from place 2 onto the full place 3, swaps with the card
    // there; read again and paid, N + 1 coins after a wrong check.
    t.toPlace(n + "A", 3);
    const int a = t.cardShowing(n + "A"), b = t.cardShowing(n + "B");
    EXPECT_TRUE(g->rules.isRight());
    EXPECT_FLOAT_EQ(g->card(a)->x, SentencesRules::placeCentre(3, t.W(), t.H()).x);
    EXPECT_FLOAT_EQ(g->card(b)->x, SentencesRules::placeCentre(2, t.W(), t.H()).x) << "swapped into place 2";
    EXPECT_FLOAT_EQ(g->card(b)->y, SentencesRules::placesY(t.W(), t.H()));
    const int coins = t.h.game().ledger.numberOfCoins();
    t.heard.clear();
    t.tapCheck();
    t.frames(2);
    EXPECT_NEAR(g->card(a)->width(), 1.15f * 0.09f * t.W(), 0.01) << "the word being read stands out";
    EXPECT_NEAR(g->card(b)->width(), 0.09f * t.W(), 0.01);
    ASSERT_TRUE(t.h.until([&] { return g->rules.howManyCoinsToFly > 0; }, 600));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(g->card(k)->width(), 0.09f * t.W(), 0.01) << "all alike once read";
    ASSERT_TRUE(t.nextDealt());
    EXPECT_EQ(sentenceWords(t.heard), (std::vector<std::string>{n + "A", n + "B", n + "C"}));
    const int won = t.h.game().ledger.numberOfCoins() - coins;
    EXPECT_GE(won, 9);   // 10 - 2 + 0..3, and the last coin of the chain
    EXPECT_LE(won, 12);
    EXPECT_EQ(g->rules.succes, 0);
}

TEST(SentencesScreen, AMissingOrSilentRecordingDoesNotStopTheJudging) {
    OnSentences t;
    auto* g = t.s();
    // Cards named after a set without recordings: each step passes after a short silence.
    g->rules.clearPlaces();
    g->rules.drop(1, "99C");
    g->rules.drop(2, "99B");
    g->rules.drop(3, "99A");
    t.tapCheck();
    EXPECT_EQ(g->rules.wordPlayNow, 1);
    t.frames(18);
    EXPECT_EQ(g->rules.wordPlayNow, 1);
    t.frames(8);
    EXPECT_EQ(g->rules.wordPlayNow, 2) << "after 0.4 s the next word";
    ASSERT_TRUE(t.h.until([&] { return g->rules.howManyCoinsToFly > 0; }, 120)) << "judged right";

    // A recording that never reports its end: given up after a while, the reading goes on.
    ASSERT_TRUE(t.nextDealt());
    t.layRight();
    t.heard.clear();
    const int coins = t.h.game().ledger.numberOfCoins();
    t.tapCheck();
    t.frames(3);
    t.h.game().playSound->ResetSoundWithFunBack();  // the first word is cut: its end never comes
    ASSERT_TRUE(t.nextDealt(60 * 12));
    EXPECT_GT(t.h.game().ledger.numberOfCoins(), coins);
    EXPECT_EQ(sentenceWords(t.heard).size(), 3u);
}

TEST(SentencesScreen, SixSentencesEndTheLevelAndThePresentDealsTheSeventh) {
    OnSentences t(11);
    auto* g = t.s();
    const int start = t.h.game().ledger.numberOfCoins();
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE("sentence " + std::to_string(i));
        t.layRight();
        t.tapCheck();
        if (i < 6) ASSERT_TRUE(t.nextDealt());
    }
    ASSERT_TRUE(t.h.until([&] { return t.h.game().collect->visible; }, 60 * 20));
    t.listen();
    EXPECT_EQ(count(t.heard, "endLevel"), 1);
    const int won = t.h.game().ledger.numberOfCoins() - start;
    // Five first-time sentences at 11..14, the fifth and sixth with the bonus of up to 5 more.
    EXPECT_GE(won, 6 * 11);
    EXPECT_LE(won, 6 * 14 + 2 * 5);
    EXPECT_EQ(g->rules.difficuly, 1);
    EXPECT_FALSE(g->dealt() && g->rules.counterSuccess != 0);
    t.h.game().collect->present->open();
    t.h.seconds(2.6);
    ASSERT_TRUE(t.h.until([&] { return g->dealt(); }, 600)) << "the seventh sentence after the present";
    EXPECT_EQ(g->rules.wordPlayNow, 0);
}

TEST(SentencesScreen, LeavingDuringTheReadingOrTheCoinsLeavesNothingBehind) {
    for (int stage = 0; stage < 2; ++stage) {
        SCOPED_TRACE(stage == 0 ? "reading" : "coins");
        OnSentences t;
        const int before = engine::Texture::liveCount();
        t.layRight();
        t.tapCheck();
        if (stage == 1) ASSERT_TRUE(t.h.until([&] { return t.s()->counterFlyCoins() > 0; }, 600));
        const int coins = t.h.game().ledger.numberOfCoins();
        ASSERT_TRUE(t.h.engine().stage.onBackKey());
        t.frames(600);  // the rest of the reading, the coin start and the chain find nothing
        EXPECT_EQ(t.h.game().whichScreenMI, Game::MENU_STATE);
        EXPECT_LE(t.h.game().ledger.numberOfCoins(), coins + 1) << "no chain goes on paying";
        EXPECT_LT(engine::Texture::liveCount(), before);
    }
}
