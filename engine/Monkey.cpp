/*
 * Plays random input against the app and tallies what happens. The run alternates one event with a
 * random number of frames; an event first tends to answer an open alert, share sheet or camera
 * request, and otherwise picks a weighted action. Time advances only through frames(), which also
 * counts quits and screens. Choices come from the engine's own generator, so adding, dropping or
 * reordering a draw changes the rest of a seeded run.
 */
#include "engine/Monkey.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/HeadlessServices.h"
#include "engine/Platform.h"
#include "engine/PngFile.h"

namespace engine {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kCameraSide = 64;

// Nodes a finger can reach that react to touches: visible and touchable all the way up.
void reachable(Node& n, std::vector<Node*>& out) {
    // Returning here prunes the whole subtree, so a visible child of a hidden parent is not
    // collected.
    if (!n.visible || !n.touchable) return;
    // A button counts even without an onTouch handler.
    if (n.onTouch || std::string(n.kind()) == "button") out.push_back(&n);
    for (auto& c : n.children()) reachable(*c, out);
}

// A small picture for camera requests, so the photo path is exercised and not only its cancel.
std::string cameraPicture() {
    std::vector<unsigned char> px(size_t(kCameraSide) * kCameraSide * 4);
    for (int y = 0; y < kCameraSide; ++y)
        for (int x = 0; x < kCameraSide; ++x) {
            unsigned char* p = &px[(size_t(y) * kCameraSide + x) * 4];
            // The largest coordinate is 63, giving 252, so the gradient fits a byte; a larger
            // kCameraSide would make it wrap.
            p[0] = uint8_t(x * 4), p[1] = uint8_t(y * 4), p[2] = 128, p[3] = 255;
        }
    return encodePng(px, kCameraSide, kCameraSide);
}

}  // namespace

Monkey::Monkey(Platform& platform, long events, std::ostream& out, HeadlessCamera* camera)
    : platform_(platform), engine_(platform.engine()), target_(events), out_(out), camera_(camera) {}

float Monkey::rx() { return float(engine_.random.random() * engine_.stage.width()); }
float Monkey::ry() { return float(engine_.random.random() * engine_.stage.height()); }

void Monkey::frames(int n) {
    for (int i = 0; i < n; ++i) {
        platform_.frame(kFrameSeconds);
        ++frames_;
        // Checked after each frame, so one quit is counted once and cleared before the next frame
        // runs.
        if (engine_.quitting()) {
            ++quits_;
            engine_.cancelQuit();
        }
        if (engine_.appState) {
            Value s = engine_.appState()["screen"];
            if (s.isNumber()) screens_.insert(long(s.asInt()));
        }
    }
}

void Monkey::touch(int id, int phase, float x, float y) {
    engine_.stage.touch(id, TouchPhase(phase), {x, y});
}

void Monkey::stroke(float x1, float y1, float x2, float y2, int steps) {
    touch(0, int(TouchPhase::Began), x1, y1);
    frames(1);
    // With 4 steps t goes 0.25, 0.5, 0.75, 1, so the last move already lies on the end point where
    // the finger lifts.
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        touch(0, int(TouchPhase::Moved), x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        frames(1);
    }
    touch(0, int(TouchPhase::Ended), x2, y2);
}

void Monkey::tapTouchableNode() {
    std::vector<Node*> nodes;
    reachable(engine_.stage.root(), nodes);
    reachable(engine_.stage.overlay(), nodes);
    // The random point is the fallback when no node can be touched.
    float x = rx(), y = ry();
    if (!nodes.empty()) {
        // The node pointers are used before another frame runs, since a frame could change the
        // tree.
        Rect b = nodes[size_t(engine_.random.below(int(nodes.size())))]->stageBounds();
        // The centre is clamped to the stage: on a 320 wide stage, a node at x 300 and 100 wide
        // has its centre at 350 and is tapped at 319.
        x = std::clamp(b.x + b.w / 2, 0.f, float(engine_.stage.width() - 1));
        y = std::clamp(b.y + b.h / 2, 0.f, float(engine_.stage.height() - 1));
    }
    touch(0, int(TouchPhase::Began), x, y);
    frames(1 + engine_.random.below(3));
    touch(0, int(TouchPhase::Ended), x, y);
}

void Monkey::pinch() {
    // Two fingers about a centre, moving apart or together; the first lifts before the second.
    float cx = rx(), cy = ry();
    // Both values are a finger's distance from the centre, so the gap is twice that: going from
    // 100 to 50 closes it from 200 to 100.
    float from = 20 + float(engine_.random.random()) * 200, to = 20 + float(engine_.random.random()) * 200;
    int steps = 4 + engine_.random.below(12);
    touch(1, int(TouchPhase::Began), cx - from, cy);
    touch(2, int(TouchPhase::Began), cx + from, cy);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        float d = from + (to - from) * float(i) / float(steps);
        touch(1, int(TouchPhase::Moved), cx - d, cy);
        touch(2, int(TouchPhase::Moved), cx + d, cy);
        frames(1);
    }
    touch(1, int(TouchPhase::Ended), cx - to, cy);
    frames(1);
    touch(2, int(TouchPhase::Ended), cx + to, cy);
}

void Monkey::event() {
    Random& r = engine_.random;
    // Open dialogs are answered most of the time, as a person would; sometimes the monkey
    // pokes around them first.
    if (const AlertRequest* a = engine_.alerts.top(); a && !a->buttons.empty() && r.random() < 0.8) {
        // An alert without buttons never gets here, as press would have no valid index to take.
        engine_.alerts.press(r.below(int(a->buttons.size())));
        ++alertsAnswered_;
        return;
    }
    if (engine_.share.open() && r.random() < 0.8) {
        engine_.share.finish(r.random() < 0.5);
        return;
    }
    if (camera_ && camera_->open() && r.random() < 0.8) {
        if (r.random() < 0.5) {
            // Encoded on first use and kept for later requests.
            if (cameraPng_.empty()) cameraPng_ = cameraPicture();
            camera_->answer(cameraPng_);
        } else {
            camera_->answer("");
        }
        return;
    }
    // One draw is compared with rising limits, so an action's share is the difference between
    // neighbours: 0.60 - 0.45 gives random taps 15%, and the last branch gets the remaining 5%.
    double pick = r.random();
    if (pick < 0.45) {
        tapTouchableNode();
    } else if (pick < 0.60) {
        float x = rx(), y = ry();
        touch(0, int(TouchPhase::Began), x, y);
        frames(1);
        touch(0, int(TouchPhase::Ended), x, y);
    } else if (pick < 0.70) {
        stroke(rx(), ry(), rx(), ry(), 2 + r.below(6));  // swipe: quick
    } else if (pick < 0.78) {
        stroke(rx(), ry(), rx(), ry(), 15 + r.below(45));  // drag: slow
    } else if (pick < 0.82) {
        pinch();
    } else if (pick < 0.88) {
        platform_.backKey();
    } else if (pick < 0.91) {
        // The two calls must stay paired, or the rest of the run would play out in the background.
        platform_.setActive(false);
        frames(1 + r.below(5));
        platform_.setActive(true);
    } else if (pick < 0.95) {
        float x = rx(), y = ry();  // a hovering pointer
        touch(0, int(TouchPhase::Hover), x, y);
    } else {
        frames(30 + r.below(120));  // leave it alone a while: timers and tweens run out
    }
}

int Monkey::run() {
    frames(1);
    for (events_ = 0; events_ < target_;) {
        event();
        ++events_;
        // Gives 1 to 30 frames, so at least one always runs between events.
        frames(1 + engine_.random.below(kMaxFramesBetween));
    }
    if (engine_.quitting()) engine_.cancelQuit();
    ValueList screens;
    // The set yields its numbers in ascending order without duplicates.
    for (long s : screens_) screens.push_back(Value(int64_t(s)));
    Value summary = ValueMap{{"events", Value(int64_t(events_))},
                             {"frames", Value(int64_t(frames_))},
                             {"screens", screens},
                             {"quits", Value(int64_t(quits_))},
                             {"alertsAnswered", Value(int64_t(alertsAnswered_))}};
    out_ << summary.toJson() << '\n' << std::flush;
    return 0;
}

}  // namespace engine
