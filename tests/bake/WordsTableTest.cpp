// The picture dictionary content/words.tsv: counts per letter and per length, spelling rules,
// one picture per word, and the baked pictures that show them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "content/Letters.h"
#include "lib/Emoji.h"
#include "lib/FontLibrary.h"
#include "lib/Png.h"
#include "letters/WordsTable.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;
using testfiles::readFile;
using bake::letters::WordEntry;

namespace {

using testfiles::sourceDir;

const std::vector<WordEntry>& table() {
    static const auto t = bake::letters::parseWords(readFile(sourceDir() / "content/words.tsv"));
    return t;
}

// Hebrew letters of a word as code points (U+05D0..U+05EA), or empty if anything else is in it.
std::u32string hebrewLetters(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = utf8[i];
        if (c != 0xD7 || i + 1 >= utf8.size()) return {};
        const char32_t cp = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
        if (cp < 0x5D0 || cp > 0x5EA) return {};
        out += cp;
        i += 2;
    }
    return out;
}

const std::u32string kFinals = U"ךםןףץ";
const std::u32string kHasFinal = U"כמנפצ";  // letters whose end form is a final

}  // namespace

TEST(WordsTable, HasEachLettersPictureCountInCodeOrder) {
    const auto& t = table();
    ASSERT_EQ(int(t.size()), letters::kPictureTotal);
    std::map<std::string, int> perCode;
    std::string lastCode;
    for (const auto& e : t) {
        ASSERT_EQ(e.code.size(), 1u) << e.word;
        ASSERT_GE(e.code, "A");
        ASSERT_LE(e.code, "V");
        ASSERT_GE(e.code, lastCode) << "the table is sorted by initial; " << e.code << " after " << lastCode;
        lastCode = e.code;
        EXPECT_EQ(e.index, ++perCode[e.code]) << "indexes count from 1 within " << e.code;
    }
    for (int i = 0; i < letters::kCodeCount; ++i) {
        const std::string code(1, char('A' + i));
        EXPECT_EQ(perCode[code], letters::kPictureCounts[i]) << "code " << code;
    }
}

TEST(WordsTable, WordsBeginWithTheirCodesLetterAndUseFinalsOnlyAtTheEnd) {
    for (const auto& e : table()) {
        const auto w = hebrewLetters(e.word);
        ASSERT_FALSE(w.empty()) << e.code << e.index << ": Hebrew letters only, no points: " << e.word;
        const auto initial = bake::utf32(std::string(letters::kGlyphs[e.code[0] - 'A']));
        EXPECT_EQ(w[0], initial[0]) << e.code << e.index << " " << e.word;
        for (size_t i = 0; i + 1 < w.size(); ++i)
            EXPECT_EQ(kFinals.find(w[i]), std::u32string::npos) << "final form inside " << e.word;
        EXPECT_EQ(kHasFinal.find(w.back()), std::u32string::npos) << "the end wants the final form: " << e.word;
    }
}

TEST(WordsTable, LengthsAndTheShortWordsOfTheQuiz) {
    const std::map<size_t, int> want = {{2, 11}, {3, 42}, {4, 64}, {5, 49}, {6, 24}, {7, 8}, {8, 7}};
    std::map<size_t, int> lengths;
    std::set<std::string> words, shortInitials;
    int shortWords = 0;
    for (const auto& e : table()) {
        const size_t n = hebrewLetters(e.word).size();
        ++lengths[n];
        EXPECT_TRUE(words.insert(e.word).second) << "twice: " << e.word;
        if (n <= 3) {
            ++shortWords;
            shortInitials.insert(e.code);
        }
    }
    EXPECT_EQ(lengths, want);
    EXPECT_EQ(shortWords, 53);
    EXPECT_EQ(shortInitials.size(), 19u);
}

TEST(WordsTable, NoPictureOfTheShortPoolAnswersAnotherOfItsWords) {
    // The question board shows four pictures of the short words (at most three letters) and asks
    // for one word: a pair here is two words one picture could answer, so they may not both be
    // in the pool (a palm is also a tree, a rose a flower, a rain cloud a cloud).
    const std::vector<std::pair<std::string, std::string>> confusable{
        {"עץ", "דקל"},  {"פרח", "ורד"}, {"ענן", "גשם"}, {"פרח", "צמח"}, {"ורד", "צמח"}, {"נעל", "מגף"},
        {"חוט", "חבל"}, {"אבן", "סלע"}, {"ים", "גל"},   {"כלב", "גור"}, {"פרה", "שור"}, {"עלה", "צמח"},
        {"שמש", "חום"}, {"ספר", "דף"},  {"כתר", "נזר"}, {"דלי", "סל"}};
    std::set<std::string> pool;
    for (const auto& e : table())
        if (hebrewLetters(e.word).size() <= 3) pool.insert(e.word);
    ASSERT_EQ(pool.size(), 53u);
    for (const auto& [a, b] : confusable) EXPECT_FALSE(pool.count(a) && pool.count(b)) << a << " and " << b;
}

TEST(WordsTable, EveryWordHasAPictureOfItsOwn) {
    // Four pictures are shown at once in the quiz; two words with one picture would be a guess.
    std::set<std::string> pictures;
    for (const auto& e : table()) {
        EXPECT_TRUE(pictures.insert(e.pictureKind + ":" + e.picture).second) << "picture shared: " << e.word;
        if (e.pictureKind == "emoji")
            EXPECT_TRUE(bake::Emoji::twemojiFile(e.picture).has_value()) << "no Twemoji " << e.picture << " for " << e.word;
    }
}

TEST(WordsTable, BakedPicturesAreTransparentSquares) {
    const char* assets = std::getenv("OTIPELE_ASSETS");
    ASSERT_NE(assets, nullptr);
    for (const auto& e : table()) {
        const auto path = fs::path(assets) / "GeneralAssets" / e.file();
        ASSERT_TRUE(fs::exists(path)) << path;
        const auto img = bake::decodePng(readFile(path));
        EXPECT_EQ(img.width, img.height) << path;
        EXPECT_GE(img.width, 128) << path;
        EXPECT_EQ(img.at(0, 0)[3], 0) << "corner not transparent: " << path;
        int opaque = 0;
        for (int y = 0; y < img.height; y += 4)
            for (int x = 0; x < img.width; x += 4) opaque += img.at(x, y)[3] > 128;
        EXPECT_GT(opaque, img.width * img.height / 16 / 8) << "almost empty: " << path;
    }
}

TEST(WordsTable, MalformedRowsAreRefused) {
    const char* bad[] = {
        "A\t1\tאף\n",                   // no picture
        "A\tx\tאף\temoji:1f443\n",      // index not a number
        "A\t1x\tאף\temoji:1f443\n",
        "A\t1\tאף\tphoto:nose.png\n",   // unknown kind
        "A\t1\tאף\t1f443\n",            // no kind
    };
    for (const char* row : bad) EXPECT_THROW(bake::letters::parseWords(row), std::runtime_error) << row;
    EXPECT_EQ(bake::letters::parseWords("# comment\n\nA\t1\tאף\temoji:1f443\r\n").size(), 1u);
}
