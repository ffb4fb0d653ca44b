// The rules of the Towers of Hanoi without nodes, touches or time: three poles of disks, the
// disk count with its bounds, choosing a pole by x, lifting the top disk, the drag's pole steps,
// the release with its refusal, and the win on the middle or right pole. Also the screen's
// geometry, so the drag rules and the screen agree on where a disk stands. The screen `Hanoi`
// wires it to nodes and touches.
#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "HanoiArt.h"

class HanoiRules {
public:
    static constexpr int kMinDisks = hanoi::kMinDisks, kMaxDisks = hanoi::kMaxDisks;
    static constexpr int kPoles = 3;
    static constexpr int kLeft = 0, kMiddle = 1, kRight = 2;

    // Stage geometry in pixels (W, H the stage size).
    struct Layout {
        float baseW, baseH;      // 0.3 W wide, 0.1042016806722689 of that high
        float lineY;             // 0.74 H: the bases stand on it
        std::array<float, kPoles> baseX;  // 0, 0.35 W, 0.7 W
        float boxW, boxH;        // every disk's box, ratio 3.064327, fitted by whole pixels
        float liftedY;           // 0.07 H: a lifted disk's top
        float W;
        // Where a disk's box stands: on `pole`, `level` disks above the base (0 = on the base).
        float diskX(int pole) const { return baseX[std::size_t(pole)] + (baseW - boxW) / 2; }
        float diskY(int level) const { return lineY - baseH - 0.68f * boxH - float(level) * 0.5f * boxH; }
    };
    static Layout layout(float W, float H);

    // Left below 0.325 W, right above 0.675 W, else the middle: by x alone.
    static int poleAt(float x, float W);

    int howManyDisks = kMinDisks;
    std::array<std::vector<int>, kPoles> disks;  // ranks from the bottom up; rank 1 is the largest

    // The drag: a disk is lifted from `diskNow`, would land on `diskNowXPosition`, and the drag's
    // reference x is `startXX`.
    bool allowMove = false;
    int diskMovingNow = 0;  // rank of the lifted disk
    int diskNow = 0;
    int diskNowXPosition = 0;
    float startXX = 0;

    // The tower of n disks (bounded to 3..9) on the left pole; no disk lifted.
    void setUp(int n);
    // "plus" / "minus": one more or one fewer disk within the bounds. The caller sets up again.
    void plus();
    void minus();

    // A touch down at x: lifts the top disk of the pole there; false when that pole is empty.
    bool lift(float x, const Layout& l);
    // The finger at x with a disk lifted: at most one pole step towards it, when it is more than
    // one box width past the reference x. True when the target changed.
    bool dragTo(float x, const Layout& l);

    struct Release {
        int pole;       // where the disk now stands
        int level;      // its place on that pole (0 = on the base)
        bool refused;   // the target's top disk was smaller: back where it came from
    };
    // The finger lifted: the disk lands on the target pole if it may, else back on its own.
    Release release();

    // The whole tower stands on the middle or the right pole.
    bool solved() const;
    // After a win: the count one higher, at most 9. Returns the count just solved.
    int levelUp();
};
