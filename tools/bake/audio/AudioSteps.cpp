// Bake steps for GeneralAssets/audio/: the spoken lines of content/speech.tsv and the music and
// effects of content/music.tsv.
#include "Bake.h"
#include "audio/Clips.h"
#include "audio/SpeechWriter.h"

namespace bake::audio {
namespace {

void bakeSpeech(const Context& ctx) {
    for (const auto& line : parseSpeech(ctx.readContent("speech.tsv"))) writeSpeech(ctx, line);
}

// Clips are baked and written one at a time, and only the MP3 bytes of each are used here.
void bakeMusic(const Context& ctx) {
    for (const auto& clip : parseMusic(ctx.readContent("music.tsv")))
        ctx.write("audio/" + clip.name + ".mp3", bakeMusicClip(clip).mp3);
}

// Takes the list by value, so adding this file's path leaves the caller's list unchanged.
std::vector<std::string> withThisFile(std::vector<std::string> code) {
    code.push_back(__FILE__);
    return code;
}

// Initialising this constant registers both steps. The && makes the order matter: music is added
// only if the add for speech returned true.
const bool registered =
    add({"audio.speech", {"speech.tsv"}, bakeSpeech, {}, withThisFile(speechCode())}) &&
    add({"audio.music", {"music.tsv"}, bakeMusic, {}, withThisFile({"tools/bake/audio/Clips.cpp",
                                                                    "tools/bake/audio/Mp3Encoder.cpp",
                                                                    "tools/bake/audio/Synth.cpp"})});

}  // namespace
}  // namespace bake::audio
