/*
 * Holds the board, the selected ball and the ball counts, and decides what each tap does. A tap
 * selects, deselects or jumps, and the result tells the caller which. At most one cell is CLICKED,
 * and clickedXX and clickedYY point to it, or are kNone when nothing is selected.
 */
#include "states/PegSolitareRules.h"

#include <cstdlib>

using pegsolitare::BLOCK;
using pegsolitare::CLICKED;
using pegsolitare::EMPTY;
using pegsolitare::FILLED;

PegSolitareRules::PegSolitareRules(int storedRecord) {
    if (recordStored(storedRecord)) topScoreNumber = storedRecord;
    startNewGame();
}

// breakRecord belongs to a single game and is cleared here, while topScoreNumber survives.
void PegSolitareRules::startNewGame() {
    board = pegsolitare::kStartBoard;
    clearSelection();
    pegLeft = pegsolitare::kStartBalls;
    breakRecord = false;
}

void PegSolitareRules::clearSelection() { clickedXX = clickedYY = kNone; }

// A jump needs an empty target exactly two away in a straight line, with a ball between. From
// (3,1) to (3,3), dy is 2 and the cell checked is (3,2).
bool PegSolitareRules::jumpFromSelection(int xx, int yy) const {
    if (clickedXX == kNone || !inside(xx, yy) || board[xx][yy] != EMPTY) return false;
    const int dx = xx - clickedXX, dy = yy - clickedYY;
    const bool straight = (std::abs(dx) == 2 && dy == 0) || (dx == 0 && std::abs(dy) == 2);
    return straight && board[clickedXX + dx / 2][clickedYY + dy / 2] == FILLED;
}

PegSolitareRules::TapResult PegSolitareRules::tap(int xx, int yy) {
    TapResult r;
    if (!inside(xx, yy)) return r;
    const Cell cell = board[xx][yy];
    if (cell == CLICKED) {
        board[xx][yy] = FILLED;
        clearSelection();
        r.kind = TapResult::Deselected;
        return r;
    }
    if (cell == FILLED) {
        // The ball selected earlier goes back to FILLED first, otherwise two cells would be left
        // CLICKED.
        if (clickedXX != kNone) board[clickedXX][clickedYY] = FILLED;
        board[xx][yy] = CLICKED;
        clickedXX = xx;
        clickedYY = yy;
        r.kind = TapResult::Selected;
        return r;
    }
    if (!jumpFromSelection(xx, yy)) return r;
    board[xx][yy] = FILLED;
    // The ball jumped over is at the midpoint: for (3,1) and (3,3) that is (3,2). The selection is
    // still needed here and on the next line, so it is cleared only afterwards.
    board[(xx + clickedXX) / 2][(yy + clickedYY) / 2] = EMPTY;
    board[clickedXX][clickedYY] = EMPTY;
    clearSelection();
    --pegLeft;
    r.kind = TapResult::Jumped;
    // Equalling the record does not count. With a record of 5, reaching 4 sets a new one, and
    // going on to 3 sets another in the same game.
    if (pegLeft < topScoreNumber) {
        topScoreNumber = pegLeft;
        breakRecord = true;
        r.newRecord = true;
    }
    return r;
}

bool PegSolitareRules::anyJumpLeft() const {
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int xx = 0; xx < kSize; ++xx)
        for (int yy = 0; yy < kSize; ++yy) {
            // The selected ball is a ball too.
            if (board[xx][yy] != FILLED && board[xx][yy] != CLICKED) continue;
            for (const auto& s : kSteps) {
                const int ox = xx + s[0], oy = yy + s[1], tx = xx + 2 * s[0], ty = yy + 2 * s[1];
                // Only the landing cell needs the bounds check, since the cell jumped over lies
                // between two cells on the board.
                if (!inside(tx, ty)) continue;
                const Cell over = board[ox][oy];
                if ((over == FILLED || over == CLICKED) && board[tx][ty] == EMPTY) return true;
            }
        }
    return false;
}

PegSolitareRules::End PegSolitareRules::checkIfGameOver() const {
    // Tested first because a single ball has no jump left and would otherwise be reported as one
    // of the other endings.
    if (pegLeft == 1) return End::Won;
    if (anyJumpLeft()) return End::Playing;
    // topScoreNumber has already been lowered during play, so comparing with it could not show a
    // new record; breakRecord remembers it.
    return breakRecord ? End::NewRecord : End::GameOver;
}

PegSolitareRules::Alert PegSolitareRules::endAlert(End end) const {
    const std::string again = "שחקו שוב";
    switch (end) {
    case End::Won:
        return {"מדהים", "כרגע ניצחתם את המשחק!!!!! :) \n\n ונכנסתם למועדון מסיימי אתגר פג סוליטר", again};
    case End::NewRecord:
        return {"מזל טוב!", " נכנסתם למועדון- " + std::to_string(pegLeft), again};
    case End::GameOver:
        return {"המשחק נגמר", " אתם יכולים להצליח טוב יותר :) מספר הכדורים שנשארו הוא- " + std::to_string(pegLeft),
                again};
    // A game still in play has no alert, so this case falls through to the empty one.
    case End::Playing:
        break;
    }
    return {};
}

PegSolitareRules::Alert PegSolitareRules::helpAlert() {
    return {"כיצד לשחק...",
            "מטרת המשחק היא לרוקן את כל הלוח, פרט לכדור אחד. \n\nהעבירו כדור מעל כדור לעבר מקום פנוי והכדור "
            "שקפצתם מעליו יעלם.",
            "OK"};
}
