// Speech: espeak, trimmed and levelled; music and effects: rendered and normalised. Both mono MP3.
#include "audio/Clips.h"

#include "audio/Mp3Encoder.h"

namespace bake::audio {

BakedClip bakeSpeechLine(const SpeechLine& line) {
    Spoken sp = speak(line.input);
    std::vector<float> s = trimSilence(sp.samples, sp.rate);
    levelSpeech(s, sp.rate, kSpeechDb);
    return {encodeMp3(s, sp.rate, kSpeechKbps), s.size(), sp.rate, sp.phonemes};
}

BakedClip bakeMusicClip(const SynthClip& clip) {
    std::vector<float> s = render(clip, kMusicRate);
    normalise(s, clip.loudnessDb);
    return {encodeMp3(s, kMusicRate, kMusicKbps), s.size(), kMusicRate, ""};
}

}  // namespace bake::audio
