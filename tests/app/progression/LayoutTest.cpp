// Layout on the baked art: the reward overlay's content stays inside its window through the
// present's whole slide, the map's bubbles stay clear of each other and of the shell's buttons,
// and the fill stages show. Each check saves its frame for review.
#include <gtest/gtest.h>

#include "MainP/Game.h"
#include "Objects/CollectWinning.h"
#include "Objects/MapElementStep.h"
#include "Objects/Present.h"
#include "Objects/presentBubble.h"
#include "ProgressionWorld.h"
#include "states/Map.h"

using namespace progression_test;

namespace {
// Measures live nodes as rectangles in stage coordinates and judges them with two small tests,
// containment and overlap. Each case builds a world at a chosen place on the road, then steps
// frames so that moving parts are checked on the way and not just at rest. The cases skip
// themselves when the baked pictures are absent, and they write screenshots at chosen moments.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.right() <= outer.right() + 0.5f &&
           inner.bottom() <= outer.bottom() + 0.5f;
}
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: one
    // ending at 50 and one starting at 50 are clear of each other.
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}
// One picture, that of the last map, stands for the whole baked set.
bool baked() { return std::filesystem::exists(std::filesystem::path(env("OTIPELE_ASSETS")) / "GeneralAssets/maps/map13.png"); }
}  // namespace

TEST(Layout, RewardOverlayKeepsThePresentOnItsPanel) {
    if (!baked()) GTEST_SKIP() << "map pictures not baked";
    ProgressionWorld w({{"numberOfCoins", engine::Value(28)}}, "", 5, true);
    Game& g = w.game();
    g.ledger.startCounting();
    g.ledger.earn(12);
    g.collect->showFor(nullptr);
    const engine::Rect window = g.collect->childAt(0)->stageBounds();
    engine::Rect panel;
    for (auto& c : g.collect->children())
        if (c->textureName() == "windowText") panel = c->stageBounds();
    // The panel is found by its texture name; if no child carries it, the rectangle keeps its
    // default size and the test stops here.
    ASSERT_GT(panel.w, 0);
    EXPECT_TRUE(inside(panel, window));
    for (int frame = 0; frame < 100; frame += 10) {
        // Steps before measuring, so the label counts the frames before this step: the shot at
        // frame 40 shows the overlay after 50.
        w.frames(10);
        EXPECT_TRUE(inside(g.collect->present->stageBounds(), panel)) << "frame " << frame;
        if (frame == 40) EXPECT_TRUE(w.shot("overlay.png"));
    }
    w.tap(*g.collect->present->presentC);
    w.seconds(0.4);
    EXPECT_TRUE(w.shot("overlayOpening.png"));
    w.seconds(0.6);
    EXPECT_TRUE(w.shot("overlayOpened.png"));
    // The heart shows what was earned since startCounting, 12, and not the 40 that the 28 stored
    // coins would bring it to.
    EXPECT_EQ(g.collect->heartTxt->text, "12");
}

TEST(Layout, BubblesKeepClearOfEachOtherAndOfTheButtons) {
    if (!baked()) GTEST_SKIP() << "map pictures not baked";
    // Bubbles on all earlier maps, indexed by map number, with entry 0 as filler. Map 1 has 10 and
    // map 2 has 12, so map 3 starts at 22.
    const int totals[] = {0, 0, 10, 22, 35, 49, 64, 80, 96, 113, 128, 142, 158, 173};
    for (int map = 1; map <= 13; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        ProgressionWorld w({{"mapNumber", engine::Value(map)}, {"totallevel", engine::Value(totals[map])}}, "", 5, true);
        Game& g = w.game();
        Map& m = w.map();
        std::vector<engine::Rect> buttons;
        for (engine::Node* b : {static_cast<engine::Node*>(g.greeting), static_cast<engine::Node*>(g.parentsScreen),
                                static_cast<engine::Node*>(g.stampsScreen), static_cast<engine::Node*>(m.sumcoin)})
            buttons.push_back(b->stageBounds());
        const int n = int(m.progress.mapElements.size());
        for (int i = 0; i < n; ++i) {
            const auto a = m.mapEl[i]->bubbleBack->stageBounds();
            EXPECT_TRUE(inside(a, {0, 0, float(g.stageW), float(g.stageH)})) << "bubble " << i;
            // Starting at i + 1 checks each pair once and never a bubble against itself.
            for (int j = i + 1; j < n; ++j)
                EXPECT_FALSE(overlap(a, m.mapEl[j]->bubbleBack->stageBounds())) << "bubbles " << i << " and " << j;
            for (const auto& b : buttons) EXPECT_FALSE(overlap(a, b)) << "bubble " << i;
            // The pointer is null where a bubble has no present.
            if (auto* p = m.bubblePresents[i])
                for (const auto& b : buttons) EXPECT_FALSE(overlap(p->stageBounds(), b)) << "present at " << i;
        }
        // The figure stands on its bubble without covering the bubble's middle.
        const auto current = m.mapEl[0]->stageBounds();
        // Taps the middle of the first bubble. If the figure covered that point, the hit node
        // would belong to the figure and not to the bubble's element.
        auto* hit = w.engine().stage.hitTest({current.x + current.w / 2, current.y + current.h / 2});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->parent(), m.mapEl[0]);
    }
}

TEST(Layout, FillStagesShowOnTheNextBubble) {
    if (!baked()) GTEST_SKIP() << "map pictures not baked";
    ProgressionWorld w({{"mapNumber", engine::Value(4)}, {"totallevel", engine::Value(35)}}, "", 5, true);
    Map& m = w.map();
    for (int i = 0; i < 19; ++i) m.fillTheBubble();
    w.seconds(0.5);
    EXPECT_EQ(m.mapEl[1]->fillTheBubble->textureName(), "levelUpCoins4");
    EXPECT_TRUE(w.shot("fillStage4.png"));
}

TEST(Layout, NextMapSlidesInFromAboveWithoutAGap) {
    if (!baked()) GTEST_SKIP() << "map pictures not baked";
    // Map 1 has ten bubbles, 0 to 9. Standing on 8, filling the next one reaches the last bubble,
    // and that starts the map change.
    ProgressionWorld w({{"mapNumber", engine::Value(1)}, {"levelNow", engine::Value(8)}}, "", 5, true);
    Map& m = w.map();
    for (int i = 0; i < 38; ++i) m.fillTheBubble();
    ASSERT_TRUE(w.until([&] { return m.moveMaps; }, 60));
    const float H = float(w.game().stageH);
    for (int frame = 0; frame < 90; ++frame) {
        w.frames(1);
        // The new map hangs exactly one stage height above the old one. Checking it after every
        // frame shows that both move by the same amount.
        EXPECT_FLOAT_EQ(m.map->y - m.map2->y, H) << "frame " << frame;
    }
    // After 90 frames the slide must still be under way, so that the shot holds parts of both
    // maps.
    EXPECT_GT(m.map2->y, -H);
    EXPECT_LT(m.map2->y, 0);
    EXPECT_TRUE(w.shot("mapChange.png"));
    ASSERT_TRUE(w.until([&] { return !m.moveMaps; }, 200));
    w.frames(2);
    EXPECT_TRUE(w.shot("mapChangeDone.png"));
}
