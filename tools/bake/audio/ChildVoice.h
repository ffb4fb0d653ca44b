// The one voice every spoken line is baked with: espeak-ng's Hebrew with a female variant, slow,
// high and with a wide melody, set per kind of line. A line's kind comes from its sound name, so
// a new table of lines gets the voice by its names alone.
#pragma once
#include <string>

namespace bake::audio {

enum class SpeechKind { Instruction, LetterName, Praise, Word, Sentence };

struct VoiceSettings {
    int wordsPerMinute = 115;
    int pitchPercent = 50;  // SSML prosody, over the variant's own pitch
    int rangePercent = 100;
    const char* clauseEnd = "";  // "!" gives espeak's exclamation tune
    double tailSeconds = 0.06;   // silence after the line: the pause before whatever follows it
};

// What a listener should measure on a line of each kind; the tests hold every recording to it.
struct VoiceRange {
    double minMedianHz, maxMedianHz;
    double minSyllablesPerSecond, maxSyllablesPerSecond;
};

constexpr const char* kVoiceName = "he+f4";

// "letters/…" letter names, "CC…" and "title…" praises, "Words_Audio/…" and "words/…" words,
// "sentences/…" sentences; everything else speaks to the child: an instruction.
SpeechKind speechKindOf(const std::string& soundName);
const char* kindName(SpeechKind k);
const VoiceSettings& voiceFor(SpeechKind k);
const VoiceRange& rangeFor(SpeechKind k);

// The SSML espeak reads for one input ([[phonemes]] or pointed text) of the given kind.
std::string ssmlFor(const std::string& input, SpeechKind k);

}  // namespace bake::audio
