// The maze's baked pictures and word recordings: a second bake gives the same bytes, and every
// picture has the shape the game draws it at (so nothing is stretched).
#include <gtest/gtest.h>


#include <filesystem>
#include <map>
#include <regex>

#include "Bake.h"
#include "audio/Clips.h"
#include "content/WordsCollection.h"
#include "support/FreshBake.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;
using testfiles::readFile;

// Bakes the maze pictures and three word recordings again and compares them with the built files,
// then measures the built atlas against the proportions listed here. The picture rebake goes
// through FreshBake, while the recordings are made one by one straight from the word table.
TEST(MazeArt, RebakeMatchesTheBuiltTree) {
    const testfiles::FreshBake fresh({"maze.art"}, "maze-art");
    ASSERT_EQ(fresh.ran, 1);
    for (const char* f : {"Maze/back.png", "Maze/atlas.png", "Maze/atlas.xml"})
        EXPECT_TRUE(fresh.sameAsBuilt(f)) << f << " differs between two bakes";
}

TEST(MazeArt, PicturesHaveTheShapesTheGameDrawsThemAt) {
    const std::string xml = readFile(testfiles::assetsDir() / "GeneralAssets/Maze/atlas.xml");
    std::map<std::string, std::pair<double, double>> size;
    // The pattern relies on the attributes standing in this order, and it takes the packed width
    // and height, not any frame size.
    static const std::regex sub(R"re(<SubTexture name="([^"]*)" x="\d+" y="\d+" width="(\d+)" height="(\d+)")re");
    for (std::sregex_iterator it(xml.begin(), xml.end(), sub), end; it != end; ++it)
        size[(*it)[1]] = {std::stod((*it)[2]), std::stod((*it)[3])};
    // Each value is the height for a width of 1. For flagFinish, 100 wide means 145.2 high, and
    // the 1 percent tolerance accepts about 143.7 to 146.7.
    const std::map<std::string, double> heightForWidth{
        {"afront", 1},     {"aback", 1},         {"aleft", 1},         {"aright", 1},
        {"flagFinish", 1.452}, {"barrier1", 1 / 0.49664}, {"window", 0.67324}, {"letterTarget", 1},
        {"letterSource", 1},   {"backRoad", 1},           {"א", 1},            {"ץ", 1}};
    for (const auto& [name, ratio] : heightForWidth) {
        ASSERT_TRUE(size.count(name)) << name;
        const auto [w, h] = size[name];
        EXPECT_NEAR(h / w, ratio, 0.01 * ratio) << name << " is " << w << " x " << h;
    }
}

TEST(WordRecordings, ASecondBakeGivesTheSameBytes) {
    // A row's index is also its file name, so reordering the word table breaks the match with the
    // recordings.
    for (int n : {0, 85, 230}) {
        const auto& row = words::kWordsCollection[n];
        const std::string p = row.phonemes;
        const auto clip = bake::audio::bakeSpeechLine({"Words_Audio/" + std::to_string(n), row.word, "[[" + p + "]]", p});
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole MP3 files.
        EXPECT_TRUE(clip.mp3 == readFile(testfiles::assetsDir() / "GeneralAssets/audio/Words_Audio" / (std::to_string(n) + ".mp3")))
            << "word " << n;
    }
}
