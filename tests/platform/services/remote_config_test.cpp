/*
 * Checks when LocalRemoteConfig reports a fetch and with which origin. FetchConfigs starts the
 * wait, Advance moves the clock through the latency, and the fetchCompleted subscribers are called
 * when the dispatcher is drained.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Dispatcher.h"
#include "platform/services/LocalRemoteConfig.h"
#include "tests/support/RunPosted.h"

namespace platform::services {
namespace {

class RemoteConfigOrigin : public ::testing::TestWithParam<ConfigOrigin> {};

TEST_P(RemoteConfigOrigin, CompletesWithTheConfiguredOriginAfterTheLatency) {
    Dispatcher dispatcher;
    LocalRemoteConfig config(dispatcher, {GetParam(), 0.5});
    std::vector<ConfigOrigin> completed;
    config.fetchCompleted.Subscribe([&](const ConfigResponse& r) { completed.push_back(r.origin); });

    config.FetchConfigs(UserAttributes{}, AppAttributes{});
    // The fetch above keeps the origin it started with, so the change must not show in its
    // response.
    config.SetOrigin(ConfigOrigin::Cached); // later fetches only
    // Two steps of 0.25 add up to exactly 0.5 in binary floating point, so the second one lands on
    // the deadline without rounding error.
    config.Advance(0.25);
    testing_support::RunPosted(dispatcher);
    EXPECT_TRUE(completed.empty());
    config.Advance(0.25);
    EXPECT_TRUE(completed.empty()) << "the completion waits for the drain";
    testing_support::RunPosted(dispatcher);
    EXPECT_EQ(completed, std::vector<ConfigOrigin>{GetParam()});
    EXPECT_EQ(config.fetchCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Origins, RemoteConfigOrigin,
                         ::testing::Values(ConfigOrigin::Default, ConfigOrigin::Cached, ConfigOrigin::Remote,
                                           static_cast<ConfigOrigin>(5)));

TEST(RemoteConfig, EachFetchCompletesOnceForEverySubscriber) {
    Dispatcher dispatcher;
    LocalRemoteConfig config(dispatcher);
    int calls = 0;
    config.fetchCompleted.Subscribe([&](const ConfigResponse&) { ++calls; });
    config.fetchCompleted.Subscribe([&](const ConfigResponse&) { ++calls; });
    config.FetchConfigs({}, {});
    config.FetchConfigs({}, {});
    testing_support::RunPosted(dispatcher);
    // Two fetches times two subscribers make 4 calls; a completion delivered again by this second
    // drain would raise the count.
    testing_support::RunPosted(dispatcher);
    EXPECT_EQ(calls, 4);
}

TEST(RemoteConfig, RefusesANegativeLatency) {
    Dispatcher dispatcher;
    EXPECT_THROW(LocalRemoteConfig(dispatcher, {ConfigOrigin::Remote, -1}), std::invalid_argument);
}

} // namespace
} // namespace platform::services
