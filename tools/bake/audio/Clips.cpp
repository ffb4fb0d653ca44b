// Speech: espeak, trimmed and levelled; music and effects: rendered and normalised. Both mono MP3.
#include "audio/Clips.h"

#include "audio/Mp3Encoder.h"

namespace bake::audio {

BakedClip bakeSpeechLine(const SpeechLine& line) {
    Spoken sp = speak(line);
    std::vector<float> s = trimSilence(sp.samples, sp.rate, voiceFor(line.kind()).tailSeconds);
    levelSpeech(s, sp.rate, kSpeechDb);
    VoiceFigures f = measureVoice(s, sp.rate);
    f.syllables = countSyllables(sp.phonemes);
    return {encodeMp3(s, sp.rate, kSpeechKbps), s.size(), sp.rate, sp.phonemes, f};
}

BakedClip bakeMusicClip(const SynthClip& clip) {
    std::vector<float> s = render(clip, kMusicRate);
    normalise(s, clip.loudnessDb);
    return {encodeMp3(s, kMusicRate, kMusicKbps), s.size(), kMusicRate, "", {}};
}

}  // namespace bake::audio
