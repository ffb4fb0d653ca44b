/*
 * Works out the game's rules from numbers alone: each function takes positions, counts or draws
 * and returns the outcome, and only step() and standFrame() change a state that the caller keeps
 * between calls. A jump runs from swipe() through startJump() to repeated step() calls, and land()
 * then tells what is under the penguin. Lengths scale with W or H, and y grows downwards.
 */
#include "states/IceRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDiagonalAngle = 70, kDiagonalFactor = 0.0185;
constexpr double kUpAngle = 90, kUpFactor = 0.022;
constexpr double kSwipeX = 0.005, kSwipeY = 0.005;  // of W, of H
constexpr double kPlaceX = 0.1010070184, kRow1Y = 0.1285385112, kRow2Y = 0.356709744;  // of W (y x block ratio)
constexpr double kSnapX[3] = {0.5424842, 0.3080853, 0.0913029};                       // of W
constexpr double kSnapDY = 0.0712261;                                                  // of W, below the floes' y
// A piece snaps within 0.4 of a piece's side of its place: a finger lets go about there.
constexpr double kSnapNear = 0.4, kSnapBack = 0.038, kDragBack = 3;                   // piece sides
// Landing on a floe: its x-range less the penguin's width, and its height range.
constexpr double kStandBelow = 0.05, kStandAbove = 0.13, kStandAtX = 0.05;  // of W
constexpr double kFade = 0.2, kPenguinFadesBelow = 0.7, kSinksBelow = 0.3;

// Scales a draw to an index: 0.5 of 27 entries gives 13. The upper bound keeps a draw of 1 inside
// the list. The list must not be empty, or the result is -1.
int randomIndex(double r, size_t size) { return std::min(int(size) - 1, int(std::floor(r * double(size)))); }

}  // namespace

std::vector<std::string> IceRules::drawLetters(const Random& random) {
    std::vector<std::string> pool;
    for (int i = 1; i <= 27; ++i) pool.push_back(std::to_string(i));
    std::vector<std::string> out;
    for (int i = 0; i < kLetters; ++i) {
        const int k = randomIndex(random(), pool.size());
        out.push_back(pool[size_t(k)]);
        // Removing the drawn entry is what keeps the letters distinct.
        pool.erase(pool.begin() + k);
    }
    return out;
}

std::vector<IceRules::Dealt> IceRules::dealPieces(const std::vector<std::string>& letters, const HasTexture& has,
                                                  const Random& random) {
    std::vector<int> free;
    for (int k = 0; k < kPlaces; ++k) free.push_back(k);
    // There are as many images as places, so a free place is left for each piece. With letters of
    // three and four pieces, entries 0 to 2 belong to letter 1 and 3 to 6 to letter 2. Pieces
    // beyond the twelfth are not dealt.
    std::vector<Dealt> out(kPlaces);
    size_t letter = 0;
    char piece = 'A';
    for (auto& d : out) {
        // A letter without this piece is done: on to the next one's "A". Eight pieces at most.
        while (letter < letters.size() && (piece > 'H' || !has(letters[letter] + piece))) {
            ++letter;
            piece = 'A';
        }
        if (letter >= letters.size()) break;  // every letter dealt: the rest stay empty
        const int k = randomIndex(random(), free.size());
        d.texture = letters[letter] + piece;
        d.letter = int(letter) + 1;
        d.place = free[size_t(k)];
        free.erase(free.begin() + k);
        ++piece;
    }
    return out;
}

int IceRules::piecesOf(const std::vector<Dealt>& dealt, int letter) {
    return int(std::count_if(dealt.begin(), dealt.end(), [letter](const Dealt& d) { return d.letter == letter; }));
}

IceRules::Point IceRules::place(int k, double W) {
    const double s = kPieceSide * W;
    // Six places to a row: k = 7 is column 1 of the lower row. The row heights are fractions of
    // the block's height, hence the block ratio.
    const int column = k % 6;
    return {kPlaceX * W + column * s, (k < 6 ? kRow1Y : kRow2Y) * W * kBlockRatio};
}

IceRules::Point IceRules::snapPoint(int letter, double W, double H) {
    return {kSnapX[std::clamp(letter, 1, 3) - 1] * W, kFloeStartY * H + kSnapDY * W};
}

IceRules::Point IceRules::dragPosition(Point pointer, double W) {
    return {pointer.x - kDragBack * kPieceSide * W, pointer.y};
}

bool IceRules::snaps(Point at, Point snap, bool ofCurrentLetter, double W) {
    // The reach is 0.4 x 0.0879 of W, about 34 pixels at W = 960.
    return ofCurrentLetter && std::hypot(at.x - snap.x, at.y - snap.y) < kSnapNear * kPieceSide * W;
}

IceRules::Point IceRules::snappedPosition(Point snap, double W) { return {snap.x - kSnapBack * kPieceSide * W, snap.y}; }

int IceRules::stepsPerFrame(double W) { return int(std::floor(1 / proportion(W) + 0.2 + 0.5 + 1e-9)); }  // halves up, whatever the float error

IceRules::Swipe IceRules::swipe(Point down, Point now, double penguinX, double W, double H) {
    const double dx = now.x - down.x;
    // Sideways movement is tested first, so a slanting swipe becomes a left or right jump, not an
    // upward one.
    if (dx < -kSwipeX * W) return Swipe::Left;
    if (dx > kSwipeX * W) return penguinX < kRightLimitX * W ? Swipe::Right : Swipe::None;
    if (down.y - now.y > kSwipeY * H) return Swipe::Up;
    return Swipe::None;
}

IceRules::Jump IceRules::startJump(Swipe swipe, double x, double y, double W) {
    const bool up = swipe == Swipe::Up;
    const double angle = (up ? kUpAngle : kDiagonalAngle) * std::numbers::pi / 180;
    // W cancels out here: a diagonal jump starts at about 6.1 pixels across and 16.7 up per step
    // at any width. Wider stages get weaker gravity in step() and more steps per frame, so the
    // jump covers the same share of W.
    const double factor = (up ? kUpFactor : kDiagonalFactor) * proportion(W);
    Jump j;
    j.x = x;
    j.y = y;
    j.startY = y;
    j.direction = swipe == Swipe::Right ? -1 : 1;
    j.vx = std::cos(angle) * W * factor;
    j.vy = std::sin(angle) * W * factor;
    return j;
}

IceRules::Step IceRules::step(Jump& j, double W, bool homeAllowed) {
    j.x -= j.vx * j.direction;
    j.y -= j.vy;
    // At W = 960 gravity takes 1 from the speed at each step, so a diagonal jump lands at step 35,
    // about 0.22 of W away.
    j.vy -= proportion(W);
    if (j.y <= j.startY) return Step::Flying;
    if (j.x < kHomeX * W && homeAllowed && !j.homeTaken) {
        // Without this mark the next step would report Home again instead of landing.
        j.homeTaken = true;
        return Step::Home;  // the penguin lands on the bank at the next step
    }
    // The last step overshoots the start height; putting y back keeps the error from adding up
    // over jumps.
    j.y = j.startY;
    return Step::Landed;
}

IceRules::Landing IceRules::land(double x, double y, const std::array<Floe, 3>& floes, double W) {
    Landing out;
    out.x = x;
    for (size_t i = 0; i < floes.size(); ++i) {
        const auto& f = floes[i];
        if (!(f.x < x && x < f.x + (kFloeW - kPenguinW) * W)) continue;
        if (y + kStandBelow * W > f.y && y < f.y + (kFloeH - kStandAbove) * W) {
            out.floe = int(i);
            out.x = f.x + kStandAtX * W;
            return out;
        }
        // Over the floe's width but outside its height range means water, unless a later floe in
        // the loop still catches the penguin. Outside all the x-ranges the result stays kNoFloe.
        out.floe = kWater;
    }
    return out;
}

IceRules::Difficulty IceRules::difficulty(int level, const Random& random) {
    struct Row {
        double base;
        bool sinking;
        int alphaTime, coins;
    };
    static constexpr Row rows[kMaxDifficulty + 1] = {{0, false, 0, 10},    {0.8, false, 0, 14}, {0.65, false, 0, 16},
                                                     {0.75, true, 120, 18}, {0.85, true, 70, 22}, {0.95, true, 50, 24},
                                                     {1.25, true, 30, 28}};
    const Row& row = rows[std::clamp(level, 0, kMaxDifficulty)];
    Difficulty d;
    d.drifting = level > 0;
    d.sinking = row.sinking;
    d.alphaTime = row.alphaTime;
    d.coins = row.coins;
    for (size_t i = 0; i < 3 && d.drifting; ++i) {
        const double r = level == 1 ? 0 : random();
        // Level 1 draws nothing and gives -0.8, 0.8, -0.8: the middle floe moves against the other
        // two. At level 3 a draw of 0.5 gives a speed of 1.25 before the sign.
        const double speed = level == 1 ? -row.base : r + row.base;
        d.speeds[i] = i == 1 ? -speed : speed;
    }
    return d;
}

IceRules::Fade IceRules::standFrame(Sinking& s, int alphaTime) {
    // The counter runs from 0 through alphaTime, so a fade comes every alphaTime + 2 frames: 32
    // frames for an alphaTime of 30.
    if (s.counter <= alphaTime) {
        ++s.counter;
        return Fade::None;
    }
    s.counter = 0;
    s.floeAlpha -= kFade;
    if (s.floeAlpha < kPenguinFadesBelow) s.penguinAlpha -= kFade;
    // From full opacity the floe goes 0.8, 0.6, 0.4, 0.2 and sinks at the fourth fade. The penguin
    // fades from the second on and is then at 0.4. The limits lie between these values, so
    // rounding cannot shift the moment.
    return s.floeAlpha < kSinksBelow ? Fade::Sank : Fade::Faded;
}

IceRules::Adapt IceRules::afterLevel(Adapt now, int falls, int failed) {
    // Exactly two falls leave the difficulty as it is, and exactly one failed placement leaves the
    // number of letters.
    if (falls < 2) ++now.difficulty;
    else if (falls > 2) --now.difficulty;
    now.difficulty = std::clamp(now.difficulty, 0, kMaxDifficulty);
    if (failed == 0) ++now.howManyLetters;
    else if (failed > 1) --now.howManyLetters;
    now.howManyLetters = std::clamp(now.howManyLetters, 1, kMaxLetters);
    return now;
}
