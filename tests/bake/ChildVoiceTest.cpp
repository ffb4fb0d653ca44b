// The child voice: every recording the baker wrote through the speech pipeline, whatever table
// it came from, measures within its kind's pitch and rate, and every kind is one speaker's; the
// measuring itself finds known pitches; and a line's kind follows from its sound name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "audio/ChildVoice.h"
#include "audio/Clips.h"
#include "audio/SpeechWriter.h"
#include "audio/VoiceFigures.h"
#include "engine/Mp3Decoder.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;
using namespace bake::audio;

namespace {

fs::path assetTree() { return testfiles::assetsDir() / "GeneralAssets"; }

std::string soundName(const fs::path& file, const fs::path& root) {
    std::string rel = fs::relative(file, root).generic_string();
    return rel.substr(0, rel.size() - file.extension().string().size());
}

// A voiced stretch: a pulse train with falling harmonics, like a glottal source.
void addVoiced(std::vector<float>& s, int rate, double hz, double seconds) {
    const size_t n = size_t(seconds * rate);
    for (size_t i = 0; i < n; ++i) {
        double v = 0;
        for (int h = 1; h <= 8; ++h) v += std::sin(2 * M_PI * hz * h * double(i) / rate) / h;
        s.push_back(float(0.2 * v));
    }
}

}  // namespace

TEST(ChildVoice, EveryRecordingMeasuresWithinItsKindsRange) {
    const fs::path figures = speechFiguresDir(assetTree());
    ASSERT_TRUE(fs::is_directory(figures)) << figures;
    std::set<std::string> measured;
    for (const auto& entry : fs::recursive_directory_iterator(figures)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".tsv") continue;
        const std::string name = soundName(entry.path(), figures);
        const fs::path mp3 = assetTree() / "audio" / (name + ".mp3");
        if (!fs::exists(mp3)) continue;  // figures left from a line since removed
        measured.insert(name);
        const FiguresRecord r = parseFigures(testfiles::readFile(entry.path()));
        const SpeechKind kind = speechKindOf(name);
        const VoiceRange& want = rangeFor(kind);
        const VoiceFigures& f = r.figures;
        SCOPED_TRACE(name + " (" + r.kind + ")");
        EXPECT_EQ(r.kind, kindName(kind)) << "baked as another kind than its name gives";
        // The figures are of the file shipped, not of an earlier bake.
        EXPECT_NEAR(engine::mp3Seconds(mp3.string()), f.seconds, 0.002);
        EXPECT_GE(f.medianHz, want.minMedianHz);
        EXPECT_LE(f.medianHz, want.maxMedianHz);
        EXPECT_GE(f.syllablesPerSecond(), want.minSyllablesPerSecond);
        EXPECT_LE(f.syllablesPerSecond(), want.maxSyllablesPerSecond);
        EXPECT_GE(f.spreadSemitones(), 3.5) << "a flat melody";
        EXPECT_GT(f.voicedSeconds, 0.4 * f.spokenSeconds) << "mostly unvoiced: not heard as speech";
        if (kind == SpeechKind::Instruction)
            EXPECT_GE(f.seconds - f.spokenSeconds, 0.3) << "no pause before the letter or word that follows";
    }
    // Every row of the shell's table went through the pipeline, and every other recording is music.
    for (const auto& line : parseSpeech(testfiles::readFile(testfiles::sourceDir() / "content/speech.tsv")))
        EXPECT_TRUE(measured.count(line.name)) << line.name << " has no figures";
    // The synthesised tables: their clips are effects and music, not speech.
    std::set<std::string> music;
    for (const char* table : {"content/music.tsv", "content/monster_sounds.tsv"})
        for (const auto& clip : parseMusic(testfiles::readFile(testfiles::sourceDir() / table))) music.insert(clip.name);
    for (const auto& entry : fs::recursive_directory_iterator(assetTree() / "audio")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".mp3") continue;
        const std::string name = soundName(entry.path(), assetTree() / "audio");
        EXPECT_TRUE(music.count(name) || measured.count(name))
            << name << ".mp3 is neither synthesised from a table above nor spoken through writeSpeech (audio/SpeechWriter.h)";
    }
}

TEST(ChildVoice, EveryKindSaysTheTablesPhonemesInOneVoicePraiseLivelier) {
    // The prosody around the input must not change what is said, only how.
    std::map<SpeechKind, VoiceFigures> said;
    for (SpeechKind k : {SpeechKind::LetterName, SpeechKind::Instruction, SpeechKind::Word, SpeechKind::Sentence,
                         SpeechKind::Praise}) {
        const Spoken s = speak("[[j'ofi]]", k);
        EXPECT_EQ(s.phonemes, "j'ofi") << kindName(k);
        said[k] = measureVoice(s.samples, s.rate);
    }
    // One speaker: the same word is said at about one pitch whatever its kind...
    for (const auto& [k, f] : said)
        EXPECT_NEAR(f.medianHz, said[SpeechKind::Word].medianHz, 0.15 * said[SpeechKind::Word].medianHz) << kindName(k);
    // ...and praise is lively by its quicker pace.
    EXPECT_LT(said[SpeechKind::Praise].spokenSeconds, 0.95 * said[SpeechKind::Word].spokenSeconds);
    // Markup characters in an input are text, not SSML.
    EXPECT_EQ(speak("[[b'et]] <", SpeechKind::Instruction).phonemes.substr(0, 4), "b'et");
}

TEST(ChildVoice, EveryKindIsHeardAtOneSpeakersPitch) {
    // A kind pitched apart from the others sounds like another voice: each kind's middle
    // recording stays within 8 % of the middle of all of them. Praise is livelier by its melody
    // and its pace, not by its pitch.
    const fs::path figures = speechFiguresDir(assetTree());
    std::map<std::string, std::vector<double>> medians, spreads, rates;
    std::vector<double> all;
    for (const auto& entry : fs::recursive_directory_iterator(figures)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".tsv") continue;
        if (!fs::exists(assetTree() / "audio" / (soundName(entry.path(), figures) + ".mp3"))) continue;
        const FiguresRecord r = parseFigures(testfiles::readFile(entry.path()));
        medians[r.kind].push_back(r.figures.medianHz);
        spreads[r.kind].push_back(r.figures.spreadSemitones());
        rates[r.kind].push_back(r.figures.syllablesPerSecond());
        all.push_back(r.figures.medianHz);
    }
    auto middle = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return v.empty() ? 0.0 : sum / double(v.size());
    };
    ASSERT_EQ(medians.size(), 5u) << "every kind of line was baked";
    const double voice = middle(all);
    for (const auto& [kind, m] : medians) EXPECT_NEAR(middle(m), voice, 0.08 * voice) << kind << " of " << m.size();
    EXPECT_GT(mean(spreads["praise"]), mean(spreads["instruction"]) + 1) << "praise sings more";
    EXPECT_GT(mean(rates["praise"]), mean(rates["instruction"])) << "and goes quicker";
}

TEST(ChildVoice, KindComesFromTheSoundName) {
    const std::vector<std::pair<std::string, SpeechKind>> cases{
        {"letters/3", SpeechKind::LetterName},        {"letters/27", SpeechKind::LetterName},
        {"CC0", SpeechKind::Praise},                  {"title7", SpeechKind::Praise},
        {"CC", SpeechKind::Instruction},              {"titleScreen", SpeechKind::Instruction},
        {"Words_Audio/0", SpeechKind::Word},          {"words/12", SpeechKind::Word},
        {"sentences/4B", SpeechKind::Sentence},       {"Salat/findLetter", SpeechKind::Instruction},
        {"writeTheWord", SpeechKind::Instruction},    {"stamps/instructions", SpeechKind::Instruction}};
    for (const auto& [name, kind] : cases) EXPECT_EQ(kindName(speechKindOf(name)), kindName(kind)) << name;
}

TEST(VoiceFigures, FindsTheKnownPitchAndLengthsOfASyntheticVoice) {
    constexpr int rate = 22050;
    for (double hz : {110.0, 250.0, 420.0}) {
        std::vector<float> s(size_t(0.1 * rate), 0.0f);
        addVoiced(s, rate, hz, 0.5);
        const VoiceFigures f = measureVoice(s, rate);
        EXPECT_NEAR(f.medianHz, hz, hz * 0.01) << hz;
        EXPECT_NEAR(f.spokenSeconds, 0.5, 0.01) << hz;
    }
    // Silence, 0.6 s at 220 Hz, a hiss, 0.3 s at 330 Hz, silence: the hiss and the silences are
    // not voiced, and the percentiles find both pitches.
    std::vector<float> s(size_t(0.2 * rate), 0.0f);
    addVoiced(s, rate, 220, 0.6);
    uint32_t noise = 1;
    for (int i = 0; i < rate / 4; ++i) {
        noise = noise * 1664525u + 1013904223u;
        s.push_back(0.3f * (float(noise >> 8) / float(1 << 24) - 0.5f));
    }
    addVoiced(s, rate, 330, 0.3);
    s.resize(s.size() + size_t(0.2 * rate), 0.0f);
    const VoiceFigures f = measureVoice(s, rate);
    EXPECT_NEAR(f.seconds, 1.55, 0.01);
    EXPECT_NEAR(f.spokenSeconds, 1.15, 0.01);
    EXPECT_NEAR(f.voicedSeconds, 0.9, 0.06);
    EXPECT_NEAR(f.medianHz, 220, 3);
    EXPECT_NEAR(f.lowHz, 220, 3);
    EXPECT_NEAR(f.highHz, 330, 5);
    EXPECT_NEAR(f.spreadSemitones(), 7.0, 0.3);
    EXPECT_EQ(measureVoice({}, rate).medianHz, 0);
    EXPECT_EQ(measureVoice(std::vector<float>(rate, 0.0f), rate).voicedSeconds, 0);
}

TEST(VoiceFigures, CountsSyllablesAndReadsBackWhatItWrote) {
    for (const auto& [phonemes, n] : std::vector<std::pair<std::string, int>>{
             {"b'et", 1}, {"Sal'om", 2}, {"?'eize j'ofi", 4}, {"ts'adi sof'it", 4}, {"", 0}})
        EXPECT_EQ(countSyllables(phonemes), n) << phonemes;
    VoiceFigures f;
    f.seconds = 1.234, f.spokenSeconds = 1.0, f.voicedSeconds = 0.7, f.medianHz = 251.5, f.lowHz = 200,
    f.highHz = 300, f.syllables = 3;
    const std::string longLine(2000, 'a');  // a long sentence's phonemes are kept whole
    const FiguresRecord r = parseFigures(figuresText(f, "letter", longLine));
    EXPECT_EQ(r.kind, "letter");
    EXPECT_EQ(r.phonemes, longLine);
    EXPECT_EQ(r.figures.syllables, 3);
    EXPECT_DOUBLE_EQ(r.figures.medianHz, 251.5);
    EXPECT_DOUBLE_EQ(r.figures.seconds, 1.234);
    for (const char* bad : {"kind letter\n", "kind\tletter\nsyllables\t3\n"}) EXPECT_ANY_THROW(parseFigures(bad)) << bad;
}
