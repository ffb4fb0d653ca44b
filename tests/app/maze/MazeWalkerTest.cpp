// The skater on a hand-made grid: a standing wall stops it at the cell's centre, an open side
// lets a whole step through, a barrier ahead stops it and is taken away, the exit ends the maze;
// drags turn into steps from a reference point renewed by every new touch; the dance.
#include <gtest/gtest.h>

#include "states/MazeWalker.h"

namespace {

constexpr double kCell = 40, kSpeed = 10;

// 2 x 2, open between (0,0)-(0,1) and (0,1)-(1,1); (1,0) hangs below (0,0).
MazeWalker::Grid grid() {
    MazeWalker::Grid g(2, std::vector<MazeCell>(2));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) g[r][c].row = r, g[r][c].col = c;
    g[0][0].east = g[0][1].west = false;
    g[0][1].south = g[1][1].north = false;
    g[0][0].south = g[1][0].north = false;
    return g;
}

}  // namespace

TEST(MazeWalker, AStandingWallStopsTheSkaterAtTheCellsCentre) {
    auto g = grid();
    MazeWalker w;
    w.reset(&g, kCell, kSpeed);
    w.x = 5, w.y = 3;
    // (0,0): the north wall stands. Up moves to the column's centre line and walks no further
    // than the middle of the cell, however often it is asked.
    for (int i = 0; i < 5; ++i) w.step(MazeWalker::Dir::Up);
    EXPECT_DOUBLE_EQ(w.x, 20);
    EXPECT_DOUBLE_EQ(w.y, 3) << "above the centre already: a step up would cross the wall";
    EXPECT_EQ(w.facing, "aback");
    w.y = 34;  // below the centre, heading up towards the wall
    w.step(MazeWalker::Dir::Up);
    EXPECT_DOUBLE_EQ(w.y, 24);
    w.step(MazeWalker::Dir::Up);
    EXPECT_DOUBLE_EQ(w.y, 20) << "stops at the centre";
    w.step(MazeWalker::Dir::Up);
    EXPECT_DOUBLE_EQ(w.y, 20);
    // West of (0,0) is the outer wall: from the centre a step left goes nowhere.
    w.step(MazeWalker::Dir::Left);
    EXPECT_DOUBLE_EQ(w.x, 20);
    EXPECT_EQ(w.facing, "aleft");
}

TEST(MazeWalker, AnOpenSideLetsAWholeStepThrough) {
    auto g = grid();
    MazeWalker w;
    w.reset(&g, kCell, kSpeed);
    w.x = 20, w.y = 20;
    std::vector<double> xs;
    for (int i = 0; i < 4; ++i) {
        w.step(MazeWalker::Dir::Right);
        xs.push_back(w.x);
    }
    // 30 and 40 still in (0,0) whose east side is open; then (0,1), whose east wall stands: up to
    // its centre 60 and no further.
    EXPECT_EQ(xs, (std::vector<double>{30, 40, 50, 60}));
    w.step(MazeWalker::Dir::Right);
    EXPECT_DOUBLE_EQ(w.x, 60);
    EXPECT_EQ(w.facing, "aright");
    w.step(MazeWalker::Dir::Down);
    EXPECT_DOUBLE_EQ(w.y, 30);
    EXPECT_DOUBLE_EQ(w.x, 60);
    EXPECT_EQ(w.facing, "afront");
}

TEST(MazeWalker, HeadingIntoABarrierStopsAtOnceAndTakesItAway) {
    auto g = grid();
    g[0][1].element = 3;
    MazeWalker w;
    w.reset(&g, kCell, kSpeed);
    w.x = 20, w.y = 20;
    const auto s = w.step(MazeWalker::Dir::Right);
    EXPECT_EQ(s.barrier, 3);
    EXPECT_FALSE(s.exit);
    EXPECT_DOUBLE_EQ(w.x, 30) << "the step is taken, the cell not entered";
    EXPECT_FALSE(w.allowMove);
    EXPECT_EQ(g[0][1].element, 0) << "the barrier does not come back";
    // While the window is open nothing moves.
    w.step(MazeWalker::Dir::Right);
    EXPECT_DOUBLE_EQ(w.x, 30);
    w.allowMove = true;
    EXPECT_EQ(w.step(MazeWalker::Dir::Right).barrier, 0);
    EXPECT_DOUBLE_EQ(w.x, 40);
    // A barrier behind a standing wall is never met.
    g[1][0].element = 1;
    w.x = 20, w.y = 20;
    g[0][0].south = g[1][0].north = true;
    EXPECT_EQ(w.step(MazeWalker::Dir::Down).barrier, 0);
}

TEST(MazeWalker, TheExitIsReachedByAStepTakenOnTheExitCell) {
    auto g = grid();
    g[1][0].element = 2;  // still standing elsewhere: does not matter
    MazeWalker w;
    w.reset(&g, kCell, kSpeed);
    w.x = 60, w.y = 45;  // in (1,1), the exit
    const auto s = w.step(MazeWalker::Dir::Down);
    EXPECT_TRUE(s.exit);
    EXPECT_TRUE(w.danceNow);
    EXPECT_FALSE(w.allowMove);
    // Arriving in the exit cell is not enough: the step from (0,1) into it does not end.
    MazeWalker v;
    v.reset(&g, kCell, kSpeed);
    v.x = 60, v.y = 35;
    EXPECT_FALSE(v.step(MazeWalker::Dir::Down).exit);
    EXPECT_DOUBLE_EQ(v.y, 45);
    EXPECT_TRUE(v.step(MazeWalker::Dir::Up).exit);
}

TEST(MazeWalker, DragsStepFromAReferenceRenewedByEveryTouch) {
    MazeWalker w;
    using D = MazeWalker::Dir;
    const double t = 6.4;  // 0.005 W on a 1280 stage
    // The very first touch steps right at once, into the entrance; later touches do not.
    EXPECT_EQ(w.touchDown({100, 100}), std::vector<D>{D::Right});
    EXPECT_TRUE(w.touchMoved({106, 100}, t).empty()) << "within the threshold";
    EXPECT_EQ(w.touchMoved({107, 100}, t), std::vector<D>{D::Right});
    EXPECT_TRUE(w.touchMoved({110, 103}, t).empty()) << "measured from the new reference";
    // A slanting move past the threshold both ways takes two steps in one event.
    EXPECT_EQ(w.touchMoved({100, 115}, t), (std::vector<D>{D::Left, D::Down}));
    EXPECT_EQ(w.touchMoved({100, 108}, t), std::vector<D>{D::Up});
    // A new touch far away takes a fresh reference: no jump.
    EXPECT_TRUE(w.touchDown({500, 400}).empty());
    EXPECT_TRUE(w.touchMoved({503, 404}, t).empty());
    EXPECT_EQ(w.touchMoved({510, 400}, t), std::vector<D>{D::Right});
}

TEST(MazeWalker, TheDanceTurnsEightTimesSevenFramesApart) {
    MazeWalker w;
    std::vector<int> turnFrames;
    std::vector<std::string> facings;
    for (int frame = 1; frame <= 80; ++frame)
        if (w.danceFrame()) {
            turnFrames.push_back(frame);
            facings.push_back(w.facing);
        }
    EXPECT_EQ(turnFrames, (std::vector<int>{7, 14, 21, 28, 35, 42, 49, 56}));
    EXPECT_EQ(facings, (std::vector<std::string>{"aback", "aleft", "afront", "aright", "aback", "aleft", "afront",
                                                 "aright"}));
    w.stopDance();
    int first = 0;
    for (int frame = 1; frame <= 10 && !first; ++frame)
        if (w.danceFrame()) first = frame;
    EXPECT_EQ(first, 7);
    EXPECT_EQ(w.facing, "aback") << "each dance starts facing away";
}
