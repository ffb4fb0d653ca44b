// The baked sounds: espeak still says every line as the table expects, every clip decodes to the
// length its recipe gives, levels keep speech clear over the loop, the loop has no seam, and the
// bytes come out the same on every bake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "audio/Clips.h"
#include "content/Letters.h"
#include "engine/Mp3Decoder.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;
using testfiles::readFile;
using namespace bake::audio;

namespace {

fs::path source() { return testfiles::sourceDir(); }
fs::path audioDir() { return testfiles::assetsDir() / "GeneralAssets/audio"; }

std::vector<SpeechLine> speechTable() { return parseSpeech(readFile(source() / "content/speech.tsv")); }
std::vector<SynthClip> musicTable() { return parseMusic(readFile(source() / "content/music.tsv")); }

// A clip that fails to decode is recorded as a failure without ending the test, and the caller
// gets an empty clip. Callers that index into the samples therefore have to check the size first.
engine::Mp3Pcm decodeBaked(const std::string& name) {
    const std::string bytes = readFile(audioDir() / (name + ".mp3"));
    auto pcm = engine::decodeMp3(bytes);
    if (!pcm) ADD_FAILURE() << name << ".mp3 does not decode";
    return pcm ? *pcm : engine::Mp3Pcm{};
}

// Loudness in decibels relative to full scale: the mean square over 32768 squared, so a clip held
// at 16384 gives 10 * log10(0.25), about -6. An empty clip gives -200, which avoids dividing by
// zero and ranks below any usable level.
double rms(const engine::Mp3Pcm& p) {
    double sum = 0;
    for (int16_t v : p.samples) sum += double(v) * v;
    return p.samples.empty() ? -200 : 10 * std::log10(sum / double(p.samples.size()) / (32768.0 * 32768.0));
}

}  // namespace

TEST(SpeechBake, EspeakSaysEveryLineAsTheTableExpects) {
    const auto lines = speechTable();
    // An empty table would let the loop below pass without checking a single line.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        const Spoken s = speak(line);
        EXPECT_EQ(s.phonemes, line.phonemes) << line.name << " (" << line.text << ")";
        // More than a quarter of a second of sound must come out, so a line with the right
        // phonemes but hardly any audio still fails.
        EXPECT_GT(s.samples.size(), size_t(s.rate) / 4) << line.name;
    }
}

TEST(SpeechBake, TableHoldsTheShellsLinesAndThirteenDifferentPraises) {
    std::set<std::string> names, praiseTexts;
    for (const auto& line : speechTable()) {
        // insert reports false in its second value when the name is already there, which is how a
        // repeated row shows up.
        EXPECT_TRUE(names.insert(line.name).second) << "twice: " << line.name;
        EXPECT_FALSE(line.text.empty()) << line.name;
        if (line.name.starts_with("CC") || line.name.starts_with("title")) praiseTexts.insert(line.text);
    }
    for (const char* n : {"StartGame", "StartGameNotFirstTime", "GoGetCoins", "Tryagain"}) EXPECT_TRUE(names.count(n)) << n;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(names.count("CC" + std::to_string(i))) << i;
    for (int j = 0; j < 8; ++j) EXPECT_TRUE(names.count("title" + std::to_string(j))) << j;
    // The five CC lines and eight title lines make 13. The set holds texts, so two praises with
    // the same wording would leave only 12.
    EXPECT_EQ(praiseTexts.size(), 13u) << "every praise says something else";
}

TEST(SpeechBake, EveryLetterIsNamedAsATeacherNamesIt) {
    // Glyph, then what is said: the final forms soft where the letter is (khaf, fe).
    const std::vector<std::pair<std::string, std::string>> names{
        {"א", "?'alef"},  {"ב", "b'et"},   {"ג", "g'imel"},  {"ד", "d'alet"},         {"ה", "h'e"},
        {"ו", "v'av"},    {"ז", "z'ajin"}, {"ח", "X'et"},    {"ט", "t'et"},           {"י", "j'ud"},
        {"כ", "k'af"},    {"ל", "l'amed"}, {"מ", "m'em"},    {"נ", "n'un"},           {"ס", "s'ameX"},
        {"ע", "?'ajin"},  {"פ", "p'e"},    {"צ", "ts'adi"},  {"ק", "k'uf"},           {"ר", "Q\"'eS"},
        {"ש", "S'in"},    {"ת", "t'av"},   {"ך", "X'af sof'it"}, {"ם", "m'em sof'it"}, {"ן", "n'un sof'it"},
        {"ף", "f'e sof'it"}, {"ץ", "ts'adi sof'it"}};
    // This has to stop the test on a mismatch, because the loop below indexes names by letter
    // number. The list's order matters too: entry n - 1 belongs to the sound letters/n.
    ASSERT_EQ(names.size(), size_t(letters::kLetterCount));
    std::map<std::string, std::string> said;
    for (const auto& line : speechTable())
        if (line.name.starts_with("letters/")) said[line.name] = line.phonemes;
    EXPECT_EQ(said.size(), names.size());
    for (int n = 1; n <= letters::kLetterCount; ++n) {
        EXPECT_EQ(std::string(letters::kGlyphs[n - 1]), names[n - 1].first) << n;
        // A letter without a row makes operator[] insert an empty string, so it fails as a wrong
        // pronunciation. The size check has to come before this loop, since such insertions would
        // change the count.
        EXPECT_EQ(said["letters/" + std::to_string(n)], names[n - 1].second) << "letters/" << n << " ("
                                                                               << names[n - 1].first << ")";
    }
}

// Only a praise that consists of the word alone, with or without an exclamation mark, is refused;
// the same word inside a longer sentence passes.
TEST(SpeechBake, PraiseSpeaksToBoysAndGirlsAlike) {
    // Singular masculine forms that have a plural or neutral twin a teacher would use instead.
    for (const auto& line : speechTable())
        if (line.kind() == SpeechKind::Praise)
            for (const char* gendered : {"אלוף", "גיבור", "חכם", "מלך"})
                EXPECT_FALSE(line.text == gendered || line.text == std::string(gendered) + "!")
                    << line.name << " says " << line.text;
}

TEST(SpeechBake, MalformedRowsAreRefused) {
    // In turn: a row with two columns instead of four, a row with an empty name, and a row whose
    // third column is empty.
    for (const char* bad : {"CC0\tכל הכבוד\n", "\tטקסט\t[[a]]\ta\n", "CC0\tכל הכבוד\t\tx\n"})
        EXPECT_THROW(parseSpeech(bad), std::runtime_error) << bad;
    // Comment lines and blank lines are skipped and not counted as malformed, so one row remains.
    EXPECT_EQ(parseSpeech("# comment\n\nCC0\tכל הכבוד\t[[k'ol]]\tk'ol\n").size(), 1u);
}

TEST(AudioBake, EveryClipDecodesMonoAtItsLength) {
    // Gapless: the decoded clip is exactly the samples encoded, give or take one.
    struct Want {
        std::string name;
        size_t samples;
        int rate;
    };
    std::vector<Want> wants;
    for (const auto& line : speechTable()) {
        // The expected length comes from baking the line anew, so a table row changed without
        // baking its file again shows up here when the length differs.
        const BakedClip c = bakeSpeechLine(line);
        wants.push_back({line.name, c.samples, c.rate});
    }
    for (const auto& clip : musicTable()) {
        const size_t n = size_t(render(clip, kMusicRate).size());
        wants.push_back({clip.name, n, kMusicRate});
        // A loop must last exactly its beats, to within one sample. A tail ringing on past the
        // last beat would delay every repeat.
        if (clip.loop) EXPECT_NEAR(double(n) / kMusicRate, beatsSeconds(clip), 1.0 / kMusicRate) << clip.name;
    }
    ASSERT_GE(wants.size(), 24u);
    for (const auto& w : wants) {
        const engine::Mp3Pcm p = decodeBaked(w.name);
        EXPECT_EQ(p.channels, 1) << w.name;
        EXPECT_EQ(p.rate, w.rate) << w.name;
        EXPECT_NEAR(double(p.samples.size()), double(w.samples), 1.0) << w.name;
        // mp3Seconds works from the file's path and must agree with the decoded length to a
        // millisecond.
        EXPECT_NEAR(engine::mp3Seconds((audioDir() / (w.name + ".mp3")).string()), double(w.samples) / w.rate, 0.001)
            << w.name;
    }
}

// These bounds are fixed, while the test above derives its lengths from the recipes. A recipe that
// makes an effect too long would pass there once baked, but fail here.
TEST(AudioBake, ClipsHaveTheLengthsTheirUseNeeds) {
    // Seconds, from the decoded files: short effects stay short, the loop is long enough not to
    // grate, spoken lines are whole sentences.
    struct Case {
        const char* name;
        double lo, hi;
    };
    for (const Case& c : std::vector<Case>{{"coinToPay", 0.3, 1.0}, {"sumPlusCoin", 0.2, 0.8}, {"nextLevel", 0.8, 2.5},
                                          {"surprise", 0.6, 2.0}, {"endLevel", 1.5, 4.0}, {"stamps/openRoom", 1.0, 3.0},
                                          {"backSound", 12, 40}, {"StartGame", 1.5, 5}, {"GoGetCoins", 1.5, 5},
                                          {"Tryagain", 0.5, 2}, {"CC2", 0.4, 2}}) {
        const double s = decodeBaked(c.name).seconds();
        EXPECT_GE(s, c.lo) << c.name;
        EXPECT_LE(s, c.hi) << c.name;
    }
}

TEST(AudioBake, SpeechIsClearOverTheQuieterLoop) {
    const double loop = rms(decodeBaked("backSound"));
    for (const auto& line : speechTable()) {
        const engine::Mp3Pcm p = decodeBaked(line.name);
        // 10 dB more means ten times the mean power, or about 3.2 times the amplitude.
        EXPECT_GT(rms(p), loop + 10) << line.name;
        // Within 2 dB of the target, any two lines are at most 4 dB apart.
        EXPECT_NEAR(rms(p), kSpeechDb, 2.0) << line.name << ": praises and instructions sound equally loud";
        int16_t top = 0;
        for (int16_t v : p.samples) top = std::max<int16_t>(top, int16_t(std::abs(int(v))));
        EXPECT_LT(top, 32700) << line.name << " clips";
    }
    for (const auto& clip : musicTable()) EXPECT_GT(rms(decodeBaked(clip.name)), -40) << clip.name << " is too quiet";
}

TEST(AudioBake, TheLoopHasNoSeam) {
    const engine::Mp3Pcm p = decodeBaked("backSound");
    // Guards front() and back() and the subtractions from the size below. It also covers the 20 ms
    // windows at the seam, which take 960 samples at 48000 Hz, the highest MP3 rate.
    ASSERT_GT(p.samples.size(), 1000u);
    // The step from the last sample back to the first must look like any other step in the loop.
    std::vector<int> steps;
    for (size_t k = 1; k < p.samples.size(); ++k) steps.push_back(std::abs(p.samples[k] - p.samples[k - 1]));
    std::sort(steps.begin(), steps.end());
    // The 99th percentile of the sorted steps: with 500000 steps it is the one at index 495000.
    // Taking the largest step would let a single loud attack excuse a click at the seam. The
    // multiplication comes first because 99 / 100 is 0 in integers.
    const int typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(p.samples.front() - p.samples.back()), typical);
    // And nothing is silent at the seam: a gap would be heard as a hiccup in the beat.
    double edge = 0;
    // A fiftieth of a second is taken from each end, so the sum covers 2 * w samples and their
    // mean size must exceed 20 out of 32768.
    const size_t w = size_t(p.rate) / 50;
    for (size_t k = 0; k < w; ++k) edge += std::abs(p.samples[k]) + std::abs(p.samples[p.samples.size() - 1 - k]);
    EXPECT_GT(edge / (2 * w), 20.0);
}

// Where two byte strings first differ, or -1; keeps a failure message short.
long firstDifference(const std::string& a, const std::string& b) {
    // The form with both ends stops at the shorter string, so "abc" against "abcd" gives 3. Only
    // when both strings run out together are they equal.
    const auto m = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return m.first == a.end() && m.second == b.end() ? -1 : long(m.first - a.begin());
}

// The fresh bake is compared with the files in the asset tree, so this also fails when a recipe or
// the encoder's output has changed and those files were not baked again.
TEST(AudioBake, BakingAgainGivesTheSameBytes) {
    for (const auto& line : speechTable())
        if (line.name == "CC0" || line.name == "StartGame")
            EXPECT_EQ(firstDifference(bakeSpeechLine(line).mp3, readFile(audioDir() / (line.name + ".mp3"))), -1)
                << line.name;
    for (const auto& clip : musicTable())
        if (clip.name == "endLevel" || clip.name == "coinToPay") {
            const std::string bytes = bakeMusicClip(clip).mp3;
            EXPECT_EQ(firstDifference(bytes, readFile(audioDir() / (clip.name + ".mp3"))), -1) << clip.name;
            // An ID3v2 tag sits at the front of a file and begins with these three letters.
            EXPECT_NE(bytes.substr(0, 3), "ID3") << "no ID3 tag";
        }
}

TEST(Synth, ReadsNotesAndRefusesBadOnes) {
    EXPECT_NEAR(noteFrequency("A4"), 440.0, 1e-9);
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.6256.
    EXPECT_NEAR(noteFrequency("C4"), 261.6256, 1e-3);
    EXPECT_NEAR(noteFrequency("F#7"), noteFrequency("Gb7"), 1e-9);
    for (const char* bad : {"H4", "C", "#4", "Cx"}) EXPECT_ANY_THROW(noteFrequency(bad)) << bad;
    SynthClip c{"t", false, 60, -18, {{"bell", "C5:0.5 r:0.25 C5+E5:0.25"}}};
    // At tempo 60 a beat lasts one second, so 0.5 + 0.25 + 0.25 gives 1. The rest r takes up time
    // like a note, and the chord C5+E5 counts once.
    EXPECT_NEAR(beatsSeconds(c), 1.0, 1e-9);
    // A note without a length, a length that is not a number, and a note name that does not exist.
    for (const char* notes : {"C5", "C5:x", "Q5:1"}) {
        c.tracks[0].notes = notes;
        EXPECT_ANY_THROW(render(c, 8000)) << notes;
    }
    // The notes are valid here, so the unknown instrument is what makes render throw.
    c.tracks[0] = {"kazoo", "C5:1"};
    EXPECT_ANY_THROW(render(c, 8000));
}
