// The sentence builder's sentences, content/sentences.tsv: per row a set number, the word's place
// in reading order (A, B or C), the pointed word the card shows, what espeak reads for its
// recording and the phonemes it must say.
#pragma once
#include <string>
#include <vector>

#include "audio/Speech.h"

namespace bake::sentences {

struct SentenceWord {
    int set = 0;         // 1..35
    char place = 'A';    // 'A' first word, 'C' last
    std::string pointed; // UTF-8 with niqqud
    std::string input, phonemes;
    // The picture and recording name: "7B".
    std::string name() const { return std::to_string(set) + place; }
    audio::SpeechLine speech() const { return {"sentences/" + name(), pointed, input, phonemes}; }
};

// Throws on a malformed row (column count, set number, place letter, empty word).
std::vector<SentenceWord> parseSentences(const std::string& tsv);

}  // namespace bake::sentences
