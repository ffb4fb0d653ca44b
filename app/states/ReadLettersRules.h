// The rules of letter football, without nodes, sounds or time: the letters of a visit and the
// sets dealt from them, the keepers and their sway, the ball queue, the kick, the flight step by
// step with the goal test, the field keepers, the reverse roll, the step after a shot, the level
// table and the coins a goal pays. Positions are stage pixels; random draws come in from outside.
// The screen `readLetters` drives it and mirrors its state onto nodes.
#pragma once
#include <array>
#include <functional>

#include "content/Football.h"
#include "engine/Geometry.h"

class ReadLettersRules {
public:
    using RandomSource = std::function<double()>;  // uniform in [0, 1)

    // Where everything stands, from the stage size.
    struct Geometry {
        float W = 0, H = 0;
        float goalW = 0, frameH = 0, goalY = 0;
        std::array<float, football::kGoals> goalX{};
        float signX = 0, signY = 0, signW = 0, signH = 0;  // inside a goal
        float letterSide = 0, letterX = 0, letterY = 0;    // inside a goal
        float keeperSide = 0;
        float bw = 0, bh = 0, step = 0;  // the kick ball and one step of its flight
        float kickX = 0, kickY = 0;      // the kick spot: the ball's centre
        float placeX0 = 0, placeGap = 0, placeY = 0, placeW = 0, placeH = 0;
        float smallW = 0, smallH = 0, coinSide = 0;
        float placeX(int k) const { return placeX0 + float(k) * placeGap; }
        static Geometry of(float W, float H, float clearTop = 0);
    };

    // A goal keeper's x, y are inside its goal; a field keeper's on the stage.
    struct Keeper {
        float x = 0, y = 0;
        double step = 0;  // fraction of W per frame
        int direction = -1;
        double travelled = 0;
        bool shown = true;
        int picture = 1;
    };

    // What to say: a lead-in (nullptr for silence) and then the letter's recording.
    struct Announcement {
        const char* lead = nullptr;
        int letter = 0;
        explicit operator bool() const { return lead != nullptr; }
    };
    static constexpr const char* kOpening = "footBall/Football1";
    static constexpr const char* kCall = "footBall/Football3";

    enum class Shot { Flying, Goal, Miss };

    // What the step after a shot asks of the screen.
    struct AfterShot {
        Announcement announce;
        bool flashTarget = false;  // the target's sign dark for a moment (find phase, first miss)
        bool newKeepers = false;   // new pictures, all three keepers back
        bool newSigns = false;     // the signs show a new deal or shuffle
        bool hideKickBall = false;
        bool callBall = false;
        bool roundEnded = false;
    };

    // clearTop: the goals stand no higher than this, below the shell's home button.
    ReadLettersRules(float W, float H, float clearTop = 0);
    const Geometry g;

    // Letters.
    std::array<int, football::kWindowLetters> eightLettersNow{};
    std::array<int, football::kGoals> lettersNow{};
    int theOne = 0, theOneLetter = 0;
    bool firstTimeGoal = true;  // show phase
    int chanceNumber = 0;
    bool firstTimeSound = true;

    // Progress.
    int whichLevel = 0;
    int ballsToShoot = football::kBallsPerRound - 1;
    int prizeCount = 0;
    int dinoPrizeNum = 0;
    bool goalNow = false;

    // Keepers.
    std::array<Keeper, football::kGoals> goalKeepers{};
    bool dinoSideBySide = true;
    std::array<Keeper, 3> dinosField{};
    int howManyDinosOnField = 0;
    bool moveDinoField = false;

    // The ball: its centre, direction in degrees (0 up, positive to the right) and its scale as a
    // share of the scale it is kicked with.
    float ballX = 0, ballY = 0;
    double ballDirection = 0;
    double ratio = 1;
    bool ballIsRolling = false;
    bool allowTouch = false;
    bool kickBallShown = false;
    bool movieReverse = false;
    int reverseFrame = 9, reverseCycles = 2;

    // The queue: the place whose coin is at stake, and the one before it in this round (-1).
    int stakePlace = -1, previousStake = -1;

    // The 8 letters from position s of 1..27, wrapping.
    static std::array<int, football::kWindowLetters> lettersFrom(int s);
    void chooseLetters(const RandomSource& random);
    void chooseKeepers(const RandomSource& random);  // three distinct pictures, 1..17
    Announcement deal(const RandomSource& random);   // show phase
    void shuffle(const RandomSource& random);        // find phase, announces nothing
    bool signDark(int goal) const { return firstTimeGoal && goal == theOne; }

    // A ball called to the kick spot; false when the round has none left.
    bool callBall();
    void ballArrived();

    void touchDown(engine::Point p);
    bool touchMoved(engine::Point p);  // true when this move kicks

    // One cycle of the rolling ball.
    Shot cycle();
    // The stop line: the ball's centre above it ends the flight.
    float goalLineY() const;
    static bool isGoal(float ballX, float goalX, float goalW, float keeperX, float keeperSide);
    bool goalTest() const;

    // Once a frame: the keepers' sway, the field keepers' block (true when it stops the ball as
    // a miss) and the reverse roll (the frame to show, or -1).
    void sway(const RandomSource& random);
    bool fieldBlock();
    int reverseRoll(const RandomSource& random);

    // The goal reward's bookkeeping: the queue place the captured keeper flies to.
    int captureGoal();
    AfterShot afterShot(const RandomSource& random);
    // A ball has just stopped as the first miss of the show phase: the step after it announces
    // nothing (the target's sign is lit), so the miss gets a soft sound of its own.
    bool quietMiss() const { return !goalNow && chanceNumber == 0 && firstTimeGoal; }
    static constexpr const char* kMissSound = "footBall/miss";
    void applyLevel(const RandomSource& random);
    // Coins for the goal just scored, once the step after it has run: 0 to 4.
    int coinsForGoal() const;
    static int coinsFor(int goalsThisRound, int level);

    void resetBall();
    void newRound();

private:
    void setUpField(int n, const RandomSource& random);
    static void swayOne(Keeper& k, double limit, float W, const RandomSource& random);
    engine::Point down_{};
    bool downSet_ = false;
};
