// Tweens: property interpolation on the frame clock with the five easing curves.
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Node.h"

namespace engine {

// An entry is live while node is set and alive has not expired; clearing node is how it is
// cancelled or finished. node is a bare pointer, so alive must be checked before it is
// dereferenced.
struct TweenScheduler::Entry {
    TweenId id;
    Node* node;
    std::weak_ptr<char> alive;
    double duration, delay, elapsed = 0;
    TweenTo to;
    // Filled by advance() on the first step past the delay; meaningless while started is false.
    TweenTo from;
    bool started = false;
    Ease ease;
    std::function<void()> onComplete;
};

TweenScheduler::TweenScheduler() = default;
TweenScheduler::~TweenScheduler() = default;

namespace {

float bounceOut(float t) {
    // Four parabolas of the same steepness, each lifted so that it meets its neighbour. At t = 1/p
    // the first gives 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 = 1.
    constexpr float s = 7.5625f, p = 2.75f;
    if (t < 1 / p) return s * t * t;
    if (t < 2 / p) {
        t -= 1.5f / p;
        return s * t * t + 0.75f;
    }
    if (t < 2.5f / p) {
        t -= 2.25f / p;
        return s * t * t + 0.9375f;
    }
    t -= 2.625f / p;
    return s * t * t + 0.984375f;
}

float bounceIn(float t) { return 1 - bounceOut(1 - t); }

// Only to's set fields are tested: advance() fills all six fields of from, so the matching start
// value is there to dereference.
void apply(Node& n, const TweenTo& from, const TweenTo& to, float k) {
    auto lerp = [k](float a, float b) { return a + (b - a) * k; };
    if (to.x) n.x = lerp(*from.x, *to.x);
    if (to.y) n.y = lerp(*from.y, *to.y);
    if (to.scaleX) n.scaleX = lerp(*from.scaleX, *to.scaleX);
    if (to.scaleY) n.scaleY = lerp(*from.scaleY, *to.scaleY);
    if (to.alpha) n.alpha = lerp(*from.alpha, *to.alpha);
    if (to.rotation) n.rotation = lerp(*from.rotation, *to.rotation);
}

}  // namespace

float TweenScheduler::ease(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float period = 0.3f, shift = period / 4;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::EaseOut: {
            float inv = t - 1;
            return inv * inv * inv + 1;
        }
        case Ease::EaseOutElastic:
            // The ends are returned exactly, since the decaying sine has not died out by t = 1:
            // the formula would give about 1.0005 there.
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t - shift) * (2 * kPi) / period) + 1;
        case Ease::EaseInElastic: {
            if (t == 0 || t == 1) return t;
            float inv = t - 1;
            return -std::pow(2.0f, 10 * inv) * std::sin((inv - shift) * (2 * kPi) / period);
        }
        case Ease::EaseInOutBounce:
            // At t = 0.25 this is half of bounceIn(0.5) = 0.234, about 0.117; the two halves meet
            // at 0.5.
            return t < 0.5f ? 0.5f * bounceIn(t * 2) : 0.5f * bounceOut(t * 2 - 1) + 0.5f;
    }
    return t;
}

TweenId TweenScheduler::tween(Node& target, double seconds, TweenTo to, Ease e, double delay,
                              std::function<void()> onComplete) {
    Entry entry{next_++, &target, target.lifetime().watch(), std::max(0.0, seconds), std::max(0.0, delay)};
    entry.to = to;
    entry.ease = e;
    entry.onComplete = std::move(onComplete);
    entries_.push_back(std::move(entry));
    return entries_.back().id;
}

// Only marks the entry; the sweep in advance() erases it. An unknown or finished id changes
// nothing.
void TweenScheduler::remove(TweenId id) {
    for (auto& e : entries_)
        if (e.id == id) e.node = nullptr;
}

void TweenScheduler::removeTweensOf(Node& target) {
    for (auto& e : entries_)
        if (e.node == &target) e.node = nullptr;
}

bool TweenScheduler::isTweening(const Node& target) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.node == &target && !e.alive.expired(); });
}

int TweenScheduler::count() const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [](const Entry& e) { return e.node && !e.alive.expired(); }));
}

void TweenScheduler::advance(double dt) {
    // Tweens started by a completion begin with the next frame; completions run after the sweep
    // so they may add and remove tweens freely.
    std::vector<std::pair<std::weak_ptr<char>, std::function<void()>>> done;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.node || e.alive.expired()) {
            e.node = nullptr;
            continue;
        }
        e.elapsed += dt;
        if (e.elapsed < e.delay) continue;
        Node& node = *e.node;
        if (!e.started) {
            e.started = true;
            e.from = {node.x, node.y, node.scaleX, node.scaleY, node.alpha, node.rotation};
        }
        // Time past the delay already counts: with delay 0.1, duration 0.5 and elapsed 0.35, t is
        // 0.5. A zero duration finishes on its first step.
        double t = e.duration > 0 ? (e.elapsed - e.delay) / e.duration : 1.0;
        // Summed frame steps can fall a hair short of the duration; the tolerance saves an extra
        // frame, and k is then exactly 1.
        bool finished = t >= 1 - 1e-9;
        apply(node, e.from, e.to, finished ? 1.0f : ease(e.ease, float(t)));
        if (finished) {
            // The lifetime goes along with the callback because an earlier completion may destroy
            // this one's node.
            if (e.onComplete) done.emplace_back(e.alive, std::move(e.onComplete));
            e.node = nullptr;
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.node == nullptr; });
    for (auto& [alive, fn] : done)
        if (!alive.expired()) fn();
}

}  // namespace engine
