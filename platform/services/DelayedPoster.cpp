/*
 * Keeps delayed work in a sorted list against a clock that only Advance moves. Because the list is
 * sorted, the due work is always its front part, which Advance passes on through PostNow.
 */
#include "platform/services/DelayedPoster.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace platform::services {

void DelayedPoster::PostNow(std::function<void()> work) {
    // Holds a weak reference to alive_ instead of the poster itself: once the poster is gone the
    // reference has expired and the work is skipped.
    dispatcher_.Post([alive = std::weak_ptr<char>(alive_), work = std::move(work)] {
        if (!alive.expired()) work();
    });
}

void DelayedPoster::Post(double delaySeconds, std::function<void()> work) {
    // Written as a negation so that NaN also posts at once and never enters the sorted list.
    if (!(delaySeconds > 0)) {
        PostNow(std::move(work));
        return;
    }
    Waiting w{now_ + delaySeconds, nextOrder_++, std::move(work)};
    auto at = std::upper_bound(waiting_.begin(), waiting_.end(), w, [](const Waiting& a, const Waiting& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    waiting_.insert(at, std::move(w));
}

void DelayedPoster::Advance(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("service clock: a time step must be finite and not negative, got " +
                                    std::to_string(seconds));
    now_ += seconds;
    auto end = waiting_.begin();
    while (end != waiting_.end() && end->due <= now_)
        ++end;
    for (auto it = waiting_.begin(); it != end; ++it)
        PostNow(std::move(it->work));
    waiting_.erase(waiting_.begin(), end);
}

} // namespace platform::services
