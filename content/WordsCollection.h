// The maze's word list, shared by the game (Words_Collection) and the baker (the word
// recordings), so that recording n always speaks entry n.
#pragma once
#include <cstddef>

namespace words {

struct WordRow {
    int number;            // the row's place in the list, from 0
    const char* word;      // Hebrew letters only, UTF-8
    const char* phonemes;  // espeak-ng's Hebrew phonemes, read as [[phonemes]]
};

inline constexpr WordRow kWordsCollection[] = {
#include "words_collection.inc"
};

inline constexpr int kWordCount = int(sizeof kWordsCollection / sizeof kWordsCollection[0]);
static_assert(kWordCount == 231);
static_assert([] {
    for (int i = 0; i < kWordCount; ++i)
        if (kWordsCollection[i].number != i) return false;
    return true;
}(), "every row's number is its place in the list");

}  // namespace words
