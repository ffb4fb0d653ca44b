/*
 * Copies the constant word table into strings, keeping the row order.
 */
#include "MainP/Words_Collection.h"

#include "WordsCollection.h"

Words_Collection::Words_Collection() {
    wordsCollection.reserve(words::kWordCount);
    for (const auto& row : words::kWordsCollection) wordsCollection.emplace_back(row.word);
}
