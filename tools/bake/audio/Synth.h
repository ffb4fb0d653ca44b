// A small additive synthesiser for the baker's jingles, effects and the background loop. A clip
// is one or more tracks, each an instrument playing a line of notes at the clip's tempo; a looping
// clip wraps every tail round to its start, so the loop has no seam to click at.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bake::audio {

struct Track {
    std::string instrument;  // bell, glass, pluck, lead, chip, bass, pad, kick, hat, whoosh
    std::string notes;       // "C5:0.5 r:1 C4+E4+G4:2 C4>C6:1" (pitch(es):beats, r = rest, > glides)
};

struct SynthClip {
    std::string name;
    bool loop = false;
    double bpm = 120;
    double loudnessDb = -18;  // RMS target in dBFS
    std::vector<Track> tracks;
};

// Mono samples in [-1, 1]; throws on a note it cannot read.
std::vector<float> render(const SynthClip& clip, int rate);
// Length in seconds of the beats the tracks spell out (a loop's exact period).
double beatsSeconds(const SynthClip& clip);

// Scales to the RMS target, but never lets a peak above peakDb.
void normalise(std::vector<float>& samples, double targetDb, double peakDb = -1.0);
double rmsDb(const std::vector<float>& samples);
// Brings speech up to its RMS target: lifts it, then pulls the few peaks back under the ceiling
// with a smooth gain (no hard clipping).
void levelSpeech(std::vector<float>& samples, int rate, double targetDb, double ceilingDb = -1.0);
double peak(const std::vector<float>& samples);

// content/music.tsv: name, mode (loop|once), bpm, loudness dB, instrument, notes; several rows
// with one name are the tracks of one clip.
std::vector<SynthClip> parseMusic(const std::string& tsv);

double noteFrequency(const std::string& note);  // "A4" = 440; throws on a bad name

}  // namespace bake::audio
