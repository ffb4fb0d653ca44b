// 2048 rules on their own: the slide in every direction with its joins, the tiles' moves, the
// score rule, the new tile, the stuck test and the reading of a swipe.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "states/A2048Rules.h"

namespace {

using Dir = A2048Rules::Direction;
constexpr int E = A2048Rules::kEmpty;
using Line = std::array<int, 4>;  // listed from the far side to the edge the swipe points to

const Dir kAll[] = {Dir::Left, Dir::Right, Dir::Down, Dir::Up};
const char* nameOf(Dir d) {
    switch (d) {
        case Dir::Left: return "left";
        case Dir::Right: return "right";
        case Dir::Down: return "down";
        case Dir::Up: return "up";
    }
    return "?";
}

// The cell of line i that is k cells from the far side, for a swipe towards d.
std::pair<int, int> at(Dir d, int i, int k) {
    switch (d) {
        case Dir::Right: return {i, k};
        case Dir::Left: return {i, 3 - k};
        case Dir::Down: return {k, i};
        case Dir::Up: return {3 - k, i};
    }
    return {i, k};
}

void put(A2048Rules::Board& b, Dir d, int i, const Line& line) {
    for (int k = 0; k < 4; ++k) {
        auto [r, c] = at(d, i, k);
        b[r][c] = line[k];
    }
}

Line get(const A2048Rules::Board& b, Dir d, int i) {
    Line line{};
    for (int k = 0; k < 4; ++k) {
        auto [r, c] = at(d, i, k);
        line[k] = b[r][c];
    }
    return line;
}

std::string show(const Line& l) {
    std::string s;
    for (int v : l) s += (v == E ? std::string("_") : std::to_string(v)) + " ";
    return s;
}

}  // namespace

TEST(A2048Rules, SlideJoinsAndMovesTurnedForEveryDirection) {
    struct Case {
        Line before, after;
        bool moved;
    };
    const Case cases[] = {
        {{4, 2, 2, E}, {E, E, E, 8}, true},    // the 4 made by the join is joined again
        {{2, 2, 2, 2}, {E, E, 4, 4}, true},
        {{8, 4, 4, E}, {E, E, E, 16}, true},   // a join's tile joins again, twice over
        {{2, E, E, 2}, {E, E, E, 4}, true},    // a gap is no wall
        {{4, 4, 8, E}, {E, E, 8, 8}, true},    // the 8 that slid first is done before the new 8
        {{2, 2, 4, E}, {E, E, 4, 4}, true},
        {{E, 2, E, E}, {E, E, E, 2}, true},
        {{2, 4, 8, 16}, {2, 4, 8, 16}, false}, // nothing to join, nowhere to go
        {{E, E, E, 2}, {E, E, E, 2}, false},
        {{E, E, E, E}, {E, E, E, E}, false},
        {{4, 2, 4, 2}, {4, 2, 4, 2}, false},
    };
    for (Dir d : kAll) {
        for (const auto& c : cases) {
            for (int i = 0; i < 4; ++i) {
                A2048Rules rules;
                put(rules.boardLogic, d, i, c.before);
                const auto r = rules.swipe(d);
                EXPECT_EQ(get(rules.boardLogic, d, i), c.after)
                    << nameOf(d) << ", line " << i << ": " << show(c.before) << "gave " << show(get(rules.boardLogic, d, i));
                EXPECT_EQ(r.moved, c.moved) << nameOf(d) << ", line " << i << ": " << show(c.before);
            }
        }
    }
}

TEST(A2048Rules, EveryLineOfAFullBoardSlidesOnItsOwn) {
    A2048Rules rules;
    rules.boardLogic = {{{2, 2, 4, 4}, {8, E, 8, 2}, {2, 4, 2, 4}, {16, 16, 16, E}}};
    EXPECT_TRUE(rules.swipe(Dir::Left).moved);
    // The first row: 2+2 makes 4, the 4 sliding in joins it to 8, the last 4 stops beside it.
    const A2048Rules::Board want = {{{8, 4, E, E}, {16, 2, E, E}, {2, 4, 2, 4}, {32, 16, E, E}}};
    EXPECT_EQ(rules.boardLogic, want);
}

TEST(A2048Rules, MovesSayWhereEachTileWentAndWhichJoined) {
    A2048Rules rules;
    rules.boardLogic[1] = {4, 2, 2, E};
    const auto r = rules.swipe(Dir::Right);
    ASSERT_EQ(r.moves.size(), 3u);
    const A2048Rules::Move want[] = {{1, 2, 1, 3, false}, {1, 1, 1, 3, true}, {1, 0, 1, 3, true}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.moves[i].fromColumn, want[i].fromColumn) << i;
        EXPECT_EQ(r.moves[i].toColumn, want[i].toColumn) << i;
        EXPECT_EQ(r.moves[i].toRow, 1) << i;
        EXPECT_EQ(r.moves[i].joined, want[i].joined) << i;
    }
    // A tile that cannot move is not listed.
    A2048Rules still;
    still.boardLogic[0] = {2, 4, E, E};
    EXPECT_TRUE(still.swipe(Dir::Left).moves.empty());
}

TEST(A2048Rules, ScoreRuleAtEachJoinAndTheRecordOnlyWhenBeaten) {
    A2048Rules rules;
    rules.topScoreNumber = 8;
    rules.boardLogic[0] = {2, 2, E, E};
    auto r = rules.swipe(Dir::Left);
    EXPECT_EQ(rules.scoreNowNumber, 4);
    EXPECT_EQ(rules.topScoreNumber, 8);
    EXPECT_FALSE(r.newRecord);

    // 4,4 then 8,8 in one swipe: the score follows each join, the record the largest.
    rules.boardLogic[0] = {4, 4, E, E};
    rules.boardLogic[1] = {8, 8, E, E};
    r = rules.swipe(Dir::Left);
    EXPECT_EQ(rules.scoreNowNumber, 16);
    EXPECT_EQ(rules.topScoreNumber, 16);
    EXPECT_TRUE(r.newRecord);

    // A join below the current score changes neither.
    rules.boardLogic = {};
    for (auto& row : rules.boardLogic) row.fill(E);
    rules.boardLogic[3] = {2, 2, E, E};
    r = rules.swipe(Dir::Right);
    EXPECT_EQ(rules.scoreNowNumber, 16);
    EXPECT_FALSE(r.newRecord);

    // A new game: score back to 2, the record stays.
    rules.clear();
    EXPECT_EQ(rules.scoreNowNumber, 2);
    EXPECT_EQ(rules.topScoreNumber, 16);
    EXPECT_TRUE(rules.boardLogic[0][0] == E && rules.boardLogic[3][3] == E);
}

TEST(A2048Rules, NewTileByTwoDrawsAndNeverRaisesTheScore) {
    struct Case {
        double cell, value;
        int row, column, want;
    };
    // Board with empty cells (row order): (0,1), (2,0), (3,3).
    const Case cases[] = {
        {0.0, 0.5, 0, 1, 2},
        {0.34, 0.10999, 2, 0, 4},  // below 0.11: a 4
        {0.999, 0.11, 3, 3, 2},    // 0.11 itself: a 2
        {0.66, 0.0, 2, 0, 4},
    };
    for (const auto& c : cases) {
        A2048Rules rules;
        for (auto& row : rules.boardLogic) row.fill(8);
        rules.boardLogic[0][1] = rules.boardLogic[2][0] = rules.boardLogic[3][3] = E;
        std::vector<double> draws = {c.cell, c.value};
        size_t next = 0;
        const auto placed = rules.newTile([&] { return draws[next++]; });
        EXPECT_EQ(next, 2u);
        EXPECT_EQ(placed.row, c.row) << c.cell;
        EXPECT_EQ(placed.column, c.column) << c.cell;
        EXPECT_EQ(placed.value, c.want) << c.value;
        EXPECT_EQ(rules.boardLogic[c.row][c.column], c.want);
        EXPECT_EQ(rules.scoreNowNumber, 2);
    }
}

TEST(A2048Rules, StuckOnlyWhenFullWithNoEqualNeighbours) {
    struct Case {
        const char* what;
        A2048Rules::Board board;
        bool stuck;
    };
    const A2048Rules::Board checker = {{{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 2}}};
    auto with = [&](int r, int c, int v) {
        auto b = checker;
        b[r][c] = v;
        return b;
    };
    const Case cases[] = {
        {"checkerboard", checker, true},
        {"one empty cell", with(1, 2, E), false},
        {"equal pair in a row", with(0, 3, 2), false},     // (0,2) and (0,3) both 2
        {"equal pair in a column", with(3, 0, 2), false},  // (2,0) and (3,0) both 2
        {"equal in the last row's end", with(3, 3, 4), false},
        {"equal only diagonally", with(0, 0, 8), true},
    };
    for (const auto& c : cases) EXPECT_EQ(A2048Rules::stuck(c.board), c.stuck) << c.what;

    // A full stuck board: no swipe changes it, so none places a tile or ends anything anew.
    A2048Rules rules;
    rules.boardLogic = checker;
    for (Dir d : kAll) EXPECT_FALSE(rules.swipe(d).moved) << nameOf(d);
    EXPECT_EQ(rules.boardLogic, checker);
}

TEST(A2048Rules, SwipeReadByOneCellSideInTheGivenOrder) {
    struct Case {
        float dx, dy;
        int want;  // -1 none, else the Direction's index
    };
    const float t = 100;
    const Case cases[] = {
        {-101, 0, 0}, {101, 0, 1}, {0, 101, 2}, {0, -101, 3},
        {-100, 0, -1}, {0, 100, -1}, {99, -99, -1}, {0, 0, -1},  // not more than one side
        {-101, 300, 0},   // left before down
        {101, -300, 1},   // right before up
        {50, 101, 2},     // down before up, across too short
    };
    for (const auto& c : cases) {
        const auto d = A2048Rules::readSwipe(c.dx, c.dy, t);
        EXPECT_EQ(d ? int(*d) : -1, c.want) << c.dx << ", " << c.dy;
    }
}

TEST(A2048Rules, LayoutCentresTheSquareInTheUpperNineTenths) {
    const auto l = A2048Rules::layout(1280, 720);
    EXPECT_FLOAT_EQ(l.side, 0.88f * 720);
    EXPECT_FLOAT_EQ(l.left, (1280 - l.side) / 2);
    EXPECT_FLOAT_EQ(l.top, (0.9f * 720 - l.side) / 2);
    EXPECT_FLOAT_EQ(l.gap, 0.02376f * l.side);
    EXPECT_FLOAT_EQ(l.cellX(3) + l.cell + l.gap, l.left + l.side);  // four cells and five gaps fill it
    // On a tall stage the width bounds the side.
    EXPECT_FLOAT_EQ(A2048Rules::layout(600, 1000).side, 480);
}
