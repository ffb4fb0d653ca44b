// The sliding puzzle's rules on their own: the levels, the free side, taps, the solved test and
// the 41-move shuffle over many seeds (legal slides only, never the same piece twice in a row,
// always solvable).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <queue>
#include <vector>

#include "engine/Random.h"
#include "states/SlidePuzzleRules.h"

namespace {

using R = SlidePuzzleRules;

// The place no piece stands on.
R::Place emptyPlace(const R& r) {
    for (int row = 0; row < r.level().rows; ++row)
        for (int col = 0; col < r.level().columns; ++col) {
            bool held = false;
            for (int i = 0; i < r.pieces(); ++i) held |= r.now(i) == R::Place{col, row};
            if (!held) return {col, row};
        }
    return {-1, -1};
}

// The board row by row as piece numbers, 0 for the empty place.
std::vector<int> cells(const R& r) {
    std::vector<int> v(size_t(r.counter), 0);
    for (int i = 0; i < r.pieces(); ++i) v[size_t(r.now(i).row * r.level().columns + r.now(i).column)] = i + 1;
    return v;
}

// A board can be slid back to order exactly when the parity of its permutation (the empty place
// counted as the last piece) equals the parity of the empty place's distance from its home.
bool solvable(const R& r) {
    auto v = cells(r);
    for (auto& n : v)
        if (n == 0) n = r.counter;
    int swaps = 0;
    for (size_t i = 0; i < v.size(); ++i)
        while (v[i] != int(i) + 1) {
            std::swap(v[i], v[size_t(v[i] - 1)]);
            ++swaps;
        }
    const auto e = emptyPlace(r);
    const int distance = (r.level().columns - 1 - e.column) + (r.level().rows - 1 - e.row);
    return swaps % 2 == distance % 2;
}

// Makes a shuffle with the given source and records each move; runs the first tap on piece 0.
std::vector<int> shuffle(R& r, const R::RandomSource& random) {
    EXPECT_EQ(r.tap(0), R::Tap::StartShuffle);
    std::vector<int> moved;
    while (r.shuffling()) {
        EXPECT_FALSE(r.allowTouch) << "no taps while the shuffle runs";
        EXPECT_EQ(r.tap(moved.empty() ? 0 : moved.back()), R::Tap::Ignored);
        const auto before = emptyPlace(r);
        const auto board = cells(r);
        const int i = r.shuffleMove(random);
        EXPECT_GE(i, 0);
        if (i < 0) break;
        // A legal slide: the piece moved into the empty place, from next door, and nothing else moved.
        auto want = board;
        const auto from = std::find(board.begin(), board.end(), i + 1) - board.begin();
        const auto to = size_t(before.row * r.level().columns + before.column);
        std::swap(want[size_t(from)], want[to]);
        EXPECT_EQ(cells(r), want) << "move " << moved.size();
        const int dc = int(from) % r.level().columns - before.column, dr = int(from) / r.level().columns - before.row;
        EXPECT_EQ(std::abs(dc) + std::abs(dr), 1);
        moved.push_back(i);
        if (moved.size() > 100) break;
    }
    return moved;
}

}  // namespace

TEST(SlidePuzzleRules, FourLevelsOfGrowingSize) {
    struct Want {
        const char* button;
        int columns, rows, pieces;
    };
    const Want want[] = {{"6", 3, 2, 5}, {"12", 4, 3, 11}, {"15", 5, 3, 14}, {"19", 5, 4, 19}};
    ASSERT_EQ(slidepuzzle::kLevelCount, 4);
    EXPECT_EQ(slidepuzzle::kMaxPieces, 19);
    R r;
    EXPECT_EQ(r.levelPlayer, 0) << "each opening starts at level 0";
    for (int l = 0; l < 4; ++l) {
        r.setUp(l);
        EXPECT_EQ(r.level().buttonName, want[l].button);
        EXPECT_EQ(r.level().columns, want[l].columns);
        EXPECT_EQ(r.level().rows, want[l].rows);
        EXPECT_EQ(r.pieces(), want[l].pieces);
        EXPECT_EQ(r.counter, want[l].pieces + 1);
        // In order: piece n on the n-th place row by row, the bottom right empty.
        for (int i = 0; i < r.pieces(); ++i) {
            EXPECT_EQ(r.now(i), r.home(i));
            EXPECT_EQ(r.home(i), (R::Place{i % want[l].columns, i / want[l].columns}));
        }
        EXPECT_EQ(emptyPlace(r), (R::Place{want[l].columns - 1, want[l].rows - 1}));
        EXPECT_TRUE(r.solved());
        EXPECT_TRUE(r.firstScrumble);
        EXPECT_TRUE(r.allowTouch);
        EXPECT_EQ(r.moveCounter, 0);
        EXPECT_EQ(r.lastMoveName, 0);
    }
}

TEST(SlidePuzzleRules, NextLevelStopsAtTheLast) {
    R r;
    const int want[] = {1, 2, 3, 3, 3};
    for (int w : want) {
        r.nextLevel();
        EXPECT_EQ(r.levelPlayer, w);
        EXPECT_TRUE(r.solved()) << "each level starts in order";
        EXPECT_TRUE(r.firstScrumble);
    }
}

TEST(SlidePuzzleRules, FreeSideLooksLeftRightUpDownInsideTheFrame) {
    // Level 1 (4 x 3) with the empty place moved about by slides from the solved order:
    //    1  2  3  4
    //    5  6  7  8
    //    9 10 11  .
    struct Case {
        const char* what;
        std::vector<int> slides;  // pieces slid (numbers) before the question
        int piece;
        std::optional<R::Side> side;
    };
    const Case cases[] = {
        {"the piece left of the empty place looks right", {}, 11, R::Side::Right},
        {"the piece above it looks down", {}, 8, R::Side::Down},
        {"a piece not next to it has none", {}, 6, std::nullopt},
        {"a corner piece far away has none", {}, 1, std::nullopt},
        {"the empty place in the middle: from the left", {11, 7}, 6, R::Side::Right},
        {"the empty place in the middle: from the right", {11, 7}, 8, R::Side::Left},
        {"the empty place in the middle: from above", {11, 7}, 3, R::Side::Down},
        {"the empty place in the middle: from below", {11, 7}, 7, R::Side::Up},
        {"the empty place at the top left: the piece right of it", {8, 4, 3, 2, 1}, 1, R::Side::Left},
        {"the empty place at the top left: the piece below it", {8, 4, 3, 2, 1}, 5, R::Side::Up},
        {"a piece in the bottom-left corner does not look past the frame", {8, 4, 3, 2, 1}, 9, std::nullopt},
    };
    for (const auto& c : cases) {
        R r;
        r.setUp(1);
        for (int n : c.slides) ASSERT_TRUE(r.slide(n - 1)) << c.what << ": piece " << n;
        EXPECT_EQ(r.freeSide(c.piece - 1), c.side) << c.what;
        // At most one free side, and it is where the empty place is.
        if (c.side) {
            auto p = r.now(c.piece - 1);
            ASSERT_TRUE(r.slide(c.piece - 1));
            EXPECT_EQ(emptyPlace(r), p) << c.what;
        } else {
            const auto board = cells(r);
            EXPECT_FALSE(r.slide(c.piece - 1)) << c.what;
            EXPECT_EQ(cells(r), board) << c.what;
        }
    }
}

TEST(SlidePuzzleRules, TheFirstTapOnlyStartsTheShuffleAndTapsWaitForItsEnd) {
    R r;
    engine::Random random(3);
    // Piece 5 could slide right into the empty place; the first tap shuffles all the same.
    ASSERT_TRUE(r.freeSide(4).has_value());
    EXPECT_EQ(r.tap(4), R::Tap::StartShuffle);
    EXPECT_TRUE(r.solved()) << "the tap itself moved nothing";
    EXPECT_TRUE(r.shuffling());
    EXPECT_EQ(r.tap(4), R::Tap::Ignored);
    for (int i = 0; i < 41; ++i) {
        EXPECT_TRUE(r.shuffling()) << i;
        r.shuffleMove([&] { return random.random(); });
    }
    EXPECT_FALSE(r.shuffling());
    EXPECT_TRUE(r.allowTouch);
    EXPECT_EQ(r.moveCounter, 41);
    EXPECT_EQ(r.shuffleMove([&] { return random.random(); }), -1) << "a late timer makes no 42nd move";
    EXPECT_EQ(r.moveCounter, 41);
    // Now a tap slides a piece with a free side and leaves one without.
    int movable = -1, stuck = -1;
    for (int i = 0; i < r.pieces(); ++i) (r.freeSide(i) ? movable : stuck) = i;
    ASSERT_GE(stuck, 0);
    const auto board = cells(r);
    EXPECT_EQ(r.tap(stuck), R::Tap::NotMoved);
    EXPECT_EQ(cells(r), board);
    const auto res = r.tap(movable);
    EXPECT_TRUE(res == R::Tap::Moved || res == R::Tap::Solved);
    EXPECT_NE(cells(r), board);
}

TEST(SlidePuzzleRules, TheMoveThatSolvesForbidsTaps) {
    R r;
    engine::Random random(5);
    const auto moved = shuffle(r, [&] { return random.random(); });
    // Undo the shuffle: the pieces slid back in the reverse order.
    for (size_t k = moved.size(); k-- > 0;) {
        const auto res = r.tap(moved[k]);
        // The shuffle may pass through the solved order; the first move back to it ends the game.
        if (!r.solved()) EXPECT_EQ(res, R::Tap::Moved) << k;
        else {
            EXPECT_EQ(res, R::Tap::Solved);
            break;
        }
    }
    ASSERT_TRUE(r.solved());
    EXPECT_FALSE(r.allowTouch);
    EXPECT_EQ(r.tap(4), R::Tap::Ignored);
}

TEST(SlidePuzzleRules, ShuffleOverManySeeds) {
    for (int level = 0; level < 4; ++level) {
        int solvedAfter = 0;
        for (uint64_t seed = 1; seed <= 300; ++seed) {
            R r;
            r.setUp(level);
            engine::Random random(seed);
            const auto moved = shuffle(r, [&] { return random.random(); });
            ASSERT_EQ(moved.size(), 41u) << "level " << level << " seed " << seed;
            EXPECT_EQ(r.moveCounter, 41);
            for (size_t k = 1; k < moved.size(); ++k)
                ASSERT_NE(moved[k], moved[k - 1]) << "level " << level << " seed " << seed << " move " << k;
            EXPECT_EQ(r.lastMoveName, moved.back() + 1);
            ASSERT_TRUE(solvable(r)) << "level " << level << " seed " << seed;
            EXPECT_TRUE(r.allowTouch);
            solvedAfter += r.solved();
        }
        // 41 odd moves cannot bring the empty place back home (its distance changes parity each move).
        EXPECT_EQ(solvedAfter, 0) << "level " << level;
    }
}

TEST(SlidePuzzleRules, EveryShuffleOfTheSmallestLevelIsReachedBackBySearch) {
    // Level 0 has 360 boards; a search from the solved order over slides finds them all, and
    // every shuffle lands on one of them.
    R start;
    std::map<std::vector<int>, int> seen{{cells(start), 0}};
    std::queue<R> todo;
    todo.push(start);
    while (!todo.empty()) {
        R r = todo.front();
        todo.pop();
        for (int i = 0; i < r.pieces(); ++i) {
            R next = r;
            if (next.slide(i) && seen.emplace(cells(next), seen[cells(r)] + 1).second) todo.push(next);
        }
    }
    EXPECT_EQ(seen.size(), 360u);
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        R r;
        engine::Random random(seed);
        shuffle(r, [&] { return random.random(); });
        EXPECT_TRUE(seen.count(cells(r))) << seed;
    }
}

TEST(SlidePuzzleRules, ABrokenRandomSourceStillEndsTheShuffle) {
    for (double stuck : {0.0, 0.999999}) {
        R r;
        r.setUp(3);
        const auto moved = shuffle(r, [=] { return stuck; });
        EXPECT_EQ(moved.size(), 41u) << stuck;
        for (size_t k = 1; k < moved.size(); ++k) EXPECT_NE(moved[k], moved[k - 1]) << stuck;
        EXPECT_TRUE(solvable(r));
    }
}

TEST(SlidePuzzleRules, AlertTexts) {
    const R::Alert want[] = {
        {"יפה מאוד (:", "הצלחתם לסיים את אתגר הברונזה", "המשיכו לרמה הבאה"},
        {"מעולה :)", "הצלחתם לסיים את אתגר הכסף", "המשיכו לרמה הבאה"},
        {"מדהים: -)", "הצלחתם לסיים את אתגר הזהב", "המשיכו לרמה הבאה"},
        {"עבודה מעולה!!!! :)", "הצלחתם לסיים את אתגר הפלטיניום", "שחקו שוב"},
    };
    R r;
    for (int l = 0; l < 4; ++l) {
        r.setUp(l);
        const auto a = r.solvedAlert();
        EXPECT_EQ(a.title, want[l].title);
        EXPECT_EQ(a.message, want[l].message);
        EXPECT_EQ(a.button, want[l].button);
    }
    const auto help = R::helpAlert();
    EXPECT_EQ(help.title, "כיצד לשחק...");
    EXPECT_EQ(help.message, "מטרת האתגר היא לסדר את המספרים לפי הסדר. \n\nלחצו על אחד המספרים בכדי להתחיל את המשחק!");
    EXPECT_EQ(help.button, "OK");
}
