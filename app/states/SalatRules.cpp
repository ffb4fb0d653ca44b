/*
 * Plays one board as numbers only: dealing picks letters and places and zeroes the clock, each
 * frame adds to the angle turned, and a right answer turns angle, speed, letter count and wrong
 * taps into a reward N. N stays in howManyCoinsToFly, where the difficulty step reads it to set
 * the speed and letter count of the next deal. So that step has to follow the answer or the
 * time-out, and come before dealing again.
 */
#include "states/SalatRules.h"

#include <algorithm>
#include <cmath>

namespace {
// Rounding of rewards and speeds: products like 2.5 that are exact in decimals may land a hair
// below the half in binary; the nudge keeps "halves go up" true for them.
constexpr double kHalfNudge = 1e-9;
long roundHalfUp(double x) { return long(std::floor(x + 0.5 + kHalfNudge)); }
}  // namespace

std::vector<SalatRules::Dealt> SalatRules::deal(const RandomSource& random) {
    sumClockSpeed = 0;
    numberOfMistakes = 0;
    HowManyLettersBefore = HowManyLetters;
    std::vector<int> free(kPlaceCount);
    for (int i = 0; i < kPlaceCount; ++i) free[i] = i;
    std::vector<Dealt> board;
    const int count = std::clamp(HowManyLetters, 0, kPlaceCount);
    board.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int letter = drawLetter(random());
        // Taking the place out of the free list after use keeps places distinct. The cap holds the
        // index in range even for a draw of exactly 1.
        const int k = std::min(int(random() * double(free.size())), int(free.size()) - 1);
        board.push_back({letter, free[k]});
        free.erase(free.begin() + k);
    }
    return board;
}

int SalatRules::drawLetter(double r) { return int(std::clamp(roundHalfUp(r * 26 + 1), 1L, 27L)); }

bool SalatRules::turnClock() {
    sumClockSpeed += clockSpeed;
    return sumClockSpeed >= kFullTurn;
}

int SalatRules::baseFor(double degrees) {
    static constexpr std::pair<double, int> kSteps[] = {{20, 9},  {50, 7},  {100, 6}, {150, 5},
                                                        {200, 4}, {250, 3}, {300, 2}};
    // The limits rise and are exclusive, so the first match wins: 19.9 degrees give 9, exactly 20
    // give 7.
    for (auto [below, base] : kSteps)
        if (degrees < below) return base;
    return 1;
}

int SalatRules::reward(double degrees, double speed, int letters, int mistakes) {
    // For 60 degrees, speed 0.5 and 15 letters: 6 * 0.8 * 1.45 = 6.96, rounded to 7; one wrong tap
    // leaves 5.
    const double raw = baseFor(degrees) * (0.3 + speed) * (1 + 0.03 * letters);
    const long n = roundHalfUp(raw) - 2L * mistakes;
    return int(std::max(n, 1L));
}

int SalatRules::answerRight() {
    howManyCoinsToFly = reward(sumClockSpeed, clockSpeed, HowManyLetters, numberOfMistakes);
    numberOfMistakes = 0;
    return howManyCoinsToFly;
}

void SalatRules::adjustDifficulty() {
    const int n = howManyCoinsToFly;
    double dSpeed = 0;
    int dLetters = 0;
    // A right answer pays at least 1, so after a board this branch means a time-out.
    if (n <= 0) dSpeed = -0.06, dLetters = -3;
    else if (n > 9) dSpeed = 0.03, dLetters = 3;
    else if (n >= 7) dSpeed = 0.02, dLetters = 2;
    else if (n >= 4) dSpeed = 0.01, dLetters = 1;
    // Kept to hundredths, the grain of every step, so that long runs of steps do not drift.
    clockSpeed = std::max(kMinSpeed, double(roundHalfUp((clockSpeed + dSpeed) * 100)) / 100);
    HowManyLetters = std::clamp(HowManyLetters + dLetters, kMinLetters, kMaxLetters);
}

bool SalatRules::countPaidAnswer() {
    if (++counteeSuccess < kRightAnswersToLevel) return false;
    counteeSuccess = 0;
    return true;
}

engine::Point SalatRules::flyOutTarget(double u, double v, float stageW, float stageH) {
    constexpr float kOffLeft = -300;  // pixels, whatever the stage size
    const float right = 1.2f * stageW;
    if (u < 0.25) return {kOffLeft, float(v * stageH)};
    if (u < 0.5) return {right, float(v * stageH)};
    if (u < 0.75) return {kOffLeft, float(v * stageH)};
    // The negative height sends this quarter above the stage: v of 0.5 on a height of 1000 gives y
    // = -500.
    return {right, float(-v * stageH)};
}
