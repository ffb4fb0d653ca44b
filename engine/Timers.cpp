// One-shot and per-frame timers on the frame clock, each tied to its owner's lifetime.
#include "engine/Timers.h"

#include <algorithm>
#include <limits>

namespace engine {

struct Timers::Timer {
    TimerId id;
    double due;  // seconds on the clock
    std::weak_ptr<char> alive;
    std::function<void()> fn;
    std::function<bool()> busy;  // everyFrameWhile: runs instead of fn
    bool wants = true;           // what it said last
};

Timers::Timers() = default;
Timers::~Timers() = default;

// Frames are whole steps of 1/60 s added up in floating point; a timer due "at" a frame must not
// slip to the next one by a rounding error.
static constexpr double kSlack = 1e-7;

TimerId Timers::after(double ms, const Lifetime& owner, std::function<void()> fn) {
    TimerId id = next_++;
    timers_.push_back({id, now_ + std::max(0.0, ms) / 1000.0, owner.watch(), std::move(fn), {}, true});
    return id;
}

TimerId Timers::everyFrame(const Lifetime& owner, std::function<void()> fn) {
    TimerId id = next_++;
    perFrame_.push_back({id, 0, owner.watch(), std::move(fn), {}, true});
    return id;
}

TimerId Timers::everyFrameWhile(const Lifetime& owner, std::function<bool()> fn) {
    TimerId id = next_++;
    // fn stays set so that cancel() and the dead-entry sweep treat it like the others.
    perFrame_.push_back({id, 0, owner.watch(), [] {}, std::move(fn), true});
    return id;
}

void Timers::cancel(TimerId id) {
    for (auto& t : timers_)
        if (t.id == id) t.fn = nullptr;
    for (auto& t : perFrame_)
        if (t.id == id) t.fn = nullptr;
}

void Timers::runDue(double now) {
    now_ = std::max(now_, now);
    TimerId firstNew = next_;
    for (;;) {
        // The earliest due timer set before this call; ties go in the order they were set.
        int best = -1;
        for (int i = 0; i < int(timers_.size()); ++i) {
            const Timer& t = timers_[i];
            if (t.id >= firstNew || t.due > now_ + kSlack) continue;
            if (best < 0 || t.due < timers_[best].due || (t.due == timers_[best].due && t.id < timers_[best].id))
                best = i;
        }
        if (best < 0) break;
        Timer t = std::move(timers_[best]);
        timers_.erase(timers_.begin() + best);
        if (t.fn && !t.alive.expired()) t.fn();
    }
    std::erase_if(timers_, [](const Timer& t) { return !t.fn || t.alive.expired(); });
}

void Timers::runFrame() {
    size_t n = perFrame_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!perFrame_[i].fn || perFrame_[i].alive.expired()) continue;
        if (perFrame_[i].busy) {
            auto busy = perFrame_[i].busy;  // the callback may add to the list or cancel itself
            bool wants = busy();
            if (i < perFrame_.size()) perFrame_[i].wants = wants;
            continue;
        }
        auto fn = perFrame_[i].fn;
        fn();
    }
    std::erase_if(perFrame_, [](const Timer& t) { return !t.fn || t.alive.expired(); });
}

int Timers::pending() const {
    auto live = [](const Timer& t) { return t.fn && !t.alive.expired(); };
    return int(std::count_if(timers_.begin(), timers_.end(), live) +
               std::count_if(perFrame_.begin(), perFrame_.end(), live));
}

bool Timers::wantFrames() const {
    return std::any_of(perFrame_.begin(), perFrame_.end(),
                       [](const Timer& t) { return t.fn && !t.alive.expired() && t.wants; });
}

double Timers::nextDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const Timer& t : timers_)
        if (t.fn && !t.alive.expired()) due = std::min(due, t.due);
    return due;
}

}  // namespace engine
