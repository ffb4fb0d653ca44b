// The sentence builder's table content/sentences.tsv: 35 sets of three pointed words each, the
// easy sets of shorter words, espeak saying every word as the table expects, the baked atlases
// and recordings the game asks for, and the pictures coming out the same on every bake.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>


#include "Bake.h"
#include "audio/Speech.h"
#include "content/Sentences.h"
#include "content/WordsCollection.h"
#include "lib/FontLibrary.h"
#include "lib/Png.h"
#include "sentences/SentencesTable.h"
#include "support/FreshBake.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;
using bake::sentences::SentenceWord;

namespace {

// Tests the sentence table from its text through to the baked files. table() parses the source
// file on first use and hands the same rows to each test that needs them. The spelling and length
// tests decode words to code points and count letters without their points, and the speech test
// compares espeak's phonemes with those in the row. The last two look at the built pictures and
// recordings, then bake the pictures again.
const std::vector<SentenceWord>& table() {
    static const auto t = bake::sentences::parseSentences(testfiles::readFile(testfiles::sourceDir() / "content/sentences.tsv"));
    return t;
}

bool isLetter(char32_t c) { return c >= 0x5D0 && c <= 0x5EA; }
// The four excluded code points lie inside the range but are punctuation (maqaf, paseq, sof pasuq
// and nun hafukha), not points.
bool isPoint(char32_t c) { return c >= 0x5B0 && c <= 0x5C7 && c != 0x5BE && c != 0x5C0 && c != 0x5C3 && c != 0x5C6; }

std::u32string lettersOf(const std::string& word) {
    std::u32string out;
    for (char32_t c : bake::utf32(word))
        if (isLetter(c)) out += c;
    return out;
}

const std::u32string kFinals = U"ךםןףץ";
// Letters that have a final form, in the same order as the finals above.
const std::u32string kHasFinal = U"כמנפצ";

}  // namespace

TEST(SentencesTable, ThirtyFiveSetsOfThreeWordsInReadingOrder) {
    std::map<int, std::string> places;
    // Places are joined in table order, so rows A, C, B give "ACB" and a repeated A gives "AABC";
    // both fail the "ABC" check below.
    for (const auto& w : table()) places[w.set] += w.place;
    ASSERT_EQ(int(places.size()), sentences::howmanySets);
    // With 35 distinct sets, a first of 1 and a last of 35 leave no room for a gap.
    EXPECT_EQ(places.begin()->first, 1);
    EXPECT_EQ(places.rbegin()->first, sentences::howmanySets);
    for (const auto& [set, abc] : places) EXPECT_EQ(abc, "ABC") << "set " << set;
    EXPECT_EQ(table().size(), size_t(3 * sentences::howmanySets));
}

TEST(SentencesTable, EveryWordIsPointedAndSpeltRight) {
    for (const auto& w : table()) {
        SCOPED_TRACE(w.name() + " " + w.pointed);
        const std::u32string chars = bake::utf32(w.pointed);
        ASSERT_FALSE(chars.empty());
        EXPECT_TRUE(isLetter(chars.front())) << "a word opens on a letter";
        EXPECT_TRUE(std::all_of(chars.begin(), chars.end(), [](char32_t c) { return isLetter(c) || isPoint(c); }))
            << "Hebrew letters and points only, one word";
        EXPECT_TRUE(std::any_of(chars.begin(), chars.end(), isPoint)) << "pointed for a beginning reader";
        const std::u32string letters = lettersOf(w.pointed);
        // Stops before the last letter, the one place where a final form is allowed.
        for (size_t i = 0; i + 1 < letters.size(); ++i)
            EXPECT_EQ(kFinals.find(letters[i]), std::u32string::npos) << "a final form inside the word";
        // The rule has no exceptions: a loanword written with an ordinary pe at its end is refused
        // too.
        EXPECT_EQ(kHasFinal.find(letters.back()), std::u32string::npos) << "the last letter wants its final form";
        EXPECT_LE(letters.size(), 6u) << "longer words would shrink too far on a card";
    }
}

TEST(SentencesTable, EasySetsHaveShorterWords) {
    const std::set<int> easy(sentences::easyNumbers.begin(), sentences::easyNumbers.end());
    ASSERT_EQ(easy.size(), 16u);
    double easyLetters = 0, hardLetters = 0;
    size_t longestEasy = 0;
    for (const auto& w : table()) {
        const size_t n = lettersOf(w.pointed).size();
        if (easy.count(w.set)) {
            easyLetters += double(n);
            longestEasy = std::max(longestEasy, n);
        } else {
            hardLetters += double(n);
        }
    }
    // The divisors are the word counts, 48 easy and 57 hard, so they must change along with the
    // number of easy sets. If the easy words held 160 letters, a mean of 3.33, the hard ones would
    // need at least 219 to pass.
    const double easyMean = easyLetters / (3 * 16), hardMean = hardLetters / (3 * 19);
    EXPECT_LT(easyMean, hardMean - 0.5) << easyMean << " letters a word against " << hardMean;
    EXPECT_LE(longestEasy, 5u);
}

TEST(SentencesTable, EspeakSaysEveryWordAsTheTableExpects) {
    std::set<std::string> names;
    for (const auto& w : table()) {
        const auto line = w.speech();
        // insert reports false for a name already seen, which would mean two words sharing one
        // recording name.
        EXPECT_TRUE(names.insert(line.name).second) << "twice: " << line.name;
        const auto s = bake::audio::speak(line);
        EXPECT_EQ(s.phonemes, w.phonemes) << line.name << " (" << w.pointed << ")";
        // Asks for more than a fifth of the sample rate, which is 4410 samples at a rate of 22050,
        // so that near-empty speech fails.
        EXPECT_GT(s.samples.size(), size_t(s.rate) / 5) << line.name;
    }
}

// The phonemes from the stress mark on: two readings of one word agree there, whatever prefix
// stands before it.
namespace {
std::string fromTheStress(const std::string& phonemes) {
    const size_t mark = phonemes.find('\'');
    return mark == std::string::npos ? "" : phonemes.substr(mark);
}

std::string unstressed(std::string phonemes) {
    std::erase(phonemes, '\'');
    return phonemes;
}
}  // namespace

TEST(SentencesTable, WordsAlsoInTheMazeListAreStressedAlike) {
    // A sentence word with one of these prefixes (the, in, to) is the maze word after it; the
    // spelling may drop a vav or yod that the maze's full spelling keeps, so both go before comparing.
    auto bare = [](std::u32string letters) {
        std::erase_if(letters, [](char32_t c) { return c == U'ו' || c == U'י'; });
        return letters;
    };
    std::map<std::u32string, const words::WordRow*> maze;
    for (const auto& row : words::kWordsCollection) maze[bare(lettersOf(row.word))] = &row;
    int compared = 0;
    for (const auto& w : table()) {
        const std::u32string letters = bare(lettersOf(w.pointed));
        std::vector<std::u32string> forms{letters};
        if (letters.size() > 2 && std::u32string_view(U"הבל").find(letters[0]) != std::u32string::npos)
            forms.push_back(letters.substr(1));
        for (const auto& form : forms) {
            const auto it = maze.find(form);
            if (it == maze.end()) continue;
            // The same word when the sounds agree but for the stress (ישן is also yashan, old).
            const std::string said = unstressed(w.phonemes), listed = unstressed(it->second->phonemes);
            if (!said.ends_with(listed)) continue;
            ++compared;
            EXPECT_EQ(fromTheStress(w.phonemes), fromTheStress(it->second->phonemes))
                << w.name() << " " << w.pointed << " " << w.phonemes << " against the maze's " << it->second->word
                << " " << it->second->phonemes;
        }
    }
    EXPECT_GE(compared, 15) << "the two lists share many everyday words";
}

// Stress set by a dictionary, for the words a stress fault was heard in and their kind:
// segolates and loans are stressed before the last syllable, most other nouns on the last.
TEST(SentencesTable, DictionaryStress) {
    const std::map<std::string, std::string> expected{
        {"15C", "Xit'a"}, {"17C", "Xal'av"}, {"24C", "g'ezeQ\""}, {"20C", "d'eSe"},   {"3C", "s'efeQ\""},
        {"19C", "p'itsa"}, {"22A", "s'avta"}, {"8C", "m'ajim"},      {"1A", "haj'eled"}, {"30B", "nos'aat"}};
    std::map<std::string, std::string> said;
    for (const auto& w : table()) said[w.name()] = w.phonemes;
    for (const auto& [name, phonemes] : expected) EXPECT_EQ(said[name], phonemes) << name;
}

TEST(SentencesTable, EverySetHasItsAtlasAndRecordings) {
    const fs::path assets = testfiles::assetsDir() / "GeneralAssets";
    for (int n = 1; n <= sentences::howmanySets; ++n) {
        const std::string set = std::to_string(n);
        SCOPED_TRACE("set " + set);
        ASSERT_TRUE(fs::exists(assets / "Sentences" / (set + ".png")));
        const std::string xml = testfiles::readFile(assets / "Sentences" / (set + ".xml"));
        for (const char* place : {"A", "B", "C"}) {
            // The quotes are part of the search, so set 1 does not match on "11A".
            EXPECT_NE(xml.find("name=\"" + set + place + "\""), std::string::npos) << place;
            EXPECT_TRUE(fs::exists(assets / "audio/sentences" / (set + place + ".mp3"))) << place;
        }
    }
}

TEST(SentencesTable, EveryCardsWordStaysInsideItsFrame) {
    // The card's frame is a 6 px stroke 10 px in from the picture's edge; the word's ink, dark
    // and opaque, keeps clear of it on every side.
    constexpr int kInside = 16;
    const fs::path dir = testfiles::assetsDir() / "GeneralAssets/Sentences";
    static const std::regex sub(R"re(<SubTexture name="([^"]*)" x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)")re");
    int cards = 0;
    for (int n = 1; n <= sentences::howmanySets; ++n) {
        const std::string set = std::to_string(n);
        const bake::RgbaImage atlas = bake::decodePng(testfiles::readFile(dir / (set + ".png")));
        const std::string xml = testfiles::readFile(dir / (set + ".xml"));
        for (std::sregex_iterator it(xml.begin(), xml.end(), sub), end; it != end; ++it) {
            const int x0 = std::stoi((*it)[2]), y0 = std::stoi((*it)[3]);
            const int w = std::stoi((*it)[4]), h = std::stoi((*it)[5]);
            int left = w, right = -1, top = h, bottom = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint8_t* p = atlas.at(x0 + x, y0 + y);
                    if (p[3] < 200 || p[0] + p[1] + p[2] > 3 * 110) continue;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            SCOPED_TRACE((*it)[1].str());
            ++cards;
            ASSERT_GE(right, 0) << "no word on the card";
            EXPECT_GE(left, kInside);
            EXPECT_LT(right, w - kInside);
            EXPECT_GE(top, kInside);
            EXPECT_LT(bottom, h - kInside - 4) << "the frame's bottom edge sits 4 px higher";
            EXPECT_GT(right - left, w / 4) << "shrunk too far to read";
        }
    }
    EXPECT_EQ(cards, 3 * sentences::howmanySets);
}

TEST(SentencesTable, RebakingThePicturesGivesTheBuiltBytes) {
    const testfiles::FreshBake fresh({"sentences.art"}, "sentences-art");
    ASSERT_EQ(fresh.ran, 1);
    int files = 0;
    EXPECT_EQ(fresh.differingFromBuilt(files), std::vector<std::string>{}) << "differ";
    // An empty list of differences would also come from comparing nothing, so the count is checked
    // as well: 2 * (35 + 1) = 72 files.
    EXPECT_EQ(files, 2 * (sentences::howmanySets + 1));  // a picture and a descriptor per set, and the screen's
}
