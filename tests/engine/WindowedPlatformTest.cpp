// The windowed back end on SDL's dummy video driver (set by the test main): presenting only
// changed frames, the paced loop, and the mapping of SDL events to touches, keys and life-cycle.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <thread>

#include "PlatformFixture.h"
#include "engine/Renderer.h"
#include "engine/WindowedPlatform.h"

namespace enginetest {
namespace {

using namespace engine;

class WindowedTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options o = headlessOptions(dir.path());
        o.headless = false;
        o.script.clear();
        o.width = 320, o.height = 240;
        std::string error;
        platform = WindowedPlatform::create(o, error);
        if (!platform) GTEST_SKIP() << "no window: " << error;
        box = platform->engine().stage.root().add<Quad>(50.f, 50.f, Color::rgb(0xFF0000));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) platform->frame(1.0 / 60.0);
    }
    void send(SDL_Event e) { platform->handle(e); }

    TempDir dir;
    std::unique_ptr<WindowedPlatform> platform;
    Quad* box = nullptr;
};

TEST_F(WindowedTest, AnUnchangedStagePresentsNoNewFrames) {
    frames(10);
    EXPECT_EQ(platform->framesRun(), 10);
    EXPECT_EQ(platform->framesPresented(), 1);
    box->x = 20;
    frames(5);
    EXPECT_EQ(platform->framesPresented(), 2);
    // A tween changes the picture every frame while it runs, then the window is still again.
    platform->engine().tweens.tween(*box, 0.1, TweenTo{}.moveTo(200, 100));
    frames(20);
    const long afterTween = platform->framesPresented();
    EXPECT_GE(afterTween, 2 + 5);
    frames(20);
    EXPECT_EQ(platform->framesPresented(), afterTween);
    // An exposed window is drawn again although nothing changed.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    send(e);
    frames(1);
    EXPECT_EQ(platform->framesPresented(), afterTween + 1);
}

TEST_F(WindowedTest, AnIdleLoopSleepsAndAMovingOneKeepsTheDisplayRate) {
    platform->runFor(0.5);
    // Nothing moves: after the first frame the loop waits on events instead of waking 30 times.
    EXPECT_LE(platform->framesRun(), 3);
    EXPECT_EQ(platform->framesPresented(), 1);
    // A tween wants every frame while it runs: about 30 frames in half a second.
    platform->engine().tweens.tween(*box, 10, TweenTo{}.moveTo(200, 100));
    const long before = platform->framesRun();
    platform->runFor(0.5);
    EXPECT_GE(platform->framesRun() - before, 10);
    EXPECT_LE(platform->framesRun() - before, 45);
}

TEST_F(WindowedTest, RunInShortSlicesTheClockStillKeepsUpWithTheWallClock) {
    // A caller that checks something between frames (a benchmark, a test) runs the loop a few
    // milliseconds at a time; a tween must still take its own time, not stand nearly still.
    Engine& e = platform->engine();
    platform->engine().tweens.tween(*box, 10, TweenTo{}.moveTo(200, 100));
    const double clockStart = e.clock.now();
    const Uint64 start = SDL_GetTicks64();
    while (SDL_GetTicks64() - start < 400) platform->runFor(0.005);
    const double wall = double(SDL_GetTicks64() - start) / 1000.0;
    EXPECT_GE(e.clock.now() - clockStart, 0.5 * wall);  // generous: the machine may be busy
    EXPECT_LE(e.clock.now() - clockStart, wall + 0.1);
}

TEST_F(WindowedTest, ATimerDueIn500MsFiresOnTimeWithTheLoopAsleepBeforeIt) {
    Engine& e = platform->engine();
    platform->runFor(0.05);  // drawn once, now asleep
    const long framesBefore = platform->framesRun();
    const Uint64 start = SDL_GetTicks64();
    Uint64 firedAt = 0;
    double clockAt = -1;
    const double clockStart = e.clock.now();
    Lifetime owner;
    e.timers.after(500, owner, [&] {
        firedAt = SDL_GetTicks64();
        clockAt = e.clock.now();
    });
    platform->runFor(0.9);
    ASSERT_GT(firedAt, 0u) << "the timer never fired";
    EXPECT_GE(firedAt - start, 490u);
    EXPECT_LE(firedAt - start, 750u);  // generous: the machine may be busy
    EXPECT_GE(clockAt - clockStart, 0.5 - 1e-6);  // the clock counted the time slept
    // Asleep until then and after: a handful of frames, not 40.
    EXPECT_LE(platform->framesRun() - framesBefore, 5);
}

TEST_F(WindowedTest, APostFromAnotherThreadWakesTheSleepingLoop) {
    Engine& e = platform->engine();
    platform->runFor(0.05);
    bool ran = false;
    Uint64 postedAt = 0, ranAt = 0;
    std::thread worker([&] {
        SDL_Delay(100);
        postedAt = SDL_GetTicks64();
        e.queue.post([&] {
            ran = true;
            ranAt = SDL_GetTicks64();
        });
    });
    platform->runFor(0.4);
    worker.join();
    ASSERT_TRUE(ran);
    EXPECT_LE(ranAt - postedAt, 150u);  // not the 300 ms left to sleep
}

TEST_F(WindowedTest, PerFrameWorkKeepsTheLoopAwakeOnlyWhileItSaysSo) {
    Engine& e = platform->engine();
    int calls = 0;
    int wanted = 10;
    Lifetime owner;
    e.timers.everyFrameWhile(owner, [&] { return ++calls < wanted; });
    platform->runFor(0.5);
    // Ten frames wanted, then asleep: awake, half a second is some 30 frames. A window event
    // (the window manager's first expose, say) may wake the loop for a frame or two more.
    EXPECT_GE(calls, 10);
    EXPECT_LE(calls, 13);
}

TEST_F(WindowedTest, MouseIsTouchZeroAndFingersAreTheNextIds) {
    std::vector<std::pair<int, TouchPhase>> seen;
    box->onTouch = [&](const TouchEvent& t) { seen.push_back({t.id, t.phase}); };
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10, e.motion.y = 10;
    send(e);  // no button: hover
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10, e.button.y = 10;
    send(e);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 12, e.motion.y = 12;
    send(e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 12, e.button.y = 12;
    send(e);
    // Two fingers (normalised positions) inside the box, the first lifts, a third comes.
    auto finger = [&](Uint32 type, SDL_FingerID f) {
        SDL_Event t{};
        t.type = type;
        t.tfinger.fingerId = f;
        t.tfinger.x = 20.f / 320.f, t.tfinger.y = 20.f / 240.f;
        send(t);
    };
    finger(SDL_FINGERDOWN, 77);
    finger(SDL_FINGERDOWN, 88);
    finger(SDL_FINGERUP, 77);
    finger(SDL_FINGERDOWN, 99);
    finger(SDL_FINGERMOTION, 88);
    using P = TouchPhase;
    std::vector<std::pair<int, TouchPhase>> expected = {{0, P::Hover}, {0, P::Began}, {0, P::Moved}, {0, P::Ended},
                                                        {1, P::Began}, {2, P::Began}, {1, P::Ended}, {1, P::Began},
                                                        {2, P::Moved}};
    EXPECT_EQ(seen, expected);
}

TEST_F(WindowedTest, EscapeIsTheBackKeyAndMinimisingStopsTheClock) {
    int backs = 0;
    platform->engine().stage.onBackKey = [&] { return ++backs > 0; };
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    send(e);
    e.key.repeat = 1;  // a held key is one press
    send(e);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(platform->engine().quitting());

    frames(3);
    const double before = platform->engine().clock.now();
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_MINIMIZED;
    send(w);
    EXPECT_FALSE(platform->engine().stage.active());
    const long presented = platform->framesPresented();
    box->x = 100;
    frames(10);
    EXPECT_EQ(platform->engine().clock.now(), before);
    EXPECT_EQ(platform->framesPresented(), presented) << "nothing is drawn in the background";
    w.window.event = SDL_WINDOWEVENT_RESTORED;
    send(w);
    EXPECT_TRUE(platform->engine().stage.active());
    frames(1);
    EXPECT_GT(platform->engine().clock.now(), before);
    EXPECT_EQ(platform->framesPresented(), presented + 1);

    // Without a handler the back key closes the app, as on a desktop.
    platform->engine().stage.onBackKey = nullptr;
    e.key.repeat = 0;
    send(e);
    EXPECT_TRUE(platform->engine().quitting());
}

TEST_F(WindowedTest, ClosingTheWindowEndsTheRun) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_EQ(platform->run(), 0);
    EXPECT_TRUE(platform->closed());
}

TEST_F(WindowedTest, AResizedWindowShowsTheStageScaledAndMapsTouchesBack) {
    std::vector<Point> at;
    box->onTouch = [&](const TouchEvent& t) { at.push_back(t.stage); };
    frames(1);
    SDL_SetWindowSize(platform->window(), 640, 480);  // twice the stage
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    send(e);
    frames(1);
    const long presented = platform->framesPresented();
    EXPECT_EQ(presented, 2);  // drawn again for the new size
    auto click = [&](int x, int y) {
        SDL_Event c{};
        c.type = SDL_MOUSEBUTTONDOWN;
        c.button.button = SDL_BUTTON_LEFT;
        c.button.x = x, c.button.y = y;
        send(c);
        c.type = SDL_MOUSEBUTTONUP;
        send(c);
    };
    click(60, 60);    // the box's (30, 30)
    click(120, 120);  // (60, 60): past the box
    ASSERT_EQ(at.size(), 2u);
    EXPECT_FLOAT_EQ(at[0].x, 30);
    EXPECT_FLOAT_EQ(at[0].y, 30);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 5;
    f.tfinger.x = 0.05f, f.tfinger.y = 0.05f;  // window (32, 24): stage (16, 12)
    send(f);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[2].x, 16, 0.01);
    EXPECT_NEAR(at[2].y, 12, 0.01);
}

TEST(WindowedRenderer, TheSettingChoosesTheSoftwarePathAndItDrawsTheStage) {
    TempDir dir;
    {
        std::ofstream(dir.file("config.json")) << "{\"renderer\": \"software\"}";
    }
    Options o = headlessOptions(dir.path());
    o.headless = false;
    o.script.clear();
    o.width = 160, o.height = 120;
    o.configFile = dir.file("config.json");
    std::string error;
    auto p = WindowedPlatform::create(o, error);
    if (!p) GTEST_SKIP() << "no window: " << error;
    EXPECT_EQ(p->rendererKind(), "software");
    auto* q = p->engine().stage.root().add<Quad>(40.f, 30.f, Color::rgb(0x00FF00));
    q->x = 10, q->y = 20;
    p->frame(1.0 / 60);
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(p->renderer().readPixels(rgba, w, h));
    ASSERT_EQ(w, 160);
    const unsigned char* px = &rgba[(size_t(30) * 160 + 20) * 4];
    EXPECT_EQ(px[1], 255);
    EXPECT_EQ(px[0], 0);
}

}  // namespace
}  // namespace enginetest
