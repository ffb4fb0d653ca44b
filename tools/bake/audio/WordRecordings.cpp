// Bake step for the maze's word recordings: audio/Words_Audio/<n>.mp3 speaks entry n of the
// word list (content/words_collection.inc), read from its phonemes in the word voice.
#include <string>

#include "Bake.h"
#include "audio/SpeechWriter.h"
#include "content/WordsCollection.h"

namespace bake::audio {
namespace {

void bakeWords(const Context& ctx) {
    for (const auto& row : words::kWordsCollection) {
        const std::string p = row.phonemes;
        writeSpeech(ctx, {"Words_Audio/" + std::to_string(row.number), row.word, "[[" + p + "]]", p});
    }
}

std::vector<std::string> code() {
    auto c = speechCode();
    c.push_back(__FILE__);
    c.push_back("content/WordsCollection.h");
    return c;
}

const bool registered = add({"audio.words", {"words_collection.inc"}, bakeWords, {}, code()});

}  // namespace
}  // namespace bake::audio
