// The rules of the penguin on the ice as plain state and functions: drawing a level's letters,
// dealing the letter pieces on the block, the snap test, the penguin's jump step by step and its
// landing, the jumping difficulty table, the sinking of floes under the penguin and the
// adaptations after a level. The screen `Ice` drives them; random draws come in from outside and
// lengths are in stage pixels (W and H are the stage's width and height).
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

struct IceRules {
    using Random = std::function<double()>;  // uniform in [0, 1)
    using HasTexture = std::function<bool(const std::string&)>;

    static constexpr int kLetters = 12, kPlaces = 12;
    static constexpr int kMaxDifficulty = 6, kMaxLetters = 12;

    // --- geometry, as fractions of W or H ---
    static constexpr double kFloeX[3] = {0.62845, 0.39405, 0.17723};
    static constexpr double kFloeStartY = 0.47303;          // of H
    static constexpr double kFloeW = 0.23742, kFloeH = 0.2717414;  // of W
    static constexpr double kLetterSide = 0.12499688;       // of W: floe letter and lifted piece
    static constexpr double kLetterInFloeX = 0.047355793, kLetterInFloeY = 0.0622301562 * 1.14456;
    static constexpr double kBlockX = 0.137, kBlockW = 0.75928, kBlockRatio = 0.39106;
    static constexpr double kPieceSide = 0.0878942528;  // s, of W
    static constexpr double kPenguinW = 0.08333, kPenguinH = 0.1;
    static constexpr double kBaseX = 0.9, kBaseY = 0.4;  // of W, of H
    static constexpr double kHomeX = 0.08, kRightLimitX = 0.87;
    static constexpr double kDifficulty0FloeY = 0.3;  // of H
    static constexpr double kCoinSide = 0.03;

    // --- a level's letters and the block ---
    // Twelve distinct letter numbers from 1..27, each the entry at floor(random x remaining).
    static std::vector<std::string> drawLetters(const Random& random);

    struct Dealt {
        std::string texture;  // "<letter><piece letter>", or empty when the letters ran out
        int letter = 0;       // 1..12: which of the level's letters (0 when empty)
        int place = -1;       // 0..11
    };
    // The walk over the 12 piece images: all pieces of letter 1, then of letter 2, and so on,
    // each on a place drawn from those not yet taken.
    static std::vector<Dealt> dealPieces(const std::vector<std::string>& letters, const HasTexture& has,
                                         const Random& random);
    static int piecesOf(const std::vector<Dealt>& dealt, int letter);

    struct Point {
        double x = 0, y = 0;
    };
    // Place k of the block, in the block's frame.
    static Point place(int k, double W);
    // The snap point of letter 1..3 in the block's frame.
    static Point snapPoint(int letter, double W, double H);
    // Where a dragged piece is drawn, in the block's frame, for a pointer in stage pixels.
    static Point dragPosition(Point pointer, double W);
    // A dragged piece at `at` snaps when it is of the current letter and near enough.
    static bool snaps(Point at, Point snap, bool ofCurrentLetter, double W);
    // Where a snapped piece lies, in the block's frame.
    static Point snappedPosition(Point snap, double W);

    // --- jumping ---
    static double proportion(double W) { return 960.0 / W; }  // p
    // Jump steps per frame: round(1 / p + 0.2), halves up.
    static int stepsPerFrame(double W);

    struct Floe {
        double x = 0, y = 0;  // top-left, stage pixels
    };
    struct Jump {
        double x = 0, y = 0;      // the penguin's top-left
        double vx = 0, vy = 0;    // pixels per step
        double startY = 0;
        int direction = 1;        // +1 to the left, -1 to the right
        bool homeTaken = false;   // the home arrival happened at an earlier step
    };
    enum class Swipe { None, Left, Right, Up };
    // What a pointer move from the touch-down point asks for, with the penguin at penguinX.
    static Swipe swipe(Point down, Point now, double penguinX, double W, double H);
    // Starts a jump from (x, y): a diagonal one (left or right) or a straight-up one.
    static Jump startJump(Swipe swipe, double x, double y, double W);

    enum class Step { Flying, Home, Landed };
    // One step of the jump. Home: the penguin came down over the left bank (once per level while
    // `homeTaken` is false). Landed: the jump is over at this step, y back at the start height.
    static Step step(Jump& jump, double W, bool homeAllowed);

    static constexpr int kNoFloe = -1, kWater = -2;
    struct Landing {
        int floe = kNoFloe;  // 0..2, kNoFloe (not over a floe: on the bank), kWater
        double x = 0;        // the penguin's x (put on the floe when it stands on one)
    };
    static Landing land(double x, double y, const std::array<Floe, 3>& floes, double W);

    struct Difficulty {
        bool drifting = false, sinking = false;
        std::array<double, 3> speeds{};  // units of 0.002 H per frame
        int alphaTime = 0;
        int coins = 0;
    };
    // The row of the difficulty table, r a separate draw for each floe.
    static Difficulty difficulty(int level, const Random& random);

    // The floe under the penguin at one frame of drifting, when floes sink.
    struct Sinking {
        int counter = 0;         // the fading counter, shared by the floes
        double floeAlpha = 1;
        double penguinAlpha = 1;
    };
    enum class Fade { None, Faded, Sank };
    static Fade standFrame(Sinking& s, int alphaTime);

    // The adaptations after a level.
    struct Adapt {
        int difficulty = 0, howManyLetters = 1;
    };
    static Adapt afterLevel(Adapt now, int falls, int failedPlacements);
};
