#pragma once
// Work that a backend wants delivered on the main thread after some game time: it waits here until
// `Advance` has moved the backend's clock past its due time and is then posted to the dispatcher, which
// the frame loop drains. Due work goes out in due-time order, ties in the order it was scheduled. No wall
// clock is read; the owner's driver decides how fast time passes.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Dispatcher.h"

namespace platform::services {

class DelayedPoster {
public:
    explicit DelayedPoster(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}
    DelayedPoster(const DelayedPoster&) = delete;
    DelayedPoster& operator=(const DelayedPoster&) = delete;

    // A delay of 0 (or less) posts at once. Work still queued in the dispatcher when this poster is
    // destroyed does nothing when drained.
    void Post(double delaySeconds, std::function<void()> work);
    // Time passes; throws std::invalid_argument for a negative or non-finite step.
    void Advance(double seconds);

    double now() const { return now_; }
    std::size_t waiting() const { return waiting_.size(); }

private:
    struct Waiting {
        double due;
        std::uint64_t order;
        std::function<void()> work;
    };
    void PostNow(std::function<void()> work);

    Dispatcher& dispatcher_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    std::vector<Waiting> waiting_; // sorted by (due, order)
    std::uint64_t nextOrder_ = 0;
    double now_ = 0;
};

} // namespace platform::services
