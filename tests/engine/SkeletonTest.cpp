// The packed skeletal figure: the skeleton chunk is found in the PNG, damaged files are refused,
// and animations pose the parts by their key frames.
#include <gtest/gtest.h>

#include "engine/Skeleton.h"

namespace {

// Writes the value as four bytes, highest first, the order PNG uses for lengths: 13 becomes 00 00
// 00 0D.
std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// Length, type, data and CRC, in PNG order. The length counts the data alone, not the type or the
// CRC.
std::string chunk(const std::string& type, const std::string& data) {
    return be32(uint32_t(data.size())) + type + data + be32(0);  // the parser does not check CRCs
}

// The JSON sits in its own skEl chunk between IHDR and IEND, so the parser has to step over IHDR
// by its length to reach it.
std::string packed(const std::string& json) {
    const std::string sig = "\x89PNG\r\n\x1a\n";
    return sig + chunk("IHDR", std::string(13, '\0')) + chunk("skEl", json) + chunk("IEND", "");
}

// The tail hangs from the body and rests at x -40. Its only track turns it 0, 30 and 0 degrees at
// 0, 0.5 and 1 s.
const char* kFigure = R"({"figures": {"fish": {"width": 100, "height": 50,
  "parts": [{"name": "body", "rx": 0, "ry": 0, "rw": 80, "rh": 40, "pivotX": 40, "pivotY": 20},
            {"name": "tail", "parent": "body", "rx": 80, "ry": 0, "rw": 20, "rh": 20, "x": -40}],
  "animations": {"swim": {"duration": 1, "loop": true,
     "tracks": {"tail": [{"time": 0, "rotation": 0}, {"time": 0.5, "rotation": 30}, {"time": 1, "rotation": 0}]}}}}}})";

}  // namespace

TEST(Skeleton, ParsesTheChunkOfAPackedFigure) {
    auto data = engine::SkeletonData::parse(packed(kFigure));
    ASSERT_TRUE(data);
    ASSERT_EQ(data->figures.count("fish"), 1u);
    const auto& fish = data->figures.at("fish");
    ASSERT_EQ(fish.parts.size(), 2u);
    EXPECT_EQ(fish.parts[1].parent, "body");
    EXPECT_FLOAT_EQ(fish.parts[1].rest.x, -40);
    EXPECT_EQ(fish.animations.at("swim").tracks.at("tail").size(), 3u);
}

TEST(Skeleton, DamagedFilesAreRefused) {
    const std::string good = packed(kFigure);
    // The signature takes 8 bytes and the whole IHDR chunk 25, so a cut at 30 ends inside IHDR's
    // CRC, before skEl begins.
    const std::string cases[] = {
        "",
        "not a png at all",
        good.substr(0, 30),                                  // truncated inside the chunk list
        packed("{\"figures\": "),                           // truncated JSON
        packed(R"({"figures": {"x": {"parts": [{"name": "a", "parent": "nobody"}]}}})"),  // unknown parent
        "\x89PNG\r\n\x1a\n" + be32(0xFFFFFFF0u) + "skEl",  // length past the end
    };
    for (const auto& bytes : cases) EXPECT_FALSE(engine::SkeletonData::parse(bytes)) << bytes.size() << " bytes";
}

TEST(Skeleton, AnimationBlendsKeysAndLoops) {
    auto data = engine::SkeletonData::parse(packed(kFigure));
    ASSERT_TRUE(data);
    engine::SkeletonFigure figure(data->figures.at("fish"), nullptr);
    // An unknown name is refused and leaves nothing playing.
    EXPECT_FALSE(figure.play("jump"));
    EXPECT_TRUE(figure.playing().empty());
    ASSERT_TRUE(figure.play("swim"));
    // The body is the figure's first child, and the tail is looked up under it, as its "parent"
    // entry asks.
    const engine::Node* tail = figure.childAt(0)->childByName("tail");
    ASSERT_NE(tail, nullptr);
    figure.advance(0.25f);
    // 0.25 s is half-way between the keys at 0 and 0.5 s, hence half of 30 degrees.
    EXPECT_NEAR(tail->rotation, engine::degrees(15), 1e-4);
    figure.advance(0.25f);
    EXPECT_NEAR(tail->rotation, engine::degrees(30), 1e-4);
    figure.advance(0.75f);  // 1.25 s: looped back to a quarter
    EXPECT_NEAR(tail->rotation, engine::degrees(15), 1e-4);
    // The track holds rotations only, so x keeps its rest value.
    EXPECT_FLOAT_EQ(tail->x, -40);
}
