// Writes a spoken line and its figures; warns when espeak says it otherwise than its table.
#include "audio/SpeechWriter.h"

#include <iostream>

#include "audio/Clips.h"

namespace bake::audio {

std::filesystem::path speechFiguresDir(const std::filesystem::path& assetTree) {
    return assetTree.parent_path() / "speech-figures";
}

void writeSpeech(const Context& ctx, const SpeechLine& line) {
    const BakedClip c = bakeSpeechLine(line);
    // Not fatal here (the tests fail on it): the clip is still the best espeak can do.
    if (!line.phonemes.empty() && c.phonemes != line.phonemes)
        std::cerr << "bake: " << line.name << " is spoken as [" << c.phonemes << "], the table expects ["
                  << line.phonemes << "]\n";
    ctx.write("audio/" + line.name + ".mp3", c.mp3);
    Context beside = ctx;
    beside.out = speechFiguresDir(ctx.out);
    beside.write(line.name + ".tsv", figuresText(c.figures, kindName(line.kind()), c.phonemes));
}

const std::vector<std::string>& speechCode() {
    static const std::vector<std::string> code{
        "tools/bake/audio/SpeechWriter.cpp", "tools/bake/audio/Clips.cpp",        "tools/bake/audio/Speech.cpp",
        "tools/bake/audio/ChildVoice.cpp",   "tools/bake/audio/VoiceFigures.cpp", "tools/bake/audio/Mp3Encoder.cpp",
        "tools/bake/audio/Synth.cpp"};
    return code;
}

}  // namespace bake::audio
