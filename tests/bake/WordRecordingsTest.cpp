// The maze's word recordings: recording n exists for every entry n of the word list, espeak said
// exactly the entry's phonemes when it was baked, and each clip is one short spoken word.
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/SpeechWriter.h"
#include "audio/VoiceFigures.h"
#include "content/WordsCollection.h"
#include "engine/Mp3Decoder.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;
using namespace bake::audio;

TEST(WordRecordings, EachEntrySpokenAsItsPhonemesInAShortClip) {
    const fs::path tree = testfiles::assetsDir() / "GeneralAssets";
    const fs::path figures = speechFiguresDir(tree);
    for (const auto& row : words::kWordsCollection) {
        const std::string name = "Words_Audio/" + std::to_string(row.number);
        SCOPED_TRACE(name + " " + row.word);
        const fs::path mp3 = tree / "audio" / (name + ".mp3");
        ASSERT_TRUE(fs::is_regular_file(mp3));
        const FiguresRecord r = parseFigures(testfiles::readFile(figures / (name + ".tsv")));
        EXPECT_EQ(r.phonemes, row.phonemes) << "espeak read the entry otherwise";
        EXPECT_EQ(r.kind, "word");
        const double seconds = engine::mp3Seconds(mp3.string());
        EXPECT_GT(seconds, 0.3);
        EXPECT_LT(seconds, 2.0);
    }
    EXPECT_FALSE(fs::exists(tree / "audio/Words_Audio" / (std::to_string(words::kWordCount) + ".mp3")))
        << "no recording beyond the list";
}
