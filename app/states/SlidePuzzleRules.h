// The rules of the sliding puzzle without nodes or time: the four levels, pieces on a grid of
// places, the free side of a piece, the 41-move shuffle from the solved order (random draws come
// in from outside, the 100 ms between moves is the screen's), taps and the solved test. The screen
// `SlidePuzzle` turns places into stage pixels and opens the alerts.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SlidePuzzleLevels.h"

class SlidePuzzleRules {
public:
    using RandomSource = std::function<double()>;  // uniform in [0, 1)
    static constexpr int kShuffleMoves = 41;
    static constexpr int kLastLevel = slidepuzzle::kLevelCount - 1;

    struct Place {
        int column = 0, row = 0;
        bool operator==(const Place&) const = default;
    };
    enum class Side { Left, Right, Up, Down };

    SlidePuzzleRules() { setUp(0); }

    // A board of `level` in order, the bottom-right place empty; the next tap shuffles.
    void setUp(int level);
    // The next level, at most the last, in order.
    void nextLevel() { setUp(levelPlayer < kLastLevel ? levelPlayer + 1 : kLastLevel); }

    const slidepuzzle::Level& level() const { return slidepuzzle::kLevels[size_t(levelPlayer)]; }
    int pieces() const { return counter - 1; }
    // Piece n (1..pieces) is at index n - 1.
    Place home(int index) const;
    const Place& now(int index) const { return now_[size_t(index)]; }

    // Left, right, up, down in this order: the first neighbouring place inside the frame that
    // holds no piece.
    std::optional<Side> freeSide(int index) const;
    // Moves the piece one place to its free side; false when it has none.
    bool slide(int index);
    bool solved() const;

    // One move of the shuffle: draws pieces until one with a free side that was not moved last,
    // slides it and counts it. Returns that piece's index. The 41st move ends the shuffle and
    // allows taps again.
    int shuffleMove(const RandomSource& random);
    // A shuffle started by a tap and not yet at its 41st move.
    bool shuffling() const { return scrumnleNow && !firstScrumble; }

    enum class Tap { Ignored, StartShuffle, Moved, NotMoved, Solved };
    // A child's tap on a piece. The first one after a set-up only starts the shuffle (the screen
    // then makes the moves); a move that solves the board forbids taps.
    Tap tap(int index);

    struct Alert {
        std::string title, message, button;
    };
    Alert solvedAlert() const;
    static Alert helpAlert();

    int levelPlayer = 0;
    int counter = 0;  // places of the current level: pieces + 1
    bool firstScrumble = true;
    bool scrumnleNow = false;
    int moveCounter = 0;
    int lastMoveName = 0;  // number of the piece the shuffle moved last, 0 for none
    bool allowTouch = false;

private:
    bool holdsPiece(const Place& p) const;
    std::vector<Place> now_;
};
