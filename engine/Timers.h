// One-shot timers in milliseconds on the Clock, and per-frame callbacks, each bound to an owner
// Lifetime so that a timer outliving its screen does nothing. A windowed loop with nothing to do
// sleeps until the next timer is due; a per-frame callback keeps it awake, always (everyFrame) or
// for as long as it says it needs the next frame (everyFrameWhile). Main thread only.
#pragma once
#include <functional>
#include <vector>

#include "engine/Lifetime.h"

namespace engine {

using TimerId = unsigned;

class Timers {
public:
    Timers();
    ~Timers();  // out of line: the entries are defined in the .cpp
    // Runs fn once, ms milliseconds of clock time from now (at the first frame at or after it).
    TimerId after(double ms, const Lifetime& owner, std::function<void()> fn);
    void cancel(TimerId id);
    // Runs fn once per frame until the owner dies or cancel(id).
    TimerId everyFrame(const Lifetime& owner, std::function<void()> fn);
    // The same for work that is often idle: fn runs on every frame the loop runs and returns
    // whether it needs the next frame. While none does, the loop may sleep (an event or a due
    // timer wakes it) and fn is not called meanwhile.
    TimerId everyFrameWhile(const Lifetime& owner, std::function<bool()> fn);
    // Called by the loop with Clock::now() (seconds): runs the timers due by then, in due order
    // (ties in the order they were set); timers set meanwhile wait for the next call.
    void runDue(double now);
    void runFrame();
    int pending() const;
    // Whether a per-frame callback wants the next frame.
    bool wantFrames() const;
    // Clock time (seconds) of the earliest one-shot timer, or infinity when none is set.
    double nextDue() const;
    double now() const { return now_; }

private:
    struct Timer;
    std::vector<Timer> timers_;
    std::vector<Timer> perFrame_;
    TimerId next_ = 1;
    double now_ = 0;
};

}  // namespace engine
