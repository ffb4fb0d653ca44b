// The picture-word question over the real dictionary: four short words with four different
// first letters, the shown one among them at each position about equally often; and the
// dictionary reader, which skips what it cannot use.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "Objects/QuestionRules.h"
#include "support/TestFiles.h"

namespace {

// The file is read anew on each call, and the counts 205, 53 and 19 below come from its rows, so
// adding or removing words in it means updating them.
std::vector<PictureWord> dictionary() {
    return parsePictureWords(testfiles::readFile(testfiles::sourceDir() / "content/words.tsv"));
}

TEST(PictureWords, ReadsTheDictionaryAndSkipsWhatItCannotUse) {
    const auto table = dictionary();
    ASSERT_EQ(table.size(), 205u);
    EXPECT_EQ(table.front().code, "A1");
    EXPECT_EQ(table.front().picturePath(), "/GeneralAssets/elementsWords/imageA1.png");

    // Each row tests one rule: a comment and a blank line are passed over, C has no number in its
    // second column and D has no word, so both are dropped. B keeps its word despite the carriage
    // return, and E shows that the picture column may be left out.
    const auto odd = parsePictureWords("# a comment\n\nB\t2\tבצל\temoji:1f9c5\r\nC\tx\tגמל\temoji:1\nD\t1\n"
                                       "E\t3\tהר\n");
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(odd[0].code, "B2");
    EXPECT_EQ(odd[0].word, "בצל");
    EXPECT_EQ(odd[1].code, "E3");
    EXPECT_EQ(utf8Letters("בצל"), (std::vector<std::string>{"ב", "צ", "ל"}));
}

TEST(QuestionRules, FourShortWordsWithFourInitialsTheShownOneEquallyLikelyAnywhere) {
    QuestionRules q(dictionary());
    EXPECT_EQ(q.candidates().size(), 53u) << "words of at most three letters";
    std::set<std::string> initials;
    for (const auto& e : q.candidates()) initials.insert(utf8Letters(e.word).front());
    EXPECT_EQ(initials.size(), 19u);

    // A fixed seed repeats the same draws on every run with the same library, so the share test
    // below does not pass or fail by luck.
    std::mt19937 gen(17);
    auto rnd = [&] { return std::uniform_real_distribution<double>(0, 1)(gen); };
    const int questions = 8000;
    int at[4] = {};
    std::set<std::string> shownWords;
    for (int n = 0; n < questions; ++n) {
        q.setWordAndImages(rnd);
        ASSERT_EQ(q.imagesNow.size(), 4u);
        std::set<std::string> first;
        for (const auto& e : q.imagesNow) {
            ASSERT_LE(utf8Letters(e.word).size(), 3u) << e.word;
            first.insert(utf8Letters(e.word).front());
        }
        ASSERT_EQ(first.size(), 4u) << "four different first letters";
        ASSERT_GE(q.theWord, 0);
        ASSERT_LT(q.theWord, 4);
        EXPECT_TRUE(q.isRight(q.theWord));
        // The modulo wraps the wrong answer round: with the shown word at 3, position 0 is tried.
        EXPECT_FALSE(q.isRight((q.theWord + 1) % 4));
        ++at[q.theWord];
        shownWords.insert(q.shown().word);
    }
    // 8000 questions give 2000 expected per position, and 8 percent of that allows 160 either way,
    // about four standard deviations.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(at[k], questions / 4, questions / 4 * 0.08) << "position " << k;
    EXPECT_EQ(shownWords.size(), 53u) << "every short word gets asked";
}

TEST(QuestionRules, ATableWithFewInitialsGivesWhatItHas) {
    QuestionRules q({{"A1", "אש"}, {"A2", "אגס"}, {"B1", "בית"}});
    // Two of the three words share an initial, so only two pictures can be offered. A draw near 1
    // would pick past the end if the position were still scaled to four.
    q.setWordAndImages([] { return 0.99; });
    ASSERT_EQ(q.imagesNow.size(), 2u);
    EXPECT_LT(q.theWord, 2) << "the shown word is one of those offered";
}

}  // namespace
