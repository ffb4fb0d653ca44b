/*
 * Tracks the place each piece stands on and never stores the empty one: a side is free when no
 * piece is found there. setUp() leaves the board in order with taps open; the first tap() closes
 * them, after which shuffleMove() must be called until shuffling() turns false. Later taps slide
 * pieces until one solves the board, and setUp() is then needed to play again.
 */
#include "states/SlidePuzzleRules.h"

namespace {
// A broken random source must not hang the shuffle: after this many draws in one move the first
// legal piece is taken.
constexpr int kMaxDraws = 10000;
}  // namespace

void SlidePuzzleRules::setUp(int level) {
    // Clamped before level() is read, since levelPlayer indexes the level table: -1 becomes 0.
    levelPlayer = level < 0 ? 0 : level > kLastLevel ? kLastLevel : level;
    counter = this->level().columns * this->level().rows;
    now_.clear();
    for (int i = 0; i < pieces(); ++i) now_.push_back(home(i));
    moveCounter = 0;
    lastMoveName = 0;
    scrumnleNow = true;
    firstScrumble = true;
    allowTouch = true;
}

// Places fill row by row from the top left: with 4 columns, index 6 is column 2, row 1.
SlidePuzzleRules::Place SlidePuzzleRules::home(int index) const {
    return {index % level().columns, index / level().columns};
}

bool SlidePuzzleRules::holdsPiece(const Place& p) const {
    for (const auto& q : now_)
        if (q == p) return true;
    return false;
}

std::optional<SlidePuzzleRules::Side> SlidePuzzleRules::freeSide(int index) const {
    if (index < 0 || index >= pieces()) return std::nullopt;
    const Place p = now_[size_t(index)];
    // The frame tests matter because a place outside holds no piece and would look free. With one
    // empty place, at most one side can match.
    if (p.column > 0 && !holdsPiece({p.column - 1, p.row})) return Side::Left;
    if (p.column < level().columns - 1 && !holdsPiece({p.column + 1, p.row})) return Side::Right;
    if (p.row > 0 && !holdsPiece({p.column, p.row - 1})) return Side::Up;
    if (p.row < level().rows - 1 && !holdsPiece({p.column, p.row + 1})) return Side::Down;
    return std::nullopt;
}

bool SlidePuzzleRules::slide(int index) {
    const auto side = freeSide(index);
    if (!side) return false;
    Place& p = now_[size_t(index)];
    switch (*side) {
    case Side::Left: --p.column; break;
    case Side::Right: ++p.column; break;
    case Side::Up: --p.row; break;
    case Side::Down: ++p.row; break;
    }
    return true;
}

bool SlidePuzzleRules::solved() const {
    for (int i = 0; i < pieces(); ++i)
        if (!(now_[size_t(i)] == home(i))) return false;
    return true;
}

int SlidePuzzleRules::shuffleMove(const RandomSource& random) {
    if (!shuffling()) return -1;
    // lastMoveName counts from 1, so 0 bars no piece; barring the last one keeps a move from
    // undoing the one before.
    auto movable = [this](int i) { return i + 1 != lastMoveName && freeSide(i).has_value(); };
    int index = -1;
    for (int draws = 0; draws < kMaxDraws && index < 0; ++draws) {
        const int i = int(random() * pieces());
        if (i >= 0 && i < pieces() && movable(i)) index = i;
    }
    for (int i = 0; index < 0 && i < pieces(); ++i)
        if (movable(i)) index = i;
    slide(index);
    lastMoveName = index + 1;
    // Each slide moves the empty place one step, so after 41 slides, an odd number, it cannot be
    // back in its corner and the board is not left solved.
    if (++moveCounter >= kShuffleMoves) {
        scrumnleNow = false;
        allowTouch = true;
    }
    return index;
}

SlidePuzzleRules::Tap SlidePuzzleRules::tap(int index) {
    if (!allowTouch || index < 0 || index >= pieces()) return Tap::Ignored;
    if (firstScrumble) {
        firstScrumble = false;
        allowTouch = false;
        return Tap::StartShuffle;
    }
    if (!slide(index)) return Tap::NotMoved;
    if (!solved()) return Tap::Moved;
    allowTouch = false;
    return Tap::Solved;
}

SlidePuzzleRules::Alert SlidePuzzleRules::solvedAlert() const {
    static const Alert kAlerts[slidepuzzle::kLevelCount] = {
        {"יפה מאוד (:", "הצלחתם לסיים את אתגר הברונזה", "המשיכו לרמה הבאה"},
        {"מעולה :)", "הצלחתם לסיים את אתגר הכסף", "המשיכו לרמה הבאה"},
        {"מדהים: -)", "הצלחתם לסיים את אתגר הזהב", "המשיכו לרמה הבאה"},
        {"עבודה מעולה!!!! :)", "הצלחתם לסיים את אתגר הפלטיניום", "שחקו שוב"},
    };
    return kAlerts[levelPlayer];
}

SlidePuzzleRules::Alert SlidePuzzleRules::helpAlert() {
    return {"כיצד לשחק...", "מטרת האתגר היא לסדר את המספרים לפי הסדר. \n\nלחצו על אחד המספרים בכדי להתחיל את המשחק!",
            "OK"};
}
