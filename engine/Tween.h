// The shared tween scheduler, advanced once per frame from the Clock: moves, scales, fades and
// turns a node's properties to target values over a duration with an easing curve, after an
// optional delay, then runs its completion. A tween whose node has died is dropped without its
// completion. Main thread only.
#pragma once
#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Node;

enum class Ease { Linear, EaseOut, EaseOutElastic, EaseInElastic, EaseInOutBounce };

// Targets; unset fields are left alone. rotation in radians. width/height act through scale.
struct TweenTo {
    std::optional<float> x, y, scaleX, scaleY, alpha, rotation;
    TweenTo& moveTo(float nx, float ny) { x = nx; y = ny; return *this; }
    TweenTo& scaleTo(float s) { scaleX = scaleY = s; return *this; }
    TweenTo& fadeTo(float a) { alpha = a; return *this; }
    TweenTo& rotateTo(float r) { rotation = r; return *this; }
};

using TweenId = unsigned;

class TweenScheduler {
public:
    TweenScheduler();
    ~TweenScheduler();  // out of line: the entries are defined in the .cpp
    // Starting values are read when the delay has run out, as a tween written after another on
    // the same node expects.
    TweenId tween(Node& target, double seconds, TweenTo to, Ease ease = Ease::Linear, double delay = 0,
                  std::function<void()> onComplete = {});
    void remove(TweenId id);          // no completion
    void removeTweensOf(Node& target);  // no completions
    bool isTweening(const Node& target) const;
    void advance(double dt);          // called by the loop once per frame
    int count() const;

    static float ease(Ease e, float t);  // t in [0,1]

private:
    struct Entry;
    std::vector<Entry> entries_;
    TweenId next_ = 1;
};

}  // namespace engine
