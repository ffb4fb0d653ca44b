// The soak test driver (--monkey N): N random events drawn from the Engine's seeded Random (taps
// on touchable nodes and on random points, swipes, drags, two-finger pinches, the back key, going
// to the background and back, answers to open alerts, share sheets and camera requests) with a
// few frames between them, then one JSON summary line. The app's own exit paths do not end the
// run: each quit request is counted and forgotten. Main thread only.
#pragma once
#include <iosfwd>
#include <set>
#include <string>

namespace engine {

class Platform;
class Engine;
class HeadlessCamera;

class Monkey {
public:
    static constexpr int kMaxFramesBetween = 30;

    Monkey(Platform& platform, long events, std::ostream& out, HeadlessCamera* camera = nullptr);
    // Runs every event, prints the summary and returns 0.
    int run();

    long eventsSent() const { return events_; }
    long framesRun() const { return frames_; }
    long quitsSeen() const { return quits_; }
    const std::set<long>& screensVisited() const { return screens_; }

private:
    void event();
    void frames(int n);
    void touch(int id, int phase, float x, float y);
    void stroke(float x1, float y1, float x2, float y2, int steps);
    void tapTouchableNode();
    void pinch();
    float rx();
    float ry();

    Platform& platform_;
    Engine& engine_;
    long target_;
    std::ostream& out_;
    HeadlessCamera* camera_;
    std::string cameraPng_;
    long events_ = 0, frames_ = 0, quits_ = 0, alertsAnswered_ = 0;
    std::set<long> screens_;
};

}  // namespace engine
