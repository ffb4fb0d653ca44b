// The skeletal-figure wrapper on a whole headless game: it builds its figure only once the file
// has arrived, fits it to its box, advances it once per frame and releases it on destroy().
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "managers/SkeletalFigure.h"
#include "support/HeadlessGame.h"

namespace fs = std::filesystem;

namespace {

std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

uint32_t crc32(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return c ^ 0xFFFFFFFFu;
}

// A real PNG with the skeleton chunk put in after its header, as the figure files are packed.
std::string packFigure(const std::string& png, const std::string& json) {
    const size_t afterHeader = 8 + 4 + 4 + 13 + 4;  // signature, then the IHDR chunk
    const std::string body = "skEl" + json;
    return png.substr(0, afterHeader) + be32(uint32_t(json.size())) + body + be32(crc32(body)) +
           png.substr(afterHeader);
}

const char* kFigure = R"({"figures": {"fish": {"width": 100, "height": 50,
  "parts": [{"name": "body", "rx": 0, "ry": 0, "rw": 80, "rh": 40, "pivotX": 40, "pivotY": 20},
            {"name": "tail", "parent": "body", "rx": 80, "ry": 0, "rw": 20, "rh": 20, "x": -40}],
  "animations": {"swim": {"duration": 1, "loop": true,
     "tracks": {"tail": [{"time": 0, "rotation": 0}, {"time": 0.5, "rotation": 30}, {"time": 1, "rotation": 0}]}}}}}})";

// A game whose asset root holds the baked tree and one packed figure, "figure.png".
class FigureGame : public HeadlessGame {
public:
    FigureGame() : HeadlessGame(Unstarted{}, "", "/tmp/otipele-figure-XXXXXX", 7) {
        const char* baked = std::getenv("OTIPELE_ASSETS");
        const fs::path bakedRoot = fs::absolute(baked ? baked : ".");
        char tmpl[] = "/tmp/otipele-figroot-XXXXXX";
        root_ = mkdtemp(tmpl);
        fs::create_directory_symlink(bakedRoot / "GeneralAssets", root_ / "GeneralAssets");
        std::ifstream in(bakedRoot / "GeneralAssets/LoadingScreen.png", std::ios::binary);
        std::stringstream png;
        png << in.rdbuf();
        std::ofstream(root_ / "figure.png", std::ios::binary) << packFigure(png.str(), kFigure);
        start(root_.string());
    }
    ~FigureGame() { fs::remove_all(root_); }

private:
    fs::path root_;
};

}  // namespace

TEST(SkeletalFigure, BuildsFittedToItsBoxAndAdvancesEachFrame) {
    FigureGame h;
    Game& game = h.game();
    ASSERT_TRUE(h.until([&] { return game.home != nullptr; }));
    auto* fig = game.add<SkeletalFigure>(game, "figure.png", "fish", 40.0f, 60.0f);
    EXPECT_FALSE(fig->readyToAnimate) << "nothing is built before the file has arrived";
    EXPECT_EQ(fig->armature, nullptr);
    ASSERT_TRUE(h.until([&] { return fig->readyToAnimate; }, 30));
    ASSERT_NE(fig->armature, nullptr);
    EXPECT_EQ(fig->armature->parent(), fig);
    EXPECT_FLOAT_EQ(fig->armature->scaleX, 60.0f / 100) << "width fitted to the box";
    EXPECT_FLOAT_EQ(fig->armature->scaleY, 40.0f / 50) << "height fitted to the box";
    EXPECT_FLOAT_EQ(fig->armature->x, 30);
    EXPECT_FLOAT_EQ(fig->armature->y, 20);

    ASSERT_TRUE(fig->armature->play("swim"));
    engine::Node* tail = fig->armature->childByName("body")->childByName("tail");
    ASSERT_NE(tail, nullptr);
    h.frames(15);  // a quarter of the one-second cycle: halfway up to 30 degrees
    EXPECT_NEAR(tail->rotation * 180 / 3.14159265f, 15, 1.5);

    fig->destroy();
    EXPECT_FALSE(fig->readyToAnimate);
    EXPECT_EQ(fig->armature, nullptr);
    h.frames(1);
    EXPECT_EQ(game.childByName("skeletalFigure"), nullptr);
}
