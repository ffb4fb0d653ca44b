// The grown-ups' question: its number words and questions, and on the headless game that nothing
// leaves the app (share sheet, sibling app, store page) unless it was answered rightly, while the
// setting "parentalGate" off goes straight on.
#include <gtest/gtest.h>

#include <set>

#include "MainP/AppSettings.h"
#include "MainP/ExitFlow.h"
#include "MainP/ParentalGate.h"
#include "MainP/ParentalGateRules.h"
#include "engine/Random.h"
#include "support/HeadlessGame.h"

namespace {

// Round tens stand alone, 11 to 19 take two words, and from 21 on the unit is joined to the ten by
// a leading "ו". Numbers outside 1 to 99, here 0 and 100, give an empty string.
TEST(ParentalGateRules, NumberWordsInTheCountingForm) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "אחת"},          {2, "שתיים"},        {9, "תשע"},           {10, "עשר"},
        {11, "אחת עשרה"},    {12, "שתים עשרה"},   {19, "תשע עשרה"},    {20, "עשרים"},
        {21, "עשרים ואחת"},  {32, "שלושים ושתיים"}, {48, "ארבעים ושמונה"}, {66, "שישים ושש"},
        {90, "תשעים"},        {99, "תשעים ותשע"},  {0, ""},              {100, ""},
    };
    for (const auto& [n, w] : cases) EXPECT_EQ(ParentalGateRules::words(n), w) << n;
}

// Draws 2000 questions from one seeded source, so a failure comes back the same on the next run.
// Both numbers lie in 21 to 49, which keeps the sum between 42 and 98.
TEST(ParentalGateRules, EveryQuestionHasOneRightAnswerAndTwoNearWrongOnes) {
    engine::Random random(3);
    std::set<int> rightPlaces;
    for (int i = 0; i < 2000; ++i) {
        const auto q = ParentalGateRules::draw([&] { return random.random(); });
        for (int n : {q.a, q.b}) {
            EXPECT_GE(n, 21);
            EXPECT_LE(n, 49);
            EXPECT_NE(n % 10, 0) << "a round ten is too easy to read";
        }
        ASSERT_GE(q.correct, 0);
        ASSERT_LT(q.correct, 3);
        // Gathered over the whole loop and judged after it, as a single question cannot show that
        // the place varies.
        rightPlaces.insert(q.correct);
        const int sum = q.a + q.b;
        EXPECT_EQ(q.answers[size_t(q.correct)], sum);
        std::set<int> distinct(q.answers.begin(), q.answers.end());
        EXPECT_EQ(distinct.size(), 3u);
        // A wrong answer misses by one or by ten: for 21 and 22 the sum is 43, and the wrong ones
        // come from 33, 42, 44 and 53.
        for (int k = 0; k < 3; ++k)
            if (k != q.correct) EXPECT_TRUE(std::abs(q.answers[size_t(k)] - sum) == 1 || std::abs(q.answers[size_t(k)] - sum) == 10);
        // This checks how the sentence is put together; the number words themselves are checked by
        // the test above.
        EXPECT_EQ(q.text, "כמה הם " + ParentalGateRules::words(q.a) + " ועוד " + ParentalGateRules::words(q.b) + "?");
        EXPECT_EQ(q.text.find_first_of("0123456789"), std::string::npos) << "no digit gives the sum away";
    }
    EXPECT_EQ(rightPlaces.size(), 3u) << "the right answer is not always in one place";
}

// The rules drawn with a source at its very ends still give numbers in range.
TEST(ParentalGateRules, ExtremeRandomValuesStayInRange) {
    for (double v : {0.0, 0.999999999}) {
        // The source repeats the same value, so draw also has to finish without waiting for a
        // different one.
        const auto q = ParentalGateRules::draw([v] { return v; });
        EXPECT_GE(q.a, 21);
        EXPECT_LE(q.a, 49);
        EXPECT_EQ(q.answers[size_t(q.correct)], q.a + q.b);
    }
}

// A fresh game standing on the map, with the gate's setting left as it starts. shared and opened
// give totals since the start, so tests that need a difference take the count first.
struct OnMap {
    HeadlessGame h;
    OnMap() : h("") {
        EXPECT_TRUE(h.startedOnTheMap());
    }
    ExitFlow& flow() { return *h.game().exitFlow; }
    ParentalGate& gate() { return flow().gate; }
    size_t shared() { return h.engine().share.history().size(); }
    size_t opened() { return h.engine().urls.opened().size(); }
    // Closes the gate's question: pass, fail by a wrong button, or dismiss without one.
    enum class Answer { Right, Wrong, Dismiss };
    // Makes sure that the alert on top is the gate's own question before pressing anything. A
    // fatal assertion here ends only this helper; the calling test runs on.
    void answer(Answer a) {
        ASSERT_TRUE(gate().open());
        const auto* top = h.engine().alerts.top();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->title, ParentalGate::kTitle);
        ASSERT_EQ(top->buttons.size(), 3u);
        const int right = gate().question()->correct;
        if (a == Answer::Right) h.engine().alerts.press(right);
        else if (a == Answer::Wrong) h.engine().alerts.press((right + 2) % 3);
        else h.engine().alerts.dismiss();
        h.frames(1);
        EXPECT_FALSE(gate().open());
    }
};

// Tries two ways out with three answers each, every pair in a new game so that no earlier share or
// opened address is counted.
TEST(ParentalGate, OnByDefaultAndEachWayOutWaitsForTheRightAnswer) {
    struct Way {
        const char* name;
        std::function<void(ExitFlow&)> go;
        // A sibling app makes two: the attempt to launch it and, as it is not installed here, its
        // store page.
        size_t shares, opens;  // what a right answer leads to
        double waitMs;
    };
    const std::vector<Way> ways = {
        {"share", [](ExitFlow& f) { f.shareUsN(); }, 1, 0, 0},
        {"sibling app", [](ExitFlow& f) { f.launchSibling(Sibling::Memory); }, 0, 2, 600},
    };
    for (const auto& w : ways) {
        for (auto a : {OnMap::Answer::Right, OnMap::Answer::Wrong, OnMap::Answer::Dismiss}) {
            SCOPED_TRACE(std::string(w.name) + " answer " + std::to_string(int(a)));
            OnMap m;
            EXPECT_TRUE(m.gate().enabled());
            const size_t shared = m.shared(), opened = m.opened();
            w.go(m.flow());
            m.h.frames(1);
            EXPECT_EQ(m.shared(), shared) << "nothing before the answer";
            EXPECT_EQ(m.opened(), opened);
            m.answer(a);
            // The wait also follows a wrong or dismissed answer, so something opened late would
            // still be noticed.
            m.h.seconds(w.waitMs / 1000 + 0.1);
            const bool right = a == OnMap::Answer::Right;
            EXPECT_EQ(m.shared(), shared + (right ? w.shares : 0));
            EXPECT_EQ(m.opened(), opened + (right ? w.opens : 0));
            EXPECT_EQ(m.h.engine().alerts.top(), nullptr);
            EXPECT_FALSE(m.h.engine().quitting());
        }
    }
}

// firstExit is cleared by a share that really happened, not by the request for one. After the
// wrong answer the next back key therefore brings the same prompt again, and only the right answer
// uses it up.
TEST(ParentalGate, AWrongAnswerToTheShareOfferKeepsTheSharePromptForTheNextBackKey) {
    OnMap m;
    m.h.engine().stage.onBackKey();
    m.h.frames(1);
    ASSERT_NE(m.h.engine().alerts.top(), nullptr);
    m.h.engine().alerts.press(1);  // "שתף"
    m.h.frames(1);
    m.answer(OnMap::Answer::Wrong);
    EXPECT_EQ(m.shared(), 0u);
    EXPECT_TRUE(m.flow().firstExit) << "nothing was shared";
    m.h.engine().stage.onBackKey();
    m.h.frames(1);
    ASSERT_NE(m.h.engine().alerts.top(), nullptr);
    EXPECT_EQ(m.h.engine().alerts.top()->title, "ואהבת לרעך כמוך");
    m.h.engine().alerts.press(1);
    m.h.frames(1);
    m.answer(OnMap::Answer::Right);
    EXPECT_EQ(m.shared(), 1u);
    EXPECT_FALSE(m.flow().firstExit);
}

// answerGate's result says whether a question was there to answer, not whether the answer was
// right: answering wrongly also returns true, though nothing is shared.
TEST(ParentalGate, TheAutomationAnswersOnlyAnOpenQuestion) {
    OnMap m;
    auto& e = m.h.engine();
    ASSERT_TRUE(e.answerGate);
    EXPECT_FALSE(e.answerGate(true)) << "no question is open";
    m.flow().shareUsN();
    EXPECT_TRUE(e.answerGate(false));
    m.h.frames(1);
    EXPECT_EQ(m.shared(), 0u);
    m.flow().shareUsN();
    EXPECT_TRUE(e.answerGate(true));
    m.h.frames(1);
    EXPECT_EQ(m.shared(), 1u);
    // Another alert over the question: the automation must not answer that one.
    m.flow().shareUsN();
    // This alert now lies on top while the gate's question is still waiting under it.
    m.h.game().showSimpleAlert("x", "y");
    EXPECT_FALSE(e.answerGate(true));
}

TEST(ParentalGate, TheSettingOffGoesStraightOn) {
    for (const char* off : {"off", "false", "no", "0"}) {
        SCOPED_TRACE(off);
        OnMap m;
        // Set after the game has started, so the gate has to look at the setting when it is asked,
        // not once at startup.
        m.h.engine().settings.set(AppSettings::kParentalGate, off);
        m.flow().shareUsN();
        m.h.frames(1);
        EXPECT_FALSE(m.gate().open());
        EXPECT_EQ(m.h.engine().alerts.top(), nullptr);
        EXPECT_EQ(m.shared(), 1u);
    }
}

}  // namespace
