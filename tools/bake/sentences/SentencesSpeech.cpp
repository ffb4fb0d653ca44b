// Bakes the recordings of the sentence builder's words, "sentences/<set><place>", in the child
// voice the pipeline gives the sentence kind.
#include "Bake.h"
#include "audio/SpeechWriter.h"
#include "sentences/SentencesTable.h"

namespace bake::sentences {
namespace {

void bakeWords(const Context& ctx) {
    for (const auto& w : parseSentences(ctx.readContent("sentences.tsv"))) audio::writeSpeech(ctx, w.speech());
}

std::vector<std::string> code() {
    auto c = audio::speechCode();
    c.push_back(__FILE__);
    c.push_back("tools/bake/sentences/SentencesTable.cpp");
    return c;
}

const bool registered = add({"sentences.speech", {"sentences.tsv"}, bakeWords, {}, code()});

}  // namespace
}  // namespace bake::sentences
