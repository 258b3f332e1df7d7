/*
 * Gathers frame times in windows of 60 and, when one is full, moves a stored pixel ratio by at
 * most one step; the queries cap that ratio by the device's own.
 */
#include "platform/window/RenderScale.h"

#include <algorithm>

namespace platform::window {

void RenderScale::Frame(double seconds, double devicePixelRatio) {
    frames_[std::size_t(count_++)] = seconds;
    if (count_ < kWindow) return;
    count_ = 0;
    // The median: one stall (a hidden page shown again, a garbage collection) is not a slow second.
    auto middle = frames_.begin() + kWindow / 2;
    std::nth_element(frames_.begin(), middle, frames_.end());
    if (*middle > kLate) {
        // Steps from the ratio in use, not the stored one: on a 1.5 device a stored 2 goes to
        // 1.25, where 1.75 would change nothing.
        ratio_ = std::max(kFloor, worldPixelRatio(devicePixelRatio) - kStep);
        steady_ = 0;
    } else if (*middle < kOnTime && ++steady_ >= kSteadyWindows) {
        ratio_ = std::min(kCap, ratio_ + kStep);
        steady_ = 0;
    } else if (*middle >= kOnTime) {
        // A median between kOnTime and kLate leaves the ratio alone but restarts the count of
        // steady windows, which prevents swinging back and forth.
        steady_ = 0;
    }
}

double RenderScale::worldPixelRatio(double devicePixelRatio) const {
    return std::min(devicePixelRatio, ratio_);
}

float RenderScale::worldScale(double devicePixelRatio) const {
    return devicePixelRatio > 0 ? float(worldPixelRatio(devicePixelRatio) / devicePixelRatio) : 1.0f;
}

} // namespace platform::window
