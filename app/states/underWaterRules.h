// The rules of the fish and the picture bubbles as plain functions and state: the fish's row
// from its height (the row found last inside the gaps between rows), the branch and coin hit
// tests, where the branches go, which four pictures come and which is asked for, and the pop a
// caught coin makes. Random draws come in from the caller; sizes are stage pixels.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace underWaterRules {

using Random = std::function<double()>;  // uniform in [0, 1)

constexpr int kRows = 4;
constexpr int kBranches = 6;        // 0-2 standing on the floor, 3-5 hanging from the top
constexpr int howManyBraches = 5;   // placed in a level
constexpr double brachGapOfW = 0.3;

// The row the fish is in: below 0.21 H row 0, 0.22-0.42 H row 1, 0.43-0.63 H row 2, above 0.64 H
// row 3; in the gaps between the bands the row found last.
int rowOf(double fishY, double H, int lastRow);

struct Fish {
    double noseX, y, w, h;  // nose: the fish's right edge; y: its top
};
bool hitsStanding(double branchX, const Fish& f, double H, double branchW, double branchH);
bool hitsHanging(double branchX, const Fish& f, double branchW, double branchH);
bool catches(double coinX, double coinY, const Fish& f);

// The x of each branch placed (index as above), W + 0.3 W apart from W + 0.3 W on; the one left
// out stays hidden (NaN).
std::array<double, kBranches> placeBranches(const Random& random, double W);

struct Bubble {
    int code;     // 0..21, the letter code "A".."V"
    int picture;  // 1..its picture count
};
struct Choice {
    std::array<Bubble, kRows> bubbles;
    int theOne;  // the target row
};
// Four different initials, each with one of its pictures, and the row asked for.
Choice chooseElements(const Random& random, const std::array<int, 22>& pictureCounts);

// The pop of a caught coin: "underWater/touchBubble1".."3".
std::string popFor(double first, double second);

}  // namespace underWaterRules
