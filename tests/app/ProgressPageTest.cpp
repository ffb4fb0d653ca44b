// The progress page from a fixture log: each letter's colour by its recent answers in every game,
// the words missed most, the minutes per day, and the page as the shell opens it.
#include <gtest/gtest.h>

#include "Objects/LearningSummary.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "engine/PlatformFixture.h"
#include "states/ProgressPage.h"
#include "support/HeadlessGame.h"

using learningsummary::Sureness;

namespace {

// Plays a row of answers into the log, oldest first: 1 is right and any other character wrong.
void give(LearningLog& log, const std::string& item, int game, const std::string& answers) {
    for (char c : answers) log.answer(item, game, c == '1');
}

}  // namespace

TEST(LearningSummary, LettersWordsAndDays) {
    enginetest::TempDir dir;
    engine::RecordStore store{dir.path()};
    SaveRetriveLocalStorage rt{store};
    // The log's clock reads day and seconds by reference, so the test moves time on by assigning
    // to them.
    int day = 500;
    double seconds = 0;
    LearningLog log;
    log.open(rt, {[&] { return day; }, [&] { return seconds; }});
    give(log, LearningLog::letter(1), Game::SALAT, "1111");
    give(log, LearningLog::letter(2), Game::SALAT, "1011");
    give(log, LearningLog::letter(2), Game::ICE, "1");  // 4 of 5 right across two games
    // Three right answers and no miss are still too few to be Known, while the four of letter 1
    // are enough.
    give(log, LearningLog::letter(3), Game::SALAT, "111");
    // Eleven answers, of which the log keeps the last eight, all of them right.
    give(log, LearningLog::letter(4), Game::SALAT, "00111111111");  // the old misses have gone
    give(log, LearningLog::letter(5), Game::UNDERWATER, "0011");
    const struct {
        int letter;
        Sureness sure;
    } cases[] = {{1, Sureness::Known},    {2, Sureness::Known},    {3, Sureness::Learning},
                 {4, Sureness::Known},    {5, Sureness::Learning}, {6, Sureness::NotMet}};
    for (const auto& c : cases) EXPECT_EQ(learningsummary::letter(log, c.letter), c.sure) << "letter " << c.letter;

    give(log, LearningLog::word("בית"), Game::MAZE, "01");
    give(log, LearningLog::word("בית"), Game::BREAKINGBREAKS, "0");
    give(log, LearningLog::word("כלב"), Game::MAZE, "0");
    give(log, LearningLog::word("דג"), Game::MAZE, "11");
    give(log, LearningLog::sentence(4), Game::SENTENCES, "001");
    // Two misses each for the first word and for the sentence, which is listed by its item key;
    // the limit of 2 leaves out the word missed once.
    const auto missed = learningsummary::mostMissed(log, 2);
    ASSERT_EQ(missed.size(), 2u);
    EXPECT_EQ(missed[0].word, "בית");
    EXPECT_EQ(missed[0].wrong, 2) << "counted over both games";
    EXPECT_EQ(missed[1].word, "sentence/4");

    seconds = 125;
    // Booked before the day moves on, or all the time would go to day 502. Day 500 gets 125
    // seconds, 2 minutes, and day 502 the 60 seconds since.
    log.bookTime();
    day = 502;
    seconds = 185;
    log.bookTime();
    // Four days ending at 502, oldest first: 499, 500, 501 and 502. Days without play count as 0.
    EXPECT_EQ(learningsummary::minutesPerDay(log, 502, 4), (std::vector<int>{0, 2, 0, 1}));
}

TEST(ProgressPage, ColoursEachLetterFromTheLog) {
    HeadlessGame h;
    ASSERT_TRUE(h.startedOnTheMap());
    // The game's own log, filled before the page is opened, since the page takes its colours from
    // it.
    auto& log = h.game().learning;
    give(log, LearningLog::letter(1), Game::SALAT, "11111");
    give(log, LearningLog::letter(7), Game::READlETTERS, "10");
    h.game().changeState(Game::PROGRESS);
    ASSERT_EQ(h.game().whichScreenMI, Game::PROGRESS);
    auto* page = dynamic_cast<ProgressPage*>(h.game().current_state);
    ASSERT_NE(page, nullptr);
    // The boxes are read only once the page is built.
    ASSERT_TRUE(h.until([&] { return page->built(); }));
    for (int n = 1; n <= letters::kLetterCount; ++n) {
        const auto want = n == 1 ? ProgressPage::kKnown : n == 7 ? ProgressPage::kLearning : ProgressPage::kNotMet;
        // Letters count from 1 and boxes from 0. Only letters 1 and 7 have answers, so the others
        // must show the colour for not met.
        EXPECT_EQ(page->letterBoxes()[size_t(n - 1)]->color, want) << "letter " << n;
    }
    h.game().changeState(Game::MAP);
    EXPECT_EQ(h.game().whichScreenMI, Game::MAP);
}
