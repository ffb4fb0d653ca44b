// Spoken lines with espeak-ng's Hebrew voice. content/speech.tsv holds one row per line: the
// sound name, the Hebrew text, the input espeak reads (a [[phoneme]] string or vowel-pointed
// text) and the phonemes espeak is expected to say for it. Every line is spoken in the child
// voice of audio/ChildVoice.h, set by the line's kind.
#pragma once
#include <string>
#include <vector>

#include "audio/ChildVoice.h"

namespace bake::audio {

struct SpeechLine {
    std::string name, text, input, phonemes;
    SpeechKind kind() const { return speechKindOf(name); }
};

std::vector<SpeechLine> parseSpeech(const std::string& tsv);  // throws on a malformed row

struct Spoken {
    std::vector<float> samples;  // mono
    int rate = 0;
    std::string phonemes;  // what espeak says, whitespace collapsed
};

// Synthesises one input in the child voice for its kind; throws when espeak is not available.
Spoken speak(const std::string& input, SpeechKind kind);
inline Spoken speak(const SpeechLine& line) { return speak(line.input, line.kind()); }

// espeak leaves long silences at both ends; this keeps a short lead-in and the given tail instead.
std::vector<float> trimSilence(const std::vector<float>& samples, int rate, double tailSeconds = 0.06);

constexpr int kSpeechKbps = 56;
constexpr double kSpeechDb = -16;  // clear over the background loop

}  // namespace bake::audio
