// The review table content/reviewed.tsv: every picture and recording it lists is in the baked
// tree, a picture is at least as large as the game shows it, a recording measures what the table
// says (so a changed recording is measured again), and every drawn picture of the dictionary is
// in it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "audio/SpeechWriter.h"
#include "audio/VoiceFigures.h"
#include "engine/Mp3Decoder.h"
#include "letters/WordsTable.h"
#include "lib/Png.h"
#include "lib/Tsv.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

struct Reviewed {
    std::string kind, asset, what;
    double a = 0, b = 0;  // a picture: the side it is shown at; a recording: seconds and median Hz
};

std::vector<Reviewed> table() {
    std::vector<Reviewed> out;
    for (const auto& row : bake::readTsv(testfiles::readFile(testfiles::sourceDir() / "content/reviewed.tsv"), "reviewed.tsv")) {
        const auto& c = row.cells;
        if (c.size() < 4) row.fail("want kind, asset, what and a figure");
        out.push_back({c[0], c[1], c[2], std::stod(c[3]), c.size() > 4 ? std::stod(c[4]) : 0});
    }
    return out;
}

fs::path tree() { return testfiles::assetsDir() / "GeneralAssets"; }

// The size of a picture file, or of a named picture in an atlas ("atlas.png#name").
std::pair<int, int> pictureSize(const std::string& asset) {
    const size_t hash = asset.find('#');
    if (hash == std::string::npos) {
        const bake::RgbaImage img = bake::decodePng(testfiles::readFile(tree() / asset));
        return {img.width, img.height};
    }
    const fs::path png = tree() / asset.substr(0, hash);
    const std::string xml = testfiles::readFile(fs::path(png).replace_extension(".xml"));
    const std::string key = "name=\"" + asset.substr(hash + 1) + "\"";
    const size_t at = xml.find(key);
    if (at == std::string::npos) return {0, 0};
    auto number = [&](const char* attr) {
        const size_t p = xml.find(std::string(attr) + "=\"", at);
        return std::stoi(xml.substr(p + std::string(attr).size() + 2));
    };
    return {number("width"), number("height")};
}

}  // namespace

TEST(ReviewedContent, EveryPictureIsThereAndAtLeastAsLargeAsShown) {
    int pictures = 0;
    for (const auto& r : table()) {
        if (r.kind != "picture") continue;
        ++pictures;
        SCOPED_TRACE(r.asset + " " + r.what);
        const auto [w, h] = pictureSize(r.asset);
        ASSERT_GT(w, 0) << "not in the baked tree";
        EXPECT_GE(std::min(w, h), r.a) << "drawn smaller than the game shows it";
    }
    EXPECT_GE(pictures, 12);
}

TEST(ReviewedContent, EveryRecordingMeasuresWhatTheTableSays) {
    int recordings = 0;
    for (const auto& r : table()) {
        if (r.kind != "recording") continue;
        ++recordings;
        SCOPED_TRACE(r.asset + " " + r.what);
        const fs::path mp3 = tree() / "audio" / (r.asset + ".mp3");
        ASSERT_TRUE(fs::exists(mp3));
        EXPECT_NEAR(engine::mp3Seconds(mp3.string()), r.a, 0.02) << "changed since it was measured";
        const auto f = bake::audio::parseFigures(
            testfiles::readFile(bake::audio::speechFiguresDir(tree()) / (r.asset + ".tsv")));
        EXPECT_NEAR(f.figures.medianHz, r.b, 0.03 * r.b) << "changed since it was measured";
    }
    EXPECT_GE(recordings, 10);
}

TEST(ReviewedContent, EveryDrawnPictureOfTheDictionaryIsReviewed) {
    std::set<std::string> reviewed;
    for (const auto& r : table()) reviewed.insert(r.asset);
    const auto words = bake::letters::parseWords(testfiles::readFile(testfiles::sourceDir() / "content/words.tsv"));
    int drawn = 0;
    for (const auto& e : words) {
        if (e.pictureKind != "draw") continue;
        ++drawn;
        EXPECT_TRUE(reviewed.count(e.file()))
            << e.file() << " (" << e.word << ") is drawn by the baker and wants a line in content/reviewed.tsv";
    }
    EXPECT_EQ(drawn, 16) << "the drawings of WordDrawings.cpp and ClearDrawings.cpp";
}
