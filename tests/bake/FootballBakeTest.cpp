// Letter football's content: the counts the game is built on, seventeen different keepers, the
// game atlas with every sign, letter, keeper and queue piece, the rolling ball's ten frames in
// name order, pictures drawn to the shapes the screen gives them, and the same bytes on a rebake.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <map>
#include <set>
#include <string>


#include "content/Football.h"
#include "support/FreshBake.h"
#include "support/TestFiles.h"

namespace {

// Holds the football constants and the baked files against each other. The constants are first
// pinned to literal numbers; the atlas tests then use them as the expected counts and
// height-to-width ratios. Both atlas tests go through atlas(), which parses a descriptor from the
// built assets into a map from picture name to untrimmed size. The last test bakes the same
// content again and compares it with that built tree.
struct Region {
    double w, h;
};

// A descriptor that fails to load is reported here but still gives an empty map, since a function
// returning a value cannot use ASSERT. Callers then fail on the missing names.
std::map<std::string, Region> atlas(const std::string& rel) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(testfiles::readFile(testfiles::assetsDir() / rel).c_str())) << rel;
    std::map<std::string, Region> out;
    for (auto s : doc.child("TextureAtlas").children("SubTexture")) {
        // A trimmed picture's width is only its packed part, so the frame size is taken instead:
        // one 100 wide packed as 80 counts as 100.
        const bool trimmed = s.attribute("frameWidth");
        out[s.attribute("name").value()] = {trimmed ? s.attribute("frameWidth").as_double() : s.attribute("width").as_double(),
                                            trimmed ? s.attribute("frameHeight").as_double() : s.attribute("height").as_double()};
    }
    return out;
}

}  // namespace

TEST(FootballContent, TheCountsOfAVisit) {
    EXPECT_EQ(football::kGoals, 3);
    EXPECT_EQ(football::kWindowLetters, 8);
    EXPECT_EQ(football::kKeeperPictures, 17);
    EXPECT_EQ(football::kFieldPictures, 16);
    EXPECT_EQ(football::kBallFrames, 10);
    EXPECT_EQ(football::kBallsPerRound, 6);
    EXPECT_EQ(football::kMaxCoinsPerGoal, 4);
    ASSERT_EQ(football::kKeeperSteps.size(), 16u);
    // The steps rise evenly from 0.0005 at index 0 to 0.0020 at index 15; the tiny tolerance
    // absorbs floating-point rounding.
    for (size_t i = 0; i < football::kKeeperSteps.size(); ++i)
        EXPECT_NEAR(football::kKeeperSteps[i], 0.0005 + 0.0001 * double(i), 1e-12) << i;
    const std::set<std::string> keepers(football::kKeeperEmoji.begin(), football::kKeeperEmoji.end());
    EXPECT_EQ(keepers.size(), 17u) << "two keepers are the same animal";
}

TEST(FootballContent, TheGameAtlasHoldsEverySignLetterAndKeeper) {
    const auto a = atlas("GeneralAssets/readLetters/atlas.xml");
    for (const char* n : {"whiteSign", "blackSign", "ballB", "placeSmall"}) EXPECT_TRUE(a.count(n)) << n;
    for (int n = 1; n <= 27; ++n) {
        EXPECT_TRUE(a.count("b" + std::to_string(n))) << n;
        EXPECT_TRUE(a.count("w" + std::to_string(n))) << n;
    }
    for (int k = 1; k <= football::kKeeperPictures; ++k) {
        const auto it = a.find("goalKeeper" + std::to_string(k));
        // Must stop the test here, because the next line dereferences the iterator.
        ASSERT_NE(it, a.end()) << k;
        EXPECT_EQ(it->second.w, it->second.h) << "a keeper is drawn square";
    }
    EXPECT_FALSE(a.count("goalKeeper18"));
    EXPECT_NEAR(a.at("whiteSign").h / a.at("whiteSign").w, football::kSignAspect, 0.01);
    EXPECT_NEAR(a.at("ballB").h / a.at("ballB").w, football::kBallAspect, 0.01);
    EXPECT_NEAR(a.at("placeSmall").h / a.at("placeSmall").w, football::kPlaceAspect, 0.02);
}

TEST(FootballContent, TheRollingBallHasTenFramesOfOneSizeInNameOrder) {
    const auto a = atlas("GeneralAssets/animation/ball.xml");
    ASSERT_EQ(a.size(), size_t(football::kBallFrames));
    int i = 0;
    for (const auto& [name, r] : a) {  // std::map walks in name order, as the animation does
        ++i;
        // The zero padding keeps name order equal to frame order: without it "ballB10" would sort
        // before "ballB2".
        EXPECT_EQ(name, (i < 10 ? "ballB0" : "ballB") + std::to_string(i));
        EXPECT_EQ(r.w, a.begin()->second.w);
        EXPECT_EQ(r.h, a.begin()->second.h);
        EXPECT_NEAR(r.h / r.w, football::kBallAspect, 0.01);
    }
    const auto goal = testfiles::readFile(testfiles::assetsDir() / "GeneralAssets/readLetters/goal.png");
    ASSERT_GT(goal.size(), 24u);
    // Reads a big-endian number from the PNG header, where width starts at byte 16 and height at
    // byte 20. Bytes 00 00 02 80 give 640. Going through uint8_t stops a signed char from
    // spreading its sign bit.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(goal[at])) << 24) | (uint32_t(uint8_t(goal[at + 1])) << 16) |
               (uint32_t(uint8_t(goal[at + 2])) << 8) | uint32_t(uint8_t(goal[at + 3]));
    };
    EXPECT_NEAR(double(be32(20)) / be32(16), football::kGoalAspect, 0.01) << "the goal frame's shape";
    EXPECT_TRUE(std::filesystem::exists(testfiles::assetsDir() / "GeneralAssets/readLetters/backGround.png"));
}

TEST(FootballContent, RebakingGivesTheBytesOfTheBuiltTree) {
    const testfiles::FreshBake fresh({"letters.football"}, "football-art");
    ASSERT_EQ(fresh.ran, 1);
    for (const char* f : {"readLetters/backGround.png", "readLetters/goal.png", "readLetters/atlas.png",
                          "readLetters/atlas.xml", "animation/ball.png", "animation/ball.xml"})
        EXPECT_TRUE(fresh.sameAsBuilt(f)) << f;
}
