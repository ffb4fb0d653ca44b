// The only door between threads: the audio thread's channel-finished reports and the HTTP
// worker's results are posted here from any thread and run on the main thread between frames.
#pragma once
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainQueue {
public:
    void post(std::function<void()> task) {
        std::function<void()> wake;
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            wake = wake_;
        }
        if (wake) wake();
    }

    // Called (on the posting thread) after every post: a sleeping loop is woken by it.
    void setWake(std::function<void()> wake) {
        std::lock_guard lock(mutex_);
        wake_ = std::move(wake);
    }

    // Runs what was queued before the call; tasks posted while draining wait for the next drain,
    // so one frame's work is bounded. Main thread only. Returns how many ran.
    int drain() {
        std::deque<std::function<void()>> now;
        {
            std::lock_guard lock(mutex_);
            now.swap(tasks_);
        }
        for (auto& t : now) t();
        return int(now.size());
    }

    bool empty() const {
        std::lock_guard lock(mutex_);
        return tasks_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
    std::function<void()> wake_;
};

}  // namespace engine
