#pragma once
// A queue of work handed to the main thread from anywhere; the frame loop drains it once per frame.
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class Dispatcher {
public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    // Runs what was queued before the call; work posted while draining waits for the next drain.
    template <class Guard> void Drain(Guard&& guard) {
        {
            std::lock_guard lock(mutex_);
            running_.swap(queue_);
        }
        for (auto& work : running_)
            guard(work);
        running_.clear();
    }
    bool Empty() const {
        std::lock_guard lock(mutex_);
        return queue_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_, running_;
};

} // namespace platform
