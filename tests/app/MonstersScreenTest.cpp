// Find-the-monster on the headless platform: the screen's pieces where they belong, the meadow
// filling the stage below its shelf at every review size, and leaving in the middle of the
// introductions with nothing of it heard or moved afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "managers/PlayGenericSound.h"
#include "managers/SkeletalFigure.h"
#include "states/Monsters.h"
#include "support/HeadlessGame.h"
#include "support/SizedGame.h"

namespace {

// Opens the monsters screen for a test. Its checks are EXPECT because gtest's ASSERT macros cannot
// be used in a constructor, so after a failed wait the test still runs and monsters() may be null.
struct OnMonsters {
    HeadlessGame h;
    OnMonsters() {
        EXPECT_TRUE(h.startedOnTheMap());
        h.game().changeState(Game::MONSTERS);
        // The cast gives null until the monsters screen is the current state, so it is tested
        // before the array is read. The tests need the array filled.
        EXPECT_TRUE(h.until([&] { return monsters() && !monsters()->monstersArray.empty(); }));
    }
    Monsters* monsters() { return dynamic_cast<Monsters*>(h.game().current_state); }
};

}  // namespace

TEST(MonstersScreen, PuddlesTrumpetAndMonstersSitWhereTheyBelong) {
    OnMonsters s;
    auto* m = s.monsters();
    const float W = float(s.h.game().stageW), H = float(s.h.game().stageH);
    // Rounded down to a whole pixel: on a stage 1024 wide, 0.07813 * 1024 = 80.005 gives 80.
    EXPECT_EQ(m->monsterHW(), std::floor(0.07813f * W));
    for (int k = 0; k < 6; ++k) {
        const auto b = m->puddle(k)->stageBounds();
        EXPECT_NEAR(b.y, 0.12313f * H, 0.5);
        EXPECT_NEAR(b.w, 0.07813f * W, 0.5);
        EXPECT_NEAR(b.h, 0.47179f * b.w, 0.5);
    }
    EXPECT_LT(m->puddle(0)->stageBounds().x, m->puddle(5)->stageBounds().x);
    // The right edge of the last puddle, one monster width past 0.8 of the stage: about 80 + 819 =
    // 899 on a stage 1024 wide, give or take 6 pixels.
    EXPECT_NEAR(m->puddle(5)->stageBounds().x + m->puddle(5)->stageBounds().w, std::floor(0.07813f * W) + 0.8f * W, 6);
    ASSERT_TRUE(s.h.until([&] { return m->trumpet()->readyToAnimate; }));
    EXPECT_NEAR(m->trumpet()->x, 0.89f * W, 0.5);
    const int shown = int(std::count_if(m->monstersArray.begin(), m->monstersArray.end(), [](auto* i) { return i->visible; }));
    EXPECT_EQ(shown, 2) << "a visit starts with two monsters";
    EXPECT_EQ(s.h.game().playSound->channels().background, "") << "no loop behind the monsters";
}

TEST(MonstersScreen, LeavingDuringTheIntroductionsLeavesNothingToPlay) {
    OnMonsters s;
    auto& audio = s.h.engine().audio;
    // Polling also empties the list of played sounds, so the name that ends this wait is not met
    // again by the check after leaving. Comparing rfind from position 0 with 0 asks whether the
    // name starts with the prefix.
    ASSERT_TRUE(s.h.until([&] {
        const auto p = audio.takePlayed();
        return std::any_of(p.begin(), p.end(), [](const std::string& n) { return n.rfind("monsters/", 0) == 0; });
    }, 300)) << "the first monster says its noise";
    ASSERT_TRUE(s.h.engine().stage.onBackKey());
    EXPECT_EQ(s.h.game().whichScreenMI, Game::MENU_STATE);
    s.h.seconds(8);  // the rest of the hops, the request and the trumpet would all be due by now
    for (const auto& n : audio.takePlayed()) EXPECT_NE(n.rfind("monsters/", 0), 0u) << n << " after leaving";
}


TEST(MonstersScreen, TheMeadowFillsTheStageBelowItsShelfAtEverySize) {
    // Shapes from 1.25 to 1 (1280x1024) up to about 2.2 to 1 (2400x1080), so both a narrow and a
    // wide stage have to be covered.
    const std::pair<int, int> sizes[] = {{800, 480}, {1024, 768}, {1280, 720}, {1280, 1024}, {2400, 1080}, {2960, 1440}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SizedGame g(w, h);
        ASSERT_TRUE(g.startedOnTheMap());
        g.game().changeState(Game::MONSTERS);
        auto monsters = [&] { return dynamic_cast<Monsters*>(g.game().current_state); };
        ASSERT_TRUE(g.until([&] { return monsters() && !monsters()->monstersArray.empty(); }));
        const auto* meadow = dynamic_cast<const engine::Image*>(monsters()->childByName("D1backGround"));
        ASSERT_NE(meadow, nullptr);
        const auto b = meadow->stageBounds();
        // The sides are bounds and not equalities: the picture may run past the stage, as long as
        // no strip is left bare.
        EXPECT_LE(b.x, 0.5f);
        EXPECT_GE(b.x + b.w, float(w) - 0.5f);
        // At a height of 480, 0.22 * 480 = 105.6 is floored to 105, so the top may be at 105.5 at
        // the lowest.
        EXPECT_LE(b.y, std::floor(0.22f * float(h)) + 0.5f) << "from the shelf";
        EXPECT_GE(b.y + b.h, float(h) - 0.5f) << "down to the stage's foot";
        EXPECT_NEAR(b.w / b.h, meadow->texture().width() / meadow->texture().height(), 0.01f) << "never stretched";
        for (auto* m : monsters()->monstersArray) {
            // The array also holds monsters not yet shown; only the visible ones have to stand
            // inside the meadow and the stage.
            if (!m->visible) continue;
            const auto mb = m->stageBounds();
            EXPECT_GE(mb.y, b.y) << m->name << " stands on the meadow";
            EXPECT_LE(mb.y + mb.h, float(h)) << m->name;
            EXPECT_LE(mb.x + mb.w, float(w)) << m->name;
        }
    }
}
