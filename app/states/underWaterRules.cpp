/*
 * Turns positions and random draws into rows, hits and level layouts. Nothing is kept between
 * calls, so the caller passes in the last row and the draws. Placement marks an unused branch with
 * NaN, and the hit tests then come out false for it without a separate check.
 */
#include "states/underWaterRules.h"

#include <cmath>
#include <limits>

namespace underWaterRules {

int rowOf(double fishY, double H, int lastRow) {
    // With H = 720, a fish at 155 lies between 151.2 and 158.4, matches no band and keeps lastRow.
    if (fishY < 0.21 * H) return 0;
    if (fishY > 0.22 * H && fishY < 0.42 * H) return 1;
    if (fishY > 0.43 * H && fishY < 0.63 * H) return 2;
    if (fishY > 0.64 * H) return 3;
    return lastRow;
}

namespace {
bool inReach(double branchX, const Fish& f, double branchW) {
    // Both ends are drawn in by 0.3 of the fish's width: branch at 500, 200 wide, fish 100 wide,
    // reach is 530 to 670.
    return branchX + 0.3 * f.w < f.noseX && f.noseX < branchX - 0.3 * f.w + branchW;
}
}  // namespace

bool hitsStanding(double branchX, const Fish& f, double H, double branchW, double branchH) {
    // The fish's bottom edge, y + h, has passed the branch's top, H - branchH.
    return inReach(branchX, f, branchW) && f.y > H - branchH - f.h;
}

bool hitsHanging(double branchX, const Fish& f, double branchW, double branchH) {
    return inReach(branchX, f, branchW) && f.y < branchH;
}

bool catches(double coinX, double coinY, const Fish& f) {
    return f.noseX - f.w < coinX && coinX < f.noseX && f.y < coinY && coinY < f.y + f.w;
}

std::array<double, kBranches> placeBranches(const Random& random, double W) {
    std::array<double, kBranches> x;
    x.fill(std::numeric_limits<double>::quiet_NaN());
    for (int placed = 0; placed < howManyBraches;) {
        const int i = int(std::floor(random() * 3));
        const int branch = random() < 0.5 ? i : i + 3;
        // A taken slot is drawn again without counting; five branches for six slots means a free
        // one remains.
        if (!std::isnan(x[size_t(branch)])) continue;
        ++placed;
        // placed is already raised, so W = 1000 gives 1300, 1600, up to 2500.
        x[size_t(branch)] = W + placed * brachGapOfW * W;
    }
    return x;
}

Choice chooseElements(const Random& random, const std::array<int, 22>& pictureCounts) {
    Choice c;
    c.theOne = int(std::floor(random() * kRows));
    std::vector<int> codes;
    for (int i = 0; i < 22; ++i) codes.push_back(i);
    for (auto& b : c.bubbles) {
        // A draw of 1 would index past the end.
        const size_t k = size_t(std::floor(random() * double(codes.size())));
        b.code = codes[k];
        b.picture = int(std::floor(random() * pictureCounts[size_t(b.code)] + 1));
        // Removing the drawn code keeps the four initials different.
        codes.erase(codes.begin() + long(k));
    }
    return c;
}

std::string popFor(double first, double second) {
    // Uniform independent draws give shares of 37.5%, 37.5% and 25%.
    if (first < 0.75) return second < 0.5 ? "underWater/touchBubble1" : "underWater/touchBubble2";
    return "underWater/touchBubble3";
}

}  // namespace underWaterRules
