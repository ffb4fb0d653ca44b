// Peg solitaire's rules on their own: the cross, selection, jumps at the board's edges and
// corners, the record and the three ends, and a whole game solved to one ball through taps.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "states/PegSolitareRules.h"

namespace {

using R = PegSolitareRules;
using Kind = R::TapResult::Kind;
using pegsolitare::BLOCK;
using pegsolitare::CLICKED;
using pegsolitare::EMPTY;
using pegsolitare::FILLED;

// A board from seven rows of '3' (outside), '1' (ball), '0' (hole), '2' (selected).
R board(const std::vector<std::string>& rows, int record = -1) {
    // Every cell set up here is overwritten in the loop below, so what remains from the
    // constructor is the record and the cleared selection. The default record of -1 counts as
    // nothing stored.
    R r(record);
    int balls = 0;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) {
            // The row index is x and the column index is y, so "3321133" as the first string puts
            // the selected ball at (0, 2). Nothing checks the lengths: a caller must pass seven
            // strings of seven digits, each from 0 to 3, because the digit is cast straight to a
            // Cell.
            r.board[x][y] = pegsolitare::Cell(rows[size_t(x)][size_t(y)] - '0');
            // The selection lives in two places, the cell's state and the clicked pair, and both
            // have to agree for a following tap to work. Write at most one '2' per board; with
            // two, the pair would name the last one scanned.
            if (r.board[x][y] == CLICKED) {
                r.clickedXX = x;
                r.clickedYY = y;
            }
            // A selected ball is still on the board, so it counts towards the balls left.
            if (r.board[x][y] == FILLED || r.board[x][y] == CLICKED) ++balls;
        }
    r.pegLeft = balls;
    return r;
}

// The inverse of board(): 55 characters, 49 digits and six slashes. It covers the cells alone, so
// two games with the same position but different records or counts give the same string.
std::string rows(const R& r) {
    std::string s;
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 7; ++y) s += char('0' + r.board[x][y]);
        s += x < 6 ? "/" : "";
    }
    return s;
}

}  // namespace

// The expected shape is computed here from the arms rather than read from the rules' own table, so
// a wrong cell in that table shows up as a mismatch.
TEST(PegSolitareRules, StartsWithThirtyTwoBallsOnTheCrossAndTheCentreEmpty) {
    const R r;
    int balls = 0, holes = 0, outside = 0;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) {
            // Two bands three cells wide, 21 + 21 cells, share the 3 by 3 middle, which leaves 42
            // - 9 = 33 cells in the cross. The other 16 are the four 2 by 2 corners.
            const bool inArm = (x >= 2 && x <= 4) || (y >= 2 && y <= 4);
            EXPECT_EQ(r.at(x, y) == BLOCK, !inArm) << x << "," << y;
            balls += r.at(x, y) == FILLED;
            holes += r.at(x, y) == EMPTY;
            outside += r.at(x, y) == BLOCK;
        }
    EXPECT_EQ(balls, 32);
    EXPECT_EQ(holes, 1);
    EXPECT_EQ(outside, 49 - pegsolitare::kHoles);
    EXPECT_EQ(r.at(3, 3), EMPTY);
    EXPECT_EQ(r.pegLeft, 32);
    EXPECT_EQ(r.clickedXX, R::kNone);
    EXPECT_EQ(r.clickedYY, R::kNone);
}

// Each case plays its taps on a fresh game and checks the last result together with the whole
// selection state, because a tap that answers "Nothing" must also leave the earlier selection
// alone.
TEST(PegSolitareRules, SelectionTaps) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> taps;
        Kind last;
        int selX, selY;  // selection after the taps
    };
    const Case cases[] = {
        {"a ball is selected", {{2, 3}}, Kind::Selected, 2, 3},
        {"the selected ball again: nothing selected", {{2, 3}, {2, 3}}, Kind::Deselected, R::kNone, R::kNone},
        {"another ball moves the selection", {{2, 3}, {4, 4}}, Kind::Selected, 4, 4},
        {"the empty hole with nothing selected", {{3, 3}}, Kind::Nothing, R::kNone, R::kNone},
        {"a cell outside the cross keeps the selection", {{2, 3}, {0, 0}}, Kind::Nothing, 2, 3},
        {"an unreachable hole keeps the selection", {{2, 2}, {3, 3}}, Kind::Nothing, 2, 2},
        {"off the board", {{2, 3}, {7, 3}}, Kind::Nothing, 2, 3},
    };
    for (const auto& c : cases) {
        R r;
        R::TapResult res;
        // Results of the earlier taps are overwritten; they only prepare the position for the last
        // one.
        for (auto [x, y] : c.taps) res = r.tap(x, y);
        EXPECT_EQ(res.kind, c.last) << c.what;
        EXPECT_EQ(r.clickedXX, c.selX) << c.what;
        EXPECT_EQ(r.clickedYY, c.selY) << c.what;
        // Counting the clicked cells over the whole board catches an old selection that was not
        // put back to a plain ball. After (2, 3) and then (4, 4), checking (4, 4) alone would miss
        // it.
        int selected = 0;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y) selected += r.at(x, y) == CLICKED;
        EXPECT_EQ(selected, c.selX == R::kNone ? 0 : 1) << c.what;
        if (c.selX != R::kNone) EXPECT_EQ(r.at(c.selX, c.selY), CLICKED) << c.what;
        EXPECT_EQ(r.pegLeft, 32) << c.what;
    }
}

// Each board already carries its selected ball as a '2', so one tap on the target decides the
// case. A refused jump must leave the board, the count and the selection as they were.
TEST(PegSolitareRules, JumpsAtTheEdgesAndCornersOfTheCross) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        int toX, toY;
        bool jumps;
        // Left empty in the refused cases, where it is never read.
        std::vector<std::string> after;  // when it jumps
    };
    const Case cases[] = {
        {"down from the top edge", {"3321133", "3311133", "1101111", "1111111", "1111111", "3311133", "3311133"}, 2, 2,
         true, {"3301133", "3301133", "1111111", "1111111", "1111111", "3311133", "3311133"}},
        {"up onto the top edge", {"3301133", "3311133", "1121111", "1111111", "1111111", "3311133", "3311133"}, 0, 2,
         true, {"3311133", "3301133", "1101111", "1111111", "1111111", "3311133", "3311133"}},
        {"left onto the left edge", {"3311133", "3311133", "0121111", "1111111", "1111111", "3311133", "3311133"}, 2, 0,
         true, {"3311133", "3311133", "1001111", "1111111", "1111111", "3311133", "3311133"}},
        {"right from the left edge", {"3311133", "3311133", "1111111", "2101111", "1111111", "3311133", "3311133"}, 3, 2,
         true, {"3311133", "3311133", "1111111", "0011111", "1111111", "3311133", "3311133"}},
        {"along the bottom edge", {"3311133", "3311133", "1111111", "1111111", "1111111", "3311133", "3321033"}, 6, 4,
         true, {"3311133", "3311133", "1111111", "1111111", "1111111", "3311133", "3300133"}},
        {"round the inner corner of an arm", {"3311133", "3311133", "1111211", "1111111", "1111011", "3311133", "3311133"},
         4, 4, true, {"3311133", "3311133", "1111011", "1111011", "1111111", "3311133", "3311133"}},
        {"never onto a cell outside the cross", {"3311133", "3311133", "1211111", "1111111", "1111111", "3311133",
                                                  "3311133"},
         0, 1, false, {}},
        // Not a real board: a hole behind an outside cell, to show the cell jumped over must be a ball.
        {"never over a cell outside the cross", {"0321133", "3311133", "1111111", "1111111", "1111111", "3311133",
                                                  "3311133"},
         0, 0, false, {}},
        {"not diagonally", {"3311133", "3311133", "1121111", "1111111", "1111011", "3311133", "3311133"}, 4, 4, false, {}},
        {"not over an empty hole", {"3311133", "3311133", "1112111", "1110111", "1110111", "3311133", "3311133"}, 4, 3,
         false, {}},
        {"not three cells away", {"3311133", "3311133", "2110111", "1111111", "1111111", "3311133", "3311133"}, 2, 3, false,
         {}},
        {"not next door", {"3311133", "3311133", "1111111", "1120111", "1111111", "3311133", "3311133"}, 3, 3, false, {}},
        {"not without a selection", {"3311133", "3311133", "1111111", "1111011", "1111111", "3311133", "3311133"}, 3, 4,
         false, {}},
        {"not off the board", {"3311133", "3311133", "1111111", "1111112", "1111111", "3311133", "3311133"}, 3, 8, false,
         {}},
    };
    for (const auto& c : cases) {
        // The boards hold far more than ten balls, so no jump here comes near the record.
        R r = board(c.before, 10);
        // Taken before the tap, since the tap changes r in place. The string includes the '2', so
        // comparing it later also proves that the selection survived a refusal.
        const std::string was = rows(r);
        const int balls = r.pegLeft;
        const auto res = r.tap(c.toX, c.toY);
        if (c.jumps) {
            EXPECT_EQ(res.kind, Kind::Jumped) << c.what;
            // The expected rows go through board() and back so that both sides have the same
            // slashes. In the first case (0, 2) jumps over (1, 2) into (2, 2): the first two
            // become 0 and the last becomes 1.
            EXPECT_EQ(rows(r), rows(board(c.after))) << c.what;
            EXPECT_EQ(r.pegLeft, balls - 1) << c.what;
            EXPECT_EQ(r.clickedXX, R::kNone) << c.what;
        } else {
            EXPECT_EQ(res.kind, Kind::Nothing) << c.what;
            EXPECT_EQ(rows(r), was) << c.what;
            EXPECT_EQ(r.pegLeft, balls) << c.what;
        }
    }
}

TEST(PegSolitareRules, TheRecordIsTakenAtTheJumpThatBeatsIt) {
    // The first game ever: 32 is the record, so the first jump sets 31 and each jump after it
    // another record.
    R r(-1);
    EXPECT_EQ(r.topScoreNumber, 32);
    r.tap(1, 3);
    auto res = r.tap(3, 3);
    EXPECT_TRUE(res.newRecord);
    EXPECT_EQ(r.topScoreNumber, 31);
    EXPECT_TRUE(r.breakRecord);
    // This jump relies on the one before it: (3, 3) was just filled and (2, 3) just emptied, so
    // the ball at (4, 3) now has something to jump over and somewhere to land.
    r.tap(4, 3);
    EXPECT_TRUE(r.tap(2, 3).newRecord);
    EXPECT_EQ(r.topScoreNumber, 30);

    // A record of 28: jumps to 29 and 28 are no record, the one to 27 is.
    R s(28);
    // Pairs of from and to, playable in this order only. The third lands on (4, 3), which the
    // second left empty, and the fourth lands on (3, 3), which the second cleared by jumping over
    // it.
    const std::pair<int, int> jumps[][2] = {{{1, 3}, {3, 3}}, {{4, 3}, {2, 3}}, {{6, 3}, {4, 3}}, {{3, 1}, {3, 3}},
                                            {{3, 4}, {3, 2}}};
    const int left[] = {31, 30, 29, 28, 27};
    for (int i = 0; i < 5; ++i) {
        s.tap(jumps[i][0].first, jumps[i][0].second);
        res = s.tap(jumps[i][1].first, jumps[i][1].second);
        // A failed jump would make every later one meaningless, so the test stops here instead of
        // reporting a chain of errors.
        ASSERT_EQ(res.kind, Kind::Jumped) << i;
        EXPECT_EQ(s.pegLeft, left[i]);
        // The comparison is strict: reaching 28 with a record of 28 equals it and sets nothing,
        // while 27 beats it.
        EXPECT_EQ(res.newRecord, left[i] < 28) << left[i];
        EXPECT_EQ(s.breakRecord, left[i] < 28) << left[i];
    }
    EXPECT_EQ(s.topScoreNumber, 27);
    s.startNewGame();
    EXPECT_EQ(s.topScoreNumber, 27) << "the record stays for the next game";
    EXPECT_FALSE(s.breakRecord);
    EXPECT_EQ(s.pegLeft, 32);
}

// A usable record lies from 1 to 32. Anything else, including 0, negatives and 33, falls back to
// 32, the full count of balls at the start.
TEST(PegSolitareRules, StoredRecordsANewGameCannotLeaveCountAsNothingStored) {
    const std::pair<int, int> cases[] = {{-1, 32}, {0, 32}, {-7, 32}, {33, 32}, {1000, 32}, {1, 1}, {5, 5}, {32, 32}};
    for (auto [stored, record] : cases) {
        EXPECT_EQ(R(stored).topScoreNumber, record) << stored;
        // A stored 32 and a rejected value both give a record of 32, so recordStored() is what
        // tells them apart.
        EXPECT_EQ(R::recordStored(stored), stored >= 1 && stored <= 32) << stored;
    }
}

// Positions are set up directly and judged without a tap. Together the cases fix the precedence: a
// single ball wins whatever the record says, a remaining jump means play goes on, and the beaten
// record matters only once no jump is left.
TEST(PegSolitareRules, TheThreeEnds) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int record;
        // Copied into breakRecord by hand, because no jump is played here that could set it.
        bool beaten;
        R::End end;
    };
    const Case cases[] = {
        {"one ball in the centre", {"3300033", "3300033", "0000000", "0001000", "0000000", "3300033", "3300033"}, 5, false,
         R::End::Won},
        {"one ball far from the centre", {"3300133", "3300033", "0000000", "0000000", "0000000", "3300033", "3300033"}, 5,
         false, R::End::Won},
        {"a jump left: play on", {"3300033", "3300033", "0000000", "0110000", "0000000", "3300033", "3300033"}, 5, false,
         R::End::Playing},
        {"a jump left along an edge", {"3311033", "3300033", "0000000", "0000000", "0000000", "3300033", "3300033"}, 5,
         false, R::End::Playing},
        {"two balls apart, record not beaten", {"3310033", "3300033", "0000000", "0000000", "0000000", "3300033",
                                                 "3300133"},
         2, false, R::End::GameOver},
        {"a full edge column: the outside behind is no hole", {"3300033", "3300033", "1000000", "1000000", "1000000",
                                                                "3300033", "3300033"},
         5, false, R::End::GameOver},
        {"five left with a record of 5", {"3310133", "3300033", "1000001", "0000000", "0000000", "3300033", "3300133"}, 5,
         false, R::End::GameOver},
        {"four left, the record beaten this game", {"3310133", "3300033", "1000001", "0000000", "0000000", "3300033",
                                                     "3300033"},
         4, true, R::End::NewRecord},
        {"one ball wins even with the record beaten", {"3300033", "3300033", "0000000", "0000000", "0000000", "3300033",
                                                        "3310033"},
         1, true, R::End::Won},
    };
    for (const auto& c : cases) {
        R r = board(c.rows, c.record);
        r.breakRecord = c.beaten;
        EXPECT_EQ(r.checkIfGameOver(), c.end) << c.what;
    }
}

// The texts are compared character for character, so the leading spaces and line breaks in the
// messages are part of what is checked.
TEST(PegSolitareRules, EndAlertTexts) {
    // Four balls, two in the first row and two in the third; this is the 4 that closes the record
    // and game over messages. The end itself is passed as an argument, so the same board serves
    // all three alerts.
    R r = board({"3310133", "3300033", "1000001", "0000000", "0000000", "3300033", "3300033"}, 5);
    const auto won = r.endAlert(R::End::Won);
    EXPECT_EQ(won.title, "מדהים");
    EXPECT_EQ(won.message, "כרגע ניצחתם את המשחק!!!!! :) \n\n ונכנסתם למועדון מסיימי אתגר פג סוליטר");
    EXPECT_EQ(won.button, "שחקו שוב");
    const auto record = r.endAlert(R::End::NewRecord);
    EXPECT_EQ(record.title, "מזל טוב!");
    EXPECT_EQ(record.message, " נכנסתם למועדון- 4");
    EXPECT_EQ(record.button, "שחקו שוב");
    const auto over = r.endAlert(R::End::GameOver);
    EXPECT_EQ(over.title, "המשחק נגמר");
    EXPECT_EQ(over.message, " אתם יכולים להצליח טוב יותר :) מספר הכדורים שנשארו הוא- 4");
    EXPECT_EQ(over.button, "שחקו שוב");
    const auto help = R::helpAlert();
    EXPECT_EQ(help.title, "כיצד לשחק...");
    EXPECT_EQ(help.message,
              "מטרת המשחק היא לרוקן את כל הלוח, פרט לכדור אחד. \n\nהעבירו כדור מעל כדור לעבר מקום פנוי והכדור שקפצתם מעליו "
              "יעלם.");
    EXPECT_EQ(help.button, "OK");
}

TEST(PegSolitareRules, AGameSolvedThroughTapsEndsWithOneBall) {
    // A depth-first solver over the rules' own taps, remembering boards that lead nowhere.
    R r;
    // Keys hold the cells alone, which is enough: whether a position can be won does not depend on
    // how it was reached, and a jump clears the selection before the next call.
    std::set<std::string> dead;
    std::vector<std::pair<int, int>> path;
    // A std::function rather than a plain lambda, because the body has to call itself by name.
    // Each level plays one jump, so the recursion is at most 31 deep.
    std::function<bool()> solve = [&]() -> bool {
        if (r.checkIfGameOver() == R::End::Won) return true;
        // Built before the loops start changing r, so that the insert at the end names the
        // position this call was entered with.
        const std::string key = rows(r);
        if (dead.count(key)) return false;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y) {
                if (r.at(x, y) != FILLED) continue;
                // Targets two cells away may fall outside the array, such as x = -2 from the top
                // row. They are passed on as they are, and tap() answers them with something other
                // than a jump.
                const int steps[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
                for (const auto& s : steps) {
                    // A copy of the whole game, so that going back also undoes the selection, the
                    // ball count and the record, not just the cells.
                    R saved = r;
                    r.tap(x, y);
                    if (r.tap(x + s[0], y + s[1]).kind == Kind::Jumped) {
                        path.push_back({x, y});
                        // Returns without restoring, which leaves r on the winning position for
                        // the checks after the search.
                        if (solve()) return true;
                        path.pop_back();
                    }
                    // Needed after a refused jump too, because the first tap has already selected
                    // the ball.
                    r = saved;
                }
            }
        dead.insert(key);
        return false;
    };
    ASSERT_TRUE(solve());
    // Each jump removes one ball, so going from 32 to 1 takes exactly 31 of them.
    EXPECT_EQ(path.size(), 31u);
    EXPECT_EQ(r.pegLeft, 1);
    EXPECT_EQ(r.topScoreNumber, 1);
    EXPECT_EQ(r.checkIfGameOver(), R::End::Won);
}
