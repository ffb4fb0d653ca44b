/*
 * Keeps the puzzle's state and decides which moves count. A move runs through lift, dragTo for the
 * finger's movements, then release; the stacks change in release, not while the disk is in the
 * air. A change of howManyDisks needs a setUp after it, because solved compares the stack sizes
 * with that count.
 */
#include "states/HanoiRules.h"

#include <algorithm>

#include "HanoiArt.h"
#include "Objects/Utils.h"

namespace {

constexpr float kBaseW = 0.3f;                      // of W
constexpr float kLine = 0.74f;                      // of H
constexpr std::array<float, HanoiRules::kPoles> kBaseStart = {0, 0.35f, 0.7f};  // of W
constexpr int kBoxesUnderLine = 6;
constexpr float kLifted = 0.07f;                    // of H
// The middles of the gaps between bases, which run from 0.3 W to 0.35 W and from 0.65 W to 0.7 W.
constexpr float kLeftBelow = 0.325f, kRightAbove = 0.675f;  // of W

}  // namespace

HanoiRules::Layout HanoiRules::layout(float W, float H) {
    Layout l{};
    l.W = W;
    l.baseW = kBaseW * W;
    l.baseH = float(hanoi::kBaseRatio * l.baseW);
    l.lineY = kLine * H;
    for (int p = 0; p < kPoles; ++p) l.baseX[size_t(p)] = kBaseStart[size_t(p)] * W;
    // The limits are a base's width and a sixth of the height above the base. Nine disks reach
    // 0.68 + 8 * 0.5 = 4.68 boxes up, so the tallest tower fits.
    const auto [w, h] = Utils::calcProportion(l.baseW, (l.lineY - l.baseH) / kBoxesUnderLine, hanoi::kDiskRatio);
    l.boxW = float(w);
    l.boxH = float(h);
    l.liftedY = kLifted * H;
    return l;
}

int HanoiRules::poleAt(float x, float W) {
    if (x < kLeftBelow * W) return kLeft;
    if (x > kRightAbove * W) return kRight;
    return kMiddle;
}

void HanoiRules::setUp(int n) {
    howManyDisks = std::clamp(n, kMinDisks, kMaxDisks);
    for (auto& d : disks) d.clear();
    for (int rank = 1; rank <= howManyDisks; ++rank) disks[kLeft].push_back(rank);
    allowMove = false;
    diskMovingNow = 0;
}

void HanoiRules::plus() { howManyDisks = std::min(howManyDisks + 1, kMaxDisks); }
void HanoiRules::minus() { howManyDisks = std::max(howManyDisks - 1, kMinDisks); }

bool HanoiRules::lift(float x, const Layout& l) {
    const int pole = poleAt(x, l.W);
    if (disks[size_t(pole)].empty()) return false;
    allowMove = true;
    diskMovingNow = disks[size_t(pole)].back();
    diskNow = diskNowXPosition = pole;
    startXX = x;
    return true;
}

// After a step the reference is the new pole's disk x, not the finger. With W = 1000 and boxW =
// 200, a lift at x 150 steps to the middle past 350; the reference becomes 400, so the right pole
// needs x above 600 and going back needs x below 200.
bool HanoiRules::dragTo(float x, const Layout& l) {
    if (!allowMove) return false;
    if (x - startXX > l.boxW && diskNowXPosition != kRight) {
        ++diskNowXPosition;
    } else if (startXX - x > l.boxW && diskNowXPosition != kLeft) {
        --diskNowXPosition;
    } else {
        return false;
    }
    startXX = l.diskX(diskNowXPosition);
    return true;
}

HanoiRules::Release HanoiRules::release() {
    allowMove = false;
    auto& target = disks[size_t(diskNowXPosition)];
    // A greater rank on top is a smaller disk: the lifted one may not go on it.
    const bool refused = !target.empty() && target.back() > diskMovingNow;
    if (refused) diskNowXPosition = diskNow;
    if (diskNowXPosition != diskNow) {
        disks[size_t(diskNow)].pop_back();
        disks[size_t(diskNowXPosition)].push_back(diskMovingNow);
    }
    return {diskNowXPosition, int(disks[size_t(diskNowXPosition)].size()) - 1, refused};
}

bool HanoiRules::solved() const {
    // Sizes are enough, because release keeps the order on a pole.
    return int(disks[kMiddle].size()) == howManyDisks || int(disks[kRight].size()) == howManyDisks;
}

int HanoiRules::levelUp() {
    const int solvedCount = howManyDisks;
    howManyDisks = std::min(howManyDisks + 1, kMaxDisks);
    return solvedCount;
}
