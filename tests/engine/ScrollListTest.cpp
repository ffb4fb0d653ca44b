// The scrolling list on a stage: taps select and report, drags scroll without selecting, a fling
// glides on and stops by itself, scrolling to an item is animated, and items are cut at the box.
#include "engine/ScrollList.h"

#include <gtest/gtest.h>

#include "SoftwareCanvas.h"
#include "engine/Stage.h"
#include "engine/Timers.h"

using namespace engine;

namespace {

// 10 items of 80 with gaps of 10 in a box 100 x 300 at (50, 20): content 910 high, 610 to scroll.
struct ListOnStage : ::testing::Test {
    Stage stage{400, 400};
    Timers timers;
    double now = 0;
    ScrollList* list = nullptr;
    std::vector<int> chosen;

    void SetUp() override {
        ScrollList::Style style;
        style.width = 100;
        style.height = 300;
        style.itemSize = 80;
        style.gap = 10;
        list = stage.root().add<ScrollList>(timers, style);
        list->x = 50;
        list->y = 20;
        list->setItems(std::vector<TextureRegion>(10), 60);
        list->onSelect = [this](int i) { chosen.push_back(i); };
    }
    void TearDown() override {
        stage.root().removeChildren();
        stage.collectRetired();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            now += 1.0 / 60;
            timers.runDue(now);
            timers.runFrame();
        }
    }
    // Stage y of the centre of item i as laid out now.
    float itemY(int i) { return list->item(i)->stageBounds().y + 40; }
    void tap(float x, float y) {
        stage.touch(0, TouchPhase::Began, {x, y});
        frames(1);
        stage.touch(0, TouchPhase::Ended, {x, y});
        frames(1);
    }
    // A finger drag from y0 to y1 in `steps` moves, one frame apart.
    void drag(float y0, float y1, int steps, bool lift = true) {
        stage.touch(0, TouchPhase::Began, {100, y0});
        frames(1);
        for (int s = 1; s <= steps; ++s) {
            stage.touch(0, TouchPhase::Moved, {100, y0 + (y1 - y0) * float(s) / float(steps)});
            frames(1);
        }
        if (lift) stage.touch(0, TouchPhase::Ended, {100, y1});
    }
};

}  // namespace

TEST_F(ListOnStage, ATapSelectsAndReportsOnlyAChange) {
    tap(100, itemY(1));
    tap(100, itemY(1));  // the selected one again: no change
    tap(100, itemY(2));
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    EXPECT_EQ(list->selectedIndex(), 2);
    tap(100, 20 + 300 + 5);  // below the box: the cut-off part of item 3 takes no tap
    EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(ListOnStage, ADragScrollsWithTheFingerAndSelectsNothing) {
    drag(250, 150, 10, false);
    EXPECT_TRUE(list->isScrolling());
    // The first 8 px only start the drag; the rest moves the list.
    EXPECT_NEAR(list->scrollPosition(), 100 - ScrollList::kDragStart, 0.5);
    stage.touch(0, TouchPhase::Ended, {100, 150});
    frames(120);
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(list->isScrolling());
}

TEST_F(ListOnStage, AFlingGlidesOnSlowsAndStops) {
    drag(280, 200, 4);  // 80 px in 4 frames: a quick flick upwards
    const float atRelease = list->scrollPosition();
    frames(1);
    EXPECT_TRUE(list->isScrolling());
    frames(10);
    const float early = list->scrollPosition() - atRelease;
    EXPECT_GT(early, 20) << "it glides on after the finger has gone";
    frames(10);
    const float later = list->scrollPosition() - atRelease - early;
    EXPECT_GT(later, 0);
    EXPECT_LT(later, early) << "and slows down";
    frames(300);
    EXPECT_FALSE(list->isScrolling());
    EXPECT_LE(list->scrollPosition(), list->maxScroll());
    // A touch during a glide stops it and is no tap.
    drag(280, 200, 4);
    frames(2);
    ASSERT_TRUE(list->isScrolling());
    const float caught = list->scrollPosition();
    tap(100, 100);
    EXPECT_NEAR(list->scrollPosition(), caught, 30);
    EXPECT_FALSE(list->isScrolling());
    EXPECT_TRUE(chosen.empty());
}

TEST_F(ListOnStage, DraggedPastTheTopItSnapsBack) {
    drag(100, 200, 5);
    EXPECT_LT(list->scrollPosition(), 0);
    frames(60);
    EXPECT_EQ(list->scrollPosition(), 0);
}

TEST_F(ListOnStage, ScrollToItemIsAnimatedAndMovesOnlyAsFarAsNeeded) {
    // Item 6 (index 5) spans 460..540 of the content: in view at 250 (540 + 10 - 300).
    list->scrollToItem(5, 2);
    frames(30);
    EXPECT_TRUE(list->isScrolling());
    EXPECT_GT(list->scrollPosition(), 0);
    EXPECT_LT(list->scrollPosition(), 250);
    frames(95);
    EXPECT_FALSE(list->isScrolling());
    EXPECT_FLOAT_EQ(list->scrollPosition(), 250);
    list->scrollToItem(4, 0);  // already in view: stays
    EXPECT_FLOAT_EQ(list->scrollPosition(), 250);
    list->scrollToItem(0, 0);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
    list->scrollToItem(9, 0);  // the last: as far as it goes
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->maxScroll());
}

TEST_F(ListOnStage, ItemsOutsideTheBoxAreHiddenAndRefillingStartsAfresh) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(list->item(i)->visible, i < 4) << i;  // item 4 starts at 370
    list->setScrollPosition(400);
    EXPECT_FALSE(list->item(3)->visible);  // 280..360 -> -120..-40
    EXPECT_TRUE(list->item(4)->visible);
    tap(100, itemY(5));
    list->setItems(std::vector<TextureRegion>(3), 60);
    EXPECT_EQ(list->numItems(), 3);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(list->scrollPosition(), 0);
    EXPECT_EQ(list->maxScroll(), 0);
    EXPECT_EQ(list->width(), 100) << "the list measures as its box, whatever its items";
}

TEST(ScrollListPixels, AnItemHalfOutOfTheBoxIsCutAtTheEdge) {
    SoftwareCanvas canvas(60, 60);
    ASSERT_TRUE(canvas.ok());
    canvas.renderer->clearColor = Color::rgb(0);
    const unsigned char white[4] = {255, 255, 255, 255};
    auto skin = TextureRegion::whole(canvas.renderer->fromRgba(white, 1, 1));
    Timers timers;
    ScrollList::Style style{skin, skin, 20, 40, 20, 0};
    auto* list = canvas.stage.root().add<ScrollList>(timers, style);
    list->x = list->y = 10;
    list->setItems(std::vector<TextureRegion>(3), 10);
    list->setScrollPosition(10);  // item 0 at -10..10, item 1 at 10..30, item 2 at 30..50
    canvas.render();
    EXPECT_EQ(canvas.rgb(20, 5), 0u) << "item 0 is cut at the box's top (stage y 10)";
    EXPECT_EQ(canvas.rgb(20, 12), 0xffffffu);
    EXPECT_EQ(canvas.rgb(20, 48), 0xffffffu);
    EXPECT_EQ(canvas.rgb(20, 52), 0u) << "item 2 is cut at the box's bottom (stage y 50)";
}
