// The maze's word list: 231 words in a fixed order; a word's place (0 to 230) is its number,
// which names its recording. The rows are content/words_collection.inc, shared with the baker.
#pragma once
#include <string>
#include <vector>

class Words_Collection {
public:
    Words_Collection();
    std::vector<std::string> wordsCollection;  // UTF-8, never changed after construction
};
