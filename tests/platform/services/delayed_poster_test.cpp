/*
 * Covers delayed work and notifications. Advance moves a DelayedPoster's clock and passes due work
 * to the Dispatcher, and the work runs when RunPosted drains that dispatcher, so the tests look at
 * their flags before or after the drain. The last test raises a Notification directly, with no
 * dispatcher in between.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Dispatcher.h"
#include "platform/core/Log.h"
#include "platform/services/DelayedPoster.h"
#include "platform/services/Notification.h"
#include "tests/support/RunPosted.h"

namespace platform::services {
namespace {

TEST(DelayedPoster, PostsDueWorkInDueOrderTiesInSchedulingOrder) {
    Dispatcher dispatcher;
    DelayedPoster poster(dispatcher);
    std::string order;
    // Work due at exactly 2 counts as reached by Advance(2), so 'c' follows the two ties at 1, and
    // just 'd', due at 3, stays waiting.
    poster.Post(2, [&] { order += 'c'; });
    poster.Post(1, [&] { order += 'a'; });
    poster.Post(1, [&] { order += 'b'; });
    poster.Post(3, [&] { order += 'd'; });
    poster.Post(0, [&] { order += '0'; });
    poster.Advance(2);
    EXPECT_EQ(order, "");
    testing_support::RunPosted(dispatcher);
    EXPECT_EQ(order, "0abc");
    EXPECT_EQ(poster.waiting(), 1u);
}

TEST(DelayedPoster, WorkOfADestroyedPosterDoesNothing) {
    Dispatcher dispatcher;
    bool ran = false;
    {
        DelayedPoster poster(dispatcher);
        poster.Post(0, [&] { ran = true; });
    }
    testing_support::RunPosted(dispatcher);
    EXPECT_FALSE(ran);
}

TEST(DelayedPoster, RefusesBadSteps) {
    Dispatcher dispatcher;
    DelayedPoster poster(dispatcher);
    EXPECT_THROW(poster.Advance(-0.1), std::invalid_argument);
    // NaN compares false with everything, so a plain "less than zero" test would let it through.
    EXPECT_THROW(poster.Advance(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_EQ(poster.now(), 0);
}

TEST(Notification, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Log::Clear();
    Notification<int> n("test notification");
    std::vector<int> seen;
    n.Subscribe([](int) { throw std::runtime_error("boom"); });
    // The negated value would show up as -5 if the removed handler still ran.
    const SubscriptionId gone = n.Subscribe([&](int v) { seen.push_back(-v); });
    n.Subscribe([&](int v) { seen.push_back(v); });
    n.Unsubscribe(gone);
    n.Raise(5);
    EXPECT_EQ(seen, std::vector<int>{5});
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find("test notification handler failed: boom"), std::string::npos);
}

} // namespace
} // namespace platform::services
