// Bake steps for GeneralAssets/audio/: the spoken lines of content/speech.tsv and the music and
// effects of content/music.tsv, all mono MP3.
#include <cmath>
#include <iostream>

#include "Bake.h"
#include "audio/Mp3Encoder.h"
#include "audio/Speech.h"
#include "audio/Synth.h"

namespace bake::audio {
namespace {

constexpr int kMusicRate = 44100;
constexpr int kMusicKbps = 96;
constexpr double kEdgePad = 0.06;     // seconds of silence kept before and after a spoken line
constexpr float kSilence = 0.004f;    // below this a speech sample counts as silence

// espeak leaves long silences at both ends; keep a short, fixed pad.
std::vector<float> trimmed(const std::vector<float>& s, int rate) {
    size_t a = 0, b = s.size();
    while (a < b && std::fabs(s[a]) < kSilence) ++a;
    while (b > a && std::fabs(s[b - 1]) < kSilence) --b;
    const size_t pad = size_t(kEdgePad * rate);
    std::vector<float> out(pad, 0.0f);
    out.insert(out.end(), s.begin() + long(a), s.begin() + long(b));
    out.insert(out.end(), pad, 0.0f);
    return out;
}

void bakeSpeech(const Context& ctx) {
    for (const auto& line : parseSpeech(ctx.readContent("speech.tsv"))) {
        Spoken sp = speak(line.input);
        if (sp.phonemes != line.phonemes)
            std::cerr << "bake: " << line.name << " is spoken as [" << sp.phonemes << "], the table expects ["
                      << line.phonemes << "]\n";
        std::vector<float> s = trimmed(sp.samples, sp.rate);
        levelSpeech(s, sp.rate, kSpeechDb);
        ctx.write("audio/" + line.name + ".mp3", encodeMp3(s, sp.rate, kSpeechKbps));
    }
}

void bakeMusic(const Context& ctx) {
    for (const auto& clip : parseMusic(ctx.readContent("music.tsv"))) {
        std::vector<float> s = render(clip, kMusicRate);
        normalise(s, clip.loudnessDb);
        ctx.write("audio/" + clip.name + ".mp3", encodeMp3(s, kMusicRate, kMusicKbps));
    }
}

const std::vector<std::string> kCode{"tools/bake/audio/AudioSteps.cpp", "tools/bake/audio/Mp3Encoder.cpp",
                                     "tools/bake/audio/Speech.cpp", "tools/bake/audio/Synth.cpp"};

const bool registered = add({"audio.speech", {"speech.tsv"}, bakeSpeech, {}, kCode}) &&
                        add({"audio.music", {"music.tsv"}, bakeMusic, {}, kCode});

}  // namespace
}  // namespace bake::audio
