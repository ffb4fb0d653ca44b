// One-shot timers in milliseconds on the Clock, and per-frame callbacks, each bound to an owner
// Lifetime so that a timer outliving its screen does nothing. Main thread only.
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
    // Called by the loop with Clock::now() (seconds): runs the timers due by then, in due order
    // (ties in the order they were set); timers set meanwhile wait for the next call.
    void runDue(double now);
    void runFrame();
    int pending() const;
    double now() const { return now_; }

private:
    struct Timer;
    std::vector<Timer> timers_;
    std::vector<Timer> perFrame_;
    TimerId next_ = 1;
    double now_ = 0;
};

}  // namespace engine
