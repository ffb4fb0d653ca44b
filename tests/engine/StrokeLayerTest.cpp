// Free-hand strokes: round joins and ends, an anti-aliased rim, pen moves that keep or break a
// stroke, and many lines reaching the device as one draw call.
#include "engine/StrokeLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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

namespace {

// A canvas larger than a tile, on a light card colour, to fold strokes across tile edges.
struct FoldCanvas : ::testing::Test {
    SoftwareCanvas canvas{300, 200};
    StrokeLayer* layer = nullptr;
    void SetUp() override {
        ASSERT_TRUE(canvas.ok());
        canvas.renderer->clearColor = Color::rgb(0xf4f0e8);
        layer = canvas.stage.root().add<StrokeLayer>();
    }
    void wave(float y, uint32_t colour, float thickness = 12) {
        layer->lineStyle(thickness, Color::rgb(colour));
        layer->moveTo({20, y});  // away from the canvas's edges, which cut a stroke a little differently
        for (int k = 1; k <= 13; ++k) layer->lineTo({20 + 20.0f * float(k), y + (k % 2 ? 25.0f : 0)});
    }
    std::vector<unsigned char> shown() {
        canvas.render();
        return canvas.rgba;
    }
    // Bytes where drawing only what changed and drawing everything disagree.
    int partialAgainstFull() {
        auto partial = shown();
        canvas.renderer->fullRedraw = true;
        auto full = shown();
        canvas.renderer->fullRedraw = false;
        int diff = 0;
        for (size_t i = 0; i < full.size(); ++i) diff += partial[i] != full[i];
        return diff;
    }
};

}  // namespace

TEST_F(FoldCanvas, FoldedStrokesLookAsDrawnAndLetTheirMeshesGo) {
    wave(40, 0xEA3946);
    wave(60, 0x1C75BC, 20);  // over the first, across it
    const auto before = shown();
    layer->fold(*canvas.renderer);
    EXPECT_EQ(layer->tiles(), 2) << "the waves cross a tile edge";
    for (const auto& s : layer->strokes()) {
        EXPECT_TRUE(s.folded);
        EXPECT_TRUE(s.meshes.empty());
        EXPECT_EQ(s.points.size(), 14u) << "the strokes keep their points";
    }
    const auto after = shown();
    int worst = 0;
    for (size_t i = 0; i < after.size(); ++i) worst = std::max(worst, std::abs(int(after[i]) - int(before[i])));
    EXPECT_LE(worst, 3) << "the picture shows what the meshes showed, the later stroke on top";
    // Drawing goes on over the picture; folding again lays the new stroke on the old ones.
    wave(100, 0x97C451);
    layer->fold(*canvas.renderer);
    shown();
    EXPECT_EQ(canvas.rgb(40, 125), 0x97C451u) << "the new stroke shows in its own colour";
    layer->clear();
    EXPECT_EQ(layer->tiles(), 0);
    shown();
    EXPECT_EQ(canvas.rgb(150, 60), 0xf4f0e8u) << "erasing takes the picture away too";
}

TEST_F(FoldCanvas, WhatChangedIsRedrawnExactlyAsAWholeRedrawWhileDrawingAndFolding) {
    EXPECT_EQ(partialAgainstFull(), 0);
    const std::vector<std::function<void()>> steps = {
        [&] { wave(40, 0xEA3946); },
        [&] { layer->fold(*canvas.renderer); },
        [&] {  // a line begun over the picture, growing point by point
            layer->lineStyle(9, Color::rgb(0x1C75BC));
            layer->moveTo({20, 150});
            layer->lineTo({60, 120});
        },
        [&] { layer->lineTo({140, 70}); },
        [&] { layer->lineTo({250, 160}); },
        [&] { layer->fold(*canvas.renderer); },
        [&] { wave(10, 0xFFFFFF, 30); },  // white over everything, as after the sponge
        [&] { layer->fold(*canvas.renderer); },
        [&] { layer->clear(); },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        EXPECT_EQ(partialAgainstFull(), 0) << "after step " << i;
    }
}
