// The app's one clock. The loop advances it by each frame's duration (exactly 1/60 s headless);
// tweens, timers and figure clocks read nothing else, so a headless run is deterministic.
// While the app is in the background the loop does not advance it. Main thread only.
#pragma once

namespace engine {

class Clock {
public:
    double now() const { return now_; }  // seconds since start
    void advance(double dt) { now_ += dt; }

private:
    double now_ = 0;
};

}  // namespace engine
