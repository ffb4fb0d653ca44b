// The built tree's pictures: each palette picture was judged alike enough to its full-colour bake,
// and a fresh full-colour bake of some steps agrees with what the tree holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "lib/ShrinkPng.h"
#include "support/FreshBake.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

fs::path tree() { return testfiles::assetsDir() / "GeneralAssets"; }
// The reports lie beside the tree, not in it, so walking the tree never meets them.
fs::path reports() { return testfiles::assetsDir() / "GeneralAssets.stamps" / "pictures"; }

// Byte 25 of a PNG is the colour type: 8 bytes of signature, 4 of length, 4 of chunk name, 4 each
// of width and height, 1 of bit depth. Type 3 is indexed colour.
bool palette(const std::string& png) { return png.size() > 25 && png[25] == 3; }

TEST(QuantisedTree, EveryPalettePictureWasJudgedAlikeAndTheShortfallsAreNamed) {
    int pictures = 0, quantised = 0;
    size_t fullBytes = 0, bytes = 0;
    std::vector<std::string> fellShort;
    for (const auto& e : fs::recursive_directory_iterator(tree())) {
        if (!e.is_regular_file() || e.path().extension() != ".png") continue;
        const auto rel = fs::relative(e.path(), tree()).string();
        ++pictures;
        // A report keeps the picture's relative path and adds to its name, so a/b.png has
        // a/b.png.txt.
        std::ifstream report(reports() / (rel + ".txt"));
        double similarity = 0;
        std::string kind;
        size_t full = 0, written = 0;
        ASSERT_TRUE(report >> similarity >> kind >> full >> written) << rel << ": no report of how it was written";
        const std::string png = testfiles::readFile(e.path());
        // A matching byte count ties the report to this file before its other figures are
        // believed.
        EXPECT_EQ(written, png.size()) << rel << ": the report is of another bake";
        EXPECT_EQ(palette(png), kind == "quantised") << rel;
        if (kind == "quantised") {
            ++quantised;
            EXPECT_GE(similarity, bake::kMinSimilarity) << rel;
        } else if (similarity < bake::kMinSimilarity) {
            // Falling short is no failure for a picture not quantised; it is only listed at the
            // end.
            fellShort.push_back(rel + " (" + std::to_string(similarity) + ")");
        }
        fullBytes += full;
        bytes += written;
    }
    // The half is rounded down, so 101 pictures need 51 quantised; an empty tree fails too, as 0
    // is not above 0.
    EXPECT_GT(quantised, pictures / 2) << "most drawn art is flat enough for a palette";
    std::cout << quantised << " of " << pictures << " pictures quantised, " << fullBytes / 1024 << " KiB in full colour, "
              << bytes / 1024 << " KiB written; kept in full colour for falling short:\n";
    for (const auto& f : fellShort) std::cout << "  " << f << "\n";
}

TEST(QuantisedTree, AFreshFullColourBakeLooksLikeTheTree) {
    const testfiles::FreshBake full({"loadingScreen", "parentsScreen", "puzzles.hanoi"}, "full-colour", true);
    ASSERT_EQ(full.ran, 3);
    int compared = 0;
    // The walk goes over the fresh bake, so pictures that only the tree has are not compared.
    for (const auto& e : fs::recursive_directory_iterator(full.dir)) {
        if (!e.is_regular_file() || e.path().extension() != ".png") continue;
        const auto rel = fs::relative(e.path(), full.dir);
        const auto drawn = bake::decodePng(testfiles::readFile(e.path()));
        const auto built = bake::decodePng(testfiles::readFile(tree() / rel));
        // Likeness is asked for, not equal bytes, since the tree's copy may have been cut down to
        // a palette.
        EXPECT_GE(bake::similarity(drawn, built), bake::kMinSimilarity) << rel;
        ++compared;
    }
    // Without this a bake that left no pictures would pass with nothing compared.
    EXPECT_GT(compared, 2);
}

}  // namespace
