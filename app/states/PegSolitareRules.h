// The rules of peg solitaire without nodes or storage: the board, selecting a ball, the jump,
// the record of fewest balls left and the three ends. The screen `PegSolitare` shows the board,
// writes the record when a jump reports one, and opens the end alert.
#pragma once
#include <string>

#include "PegSolitareBoard.h"

class PegSolitareRules {
public:
    using Cell = pegsolitare::Cell;
    using Board = pegsolitare::Board;
    static constexpr int kSize = pegsolitare::kSize;
    static constexpr int kNone = 99;  // no selection

    // storedRecord: the stored value of the record, -1 when nothing is stored.
    explicit PegSolitareRules(int storedRecord = -1);

    // A stored record that no game can leave (not 1 to 32) counts as nothing stored.
    static bool recordStored(int storedRecord) { return storedRecord >= 1 && storedRecord <= pegsolitare::kStartBalls; }

    // The starting board, 32 balls, nothing selected, the record not beaten; the record stays.
    void startNewGame();

    struct TapResult {
        enum Kind { Nothing, Selected, Deselected, Jumped } kind = Nothing;
        bool newRecord = false;  // the jump set the record, which is to be stored now
    };
    // A tap on the cell of row `xx`, column `yy` (from 0, top left).
    TapResult tap(int xx, int yy);

    enum class End { Playing, Won, NewRecord, GameOver };
    // The end test, run after every jump.
    End checkIfGameOver() const;
    bool anyJumpLeft() const;

    struct Alert {
        std::string title, message, button;
    };
    // The alert an end opens (not for Playing).
    Alert endAlert(End end) const;
    static Alert helpAlert();

    Cell at(int xx, int yy) const { return board[xx][yy]; }
    static bool inside(int xx, int yy) { return xx >= 0 && xx < kSize && yy >= 0 && yy < kSize; }

    Board board = pegsolitare::kStartBoard;
    int clickedXX = kNone, clickedYY = kNone;
    int pegLeft = pegsolitare::kStartBalls;
    int topScoreNumber = pegsolitare::kStartBalls;
    bool breakRecord = false;

private:
    // The jump from the selected ball to (xx, yy), if that is one: two cells in a row or a
    // column, a ball between, the landing an empty hole.
    bool jumpFromSelection(int xx, int yy) const;
    void clearSelection();
};
