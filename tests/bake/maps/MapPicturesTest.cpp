// The baked map pictures: thirteen opaque full-size pictures, all different, and drawing one
// again gives exactly the bytes the build baked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "lib/ShrinkPng.h"

#include "lib/Png.h"
#include "maps/MapThemes.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using testfiles::readFile;

fs::path mapFile(int map) {
    return testfiles::assetsDir() / "GeneralAssets/maps" / ("map" + std::to_string(map) + ".png");
}

}  // namespace

TEST(MapPictures, ThirteenOpaqueDistinctPicturesAtFullSize) {
    std::set<std::string> seen;
    for (int map = 1; map <= 13; ++map) {
        const std::string bytes = readFile(mapFile(map));
        // Stops the test at a missing or empty file, before decodePng is given nothing to decode.
        ASSERT_FALSE(bytes.empty()) << mapFile(map);
        const bake::RgbaImage img = bake::decodePng(bytes);
        EXPECT_EQ(img.width, 1920) << map;
        EXPECT_EQ(img.height, 1080) << map;
        size_t translucent = 0;
        // Pixels are four bytes each with alpha last, so starting at 3 and stepping by 4 visits
        // the alpha values alone.
        for (size_t i = 3; i < img.pixels.size(); i += 4) translucent += img.pixels[i] != 255;
        EXPECT_EQ(translucent, 0u) << "map " << map << " is drawn without blending: it must be opaque";
        EXPECT_TRUE(seen.insert(bytes).second) << "map " << map << " repeats an earlier picture";
    }
}

TEST(MapPictures, RedrawingAMapGivesTheBakedBytes) {
    for (int map : {1, 13}) {
        // Takes the picture through encoding and shrinking as well as drawing, because the
        // comparison is of file bytes: a change in any of the three steps, even one that leaves
        // the pixels alike, fails here until the maps are baked again.
        const std::string again = bake::shrinkPng(bake::encodePng(maps::mapPicture(map).surface())).bytes;
        EXPECT_TRUE(again == readFile(mapFile(map))) << "map " << map << " differs between two bakes";
    }
}
