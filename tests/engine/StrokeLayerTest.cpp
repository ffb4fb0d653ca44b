// Free-hand strokes: round joins and ends, an anti-aliased rim, pen moves that keep or break a
// stroke, and many lines reaching the device as one draw call.
#include "engine/StrokeLayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SoftwareCanvas.h"

using namespace engine;

namespace {

constexpr uint32_t kRed = 0xff0000, kBlack = 0x000000;

struct StrokeCanvas : ::testing::Test {
    SoftwareCanvas canvas{120, 120};
    StrokeLayer* layer = nullptr;
    void SetUp() override {
        ASSERT_TRUE(canvas.ok());
        canvas.renderer->clearColor = Color::rgb(kBlack);
        layer = canvas.stage.root().add<StrokeLayer>();
    }
};

}  // namespace

TEST_F(StrokeCanvas, ARightAngleTurnIsRoundedOnItsOuterCorner) {
    // Across, then down, 20 px thick: the corner at (80, 30).
    layer->lineStyle(20, Color::rgb(kRed));
    layer->moveTo({20, 30});
    layer->lineTo({80, 30});
    layer->lineTo({80, 100});
    canvas.render();
    EXPECT_EQ(canvas.rgb(50, 30), kRed);   // on the first line
    EXPECT_EQ(canvas.rgb(80, 70), kRed);   // on the second
    EXPECT_EQ(canvas.rgb(50, 38), kRed);   // inside its width
    EXPECT_EQ(canvas.rgb(50, 44), kBlack);  // outside it
    // Round: 7 px out along the outer diagonal is inside the 10 px radius; the square corner
    // of a mitred join (at 9.9 px on each axis, 14 px out) is not.
    EXPECT_EQ(canvas.rgb(85, 25), kRed);
    EXPECT_EQ(canvas.rgb(89, 21), kBlack);
    // Round ends too: the start bulges 8 px before its first point, but not to its square corner.
    EXPECT_EQ(canvas.rgb(12, 30), kRed);
    EXPECT_EQ(canvas.rgb(11, 21), kBlack);
}

TEST_F(StrokeCanvas, TheRimFadesOverAboutAPixel) {
    // A slanted line: its edge crosses pixels part-way, which must come out between the colours.
    layer->lineStyle(16, Color::rgb(0xffffff));
    layer->moveTo({10, 10});
    layer->lineTo({110, 50});
    canvas.render();
    int partial = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            const int v = canvas.channel(x, y, 0);
            if (v > 20 && v < 235) ++partial;
        }
    // Two edges about 108 px long, each with a blended pixel or so across.
    EXPECT_GT(partial, 150);
    EXPECT_LT(partial, 700);
}

TEST_F(StrokeCanvas, AStraightRunNeedsNoJoinsAndStaysWhole) {
    // Ten points along a line: only the two round ends are discs, and nothing shows between bands.
    layer->lineStyle(20, Color::rgb(kRed));
    layer->moveTo({10, 60});
    for (int i = 1; i <= 9; ++i) layer->lineTo({10 + 11.0f * float(i), 60 + (i % 2 ? 0.5f : 0)});
    StrokeLayer turning;
    turning.lineStyle(20, Color::rgb(kRed));
    turning.moveTo({10, 60});
    for (int i = 1; i <= 9; ++i) turning.lineTo({10 + 11.0f * float(i), 60 + (i % 2 ? 6.0f : 0)});
    auto count = [](const StrokeLayer& l) {
        size_t n = 0;
        for (const auto& m : l.strokes()[0].meshes) n += m.indices.size();
        return n;
    };
    EXPECT_LT(count(*layer), count(turning) / 2) << "a zigzag gets a disc at every join";
    canvas.render();
    for (int x = 12; x <= 106; ++x)
        for (int y : {52, 60, 68}) {
            ASSERT_GE(canvas.channel(x, y, 0), 250) << x << "," << y << ": a crack at a join";
            ASSERT_LE(canvas.channel(x, y, 1), 4) << x << "," << y;
        }
}

TEST(StrokeLayer, PenMovesKeepOrStartStrokes) {
    StrokeLayer layer;
    layer.lineStyle(4, Color::rgb(kRed));
    layer.moveTo({0, 0});
    EXPECT_TRUE(layer.strokes().empty()) << "a pen put down draws nothing yet";
    layer.lineTo({10, 0});
    layer.moveTo({10, 0});  // where it is: the stroke goes on
    layer.lineTo({10, 10});
    ASSERT_EQ(layer.strokes().size(), 1u);
    EXPECT_EQ(layer.strokes()[0].points.size(), 3u);
    layer.moveTo({50, 50});  // lifted elsewhere
    layer.lineTo({60, 50});
    EXPECT_EQ(layer.strokes().size(), 2u);
    layer.lineStyle(4, Color::rgb(0x00ff00));  // a new colour from the same point
    layer.lineTo({70, 50});
    ASSERT_EQ(layer.strokes().size(), 3u);
    EXPECT_EQ(layer.strokes()[2].points.front().x, 60);
    EXPECT_EQ(layer.pen().x, 70);
    layer.clear();
    EXPECT_TRUE(layer.strokes().empty());
    EXPECT_EQ(layer.pen().x, 70);
    EXPECT_EQ(layer.width(), 0);
}

TEST_F(StrokeCanvas, FiftyStrokesGoToTheDeviceInOneCall) {
    for (int s = 0; s < 50; ++s) {
        layer->lineStyle(6, Color::rgb(s % 2 ? kRed : 0x0000ff));
        layer->moveTo({float(s * 2), 0});
        for (int i = 1; i <= 40; ++i) layer->lineTo({float(s * 2 + (i % 2) * 5), float(i * 3)});
    }
    canvas.render();
    EXPECT_EQ(canvas.renderer->lastDrawCalls(), 1);
    EXPECT_EQ(layer->numChildren(), 0) << "no node per segment";
}
