// Letter numbers, codes and the names composed from them.
#include <gtest/gtest.h>

#include "content/Letters.h"
#include "MainP/Game.h"
#include "Objects/HebrewLetters.h"

// The codes run from A as 1 to V as 22, so W, the next capital, gives 0 just as an empty,
// lower-case or two-letter string does.
TEST(HebrewLetters, CodesMapToNumbersAndBack) {
    struct Case {
        const char* code;
        int number;
    };
    const Case cases[] = {{"A", 1}, {"B", 2}, {"K", 11}, {"L", 12}, {"V", 22}};
    for (const auto& c : cases) {
        EXPECT_EQ(HebrewLetters::codeToNumber(c.code), c.number) << c.code;
        EXPECT_EQ(HebrewLetters::codeOf(c.number), c.code) << c.number;
    }
    for (const char* bad : {"", "W", "a", "AB", "@"}) EXPECT_EQ(HebrewLetters::codeToNumber(bad), 0) << bad;
    // Numbers 23 to 27 are the final forms, which have a recording and a glyph but no code; 0, 28
    // and -1 are outside the letters altogether.
    for (int n : {0, 23, 27, 28, -1}) EXPECT_EQ(HebrewLetters::codeOf(n), "") << n << " has no code";
}

TEST(HebrewLetters, RecordingsNameEveryNumberInPlainDecimal) {
    EXPECT_EQ(HebrewLetters::letterSound(1), "letters/1");
    EXPECT_EQ(HebrewLetters::letterSound(7), "letters/7");
    EXPECT_EQ(HebrewLetters::letterSound(22), "letters/22");
    EXPECT_EQ(HebrewLetters::letterSound(27), "letters/27");
    // Outside 1 to 27 the name is empty, so the 0 that codeToNumber returns for a bad code ends as
    // an empty name and not as a path.
    EXPECT_EQ(HebrewLetters::letterSound(0), "");
    EXPECT_EQ(HebrewLetters::letterSound(28), "");
    EXPECT_EQ(HebrewLetters::letterSound(HebrewLetters::codeToNumber("A")), "letters/1");
    EXPECT_EQ(HebrewLetters::letterSound(HebrewLetters::codeToNumber("V")), "letters/22");
}

TEST(HebrewLetters, PictureNamesExistOnlyWithinEachCodesCount) {
    EXPECT_EQ(HebrewLetters::pictureFile("A", 1), "/GeneralAssets/elementsWords/imageA1.png");
    EXPECT_EQ(HebrewLetters::pictureFile("A", 16), "/GeneralAssets/elementsWords/imageA16.png");
    // Pictures are numbered from 1 to the code's count: A has 16, so 17 gives an empty name, and L
    // has 5, so 0 and 6 do.
    EXPECT_EQ(HebrewLetters::pictureFile("A", 17), "");
    EXPECT_EQ(HebrewLetters::pictureFile("L", 5), "/GeneralAssets/elementsWords/imageL5.png");
    EXPECT_EQ(HebrewLetters::pictureFile("L", 0), "");
    EXPECT_EQ(HebrewLetters::pictureFile("L", 6), "");
    EXPECT_EQ(HebrewLetters::pictureFile("W", 1), "");
}

TEST(HebrewLetters, GameCountsAndGlyphsFollowTheSharedTable) {
    // The picture counts per code, as the letter table is published for the letter games.
    const int published[] = {16, 10, 9, 12, 4, 6, 4, 16, 6, 6, 12, 5, 14, 7, 13, 13, 12, 6, 7, 7, 10, 10};
    // The table is indexed from 0 while letter numbers start at 1: index 11 is L, letter 12, with
    // 5 pictures.
    for (int i = 0; i < letters::kCodeCount; ++i)
        EXPECT_EQ(Game::howManyElementsForEachLetter[i], published[i]) << "code " << char('A' + i);
    // Final forms follow their letters: ך for כ, and so on, in the order ך ם ן ף ץ.
    const char* finals[] = {"ך", "ם", "ן", "ף", "ץ"};
    const char* plain[] = {"כ", "מ", "נ", "פ", "צ"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(HebrewLetters::glyph(23 + i), finals[i]);
        // kFinalOf holds letter numbers, not table indexes, so an entry goes straight to glyph;
        // entry 0 leads to כ, the plain form of number 23.
        EXPECT_EQ(HebrewLetters::glyph(letters::kFinalOf[i]), plain[i]) << "final form " << 23 + i;
    }
    EXPECT_EQ(HebrewLetters::glyph(1), "א");
    EXPECT_EQ(HebrewLetters::glyph(22), "ת");
    EXPECT_EQ(HebrewLetters::glyph(0), "");
    EXPECT_EQ(HebrewLetters::glyph(28), "");
}
