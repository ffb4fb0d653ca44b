// The rules of 2048 without nodes, touches or time: the 4 x 4 board, the slide of a swipe with its
// visiting order and joins, the new tile, the stuck test and the two scores. The screen `A2048`
// drives it and shows the board; random draws come in from outside.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "A2048Tiles.h"

class A2048Rules {
public:
    using RandomSource = std::function<double()>;  // uniform in [0, 1)

    static constexpr int kSize = 4;
    static constexpr int kEmpty = a2048::kEmpty;
    static constexpr int kStartScore = 2;
    static constexpr double kFourBelow = 0.11;  // a new tile is 4 when its draw is below this
    using Board = std::array<std::array<int, kSize>, kSize>;  // [row][column], row 0 at the top

    enum class Direction { Left, Right, Down, Up };

    // Where one tile went in a swipe; `joined` when it ended by joining the tile at `to`.
    struct Move {
        int fromRow, fromColumn, toRow, toColumn;
        bool joined;
    };
    struct SwipeResult {
        bool moved = false;          // the board changed: a new tile follows
        std::vector<Move> moves;     // tiles that left their cell, in the order they went
        bool newRecord = false;      // a join beat topScoreNumber: store it now
    };

    Board boardLogic{};
    int scoreNowNumber = kStartScore;
    int topScoreNumber = kStartScore;

    A2048Rules();

    // A new game: every cell empty and the score back to 2; the top score stays. The two first
    // tiles are the caller's to place.
    void clear();

    // Slides every tile towards d, joining equal neighbours, and applies the score rule at each
    // join. Places no new tile.
    SwipeResult swipe(Direction d);

    struct Placed {
        int row, column, value;
    };
    // A tile in an empty cell chosen by one draw (cells in row order), its value by a second: 4
    // below 0.11, else 2. The board must have an empty cell.
    Placed newTile(const RandomSource& random);

    bool full() const;
    // Full, and no two neighbours in a row or a column equal: the game is over.
    static bool stuck(const Board& b);
    bool stuck() const { return stuck(boardLogic); }

    // The swipe a touch makes once it has gone (dx, dy) from where it went down, tested in this
    // order: left, right, down, up, each by more than one cell side t; none while shorter.
    static std::optional<Direction> readSwipe(float dx, float dy, float t);

    // The board's square in stage pixels: side s = min(0.8 W, 0.88 H), centred across and in the
    // upper 0.9 of the height; gap g = 0.02376 s, cell side t = (s - 5g) / 4.
    struct Layout {
        float left, top, side, gap, cell;
        float cellX(int column) const { return left + gap + float(column) * (gap + cell); }
        float cellY(int row) const { return top + gap + float(row) * (gap + cell); }
    };
    static Layout layout(float stageW, float stageH);

private:
    void join(int value, SwipeResult& r);
};
