/*
 * Drives the dependency check and event logging of EventAnalytics and reads the outcome from a
 * TelemetryRecorder. CheckAndFixDependenciesAsync only queues a continuation;
 * CompletePendingChecks later runs it on another thread, with the status configured by then, and
 * records an event. Checks still queued when the object is destroyed are dropped without a call or
 * a record. LogEvent needs no such step and records at once.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/EventAnalytics.h"
#include "platform/services/TelemetryRecorder.h"

namespace platform::services {
namespace {

class DependencyCheck : public ::testing::TestWithParam<DependencyStatus> {
protected:
    void SetUp() override { Log::Clear(); }
    TelemetryRecorder recorder;
};

TEST_P(DependencyCheck, ContinuationRunsOffTheMainThreadWithTheConfiguredStatus) {
    // The constructor gets a status that is not among the tested parameters, so a match further
    // down proves that SetDependencyStatus replaced it.
    EventAnalytics analytics(recorder, {}, DependencyStatus::UnavailableOther);
    analytics.SetDependencyStatus(GetParam());
    std::thread::id ranOn;
    std::optional<DependencyStatus> reported;
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        ranOn = std::this_thread::get_id();
        reported = status;
        if (status == DependencyStatus::Available) {
            // The continuation calls back into analytics from the other thread while
            // CompletePendingChecks is still under way, so holding a lock that these methods also
            // take would deadlock here.
            EXPECT_EQ(analytics.DefaultApp(), AnalyticsApp{"default"});
            analytics.SetAnalyticsCollectionEnabled(true);
        }
    });
    EXPECT_FALSE(reported) << "the check finishes later, not inside the call";
    EXPECT_EQ(analytics.PendingChecks(), 1u);

    analytics.CompletePendingChecks();
    // Reading reported and ranOn without a lock relies on CompletePendingChecks returning after
    // the continuation has finished.
    ASSERT_TRUE(reported);
    EXPECT_EQ(*reported, GetParam());
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(analytics.PendingChecks(), 0u);
    // The continuation switches collection on for Available alone, so the other three statuses
    // also show that collection starts out off.
    EXPECT_EQ(analytics.IsCollectionEnabled(), GetParam() == DependencyStatus::Available);

    const auto events = recorder.Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].kind, TelemetryKind::DependencyCheck);
    EXPECT_EQ(events[0].fields,
              (std::vector<TelemetryField>{{"status", DependencyStatusName(GetParam())},
                                           {"code", static_cast<std::int64_t>(GetParam())}}));
}

// The value 42 matches no named status and must still pass through as code 42. Its name also
// becomes part of a test name, and GoogleTest wants those unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Statuses, DependencyCheck,
                         ::testing::Values(DependencyStatus::Available, DependencyStatus::UnavailableMissing,
                                           DependencyStatus::UnavailableUpdateRequired,
                                           static_cast<DependencyStatus>(42)),
                         [](const auto& info) { return DependencyStatusName(info.param); });

TEST(EventAnalytics, AThrowingContinuationIsLoggedAndTheNextStillRuns) {
    Log::Clear();
    TelemetryRecorder recorder;
    EventAnalytics analytics(recorder);
    bool secondRan = false;
    // The throwing check is queued first, so secondRan can become true only if the exception stays
    // contained within its own continuation.
    analytics.CheckAndFixDependenciesAsync(
        [](DependencyStatus) { throw std::runtime_error("handler broke"); });
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus) { secondRan = true; });
    analytics.CompletePendingChecks();
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(Log::Errors().size(), 1u);
    EXPECT_TRUE(Log::Contains("handler broke"));
}

TEST(EventAnalytics, ChecksNotCompletedBeforeDestructionNeverRun) {
    TelemetryRecorder recorder;
    bool ran = false;
    {
        EventAnalytics analytics(recorder);
        analytics.CheckAndFixDependenciesAsync([&](DependencyStatus) { ran = true; });
    }
    // The flag is declared outside the scope, so a continuation run during destruction would still
    // be seen here.
    EXPECT_FALSE(ran);
    EXPECT_TRUE(recorder.Events().empty());
}

TEST(EventAnalytics, EventsKeepTheirTypedParametersInOrder) {
    TelemetryRecorder recorder;
    EventAnalytics analytics(recorder);
    analytics.LogEvent("");
    analytics.LogEvent(EventAnalytics::kEventLogin);
    analytics.LogEvent("ad_impression", {{"ad_source", std::string("net")},
                                         {"value", 0.5},
                                         {EventAnalytics::kParameterLevel, std::int64_t{3}}});
    const auto events = recorder.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "") << "an empty name is still handed over";
    EXPECT_EQ(events[1].name, "login");
    EXPECT_EQ(events[2].fields, (std::vector<TelemetryField>{
                                    {"ad_source", "net"}, {"value", 0.5}, {"level", std::int64_t{3}}}));
}

} // namespace
} // namespace platform::services
