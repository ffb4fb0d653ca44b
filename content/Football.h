// Letter football, shared by the game and the asset baker: the counts of its pieces and the
// shapes its pictures are drawn to, so the art and the screen agree.
#pragma once
#include <array>

namespace football {

constexpr int kGoals = 3;
constexpr int kWindowLetters = 8;    // consecutive letter numbers of one visit
constexpr int kKeeperPictures = 17;  // "goalKeeper1".."goalKeeper17"
constexpr int kFieldPictures = 16;   // field keepers draw from the first 16
constexpr int kBallFrames = 10;      // "ballB01".."ballB10" of the rolling ball
constexpr int kBallsPerRound = 6;
constexpr int kMaxCoinsPerGoal = 4;

// Height over width of the pictures.
constexpr double kGoalAspect = 0.49016;  // the goal frame
constexpr double kSignAspect = 1.31034;  // a sign
constexpr double kBallAspect = 1.52777;  // the kick ball and the small balls (a ball with its shadow)
constexpr double kPlaceAspect = 0.76923; // a queue place's base
// The ball sits in the middle of its box, so that the kick turns it about its own centre; its
// shadow, a picture of its own ("ballShadow", as wide as the box), lies flat on the grass below.
constexpr double kBallRadius = 0.46;    // of the box width
constexpr double kShadowDrop = 0.405;   // of the box width, from the ball's centre to its shadow's
constexpr double kShadowAspect = 0.3;   // the shadow picture's height over its width

// Keeper steps, fractions of the stage width per frame: 0.0005 to 0.002, 0.0001 apart.
constexpr std::array<double, 16> kKeeperSteps = {0.0005, 0.0006, 0.0007, 0.0008, 0.0009, 0.0010, 0.0011, 0.0012,
                                                 0.0013, 0.0014, 0.0015, 0.0016, 0.0017, 0.0018, 0.0019, 0.0020};

// The keepers: friendly animals and dinosaurs in goalkeeper gloves, by picture number - 1.
constexpr std::array<const char*, kKeeperPictures> kKeeperEmoji = {
    "🦖", "🦕", "🐻", "🐼", "🐸", "🐵", "🦁", "🐯", "🐨", "🐷", "🐰", "🦊", "🐮", "🐧", "🐔", "🐶", "🐲"};

}  // namespace football
