// Measures a spoken clip the way a listener judges a voice: how long it lasts, how much of it is
// voiced, and the pitch it is spoken at (median and the 10th to 90th percentile spread).
#pragma once
#include <string>
#include <vector>

namespace bake::audio {

struct VoiceFigures {
    double seconds = 0;        // the whole clip, pads included
    double spokenSeconds = 0;  // first to last sound above silence
    double voicedSeconds = 0;  // frames with a clear pitch
    double medianHz = 0, lowHz = 0, highHz = 0;  // pitch of the voiced frames: median, 10th, 90th percentile
    int syllables = 0;         // from the phonemes spoken, when known

    double syllablesPerSecond() const { return spokenSeconds > 0 ? syllables / spokenSeconds : 0; }
    double spreadSemitones() const;  // lowHz to highHz
};

// Pitch by a YIN-style difference function on 30 ms frames every 10 ms, between 70 and 600 Hz.
VoiceFigures measureVoice(const std::vector<float>& samples, int rate);

// Vowel groups in an espeak phoneme string ("Sal'om" has two).
int countSyllables(const std::string& phonemes);

// One "key<TAB>value" line per figure, and back; the reader throws on a malformed text.
std::string figuresText(const VoiceFigures& f, const std::string& kind, const std::string& phonemes);
struct FiguresRecord {
    VoiceFigures figures;
    std::string kind, phonemes;
};
FiguresRecord parseFigures(const std::string& text);

}  // namespace bake::audio
