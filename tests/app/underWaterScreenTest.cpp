// The fish game on the headless platform: the slow-down and the request once a level even after a
// rewind, coins placed again only before the pictures come near, and a catch counted when its pop
// has to give way to a voice.
#include <gtest/gtest.h>

#include <algorithm>

#include "managers/PlayGenericSound.h"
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
