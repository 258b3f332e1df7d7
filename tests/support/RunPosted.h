#pragma once
// Runs the work posted to a dispatcher, as the frame loop does once a frame (without its guard): how a
// test lets queued notifications arrive. Header only.
#include "platform/core/Dispatcher.h"

#include <functional>

namespace testing_support {

inline void RunPosted(platform::Dispatcher& dispatcher) {
    dispatcher.Drain([](std::function<void()>& work) { work(); });
}

} // namespace testing_support
