/*
 * Holds the state of letter football and changes it one call at a time. A visit runs
 * chooseLetters() and deal(), then for each ball callBall(), ballArrived(), a swipe through
 * touchDown() and touchMoved(), and cycle() until the ball stops. afterShot() then reads goalNow
 * and chanceNumber to set the level, the phase and the next letters, and tells the caller what to
 * show. ballsToShoot drops when a ball arrives, so it is already -1 while the last ball is in
 * play.
 */
#include "states/ReadLettersRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace football;
using RandomSource = ReadLettersRules::RandomSource;

constexpr double kGoalWidth = 0.26;                           // of W
constexpr std::array<double, kGoals> kGoalX = {0.01122, 0.3, 0.6};  // of W
constexpr double kGoalY = 0.01259;                            // of H
constexpr double kSignX = 0.90798, kSignW = 0.28665;          // of the goal width
constexpr double kSignY = 0.14624;                            // of the frame height
constexpr double kLetterSide = 0.3931, kLetterX = 0.30345, kLetterY = 0.135;  // of the sign
constexpr double kKeeperSide = 0.24414;                       // of the goal width
constexpr double kKeeperStartX = 0.85, kKeeperStartY = 0.54;  // of the goal width / frame height
constexpr double kKeeperMouthX = 0.65, kKeeperMouthY = 0.46;
constexpr double kBallW = 0.05615;  // of W
constexpr double kStep = 0.3862904;  // of the ball height
constexpr double kKickLine = 0.9;    // of H: the ball stands on it
constexpr double kPlaceX0 = 0.04248, kPlaceGap = 0.041252, kPlaceY = 0.79894, kPlaceW = 0.03809;  // of W / H
constexpr double kSmallW = 0.038094 * 0.96154;  // of W, also the coin's side
constexpr double kRise = 0.05;       // of H: a swipe must rise more than this to kick
// The mouth, as factors of the goal's left and right edges in stage pixels.
constexpr double kMouthLeft = 1.05, kMouthRight = 0.95;
constexpr double kGoalLine = 0.85;   // of the goal group's height
constexpr double kShrink = 0.04;     // of the kick scale, per step
constexpr double kGoalTurn = 0.15, kFieldTurn = 0.8;
// Each of the three keepers starts at a pace of its own, so they drift apart instead of swaying in
// step.
constexpr std::array<double, 3> kStartSteps = {0.0008, 0.0009, 0.0012};
constexpr double kFieldY0 = 0.2, kFieldGap = 0.2;  // of H
constexpr double kFieldLeft = 0.1, kFieldRight = 0.9;  // of W
constexpr int kFirstTurnStep = 8, kTurnSteps = 4;  // entries 8..11 of the step table
constexpr double kReverseChance = 0.2;  // a frame of the reverse roll is skipped when the draw is at most this

int pick(const RandomSource& random, int n) {
    const int i = int(std::floor(random() * n));
    return std::clamp(i, 0, n - 1);
}

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

// The order matters, as later sizes build on earlier ones: the goal's width comes from W, the
// frame's height from that width, and sign, letter and keeper from those two. Shapes therefore
// keep their proportions on any stage, while the vertical places follow H.
ReadLettersRules::Geometry ReadLettersRules::Geometry::of(float W, float H, float clearTop) {
    Geometry g;
    g.W = W;
    g.H = H;
    g.goalW = float(kGoalWidth * W);
    g.frameH = float(kGoalAspect * g.goalW);
    g.goalY = std::max(float(kGoalY * H), clearTop);
    for (int i = 0; i < kGoals; ++i) g.goalX[size_t(i)] = float(kGoalX[size_t(i)] * W);
    g.signX = float(kSignX * g.goalW);
    g.signY = float(kSignY * g.frameH);
    g.signW = float(kSignW * g.goalW);
    g.signH = float(kSignAspect * g.signW);
    g.letterSide = float(kLetterSide * g.signW);
    // The sign's own offset is added in, so the letter's position is relative to the goal and not
    // to the sign.
    g.letterX = g.signX + float(kLetterX * g.signW);
    g.letterY = g.signY + float(kLetterY * g.signH);
    g.keeperSide = float(kKeeperSide * g.goalW);
    g.bw = float(kBallW * W);
    g.bh = float(kBallAspect * g.bw);
    g.step = float(kStep * g.bh);
    g.kickX = 0.5f * W;
    // The kick line carries the ball's lower edge, but ballY is its centre, hence the half height.
    g.kickY = float(kKickLine * H) - g.bh / 2;
    g.placeX0 = float(kPlaceX0 * W);
    g.placeGap = float(kPlaceGap * W);
    g.placeY = float(kPlaceY * H);
    g.placeW = float(kPlaceW * W);
    g.placeH = float(kPlaceAspect * g.placeW);
    g.smallW = float(kSmallW * W);
    g.smallH = float(kBallAspect * g.smallW);
    g.coinSide = g.smallW;
    return g;
}

ReadLettersRules::ReadLettersRules(float W, float H, float clearTop) : g(Geometry::of(W, H, clearTop)) {
    for (size_t i = 0; i < goalKeepers.size(); ++i) {
        auto& k = goalKeepers[i];
        k.x = float(kKeeperStartX * g.goalW);
        k.y = float(kKeeperStartY * g.frameH);
        k.step = kStartSteps[i];
    }
    // Keepers are shown by default; those on the field stay hidden until a level sets them up.
    for (auto& k : dinosField) k.shown = false;
    resetBall();
    allowTouch = false;
}

std::array<int, kWindowLetters> ReadLettersRules::lettersFrom(int s) {
    std::array<int, kWindowLetters> out{};
    // s counts from 0 and the letters from 1. With s = 25 the window is 26, 27, 1, 2 and so on up
    // to 6.
    for (int i = 0; i < kWindowLetters; ++i) out[size_t(i)] = (s + i) % 27 + 1;
    return out;
}

void ReadLettersRules::chooseLetters(const RandomSource& random) { eightLettersNow = lettersFrom(pick(random, 27)); }

void ReadLettersRules::chooseKeepers(const RandomSource& random) {
    std::vector<int> left;
    for (int n = 1; n <= kKeeperPictures; ++n) left.push_back(n);
    for (auto& k : goalKeepers) {
        const int i = pick(random, int(left.size()));
        k.picture = left[size_t(i)];
        // Taking the drawn picture out of the pool is what keeps the three keepers different.
        left.erase(left.begin() + i);
    }
}

// Starts a new set in the show phase: three different letters out of the visit's window, one of
// them the target. chooseLetters() has to run before the first deal, or the window holds only
// zeros.
ReadLettersRules::Announcement ReadLettersRules::deal(const RandomSource& random) {
    std::vector<int> left(eightLettersNow.begin(), eightLettersNow.end());
    for (auto& l : lettersNow) {
        const int i = pick(random, int(left.size()));
        l = left[size_t(i)];
        left.erase(left.begin() + i);
    }
    theOne = pick(random, kGoals);
    theOneLetter = lettersNow[size_t(theOne)];
    firstTimeGoal = true;
    // With no ball left nothing is announced. Returning before firstTimeSound is cleared keeps the
    // opening line for a later deal.
    if (ballsToShoot == -1) return {};
    const char* lead = firstTimeSound ? kOpening : kCall;
    firstTimeSound = false;
    return {lead, theOneLetter};
}

// Puts the same three letters in a new order, which may equal the old one. theOneLetter stays and
// theOne follows it to its new goal; as the letters of a deal differ, exactly one goal matches.
void ReadLettersRules::shuffle(const RandomSource& random) {
    std::vector<int> left(lettersNow.begin(), lettersNow.end());
    for (size_t goal = 0; goal < lettersNow.size(); ++goal) {
        const int i = pick(random, int(left.size()));
        lettersNow[goal] = left[size_t(i)];
        left.erase(left.begin() + i);
        if (lettersNow[goal] == theOneLetter) theOne = int(goal);
    }
    firstTimeGoal = false;
}

bool ReadLettersRules::callBall() {
    if (ballsToShoot < 0) return false;
    previousStake = stakePlace;
    // The first call of a round finds ballsToShoot at kBallsPerRound - 1 and gives place 0, the
    // next gives 1. The count itself falls in ballArrived(), so each call needs its arrival before
    // the next one.
    stakePlace = kBallsPerRound - 1 - ballsToShoot;
    return true;
}

void ReadLettersRules::ballArrived() {
    --ballsToShoot;
    resetBall();
    kickBallShown = true;
    // resetBall() derived allowTouch from kickBallShown before that flag was raised, so touch has
    // to be opened here explicitly.
    allowTouch = true;
}

void ReadLettersRules::touchDown(engine::Point p) {
    if (!allowTouch) return;
    down_ = p;
    downSet_ = true;
}

// Kicks as soon as the finger has risen more than 0.05 H from where it went down; smaller or
// downward moves leave the swipe open, so it can still become a kick.
bool ReadLettersRules::touchMoved(engine::Point p) {
    if (!allowTouch || !downSet_) return false;
    if (down_.y - p.y <= kRise * g.H) return false;
    // y grows downwards, so straight up is -90 from atan2 and becomes 0, and up and right at equal
    // lengths becomes 45. The required rise keeps the result between -90 and 90, so the ball
    // always travels upwards.
    ballDirection = std::atan2(p.y - down_.y, p.x - down_.x) * 180 / std::numbers::pi + 90;
    // Closes touch until the next resetBall(), so one swipe cannot kick twice or bend the flight.
    allowTouch = false;
    downSet_ = false;
    ballIsRolling = true;
    return true;
}

// Measured anew on each call because applyLevel() moves the keepers' y. Goal 0 can stand for all
// three, since their vertical measures are set alike.
float ReadLettersRules::goalLineY() const {
    // The group of goal 0: frame, sign (with its letter) and keeper together.
    const auto& k = goalKeepers[0];
    const float top = std::min({0.0f, g.signY, k.y});
    const float bottom = std::max({g.frameH, g.signY + g.signH, k.y + g.keeperSide});
    return g.goalY + float(kGoalLine) * (bottom - top);
}

// With goalX 300, goalW 260 and keeperX 169, the mouth runs from 315 to 532 and the keeper covers
// from 469 over his own width: a ball at 400 scores, one at 500 is saved. Bounds are strict. The
// factors act on stage positions, so the margins grow for goals further right.
bool ReadLettersRules::isGoal(float ballX, float goalX, float goalW, float keeperX, float keeperSide) {
    const float L = std::trunc(goalX), R = std::trunc(goalX + goalW);
    const bool inMouth = float(kMouthLeft) * L < ballX && ballX < float(kMouthRight) * R;
    const float K = goalX + keeperX;
    const bool saved = K < ballX && ballX < K + keeperSide;
    return inMouth && !saved;
}

// Just the target's goal is tested, so a ball into either of the others is a miss.
bool ReadLettersRules::goalTest() const {
    const auto t = size_t(theOne);
    return isGoal(ballX, g.goalX[t], g.goalW, goalKeepers[t].x, g.keeperSide);
}

// Flying is also the answer when no ball rolls, so it does not prove that one is in the air.
ReadLettersRules::Shot ReadLettersRules::cycle() {
    if (!ballIsRolling) return Shot::Flying;
    const double d = radians(ballDirection);
    ballY -= float(std::cos(d) * g.step);
    ballX += float(std::sin(d) * g.step);
    // Leaving by a side ends the flight too, and is always a miss, because every mouth lies inside
    // the stage. The goal test uses the position after this last step.
    if (ballY < goalLineY() || ballX < 0 || ballX > g.W) {
        ballIsRolling = false;
        movieReverse = true;
        reverseFrame = 9;
        reverseCycles = 2;
        goalNow = goalTest();
        return goalNow ? Shot::Goal : Shot::Miss;
    }
    ratio -= kShrink;
    return Shot::Flying;
}

// Moves a keeper one frame and turns him round once his path since the last turn exceeds the
// limit, with a newly drawn pace. Path and pace are fractions of the stage width: a goal keeper's
// 0.15 W is about 0.58 of his goal, so from 0.85 he gets to about 0.27 before turning.
void ReadLettersRules::swayOne(Keeper& k, double limit, float W, const RandomSource& random) {
    k.travelled += k.step;
    if (k.travelled > limit) {
        k.direction = -k.direction;
        k.travelled = 0;
        k.step = kKeeperSteps[size_t(pick(random, kTurnSteps) + kFirstTurnStep)];
    }
    k.x += float(k.direction * k.step * W);
}

void ReadLettersRules::sway(const RandomSource& random) {
    if (dinoSideBySide)
        for (auto& k : goalKeepers) swayOne(k, kGoalTurn, g.W, random);
    if (moveDinoField)
        for (int i = 0; i < howManyDinosOnField; ++i) swayOne(dinosField[size_t(i)], kFieldTurn, g.W, random);
}

bool ReadLettersRules::fieldBlock() {
    if (!moveDinoField || !ballIsRolling) return false;
    for (int i = 0; i < howManyDinosOnField; ++i) {
        const auto& k = dinosField[size_t(i)];
        // Repeats the height formula of setUpField() instead of reading the keeper's y; the two
        // must change together.
        const float top = float((kFieldY0 + i * kFieldGap) * g.H);
        // The block spans the keeper's full height but just half his width, counted from k.x.
        if (ballY > top && ballY < top + g.keeperSide && ballX > k.x && ballX < k.x + g.keeperSide / 2) {
            ballIsRolling = false;
            movieReverse = true;
            reverseFrame = 9;
            reverseCycles = 2;
            // Makes afterShot() treat the block like any other miss.
            goalNow = false;
            return true;
        }
    }
    return false;
}

// Plays frames 9 down to 0 twice, 20 in all. A draw of 0.2 or less skips a call, so this takes
// about 25 calls on average. Since -1 means both a skipped call and no roll at all, the end has to
// be read from movieReverse.
int ReadLettersRules::reverseRoll(const RandomSource& random) {
    if (!movieReverse) return -1;
    if (random() <= kReverseChance) return -1;
    const int shown = reverseFrame--;
    if (reverseFrame < 0) {
        reverseFrame = 9;
        --reverseCycles;
        // After the first pass the ball is set back one flight step along its path; after the
        // second the roll ends.
        if (reverseCycles == 1) {
            const double d = radians(ballDirection);
            ballY += float(std::cos(d) * g.step);
            ballX -= float(std::sin(d) * g.step);
        } else {
            movieReverse = false;
            reverseCycles = 2;
        }
    }
    return shown;
}

// Has to run before afterShot(), which raises prizeCount: the first goal of a round thus returns
// place 0. It also brings back the keeper hidden here.
int ReadLettersRules::captureGoal() {
    goalKeepers[size_t(theOne)].shown = false;
    ++dinoPrizeNum;
    return prizeCount;
}

void ReadLettersRules::setUpField(int n, const RandomSource& random) {
    for (int k = 0; k < n; ++k) {
        auto& f = dinosField[size_t(k)];
        f.picture = pick(random, kFieldPictures) + 1;
        // The middle keeper starts at the left and the others at the right, and the directions
        // below send them all inwards. A turn after 0.8 W takes them from 0.1 to 0.9 of the width
        // and back.
        f.x = float((k == 1 ? kFieldLeft : kFieldRight) * g.W);
        f.y = float((kFieldY0 + k * kFieldGap) * g.H);
        f.shown = true;
    }
    // All three are reset, even those beyond n, so none carries on an old path when a later level
    // shows it.
    for (size_t k = 0; k < dinosField.size(); ++k) {
        dinosField[k].step = kStartSteps[k];
        dinosField[k].travelled = 0;
        dinosField[k].direction = k == 1 ? 1 : -1;
    }
    howManyDinosOnField = n;
}

// Each level sets just what differs from its neighbours, which works because afterShot() moves one
// level at a time; jumping would leave parts of another level in place. Level 4, for instance,
// relies on level 3 having set moveDinoField. Outside 0 to 5 nothing changes, though whichLevel
// goes on counting.
void ReadLettersRules::applyLevel(const RandomSource& random) {
    switch (whichLevel) {
        case 0:
            for (auto& k : goalKeepers) k.x = float(kKeeperStartX * g.goalW);
            break;
        case 1:
            dinoSideBySide = false;
            for (auto& k : goalKeepers) {
                k.direction = -1;
                k.travelled = 0;
                k.x = float(kKeeperMouthX * g.goalW);
                k.y = float(kKeeperMouthY * g.frameH);
            }
            break;
        case 2:
            dinoSideBySide = true;
            // Clears the field for a drop from level 3; on the way up it is already empty.
            dinosField[0].shown = false;
            moveDinoField = false;
            howManyDinosOnField = 0;
            break;
        case 3:
            setUpField(1, random);
            moveDinoField = true;
            dinosField[1].shown = false;
            break;
        case 4:
            setUpField(2, random);
            dinosField[2].shown = false;
            break;
        case 5: setUpField(3, random); break;
        default: break;
    }
}

// A goal in the show phase shuffles the same letters, so the child must now find the one just
// shown; a goal in the find phase deals new ones. A second miss drops a level and deals anew.
// After a first miss the same ball is simply kicked again.
ReadLettersRules::AfterShot ReadLettersRules::afterShot(const RandomSource& random) {
    AfterShot a;
    if (goalNow) {
        // Read now, because shuffle() and deal() both overwrite firstTimeGoal.
        const bool showPhase = firstTimeGoal;
        if (ballsToShoot != -1) a.announce = {kCall, theOneLetter};
        chanceNumber = 0;
        kickBallShown = false;
        a.hideKickBall = true;
        ++whichLevel;
        applyLevel(random);
        for (auto& k : goalKeepers) k.shown = true;
        ++prizeCount;
        chooseKeepers(random);
        a.newKeepers = true;
        a.newSigns = true;
        if (showPhase) {
            shuffle(random);
            chanceNumber = 0;
        } else {
            // The new set's own announcement takes the place of the one above.
            a.announce = deal(random);
        }
        // -1 means the ball just used was the last. A first miss does not set this, so even the
        // last ball gets its second try.
        a.roundEnded = ballsToShoot == -1;
        a.callBall = !a.roundEnded;
    } else if (++chanceNumber >= 2) {
        --whichLevel;
        applyLevel(random);
        chanceNumber = 0;
        a.announce = deal(random);
        a.newSigns = true;
        a.roundEnded = ballsToShoot == -1;
        a.callBall = !a.roundEnded;
        kickBallShown = false;
        a.hideKickBall = true;
    } else if (!firstTimeGoal) {
        a.announce = {kCall, theOneLetter};
        a.flashTarget = true;
    }
    // Comes after the branches, since it opens touch according to the kickBallShown they leave:
    // open for a second try, closed while a new ball is fetched.
    resetBall();
    return a;
}

int ReadLettersRules::coinsFor(int goalsThisRound, int level) {
    // The first goal at level 1 pays 2 coins, the third at level 3 is cut from 6 to the maximum,
    // and a negative sum pays none.
    return std::clamp(goalsThisRound + level, 0, kMaxCoinsPerGoal);
}

int ReadLettersRules::coinsForGoal() const { return coinsFor(prizeCount, whichLevel); }

void ReadLettersRules::resetBall() {
    ballX = g.kickX;
    ballY = g.kickY;
    ballDirection = 0;
    ratio = 1;
    ballIsRolling = false;
    movieReverse = false;
    reverseFrame = 9;
    reverseCycles = 2;
    downSet_ = false;
    // A hidden ball (one on its way, or none left) cannot be kicked.
    allowTouch = kickBallShown;
}

// Level, letters, keepers and phase carry over from the last round; only the balls, the prizes and
// the stakes start afresh.
void ReadLettersRules::newRound() {
    ballsToShoot = kBallsPerRound - 1;
    dinoPrizeNum = 0;
    prizeCount = 0;
    stakePlace = previousStake = -1;
}
