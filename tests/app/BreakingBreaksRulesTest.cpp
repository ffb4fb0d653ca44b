// The brick breaker's rules without a scene: the layout table, dealing (every layout, kinds,
// places, left-over blocks, the redeal of a board with nothing breakable), the ball against
// walls, paddle and blocks, each kind's hits and the cool-down, the question and clearing stops,
// the paddle's range and deafness, and the pool of six balls.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "content/BrickLayouts.h"
#include "states/BreakingBreaksRules.h"

namespace {

// The expected numbers below belong to this size: a slow speed of 2.5, a fast one of 10, a ball 30
// across and a paddle at y 480.
constexpr float kW = 1000, kH = 600;

// A repeatable source of numbers from 0 up to but not including 1. Tests pass it with std::ref so
// that successive deals draw from this one generator instead of restarting a copy.
struct Seeded {
    std::mt19937 gen;
    explicit Seeded(unsigned seed) : gen(seed) {}
    double operator()() { return std::uniform_real_distribution<double>(0, 1)(gen); }
};

// A board of one block of `kind` at (x, y), the ball in flight with the paddle deaf.
BreakingBreaksRules oneBlock(const std::string& kind, float x = 500, float y = 100) {
    BreakingBreaksRules r(kW, kH);
    r.blocks = {{kind, x, y, 0, true}};
    r.howManyBlocks = 1;
    // The counters are set by hand because nothing is dealt. "O0" cannot be broken, so it does not
    // count towards the blocks left to clear.
    r.counterRemainBlocks = kind == "O0" ? 0 : 1;
    r.allowMove = true;
    r.allowTouchBase = false;
    // A long timer keeps the paddle deaf for the whole test, so a change of speed can come only
    // from a block or a wall.
    r.touchBaseTimer = 1000;
    return r;
}

TEST(BrickLayouts, ThirtyFourLayoutsWithTheirBlockCounts) {
    const int want[bricks::kLayoutCount] = {12, 11, 8,  12, 12, 12, 11, 10, 12, 10, 9,  14, 8,  11, 8,  8, 10,
                                            6,  7,  12, 11, 5,  10, 10, 12, 9,  12, 13, 15, 12, 10, 11, 13, 13};
    ASSERT_EQ(bricks::kLayouts.size(), 34u);
    for (int i = 0; i < bricks::kLayoutCount; ++i) {
        for (auto row : bricks::kLayouts[size_t(i)]) {
            ASSERT_EQ(row.size(), 10u) << "layout " << i;
            EXPECT_EQ(row.find_first_not_of("01"), std::string_view::npos) << "layout " << i;
        }
        // The expected number is the count of '1' cells, which is also how many blocks a deal must
        // put on that layout.
        EXPECT_EQ(bricks::placesOf(bricks::kLayouts[size_t(i)]), want[i]) << "layout " << i;
    }
    EXPECT_EQ(bricks::kLayouts[28][0], "1001111000");  // spot check of a row as written
}

TEST(BreakingBreaksDeal, BlocksStandOnTheirLayoutsPlacesWithDealtKinds) {
    Seeded rnd(7);
    BreakingBreaksRules r(kW, kH);
    std::set<std::string> allowed(bricks::kDealtKinds.begin(), bricks::kDealtKinds.end());
    // Question blocks are dealt apart from the ordinary kinds, so their kind is added by hand.
    allowed.insert("Q1");
    int questions = 0, blocks = 0;
    for (int deal = 0; deal < 400; ++deal) {
        r.dealBoard(std::ref(rnd));
        const auto& l = bricks::kLayouts[size_t(r.layout)];
        ASSERT_EQ(r.howManyBlocks, bricks::placesOf(l));
        std::set<std::pair<float, float>> places;
        int breakable = 0;
        for (int i = 0; i < r.howManyBlocks; ++i) {
            const auto& b = r.blocks[size_t(i)];
            ASSERT_TRUE(allowed.count(b.kind)) << b.kind;
            EXPECT_TRUE(b.shown);
            EXPECT_EQ(b.coolDown, 0);
            // Turns a position back into its column: the distance from column 0 divided by the
            // column step, rounded to absorb float error. A block at cellX(3) gives 3, and the
            // layout must hold a '1' there. Rows work the same way.
            const int c = int(std::lround((b.x - r.cellX(0)) / (r.cellX(1) - r.cellX(0))));
            const int row = int(std::lround((b.y - r.cellY(0)) / (r.cellY(1) - r.cellY(0))));
            ASSERT_EQ(l[size_t(row)][size_t(c)], '1') << "layout " << r.layout;
            places.insert({b.x, b.y});
            breakable += b.kind != "O0";
            questions += b.question();
            ++blocks;
        }
        // As many different places as blocks, each on a '1' and equal in number to the '1' cells,
        // means that every place is filled exactly once.
        EXPECT_EQ(int(places.size()), r.howManyBlocks) << "two blocks on one place";
        EXPECT_EQ(r.counterRemainBlocks, breakable);
        for (size_t i = size_t(r.howManyBlocks); i < r.blocks.size(); ++i)
            EXPECT_FALSE(r.blocks[i].shown) << "a block of an earlier, larger board still shows";
    }
    // Layouts average about 10.6 places, so 400 deals give some 4,200 blocks. Chance moves the
    // share by about 0.007, which leaves the 0.03 tolerance roughly four times wider.
    EXPECT_NEAR(double(questions) / blocks, 0.37, 0.03);
}

TEST(BreakingBreaksDeal, EveryLayoutComesUpAboutEquallyOften) {
    Seeded rnd(11);
    BreakingBreaksRules r(kW, kH);
    std::vector<int> seen(bricks::kLayoutCount);
    // Each layout is expected 300 times. The usual spread is about 17, so the tolerance of 75
    // passes a fair draw and still catches a layout that is favoured or left out.
    const int deals = 34 * 300;
    for (int i = 0; i < deals; ++i) {
        r.dealBoard(std::ref(rnd));
        ++seen[size_t(r.layout)];
    }
    for (int i = 0; i < bricks::kLayoutCount; ++i) EXPECT_NEAR(seen[size_t(i)], 300, 75) << "layout " << i;
}

TEST(BreakingBreaksDeal, ABoardOfOnlyUnbreakableBlocksIsDealtAgain) {
    // Layout 21 (five places) with every block "O0", each drawn straight onto its own place;
    // what follows comes from an ordinary source.
    const double col = 0.05, row = 0.125;  // the centres of column / row steps
    // The first draw picks the layout: 21.5 / 34 lies in the middle of layout 21's share, clear of
    // rounding at either edge.
    std::vector<double> script = {21.5 / 34};
    const std::pair<int, int> places[] = {{4, 0}, {5, 0}, {5, 1}, {9, 2}, {9, 3}};
    // Each block uses four draws, two that settle the kind and then its column and row. Place (9,
    // 2) gives 0.95 and 0.625, which scale to 9.5 of 10 and 2.5 of 4, so column 9 and row 2.
    for (auto [c, r] : places) script.insert(script.end(), {0.95, 0.95, c / 10.0 + col, r / 4.0 + row});
    Seeded rest(3);
    size_t used = 0;
    // The count goes on rising after the script runs out, so a value above the script's length
    // shows that more was drawn. Setting it to 0 replays the script from the start.
    auto source = [&] { return used < script.size() ? script[used++] : (++used, rest()); };

    BreakingBreaksRules once(kW, kH);
    used = 0;
    once.dealOnce(source);
    EXPECT_EQ(once.layout, 21);
    EXPECT_EQ(once.counterRemainBlocks, 0) << "the script deals five metal blocks";
    // One deal must use up exactly the 21 scripted draws. A change in the number of draws per
    // block shows up here, before the redeal is judged.
    EXPECT_EQ(used, script.size());

    BreakingBreaksRules r(kW, kH);
    used = 0;
    r.dealBoard(source);
    EXPECT_GT(used, script.size()) << "dealt again";
    EXPECT_GT(r.counterRemainBlocks, 0);
}

TEST(BreakingBreaksBall, FallsSlowlyClimbsFastAndTurnsAtTheWalls) {
    BreakingBreaksRules r(kW, kH);
    EXPECT_FLOAT_EQ(r.ballSpeed, 2.5f);
    EXPECT_FLOAT_EQ(r.ballSpeedFast, 10);
    struct Case {
        const char* what;
        float x, y, vx, vy;
        float wantVx, wantVy;
        bool top;
    };
    const Case cases[] = {
        {"climbs freely", 500, 300, 2, -10, 2, -10, false},
        {"reaches the right wall", 826.4f, 300, 2, -10, -2, -10, false},
        {"short of the right wall", 820, 300, 2, -10, 2, -10, false},
        {"reaches the left wall", 196, 300, -2, 2.5f, 2, 2.5f, false},
        {"short of the left wall", 200, 300, -2, 2.5f, -2, 2.5f, false},
        {"reaches the top edge and falls slowly", 500, 8, 1, -10, 1, 2.5f, true},
        {"no sideways speed gets a little", 500, 300, 0, -10, 0.1f, -10, false},
    };
    // A step moves the ball first and then looks at the walls: 826.4 + 2 = 828.4 turns back while
    // 820 + 2 = 822 does not, and on the left 196 - 2 = 194 turns while 198 does not.
    for (const auto& c : cases) {
        BreakingBreaksRules b(kW, kH);
        b.allowMove = true;
        // With the paddle deaf and no blocks dealt, only the walls and the top edge can change the
        // speed.
        b.allowTouchBase = false;
        b.touchBaseTimer = 100;
        b.ballX = c.x;
        b.ballY = c.y;
        b.ballXSpeed = c.vx;
        b.ballYSpeed = c.vy;
        const float smoke = b.smokeDirection;
        const auto s = b.step();
        EXPECT_FLOAT_EQ(b.ballXSpeed, c.wantVx) << c.what;
        EXPECT_FLOAT_EQ(b.ballYSpeed, c.wantVy) << c.what;
        EXPECT_EQ(s.topEdge, c.top) << c.what;
        EXPECT_EQ(b.smokeDirection, c.top ? -smoke : smoke) << c.what;
    }
}

TEST(BreakingBreaksBall, DropsOutOnceBelowTheScreen) {
    BreakingBreaksRules r(kW, kH);
    r.allowMove = true;
    r.ballX = 300;  // far from the paddle
    // One step takes the ball from 613 to 615.5, more than half its width of 30 below the bottom
    // edge at 600.
    r.ballY = kH + 13;
    r.ballYSpeed = 2.5f;
    auto s = r.step();
    EXPECT_TRUE(s.droppedOut);
    EXPECT_FALSE(r.allowMove);
    EXPECT_FALSE(r.step().droppedOut) << "the loss is pending, not counted twice";
    r.launch();
    EXPECT_FALSE(r.allowMove) << "no launch while the loss is pending";
}

TEST(BreakingBreaksBall, PaddleReturnsItByTheOffsetFromItsCentre) {
    struct Case {
        float offset, vy;
        bool hit;
        float wantVx, wantVy;
    };
    // The paddle is 100 wide at y 480; the ball 30 across; sideways speed = offset / 70 x 2.5.
    const Case cases[] = {
        {0, 2.5f, true, 0.1f, -10},       // dead centre: a little sideways
        {35, 2.5f, true, 1.25f, -10},     // right half
        {-49, 2.5f, true, -1.75f, -10},   // just inside the left end
        {50, 2.5f, false, 2, 2.5f},       // at the end: not strictly within
        {20, -10, true, 20 / 70.f * 2.5f, 2.5f},  // met on the way up it turns down, slowly
    };
    for (const auto& c : cases) {
        BreakingBreaksRules r(kW, kH);
        r.allowMove = true;
        r.theBaseX = 400;
        r.ballXSpeed = 2;
        r.ballYSpeed = c.vy;
        // The start is set back by one step's movement, so after the move the ball is exactly at
        // the wanted offset and at the paddle's height. Falling at 2.5 it starts at 477.5 and
        // arrives at 480.
        r.ballX = 400 + c.offset - 2;
        r.ballY = r.theBaseY - c.vy;
        const auto s = r.step();
        EXPECT_EQ(s.paddleHit, c.hit) << c.offset;
        EXPECT_NEAR(r.ballXSpeed, c.wantVx, 1e-4) << c.offset;
        EXPECT_FLOAT_EQ(r.ballYSpeed, c.wantVy) << c.offset;
        // A hit makes the paddle deaf, so the same contact cannot turn the ball again on the next
        // frame.
        if (c.hit) EXPECT_FALSE(r.allowTouchBase);
    }
}

TEST(BreakingBreaksBall, PaddleIsDeafForThirtyFramesAfterALaunch) {
    BreakingBreaksRules r(kW, kH);
    r.ballOnPaddle();
    r.launch();
    ASSERT_TRUE(r.allowMove);
    // The loop stops one short of kDeafFrames and the step after it must open the paddle, so the
    // length is fixed from both sides.
    for (int f = 1; f < BreakingBreaksRules::kDeafFrames; ++f) {
        r.step();
        EXPECT_FALSE(r.allowTouchBase) << "frame " << f;
    }
    r.step();
    EXPECT_TRUE(r.allowTouchBase);
}

TEST(BreakingBreaksPaddle, FollowsTheFingerOnlyBetweenTheWalls) {
    BreakingBreaksRules r(kW, kH);
    EXPECT_FALSE(r.movePaddle(300)) << "not while the ball waits";
    r.allowMove = true;
    struct Case {
        float x;
        bool moves;
    };
    // The pairs close in on the limits: the left one lies between 194.9 and 195.5, the right one
    // between 827.5 and 827.9. A position outside is refused and the paddle stays at 500; it is
    // not moved to the nearest limit.
    for (auto [x, moves] : {Case{300, true}, Case{194.9f, false}, Case{195.5f, true}, Case{827.9f, false},
                            Case{827.5f, true}, Case{20, false}, Case{990, false}}) {
        r.theBaseX = 500;
        EXPECT_EQ(r.movePaddle(x), moves) << x;
        EXPECT_FLOAT_EQ(r.theBaseX, moves ? x : 500) << x;
    }
}

TEST(BreakingBreaksBlocks, EachKindTakesItsHitsAndTheCoolDownIgnoresRepeats) {
    struct Case {
        const char* kind;
        std::vector<std::string> after;  // the kind after each hit, "" when gone
    };
    const Case cases[] = {
        {"A1", {""}},
        {"J1", {""}},
        {"K2", {"K1", ""}},
        {"M2", {"M1", ""}},
        {"L3", {"L2", "L1", ""}},
        {"N3", {"N2", "N1", ""}},
        {"O0", {"O0", "O0", "O0", "O0"}},
    };
    for (const auto& c : cases) {
        auto r = oneBlock(c.kind);
        // A far block keeps the board from clearing, which would stop the ball.
        r.blocks.push_back({"B1", 250, 50, 0, true});
        r.howManyBlocks = 2;
        // Adding a block to the list changes no counter, so both are raised by hand. The extra
        // block keeps the remaining count above zero when the tested one goes.
        ++r.counterRemainBlocks;
        for (size_t h = 0; h < c.after.size(); ++h) {
            // The ball sits on the block, climbing.
            r.ballX = 500;
            // Climbing at 10, the ball moves from 110 to 100, exactly the block's centre.
            r.ballY = 100 + 10;
            r.ballXSpeed = 0.5f;
            r.ballYSpeed = -10;
            auto s = r.step();
            ASSERT_EQ(s.blocksHit, std::vector<int>{0}) << c.kind << " hit " << h;
            EXPECT_FLOAT_EQ(r.ballYSpeed, 2.5f) << "a hit turns the climb into a slow fall";
            EXPECT_FLOAT_EQ(r.ballXSpeed, 0.5f) << "and keeps the sideways speed";
            const bool gone = c.after[h].empty();
            EXPECT_EQ(r.blocks[0].shown, !gone) << c.kind << " hit " << h;
            if (!gone) EXPECT_EQ(r.blocks[0].kind, c.after[h]);
            if (gone) break;
            // Within the cool-down it is not hit again.
            for (int f = 1; f < BreakingBreaksRules::kCoolDown; ++f) {
                // Ten from the centre is well within reach, so only the cool-down can explain a
                // miss. The sideways speed is tiny but not zero, because zero would be replaced by
                // 0.1. The next hit comes on step kCoolDown and must count again.
                r.ballY = 110;
                r.ballYSpeed = 0;
                r.ballXSpeed = 0.001f;
                ASSERT_TRUE(r.step().blocksHit.empty()) << c.kind << " frame " << f;
            }
        }
    }
}

TEST(BreakingBreaksBlocks, AHitNeedsTheBallWithinItsWidthOfTheCentre) {
    struct Case {
        float dx, dy;
        bool hit;
    };
    // The distance is measured in a straight line, not per axis: (21, 21) is 29.7 away and hits,
    // while (22, 22) is 31.1 away and misses a reach of 30.
    for (auto [dx, dy, hit] : {Case{29, 0, true}, Case{0, -29.5f, true}, Case{21, 21, true}, Case{30, 0, false},
                               Case{22, 22, false}}) {
        auto r = oneBlock("A1");
        // Speeds this small leave the ball practically where it is placed, so the distance tested
        // is the one in the table.
        r.ballXSpeed = 0.0001f;
        r.ballYSpeed = -0.0001f;
        r.ballX = 500 + dx;
        r.ballY = 100 + dy;
        EXPECT_EQ(!r.step().blocksHit.empty(), hit) << dx << "," << dy;
    }
}

TEST(BreakingBreaksBlocks, TheLastBreakableBlockClearsTheBoardWithMetalStanding) {
    auto r = oneBlock("A1");
    r.blocks.push_back({"O0", 700, 100, 0, true});
    // The metal block is counted among the blocks on the board but not in counterRemainBlocks,
    // which stays at 1, so a single hit clears the board.
    r.howManyBlocks = 2;
    r.ballX = 500;
    r.ballY = 110;
    r.ballYSpeed = -10;
    const auto s = r.step();
    EXPECT_TRUE(s.cleared);
    EXPECT_FALSE(r.allowMove);
    EXPECT_EQ(r.counterRemainBlocks, 0);
    EXPECT_TRUE(r.blocks[1].shown) << "the metal block stays until the next board";
    EXPECT_FLOAT_EQ(r.ballX, r.theBaseX);
    // After a clear the ball waits on the paddle with the slow upward speed, unlike after a lost
    // ball, where it waits with the fast one.
    EXPECT_FLOAT_EQ(r.ballYSpeed, -r.ballSpeed);
}

TEST(BreakingBreaksBlocks, AQuestionBlockStopsTheBallEvenAsTheLastOne) {
    for (bool last : {false, true}) {
        auto r = oneBlock("Q1");
        if (!last) {
            r.blocks.push_back({"B1", 700, 100, 0, true});
            r.howManyBlocks = 2;
            r.counterRemainBlocks = 2;
        }
        // The paddle is moved away from the block, so a ball found at 350 must have been put back
        // on the paddle and not just stopped where it hit.
        r.theBaseX = 350;
        r.ballX = 500;
        r.ballY = 110;
        r.ballYSpeed = -10;
        const auto s = r.step();
        EXPECT_TRUE(s.question);
        EXPECT_FALSE(s.cleared) << "a question finishes the board only once answered";
        EXPECT_FALSE(r.allowMove);
        EXPECT_FALSE(r.blocks[0].shown);
        // As the last block it brings the count to 0 while cleared stays false, so the code that
        // handles the answer has to look at the count itself.
        EXPECT_EQ(r.counterRemainBlocks, last ? 0 : 1);
        EXPECT_FLOAT_EQ(r.ballX, 350);
        // The waiting ball sits 0.7 of its width above the paddle: 480 - 21 = 459.
        EXPECT_FLOAT_EQ(r.ballY, r.theBaseY - 0.7f * r.ballWH);
        EXPECT_FLOAT_EQ(r.ballXSpeed, r.ballSpeed);
        EXPECT_FLOAT_EQ(r.ballYSpeed, -r.ballSpeed);
    }
}

TEST(BreakingBreaksPool, SixLostBallsSpendThePoolWhichRefillsOnTheSameBoard) {
    Seeded rnd(5);
    BreakingBreaksRules r(kW, kH);
    r.dealBoard(std::ref(rnd));
    const auto board = r.blocks;
    for (int lost = 1; lost <= 6; ++lost) {
        r.ballFelt = true;
        // The paddle stands somewhere new for each loss, so the check on ballX shows that the ball
        // follows it.
        r.theBaseX = 300 + float(lost);
        const bool spent = r.loseBall();
        // loseBall reports the pool as spent on the sixth loss but leaves the counter at 6; it
        // returns to 0 only through refill.
        EXPECT_EQ(spent, lost == 6) << lost;
        EXPECT_EQ(r.counterBall, lost);
        EXPECT_FALSE(r.ballFelt);
        EXPECT_FALSE(r.allowMove) << "the ball waits for a launch";
        EXPECT_FLOAT_EQ(r.ballX, r.theBaseX);
        EXPECT_FLOAT_EQ(r.ballYSpeed, -r.ballSpeedFast);
    }
    r.refill();
    EXPECT_EQ(r.counterBall, 0);
    // Refilling gives back the balls without a new deal, so the blocks keep their kinds and order.
    for (size_t i = 0; i < board.size(); ++i) EXPECT_EQ(r.blocks[i].kind, board[i].kind);
}

}  // namespace
