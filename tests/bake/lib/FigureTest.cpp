// Baked skeletal figures: the runtime reads back what the description says (parts, parents,
// pivots, rest poses, animations), each part's pixels lie in its region, the bytes are the same
// every time, and a bad description is refused. Also every figure the game ships.
#include "lib/Figure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Skeleton.h"
#include "lib/Png.h"

namespace {

// Two parts with a different value in each field the tests read back, so a mix-up between body and
// tail shows: x is -10 for one and 30 for the other. The middle of each part lies well inside its
// shape, (30, 20) in the round rectangle and (10, 10) in the circle, so a sample taken there meets
// full ink and not an edge.
const char* const kTwoParts = R"({
  "output": "toy.png", "figure": "toy", "width": 100, "height": 60,
  "parts": [
    {"name": "body", "size": [60, 40], "pivot": [30, 20], "x": -10, "y": 2,
     "shapes": [{"type": "roundRect", "rect": [0, 0, 60, 40], "r": 8, "fill": "#ff0000"}]},
    {"name": "tail", "parent": "body", "size": [20, 20], "pivot": [0, 10], "x": 30, "rotation": 15,
     "shapes": [{"type": "circle", "c": [10, 10], "r": 10, "fill": "#0000ff"}]}
  ],
  "animations": {"wag": {"duration": 0.5, "loop": true,
                         "tracks": {"tail": [{"time": 0, "rotation": 0}, {"time": 0.25, "rotation": 30}]}}}
})";

}  // namespace

TEST(Figure, TheRuntimeReadsBackTheDescription) {
    const std::string file = bake::bakeFigure(kTwoParts);
    EXPECT_EQ(file, bake::bakeFigure(kTwoParts)) << "the same bytes every time";
    auto data = engine::SkeletonData::parse(file);
    // An ASSERT, because the lines below dereference data; an EXPECT would carry on with an empty
    // result.
    ASSERT_TRUE(data) << "the chunk must be a well-formed PNG chunk the runtime accepts";
    ASSERT_TRUE(data->figures.count("toy"));
    const auto& fig = data->figures.at("toy");
    EXPECT_EQ(fig.width, 100);
    // Checked before parts[1] is read. The indices rely on the parts keeping the order of the
    // description: 0 is the body, 1 is the tail.
    ASSERT_EQ(fig.parts.size(), 2u);
    EXPECT_EQ(fig.parts[1].parent, "body");
    EXPECT_EQ(fig.parts[1].pivotY, 10);
    EXPECT_EQ(fig.parts[1].rest.x, 30);
    EXPECT_EQ(fig.parts[1].rest.rotation, 15);
    EXPECT_EQ(fig.parts[0].rest.x, -10);
    ASSERT_TRUE(fig.animations.count("wag"));
    // The two keys are the ones at 0 and 0.25 s. A missing "tail" track makes at() throw, which
    // also fails the test.
    EXPECT_EQ(fig.animations.at("wag").tracks.at("tail").size(), 2u);

    // The pixels of each part sit in its region: red body, blue tail.
    const auto image = bake::decodePng(file);
    for (const auto& part : fig.parts) {
        // Half the region's size added to its corner gives its middle, in pixels of the whole
        // sheet; the cast drops any fraction.
        const uint8_t* px = image.at(int(part.region.x + part.region.w / 2), int(part.region.y + part.region.h / 2));
        EXPECT_EQ(px[3], 255) << part.name;
        // Red is byte 0 and blue is byte 2. If the two regions were swapped, the body's sample
        // would land on blue ink, where red is 0, and fail.
        EXPECT_EQ(part.name == "body" ? px[0] : px[2], 255) << part.name;
    }
}

// Three kinds of bad input: JSON that ends too early, a shape type that does not exist, and a
// known shape whose fill is a word and not a "#rrggbb" colour. Any exception type will do.
TEST(Figure, ABadDescriptionIsRefused) {
    for (const char* bad : {"{", R"({"output": "x.png", "figure": "x", "width": 1, "height": 1,
                                    "parts": [{"name": "a", "size": [4, 4], "pivot": [0, 0],
                                               "shapes": [{"type": "blob"}]}]})",
                            R"({"output": "x.png", "figure": "x", "width": 1, "height": 1,
                                "parts": [{"name": "a", "size": [4, 4], "pivot": [0, 0],
                                           "shapes": [{"type": "circle", "c": [1, 1], "r": 1, "fill": "red"}]}]})"}) {
        EXPECT_ANY_THROW(bake::bakeFigure(bad)) << bad;
    }
}

TEST(Figure, EveryShippedFigureHasItsAnimations) {
    // Each description names the animations its screen plays.
    const std::map<std::string, std::vector<std::string>> wanted = {
        {"trumpet.json", {"play"}}, {"penguin.json", {"jump", "stand"}}, {"fish.json", {"fish"}}};
    const auto dir = std::filesystem::path(OTIPELE_SOURCE_DIR) / "content/figures";
    // Counts the descriptions really baked, since the loop skips the absent ones.
    int found = 0;
    for (const auto& [file, animations] : wanted) {
        if (!std::filesystem::exists(dir / file)) continue;  // a figure not made yet
        ++found;
        std::ifstream in(dir / file);
        std::stringstream text;
        text << in.rdbuf();
        auto data = engine::SkeletonData::parse(bake::bakeFigure(text.str()));
        ASSERT_TRUE(data) << file;
        ASSERT_EQ(data->figures.size(), 1u) << file;
        // The figure's own name is not compared with the file name: the single entry is taken
        // whatever its key. The size check above makes begin() valid, and fig points into data, so
        // it must not outlive this pass of the loop.
        const auto& fig = data->figures.begin()->second;
        for (const auto& a : animations) EXPECT_TRUE(fig.animations.count(a)) << file << " lacks " << a;
    }
    // Without this, a wrong directory would skip all three files and the test would pass having
    // baked nothing.
    EXPECT_GE(found, 1);
}
