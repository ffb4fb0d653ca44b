// The maze's word list: 231 words of 2 to 6 Hebrew letters in the counts by length, no points,
// no repeats, final forms only at the end and wherever the end needs one, 54 words with a final
// form, 36 with a letter twice, and every one of the 27 letter forms somewhere.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "MainP/Words_Collection.h"
#include "WordsCollection.h"
#include "engine/Texture.h"

namespace {
const std::u32string kFinals = U"ךםןףץ";
const std::u32string kWantFinal = U"כמנפצ";  // letters written as a final form at the end
}  // namespace

TEST(WordsCollection, HasTheCountsOfEveryKind) {
    const Words_Collection list;
    ASSERT_EQ(list.wordsCollection.size(), 231u);
    std::map<size_t, int> byLength;
    std::set<std::string> distinct;
    std::set<char32_t> forms;
    int withFinal = 0, withRepeat = 0;
    for (const auto& w : list.wordsCollection) {
        const std::u32string letters = engine::decodeUtf8(w);
        ++byLength[letters.size()];
        EXPECT_TRUE(distinct.insert(w).second) << "twice: " << w;
        for (char32_t c : letters) {
            EXPECT_TRUE(c >= 0x5D0 && c <= 0x5EA) << "not a Hebrew letter (a point, a space?) in " << w;
            forms.insert(c);
        }
        withFinal += letters.find_first_of(kFinals) != std::u32string::npos;
        withRepeat += std::set<char32_t>(letters.begin(), letters.end()).size() < letters.size();
    }
    EXPECT_EQ(byLength, (std::map<size_t, int>{{2, 13}, {3, 67}, {4, 92}, {5, 42}, {6, 17}}));
    EXPECT_EQ(withFinal, 54);
    EXPECT_EQ(withRepeat, 36) << "a final form and its plain letter count as two letters";
    EXPECT_EQ(forms.size(), 27u) << "every letter tile can be needed";
}

TEST(WordsCollection, FinalFormsStandOnlyAtTheEndAndWhereverTheEndNeedsOne) {
    for (const auto& row : words::kWordsCollection) {
        const std::u32string w = engine::decodeUtf8(row.word);
        ASSERT_FALSE(w.empty());
        for (size_t i = 0; i + 1 < w.size(); ++i)
            EXPECT_EQ(kFinals.find(w[i]), std::u32string::npos) << "final form inside " << row.word;
        EXPECT_EQ(kWantFinal.find(w.back()), std::u32string::npos) << "the end wants its final form: " << row.word;
    }
}

TEST(WordsCollection, EveryRowHasItsPhonemesAndTheNamesComeLast) {
    for (const auto& row : words::kWordsCollection) {
        const std::string p = row.phonemes;
        EXPECT_FALSE(p.empty()) << row.word;
        EXPECT_NE(p.find('\''), std::string::npos) << "a stressed syllable in " << row.word;
        EXPECT_EQ(p.find_first_of("[] "), std::string::npos) << "one word, no brackets: " << row.word;
    }
    // The last four entries are children's given names.
    const Words_Collection list;
    const std::vector<std::string> names(list.wordsCollection.end() - 4, list.wordsCollection.end());
    EXPECT_EQ(names, (std::vector<std::string>{"דנה", "יונתן", "נועה", "אורי"}));
}
