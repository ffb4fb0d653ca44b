// The frame-sequence animation: frames in name order at its rate, every completed cycle reported
// (several in one long frame too), stopping from inside the report, non-looping clips ending on
// their last frame, showing a given frame, and the frame reaching the screen as a plain picture.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/FrameAnimation.h"
#include "engine/Renderer.h"
#include "engine/Stage.h"

using namespace engine;

namespace {

// Ten frames "ballB01".."ballB10" listed out of order, plus a region of another name.
std::vector<TextureRegion> tenFrames() {
    // The atlas lists the frames as 3, 1, 10, 2 and so on, so a clip that plays them in order must
    // owe that to getTextures sorting by name and not to the order of the XML. The two-digit
    // numbers make text order and number order agree: without the padding, "ballB10" would sort
    // before "ballB2".
    std::string xml = "<TextureAtlas imagePath=\"a.png\">";
    for (int i : {3, 1, 10, 2, 5, 4, 7, 6, 9, 8}) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        // Frame i starts at x = (i - 1) * 10, so frame 10 covers 90 to 100 and ends exactly at the
        // edge of the 100-pixel texture.
        xml += "<SubTexture name=\"ballB" + n + "\" x=\"" + std::to_string((i - 1) * 10) +
               "\" y=\"0\" width=\"10\" height=\"16\"/>";
    }
    // This name does not start with "ballB", so it must not be counted: the frame count of 10 in
    // the first test depends on it being left out.
    xml += "<SubTexture name=\"other\" x=\"0\" y=\"20\" width=\"5\" height=\"5\"/></TextureAtlas>";
    auto atlas = TextureAtlas::fromXml(std::make_shared<Texture>(100, 32), xml);
    EXPECT_TRUE(atlas);
    return atlas->getTextures("ballB");
}

}  // namespace

TEST(FrameAnimation, PlaysTheFramesInNameOrderAtItsRate) {
    FrameAnimation clip(tenFrames(), 180);
    ASSERT_EQ(clip.frameCount(), 10);
    EXPECT_EQ(clip.texture().name, "ballB01");
    // 1/60 s is three frames at 180 per second, so a clip that ran without play() would already be
    // on frame 3.
    clip.advance(1.0 / 60);  // not playing yet
    EXPECT_EQ(clip.currentFrame(), 0);
    clip.play();
    for (int shown = 1; shown <= 9; ++shown) {
        // Each step lasts one frame. The loop stops after nine steps because a tenth would
        // complete the cycle and wrap to frame 0.
        clip.advance(1.0 / 180);
        ASSERT_EQ(clip.currentFrame(), shown);
        // Indexes start at 0 and names at 01, hence the + 1: index 8 shows "ballB09" and index 9
        // shows "ballB10", without the extra zero.
        EXPECT_EQ(clip.texture().name, (shown + 1 < 10 ? "ballB0" : "ballB") + std::to_string(shown + 1));
    }
}

TEST(FrameAnimation, ReportsEveryCycleItCompletesWhateverTheFrameLength) {
    struct Case {
        double frameSeconds;
        int frames;
        int cycles;  // 10 frames at 180 per second: 18 cycles a second
    };
    // The expected count is the total time times 180 / 10, rounded down. Ten steps of 1/180 s make
    // one cycle, while nine only reach the last frame: a cycle counts once the last frame has had
    // its time, not when it first appears.
    const Case cases[] = {
        {1.0 / 60, 60, 18},  // three clip frames a display frame
        {1.0 / 30, 30, 18},
        {0.5, 2, 18},        // 9 cycles in each long frame
        {1.0 / 180, 10, 1},
        {1.0 / 180, 9, 0},
        {1.0 / 1000, 1000, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameSeconds) + " x " + std::to_string(c.frames));
        FrameAnimation clip(tenFrames(), 180);
        int cycles = 0;
        clip.onCycle = [&] { ++cycles; };
        clip.play();
        for (int i = 0; i < c.frames; ++i) clip.advance(c.frameSeconds);
        EXPECT_EQ(cycles, c.cycles);
        EXPECT_TRUE(clip.playing());
    }
}

TEST(FrameAnimation, StoppedFromItsReportItOwesNoMoreCycles) {
    FrameAnimation clip(tenFrames(), 180);
    int cycles = 0;
    // stop() is called here from inside advance(), so advance() has to look again after each
    // report whether it is still playing. If it worked out the 18 cycles beforehand and reported
    // them all, the count would run past 2.
    clip.onCycle = [&] {
        if (++cycles == 2) clip.stop();
    };
    clip.play();
    clip.advance(1.0);  // 18 cycles due, the second stops it
    EXPECT_EQ(cycles, 2);
    EXPECT_FALSE(clip.playing());
    EXPECT_EQ(clip.currentFrame(), 0) << "a stopped looping clip stays on the frame it shows";
    clip.advance(1.0);
    EXPECT_EQ(cycles, 2);
    clip.play();
    // Ten frame times make one cycle from frame 0. The stopped advance had used 2 of its 18
    // cycles; if the other 16 were kept as time owed, they would be reported here too and the
    // count would pass 3.
    clip.advance(10.0 / 180);
    EXPECT_EQ(cycles, 3) << "played again it counts a whole cycle from where it stood";
}

TEST(FrameAnimation, AClipThatDoesNotLoopEndsOnItsLastFrame) {
    FrameAnimation clip(tenFrames(), 180, false);
    int cycles = 0;
    clip.onCycle = [&] { ++cycles; };
    clip.play();
    // Five seconds would be 90 cycles for a looping clip. This one reports its single cycle, stops
    // itself and stays on index 9 instead of wrapping to 0.
    clip.advance(5.0);
    EXPECT_EQ(cycles, 1);
    EXPECT_FALSE(clip.playing());
    EXPECT_EQ(clip.currentFrame(), 9);
    EXPECT_EQ(clip.texture().name, "ballB10");
}

TEST(FrameAnimation, ShowsAGivenFrameClampedAndStartsItsTimeAfresh) {
    FrameAnimation clip(tenFrames(), 180);
    clip.showFrame(7);
    EXPECT_EQ(clip.texture().name, "ballB08");
    // Valid indexes are 0 to 9, so 42 becomes 9 and the -3 below becomes 0.
    clip.showFrame(42);
    EXPECT_EQ(clip.currentFrame(), 9);
    clip.showFrame(-3);
    EXPECT_EQ(clip.currentFrame(), 0);
    clip.play();
    // This leaves the clip 0.9 of the way through a frame. Unless showFrame() clears that, the
    // next 0.9 adds up to 1.8 frames and moves on to frame 5 too early; with it cleared, 0.9 + 0.2
    // = 1.1 moves on at the last step.
    clip.advance(0.9 / 180);
    clip.showFrame(4);
    clip.advance(0.9 / 180);
    EXPECT_EQ(clip.currentFrame(), 4) << "the shown frame gets its full time";
    clip.advance(0.2 / 180);
    EXPECT_EQ(clip.currentFrame(), 5);
}

TEST(FrameAnimation, SizeAndScaleHoldAcrossFrames) {
    FrameAnimation clip(tenFrames(), 180);
    clip.setSize(40, 64);
    clip.alignPivotCenter();
    clip.play();
    for (int i = 0; i < 7; ++i) {
        clip.advance(1.0 / 60);
        EXPECT_FLOAT_EQ(clip.width(), 40);
        EXPECT_FLOAT_EQ(clip.height(), 64);
    }
}

TEST(FrameAnimation, TheFrameItShowsIsWhatIsDrawn) {
    // The software renderer draws into this surface in memory, so the test needs no window.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        // The inner scope destroys the stage and the Renderer before the SDL renderer they draw
        // with is destroyed below.
        Renderer renderer(sdl);
        Stage stage(8, 8);
        // Two 1 x 1 frames, red and blue, drawn over the whole stage.
        const unsigned char px[] = {255, 0, 0, 255, 0, 0, 255, 255};
        auto tex = renderer.fromRgba(px, 2, 1);
        auto atlas = TextureAtlas::fromXml(tex, "<TextureAtlas imagePath=\"a.png\">"
                                                "<SubTexture name=\"f1\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>"
                                                "<SubTexture name=\"f2\" x=\"1\" y=\"0\" width=\"1\" height=\"1\"/>"
                                                "</TextureAtlas>");
        ASSERT_TRUE(atlas);
        // The stage's root owns the clip, so this pointer is good until removeChildren(). At 10
        // frames per second, advance(0.1) is one frame.
        auto* clip = stage.root().add<FrameAnimation>(atlas->getTextures("f"), 10);
        clip->setSize(8, 8);
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        auto centre = [&] {
            renderer.draw(stage);
            EXPECT_TRUE(renderer.readPixels(rgba, w, h));
            // Four bytes a pixel: row 4, column 4 of the 8-wide picture starts at byte (4 * 8 + 4)
            // * 4 = 144.
            const unsigned char* p = &rgba[(size_t(4) * size_t(w) + 4) * 4];
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        EXPECT_EQ(centre(), (std::array<int, 3>{255, 0, 0}));
        renderer.draw(stage);
        EXPECT_TRUE(renderer.lastDamage().empty()) << "a clip at rest asks for no redraw";
        clip->play();
        clip->advance(0.1);
        EXPECT_EQ(centre(), (std::array<int, 3>{0, 0, 255})) << "the next frame reaches the screen";
        EXPECT_FALSE(renderer.lastDamage().empty()) << "a new frame is a change the redraw tracking sees";
        clip->stop();
        clip->showFrame(0);
        EXPECT_EQ(centre(), (std::array<int, 3>{255, 0, 0}));
        stage.root().removeChildren();
        stage.collectRetired();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
