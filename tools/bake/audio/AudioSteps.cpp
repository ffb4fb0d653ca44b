// Bake steps for GeneralAssets/audio/: the spoken lines of content/speech.tsv and the music and
// effects of content/music.tsv.
#include <iostream>

#include "Bake.h"
#include "audio/Clips.h"

namespace bake::audio {
namespace {

void bakeSpeech(const Context& ctx) {
    for (const auto& line : parseSpeech(ctx.readContent("speech.tsv"))) {
        const BakedClip c = bakeSpeechLine(line);
        // Not fatal here (the tests fail on it): the clip is still the best espeak can do.
        if (c.phonemes != line.phonemes)
            std::cerr << "bake: " << line.name << " is spoken as [" << c.phonemes << "], the table expects ["
                      << line.phonemes << "]\n";
        ctx.write("audio/" + line.name + ".mp3", c.mp3);
    }
}

void bakeMusic(const Context& ctx) {
    for (const auto& clip : parseMusic(ctx.readContent("music.tsv")))
        ctx.write("audio/" + clip.name + ".mp3", bakeMusicClip(clip).mp3);
}

const std::vector<std::string> kCode{"tools/bake/audio/AudioSteps.cpp", "tools/bake/audio/Clips.cpp",
                                     "tools/bake/audio/Mp3Encoder.cpp", "tools/bake/audio/Speech.cpp",
                                     "tools/bake/audio/Synth.cpp"};

const bool registered = add({"audio.speech", {"speech.tsv"}, bakeSpeech, {}, kCode}) &&
                        add({"audio.music", {"music.tsv"}, bakeMusic, {}, kCode});

}  // namespace
}  // namespace bake::audio
