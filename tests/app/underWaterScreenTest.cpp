// The fish game on the headless platform: the slow-down and the request once a level even after a
// rewind, coins placed again only before the pictures come near, a catch counted when its pop
// has to give way to a voice, no row judged between a taken target and the next pictures, and
// the two seas on whole pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Objects/BubbleElement.h"
#include "Objects/CollectWinning.h"
#include "Objects/Present.h"
#include "managers/PlayGenericSound.h"
#include "managers/SkeletalFigure.h"
#include "states/underWater.h"
#include "support/HeadlessGame.h"

namespace {

struct OnUnderWater {
    HeadlessGame h;
    OnUnderWater() {
        EXPECT_TRUE(h.startedOnTheMap());
        h.game().changeState(Game::UNDERWATER);
        EXPECT_TRUE(h.until([&] { return game() && game()->built() && game()->moveElements; }));
        h.engine().audio.takePlayed();
    }
    underWater* game() { return dynamic_cast<underWater*>(h.game().current_state); }
    int heard(const std::string& name) {
        const auto p = h.engine().audio.takePlayed();
        played.insert(played.end(), p.begin(), p.end());
        return int(std::count(played.begin(), played.end(), name));
    }
    std::vector<std::string> played;
};

}  // namespace

TEST(underWaterScreen, TheRequestComesOnceALevelEvenAfterARewind) {
    OnUnderWater s;
    auto* g = s.game();
    const double mark = (1 + 5 * 0.3) * s.h.game().stageW;
    g->counterX = mark - 1;
    s.h.frames(2);
    EXPECT_EQ(g->waterSpeed, underWater::waterSpeedStart / 2);
    s.h.seconds(3);
    EXPECT_EQ(s.heard("underWater/UnderwaterWord"), 1);
    g->counterX = mark - 200;  // as a long rewind would take it back
    s.h.seconds(4);
    EXPECT_GT(g->counterX, mark);
    EXPECT_EQ(s.heard("underWater/UnderwaterWord"), 1) << "asked again after a rewind";
    EXPECT_EQ(g->waterSpeed, underWater::waterSpeedStart / 2) << "halved twice";
}

TEST(underWaterScreen, CoinsComeBackOnlyBeforeThePicturesComeNear) {
    OnUnderWater s;
    auto* g = s.game();
    g->counterX = (1 + 5 * 0.3) * s.h.game().stageW + 10;
    s.h.seconds(30);  // a background passes its end more than once
    EXPECT_TRUE(std::none_of(g->coins().begin(), g->coins().end(), [](auto* c) { return c->visible; }));
}

TEST(underWaterScreen, ACaughtCoinCountsWhenItsPopGivesWayToAVoice) {
    OnUnderWater s;
    auto* g = s.game();
    s.h.seconds(25);  // coins are placed when a background first jumps back
    ASSERT_FALSE(g->coins().empty());
    s.h.game().playSound->PlaySoundNow("underWater/Underwater1");
    s.h.frames(2);
    ASSERT_NE(s.h.game().playSound->channels().voice, "");
    const int coins = s.h.game().ledger.numberOfCoins();
    s.heard("");
    s.played.clear();
    auto* coin = g->coins().front();
    coin->visible = true;
    coin->x = g->fishX() - 20;
    coin->y = float(g->fishY) + 10;
    g->moveWater = true;
    s.h.frames(1);
    EXPECT_FALSE(coin->visible);
    EXPECT_EQ(s.h.game().ledger.numberOfCoins(), coins + 1);
    EXPECT_EQ(s.heard("underWater/touchBubble1") + s.heard("underWater/touchBubble2") + s.heard("underWater/touchBubble3"), 0);
}

TEST(underWaterScreen, OnceTheTargetIsTakenNoRowCountsUntilTheNextLevel) {
    // Where the finger goes while the five coins fly: back into the target's row, or into each
    // other row in turn. None of them is a wrong bubble.
    for (int away : {0, 1, 2, 3}) {
        SCOPED_TRACE("steered " + std::to_string(away) + " rows on");
        OnUnderWater s;
        auto* g = s.game();
        const float W = s.h.game().stageW, H = s.h.game().stageH;
        const float rowY[4] = {0.1f * H, 0.32f * H, 0.53f * H, 0.75f * H};
        auto steer = [&](float y) {
            s.h.engine().stage.touch(1, engine::TouchPhase::Began, {0.6f * W, y});
            s.h.frames(1);
            s.h.engine().stage.touch(1, engine::TouchPhase::Ended, {0.6f * W, y});
        };
        steer(rowY[g->theOne]);
        for (auto* b : g->bubbles()) b->x = 0.3f * W - 2;  // the column has reached the fish
        s.h.frames(2);
        ASSERT_FALSE(g->bubbles()[size_t(g->theOne)]->visible) << "the target is taken";
        const int coins = s.h.game().ledger.numberOfCoins();
        steer(rowY[(g->theOne + away) % 4]);
        s.h.seconds(4);
        EXPECT_EQ(s.heard("Tryagain"), 0);
        EXPECT_EQ(s.heard("underWater/stuckOnTree"), 0);
        EXPECT_FLOAT_EQ(g->fish()->alpha, 1) << "no fade and rewind";
        EXPECT_EQ(s.h.game().ledger.numberOfCoins(), coins + 5);
        EXPECT_TRUE(s.h.game().collect->visible);
        EXPECT_FALSE(g->allowCheckElements);

        // The next level judges rows again once its pictures are chosen.
        s.h.game().collect->present->open();
        s.h.seconds(2.6);
        EXPECT_FALSE(g->allowCheckElements);
        s.h.seconds(5.5);
        EXPECT_TRUE(g->allowCheckElements);
    }
}

TEST(underWaterScreen, TheTwoSeasLieOnWholePixelsSideBySide) {
    // A light seam shows between them when the overlay dims the screen if either edge is cut
    // inside a pixel: through the stream, a hit's rewind and the slowed stream.
    OnUnderWater s;
    auto* g = s.game();
    const float W = s.h.game().stageW;
    std::vector<engine::Node*> seas;
    for (auto& c : g->children())
        if (c->name == "back") seas.push_back(c.get());
    ASSERT_EQ(seas.size(), 2u);
    for (int frame = 0; frame < 900; ++frame) {
        if (frame == 300) g->counterX = (1 + 5 * 0.3) * W - 1;  // the stream slows
        s.h.frames(1);
        for (auto* sea : seas) ASSERT_EQ(sea->x, std::floor(sea->x)) << "frame " << frame;
        ASSERT_EQ(std::fabs(seas[1]->x - seas[0]->x), W) << "frame " << frame;
        ASSERT_LE(std::min(seas[0]->x, seas[1]->x), 0) << "the stage is covered";
    }
}
