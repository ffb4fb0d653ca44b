// The maze's one picture: standing walls white and open sides bare, the border round it, the
// road's floor inside, transparent margins, and the barrier-tape gates beside the entrance and
// the exit.
#include <gtest/gtest.h>

#include "Objects/MazePicture.h"

namespace {
constexpr uint32_t kFloor = 0x4f5560;
constexpr double kCell = 40;

// 2 x 2: (0,0)-(0,1) open, (0,1)-(1,1) open, (1,0)-(1,1) open; (0,0)-(1,0) walled.
std::vector<std::vector<MazeCell>> grid() {
    std::vector<std::vector<MazeCell>> g(2, std::vector<MazeCell>(2));
    g[0][0].east = g[0][1].west = false;
    g[0][1].south = g[1][1].north = false;
    g[1][0].east = g[1][1].west = false;
    return g;
}
}  // namespace

TEST(MazePicture, WallsBorderFloorAndMargins) {
    const auto pic = MazePicture::draw(grid(), kCell, kFloor);
    const int m = MazePicture::kMargin;
    ASSERT_EQ(pic.width, 80 + 2 * m + 1);
    ASSERT_EQ(pic.height, 80 + 2 * m + 1);
    auto at = [&](int x, int y) { return pic.rgbAt(x + m, y + m); };
    // (0,0)'s south wall stands: 3 px across y = 40, nothing beyond.
    for (int y : {39, 40, 41}) EXPECT_EQ(at(20, y), MazePicture::kWhite) << y;
    EXPECT_EQ(at(20, 38), kFloor);
    EXPECT_EQ(at(20, 42), kFloor);
    // (0,1)'s south side is open, and so is (0,0)'s east side.
    EXPECT_EQ(at(60, 40), kFloor);
    EXPECT_EQ(at(40, 20), kFloor);
    // The border, 2 px on the edge; the top margin is clear.
    EXPECT_EQ(at(60, 0), MazePicture::kWhite);
    EXPECT_EQ(at(60, -1), MazePicture::kWhite);
    EXPECT_EQ(pic.alphaAt(60 + m, m - 2), 0);
    EXPECT_EQ(at(20, 80), MazePicture::kWhite);
    EXPECT_EQ(at(20, 79), MazePicture::kWhite);
    EXPECT_EQ(pic.alphaAt(20 + m, 80 + m + 2), 0);
    EXPECT_EQ(pic.alphaAt(30 + m, 20 + m), 255) << "the floor is opaque";
}

TEST(MazePicture, GatesOfBarrierTapeBesideTheEntranceAndTheExit) {
    const auto pic = MazePicture::draw(grid(), kCell, kFloor);
    const int m = MazePicture::kMargin;
    auto at = [&](int x, int y) { return pic.rgbAt(x + m, y + m); };
    // Seven segments of 40/7 px down the left border of the entrance, grey first, 9 px wide.
    const uint32_t want[] = {MazePicture::kGrey, MazePicture::kYellow, MazePicture::kGrey, MazePicture::kYellow,
                             MazePicture::kGrey, MazePicture::kYellow, MazePicture::kGrey};
    for (int s = 0; s < 7; ++s) {
        const int y = int((s + 0.5) * kCell / 7);
        EXPECT_EQ(at(0, y), want[s]) << "entrance segment " << s;
        EXPECT_EQ(at(-4, y), want[s]);
        EXPECT_EQ(at(4, y), want[s]);
        EXPECT_EQ(at(80, 40 + y), want[s]) << "exit segment " << s;
    }
    EXPECT_EQ(at(5, 10), kFloor) << "the gate is 9 px wide";
    // Beside the second row on the left and the first row on the right: plain border.
    EXPECT_EQ(at(0, 60), MazePicture::kWhite);
    EXPECT_EQ(at(80, 20), MazePicture::kWhite);
}
