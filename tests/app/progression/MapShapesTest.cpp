// The map picture for each shape of screen: the nearest of the baked shape classes, so that the
// picture is scaled evenly and lines up with the bubbles, and each class baked at its own shape.
#include "content/MapShapes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/PictureSize.h"
#include "support/TestFiles.h"

TEST(MapShapes, EachStageTakesTheNearestShapeClass) {
    struct Case {
        int w, h;
        const char* suffix;
    };
    const Case cases[] = {
        {800, 480, ""},        {1024, 768, "-4x3"},   {1280, 720, ""},       {1280, 1024, "-4x3"},
        {2400, 1080, "-20x9"}, {2960, 1440, "-20x9"}, {1280, 800, ""},       {2048, 1536, "-4x3"},
        {1920, 1080, ""},      {2532, 1170, "-20x9"}, {1366, 768, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(mapshapes::nearest(c.w, c.h).suffix, c.suffix) << c.w << "x" << c.h;
}

TEST(MapShapes, EveryMapIsBakedForEveryClassAtItsShape) {
    const auto dir = testfiles::assetsDir() / "GeneralAssets";
    for (int map = 1; map <= 13; ++map)
        for (const auto& shape : mapshapes::kShapes) {
            const auto file = dir / mapshapes::pictureFile(map, shape);
            const auto bytes = testfiles::readFile(file);
            ASSERT_FALSE(bytes.empty()) << file;
            const auto size = engine::probePicture(bytes);
            ASSERT_TRUE(size) << file;
            EXPECT_EQ(size->width, shape.width) << file;
            EXPECT_EQ(size->height, mapshapes::kHeight) << file;
        }
}
