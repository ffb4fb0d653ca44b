// One baked clip from its content row: the MP3 bytes and the length and rate of the samples they
// hold, so the steps write them and the tests check them against the same numbers.
#pragma once
#include <string>

#include "audio/Speech.h"
#include "audio/Synth.h"
#include "audio/VoiceFigures.h"

namespace bake::audio {

constexpr int kMusicRate = 44100;
constexpr int kMusicKbps = 96;

struct BakedClip {
    std::string mp3;
    size_t samples = 0;  // mono samples encoded
    int rate = 0;
    std::string phonemes;  // speech only: what espeak said
    VoiceFigures figures;  // speech only: measured on the samples encoded
};

BakedClip bakeSpeechLine(const SpeechLine& line);
BakedClip bakeMusicClip(const SynthClip& clip);

}  // namespace bake::audio
