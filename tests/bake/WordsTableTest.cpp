// The picture dictionary content/words.tsv: counts per letter and per length, spelling rules,
// one picture per word, and the baked pictures that show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "content/Letters.h"
#include "content/WordsCollection.h"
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

// The vowels a reader says for a pointed word, in order: each either heard for sure or, for a
// shva, an "e" that may be heard or not. A vav with a holam or a dagesh and no vowel of its own is
// the vowel o or u; a letter with no point is silent or a consonant.
struct Vowel {
    char v;
    bool optional;
};
std::vector<Vowel> vowelsOfPointed(const std::string& pointed) {
    const std::u32string cs = bake::utf32(pointed);
    std::vector<Vowel> out;
    for (size_t i = 0; i < cs.size(); ++i) {
        if (cs[i] < 0x5D0 || cs[i] > 0x5EA) continue;
        std::u32string marks;
        for (size_t j = i + 1; j < cs.size() && (cs[j] < 0x5D0 || cs[j] > 0x5EA); ++j) marks += cs[j];
        auto has = [&](char32_t m) { return marks.find(m) != std::u32string::npos; };
        const bool vav = cs[i] == U'ו';
        if (has(0x5B7) || has(0x5B8) || has(0x5B2)) out.push_back({'a', false});
        else if (has(0x5B6) || has(0x5B5) || has(0x5B1)) out.push_back({'e', false});
        else if (has(0x5B4)) out.push_back({'i', false});
        else if (has(0x5B9) || has(0x5BA) || has(0x5B3) || has(0x5C7)) out.push_back({'o', false});
        else if (has(0x5BB) || (vav && has(0x5BC))) out.push_back({'u', false});
        else if (has(0x5B0)) out.push_back({'e', true});
    }
    return out;
}

std::string vowelsOfPhonemes(const std::string& phonemes) {
    std::string out;
    for (char c : phonemes)
        if (std::string_view("aeiou").find(c) != std::string_view::npos) out += c;
    return out;
}

// Whether the phonemes' vowels are the pointed word's, each shva heard or not.
bool agree(const std::vector<Vowel>& pointed, const std::string& said, size_t p = 0, size_t s = 0) {
    if (p == pointed.size()) return s == said.size();
    if (pointed[p].optional && agree(pointed, said, p + 1, s)) return true;
    return s < said.size() && said[s] == pointed[p].v && agree(pointed, said, p + 1, s + 1);
}

}  // namespace

TEST(WordsTable, EveryWordIsPointedAsItIsSaid) {
    for (const auto& e : table()) {
        SCOPED_TRACE(e.code + std::to_string(e.index) + " " + e.word + " " + e.pointed + " " + e.phonemes);
        // The same letters, or a vav or yod fewer, where the pointed spelling drops a full
        // spelling's extra one.
        std::u32string letters;
        for (char32_t c : bake::utf32(e.pointed))
            if (c >= 0x5D0 && c <= 0x5EA) letters += c;
            else EXPECT_TRUE(c >= 0x5B0 && c <= 0x5C7) << "letters and points only";
        const std::u32string word = hebrewLetters(e.word);
        size_t at = 0;
        for (char32_t c : word) {
            if (at < letters.size() && letters[at] == c) ++at;
            else EXPECT_TRUE(c == U'ו' || c == U'י') << "a letter missing from the pointed word";
        }
        EXPECT_EQ(at, letters.size()) << "letters the word does not have";
        const auto vowels = vowelsOfPointed(e.pointed);
        EXPECT_FALSE(vowels.empty()) << "not pointed";
        EXPECT_TRUE(agree(vowels, vowelsOfPhonemes(e.phonemes))) << "the points say other vowels than the phonemes";
        EXPECT_EQ(std::count(e.phonemes.begin(), e.phonemes.end(), '\''), 1) << "one stressed syllable";
    }
}

TEST(WordsTable, WordsAlsoInTheMazeListAreSaidAlike) {
    // The maze speaks its words from its own list; a word in both is read and heard one way.
    std::map<std::string, std::string> maze;
    for (const auto& row : words::kWordsCollection) maze[row.word] = row.phonemes;
    int shared = 0;
    for (const auto& e : table()) {
        const auto it = maze.find(e.word);
        if (it == maze.end()) continue;
        ++shared;
        EXPECT_EQ(e.phonemes, it->second) << e.word;
    }
    EXPECT_GE(shared, 60);
}

TEST(WordsTable, TheVowelCheckTellsRightFromWrong) {
    EXPECT_TRUE(agree(vowelsOfPointed("תַּפּוּחַ"), "aua"));
    EXPECT_TRUE(agree(vowelsOfPointed("מְלָפְפוֹן"), "eaeo"));
    EXPECT_TRUE(agree(vowelsOfPointed("מְלָפְפוֹן"), "ao"));
    EXPECT_TRUE(agree(vowelsOfPointed("שׁוּלְחָן"), "ua"));
    EXPECT_FALSE(agree(vowelsOfPointed("שׁוּלְחָן"), "oa"));
    EXPECT_FALSE(agree(vowelsOfPointed("כָּרִישׁ"), "i")) << "a qamats is heard";
    EXPECT_FALSE(agree(vowelsOfPointed("יַנְשׁוּף"), "ao"));
}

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
        {"שמש", "חום"}, {"ספר", "דף"},  {"כתר", "נזר"}, {"דלי", "סל"},  {"אש", "נר"},   {"זאב", "כלב"},
        {"שום", "בצל"}, {"חלה", "לחם"}};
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
        "A\t1\tאף\n",                                // no picture
        "A\t1\tאף\temoji:1f443\n",                   // no pointed word nor phonemes
        "A\tx\tאף\temoji:1f443\tאַף\t?'af\n",         // index not a number
        "A\t1x\tאף\temoji:1f443\tאַף\t?'af\n",
        "A\t1\tאף\tphoto:nose.png\tאַף\t?'af\n",      // unknown kind
        "A\t1\tאף\t1f443\tאַף\t?'af\n",              // no kind
        "A\t1\tאף\temoji:1f443\t\t?'af\n",            // empty pointed word
    };
    for (const char* row : bad) EXPECT_THROW(bake::letters::parseWords(row), std::runtime_error) << row;
    const auto ok = bake::letters::parseWords("# comment\n\nA\t1\tאף\temoji:1f443\tאַף\t?'af\r\n");
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_EQ(ok[0].pointed, "אַף");
    EXPECT_EQ(ok[0].phonemes, "?'af");
}
