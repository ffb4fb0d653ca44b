// Spoken lines with espeak-ng's Hebrew voice. content/speech.tsv holds one row per line: the
// sound name, the Hebrew text, the input espeak reads (a [[phoneme]] string or vowel-pointed
// text) and the phonemes espeak is expected to say for it.
#pragma once
#include <string>
#include <vector>

namespace bake::audio {

struct SpeechLine {
    std::string name, text, input, phonemes;
};

std::vector<SpeechLine> parseSpeech(const std::string& tsv);  // throws on a malformed row

struct Spoken {
    std::vector<float> samples;  // mono
    int rate = 0;
    std::string phonemes;  // what espeak says, whitespace collapsed
};

// Synthesises one input with the Hebrew voice; throws when espeak is not available.
Spoken speak(const std::string& input);

// espeak leaves long silences at both ends; this keeps a short fixed pad instead.
std::vector<float> trimSilence(const std::vector<float>& samples, int rate);

constexpr int kSpeechKbps = 56;
constexpr double kSpeechDb = -16;  // clear over the background loop

}  // namespace bake::audio
