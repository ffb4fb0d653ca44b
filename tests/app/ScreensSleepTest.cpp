// A screen left alone settles and lets the loop sleep: once its opening words, tweens and timers
// are done, a frame changes nothing and nothing asks for the next, frame after frame. The screens
// that move by themselves for as long as they are up (the keepers, the snow, the water, the ball's
// smoke, the clock, the bubbles) are held to the opposite: they never settle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/HeadlessGame.h"

namespace {

struct Case {
    int id;
    bool movesByItself;
};

const Case kCases[] = {
    {Game::MENU_STATE, false}, {Game::MAP, false},         {Game::READlETTERS, true},    {Game::MAZE, false},
    {Game::ICE, true},         {Game::UNDERWATER, true},   {Game::GREETINGCARD, false},  {Game::BREAKINGBREAKS, true},
    {Game::MONSTERS, false},   {Game::SALAT, true},        {Game::SENTENCES, true},      {Game::SCREENPARENTS, false},
    {Game::STAMPS, false},     {Game::SLIDEPUZZLE, false}, {Game::AA2048, false},        {Game::PEGSOLITARE, false},
    {Game::HANOI, false},
};

// Frames in a row with nothing to do that count as settled, and how long a screen may take to get
// there (its instructions, the card's list hiding after ten seconds).
constexpr int kSettled = 180;
constexpr int kMaxSettleSeconds = 40;

TEST(ScreensSleep, EachScreenLeftAloneLetsTheLoopWaitUnlessItMovesByItself) {
    for (const Case& c : kCases) {
        SCOPED_TRACE("screen " + std::to_string(c.id));
        HeadlessGame h;
        ASSERT_TRUE(h.startedOnTheMap());
        if (c.id != Game::MAP) {
            h.game().changeState(Game::MENU_STATE);
            h.frames(2);
        }
        if (c.id != Game::MAP && c.id != Game::MENU_STATE) h.game().changeState(c.id);
        int still = 0, longest = 0;
        for (int f = 0; f < kMaxSettleSeconds * 60 && still < kSettled; ++f) {
            if (h.engine().alerts.top()) h.engine().alerts.press(0);  // a puzzle's how-to-play
            h.frames(1);
            still = h.platform().nothingToDo() ? still + 1 : 0;
            longest = std::max(longest, still);
        }
        EXPECT_EQ(h.game().whichScreenMI, c.id);
        if (c.movesByItself)
            EXPECT_LT(still, kSettled) << "a screen that moves by itself stopped";
        else
            EXPECT_GE(still, kSettled) << "never settled: the longest still run was " << longest << " frames";
    }
}

}  // namespace
