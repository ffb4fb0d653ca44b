// The rules of find-the-letter against the clock, without nodes, sounds or time: dealing a board,
// the clock hand, the reward of a right answer, the difficulty after each board and the count of
// right answers to a level. The screen `Salat` drives it; random draws come in from outside.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

class SalatRules {
public:
    using RandomSource = std::function<double()>;  // uniform in [0, 1)

    // Where letters may lie: top-left corners in a 2048 x 1152 reference frame.
    static constexpr double kRefW = 2048, kRefH = 1152;
    static constexpr int kPlaceCount = 37;
    static constexpr std::array<engine::Point, kPlaceCount> lettersLocation = {{
        {1362, 214}, {253, 234},  {437, 134},  {1095, 526}, {141, 250},  {385, 364},  {1441, 505}, {1219, 412},
        {1284, 19},  {673, 200},  {909, 320},  {1219, 526}, {1329, 329}, {673, 446},  {413, 19},   {263, 364},
        {1034, 300}, {255, 533},  {1033, 119}, {835, 455},  {1195, 300}, {909, 196},  {141, 496},  {1407, 10},
        {549, 396},  {275, 19},   {1084, 10},  {562, 141},  {141, 134},  {784, 284},  {761, 19},   {623, 19},
        {1245, 184}, {513, 264},  {413, 476},  {884, 77},   {1083, 414},
    }};

    static constexpr int kStartLetters = 15, kMinLetters = 6, kMaxLetters = 35;
    static constexpr double kStartSpeed = 0.5, kMinSpeed = 0.1;  // degrees per frame
    static constexpr double kFullTurn = 360;
    static constexpr int kRightAnswersToLevel = 6;

    int HowManyLetters = kStartLetters;  // letters on the next board
    int HowManyLettersBefore = 0;        // letters on the board just played
    double clockSpeed = kStartSpeed;
    double sumClockSpeed = 0;  // degrees turned on this board
    int numberOfMistakes = 0;
    int howManyCoinsToFly = 0;  // N of the board just played
    int counteeSuccess = 0;     // right answers in this level

    struct Dealt {
        int letter;  // letter number 1..27
        int place;   // index into lettersLocation
    };
    // A new board of HowManyLetters letters on distinct places; the target is the first one's
    // letter. Resets the clock and the wrong taps.
    std::vector<Dealt> deal(const RandomSource& random);

    // round(r * 26 + 1), halves up: 1..27, the two ends half as likely as the others.
    static int drawLetter(double r);
    // Any button that shows the target letter is right.
    static bool isRight(const std::string& tappedName, const std::string& target) { return tappedName == target; }

    // One frame of a running clock; true when this frame completes the turn (the time-out).
    bool turnClock();

    // The base reward by the degrees the hand had turned.
    static int baseFor(double degrees);
    // N = round(base * (0.3 + speed) * (1 + 0.03 * letters)) - 2 per wrong tap, at least 1.
    static int reward(double degrees, double speed, int letters, int mistakes);
    // A right answer on the current board: sets and returns N, resets the wrong taps.
    int answerRight();
    void wrongTap() { ++numberOfMistakes; }
    void timeOut() { howManyCoinsToFly = 0; }

    // After a board, from its N: speed and letter count step by the table, then are bounded.
    void adjustDifficulty();

    // The end of a payment: counts the right answer; true when it completes a level, in which
    // case the count starts again at 0.
    bool countPaidAnswer();

    // Where a letter flies when its board is cleared, from u (the side) and v (the height).
    static engine::Point flyOutTarget(double u, double v, float stageW, float stageH);
};
