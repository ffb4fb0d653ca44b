// One-shot and per-frame timers on the frame clock, and their owners.
#include <gtest/gtest.h>

#include "engine/Timers.h"

using namespace engine;

namespace {

// Runs frames of 1/60 s, as the loop does, adding the steps up in floating point.
struct Loop {
    Timers timers;
    double now = 0;
    // In each step the clock moves first, then the due one-shot timers run, then the per-frame
    // ones.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            now += 1.0 / 60;
            timers.runDue(now);
            timers.runFrame();
        }
    }
};

}  // namespace

TEST(Timers, RunInDueOrderTiesInOrderSet) {
    Loop loop;
    Lifetime owner;
    std::vector<std::string> log;
    loop.timers.after(300, owner, [&] { log.push_back("300"); });
    loop.timers.after(100, owner, [&] { log.push_back("100a"); });
    loop.timers.after(200, owner, [&] { log.push_back("200"); });
    loop.timers.after(100, owner, [&] { log.push_back("100b"); });
    // Thirty frames reach 0.5 s, passing 100 ms at about frame 6, 200 ms at 12 and 300 ms at 18.
    // The two 100 ms timers tie and run in the order they were set.
    loop.frames(30);  // all of them fall due in one step
    EXPECT_EQ(log, (std::vector<std::string>{"100a", "100b", "200", "300"}));
    EXPECT_EQ(loop.timers.pending(), 0);
}

TEST(Timers, FireAtTheFrameTheyFallDue) {
    Loop loop;
    Lifetime owner;
    int firedAt = -1, frame = 0;
    loop.timers.after(1000, owner, [&] { firedAt = frame; });
    // One frame at a time, so that the callback can record which frame it ran in.
    for (frame = 1; frame <= 70 && firedAt < 0; ++frame) loop.frames(1);
    EXPECT_EQ(firedAt, 60);  // 60 steps of 1/60 s, despite rounding
}

TEST(Timers, RevokedOrDeadOwnersSilenceTheirTimers) {
    Loop loop;
    // Held by pointer so that this owner can die before its timers fall due.
    auto screen = std::make_unique<Lifetime>();
    Lifetime other;
    std::vector<std::string> log;
    loop.timers.after(50, *screen, [&] { log.push_back("screen"); });
    loop.timers.after(50, other, [&] { log.push_back("other"); });
    TimerId cancelled = loop.timers.after(50, other, [&] { log.push_back("cancelled"); });
    loop.timers.everyFrame(*screen, [&] { log.push_back("frame"); });
    loop.timers.cancel(cancelled);
    screen.reset();
    loop.frames(10);
    EXPECT_EQ(log, std::vector<std::string>{"other"});

    // Revoking cuts off what was bound before it; the owner can be used again straight away.
    other.revoke();
    loop.timers.after(10, other, [&] { log.push_back("after revoke"); });  // bound afterwards: works
    loop.frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"other", "after revoke"}));
}

TEST(Timers, ATimerSetByATimerWaitsForTheNextStep) {
    Loop loop;
    Lifetime owner;
    int step = 0;
    std::vector<int> ranAt;
    // Captures itself by reference to set itself again. With a delay of 0 the new timer is due at
    // once, so running it in the same step would put all three runs in step 1.
    std::function<void()> again = [&] {
        ranAt.push_back(step);
        if (ranAt.size() < 3) loop.timers.after(0, owner, again);
    };
    loop.timers.after(0, owner, again);
    for (step = 1; step <= 5; ++step) loop.frames(1);
    EXPECT_EQ(ranAt, (std::vector<int>{1, 2, 3}));
}

TEST(Timers, EveryFrameRunsUntilCancelledEvenFromInside) {
    Loop loop;
    Lifetime owner;
    int count = 0;
    TimerId id = 0;
    // The id is captured by reference because everyFrame() returns it only after the lambda has
    // been made.
    id = loop.timers.everyFrame(owner, [&] {
        if (++count == 3) loop.timers.cancel(id);
    });
    loop.frames(10);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(loop.timers.pending(), 0);
}
