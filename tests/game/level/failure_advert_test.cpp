// The failure telemetry and the failure-advert counter across runs, for the spikes (at 2) and the
// volume beyond the track edge: every second level-mode failure is the one that offers an interstitial,
// whichever hazard caused it; in endless mode every edge failure does.
#include "tests/game/level/HazardRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hazard_test {
namespace {

using Names = std::vector<std::string>;

enum class Hazard { Spike, Edge };

struct CounterCase {
    const char* name;
    int mode;
    int removeAds;
    int startCounter;
    std::vector<Hazard> failures;           // one run each, in order
    std::vector<int> counters;              // FailAdsCounter after each failure
    std::vector<std::size_t> interstitials; // requests so far after each failure
    Names reported;                         // every event reported in all the runs
};

// Runs the rig through one failure per entry, each in a fresh load of the scene; checks the counter and
// the interstitial requests after each.
void RunFailures(HazardRig& rig, const CounterCase& c) {
    rig.place = [&c](HazardRig& r) {
        const std::size_t run = std::size_t(r.builds - 1);
        if (run >= c.failures.size()) return;
        if (c.failures[run] == Hazard::Spike)
            r.Spikes(3);
        else
            r.EdgeVolume(3);
    };
    rig.Start();
    rig.data->ModeNum = c.mode;
    rig.data->RemoveAdsGetSet(c.removeAds);
    rig.data->FailAdsCounter = c.startCounter;
    for (std::size_t i = 0; i < c.failures.size(); ++i) {
        SCOPED_TRACE("failure " + std::to_string(i + 1));
        const int loads = rig.world.engine().sceneLoadCount();
        ASSERT_TRUE(rig.RunUntil([&] { return rig.tally().failures.size() == i + 1; }));
        EXPECT_EQ(rig.tally().failures.back().cause,
                  c.failures[i] == Hazard::Spike ? "SpikeHit" : "OutOfBoundary");
        EXPECT_EQ(rig.data->FailAdsCounter, c.counters.at(i));
        EXPECT_EQ(rig.InterstitialRequests(), c.interstitials.at(i));
        EXPECT_TRUE(rig.body->isKinematic);
        rig.kit.recorders.ads().Close(); // an interstitial offered holds the reload until it closes
        rig.world.RunFrames(1);
        EXPECT_EQ(rig.world.engine().sceneLoadCount(), loads + 1) << "each failure reloads the scene";
    }
}

class FailureAdvertTest : public ::testing::TestWithParam<CounterCase> {};

TEST_P(FailureAdvertTest, CounterTelemetryAndAdverts) {
    const CounterCase& c = GetParam();
    HazardRig rig;
    RunFailures(rig, c);
    EXPECT_EQ(rig.Reported(), c.reported);
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

const char* const kFailed = "Mode_2048_Failed_Level_3";
const char* const kSpikeAd = "Fail_Level_3_SpikeHit_Interstitial_Ad";
const char* const kEdgeAd = "Fail_Level_3_OutOfBoundary_Interstitial_Ad";
const char* const kEndlessFailed = "Mode_Infinity_OutOfBoundary";
const char* const kEndlessAd = "Infinity_Mode_Fail_SpikeHit_Interstitial_Ad";

INSTANTIATE_TEST_SUITE_P(
    Runs, FailureAdvertTest,
    ::testing::Values(CounterCase{"TwoSpikeFailuresOfferOneAdvertOnTheSecond",
                                  0,
                                  0,
                                  0,
                                  {Hazard::Spike, Hazard::Spike},
                                  {1, 0},
                                  {0, 1},
                                  {kFailed, kFailed, kSpikeAd}},
                      CounterCase{"TwoEdgeFailuresLogOnlyTheSecond",
                                  0,
                                  0,
                                  0,
                                  {Hazard::Edge, Hazard::Edge},
                                  {1, 0},
                                  {0, 1},
                                  {kFailed, kEdgeAd}},
                      CounterCase{"AnEdgeFailureAfterASpikeFailureIsTheSecond",
                                  0,
                                  0,
                                  0,
                                  {Hazard::Spike, Hazard::Edge},
                                  {1, 0},
                                  {0, 1},
                                  {kFailed, kFailed, kEdgeAd}},
                      CounterCase{"ASpikeFailureAfterAnEdgeFailureIsTheSecond",
                                  0,
                                  0,
                                  0,
                                  {Hazard::Edge, Hazard::Spike, Hazard::Spike},
                                  {1, 0, 1},
                                  {0, 1, 1},
                                  {kFailed, kSpikeAd, kFailed}},
                      CounterCase{"RemovedAdsKeepTheFailureEventsAndDropTheAdverts",
                                  0,
                                  1,
                                  0,
                                  {Hazard::Spike, Hazard::Edge, Hazard::Edge, Hazard::Spike},
                                  {1, 0, 1, 0},
                                  {0, 0, 0, 0},
                                  {kFailed, kFailed, kFailed}},
                      CounterCase{"EndlessEdgeFailuresAllOfferAnAdvertAndResetALevelModeCounter",
                                  1,
                                  0,
                                  1,
                                  {Hazard::Edge, Hazard::Edge},
                                  {0, 0},
                                  {1, 2},
                                  {kEndlessFailed, kEndlessAd, kEndlessFailed, kEndlessAd}},
                      CounterCase{"EndlessRemovedAdsLogEveryFailure",
                                  1,
                                  1,
                                  0,
                                  {Hazard::Edge, Hazard::Edge},
                                  {0, 0},
                                  {0, 0},
                                  {kEndlessFailed, kEndlessFailed}}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole telemetry of the failures that offer an advert, in order, as each service receives it.
TEST(FailureTelemetry, ExactEventsOfEachFailure) {
    struct Case {
        const char* name;
        int mode;
        Hazard hazard;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"spike",
         0,
         Hazard::Spike,
         {"event_reporting report Mode_2048_Failed_Level_7", "event_reporting send_buffer  events=1",
          "progression_analytics progression Mode_2048_Failed_Level_7_SpikeHit status=fail",
          "event_reporting report Fail_Level_7_SpikeHit_Interstitial_Ad",
          "event_reporting send_buffer  events=1",
          "progression_analytics design Fail_Level_7_SpikeHit_Interstitial_Ad",
          "event_analytics event Fail_Level_7_SpikeHit_Interstitial_Ad"}},
        {"edge",
         0,
         Hazard::Edge,
         {"event_reporting report Mode_2048_Failed_Level_7", "event_reporting send_buffer  events=1",
          "progression_analytics progression Mode_2048_Failed_Level_7_OutOfBoundary status=fail",
          "event_reporting report Fail_Level_7_OutOfBoundary_Interstitial_Ad",
          "event_reporting send_buffer  events=1",
          "progression_analytics design Fail_Level_7_OutOfBoundary_Interstitial_Ad",
          "event_analytics event Fail_Level_7_OutOfBoundary_Interstitial_Ad"}},
        {"endless edge",
         1,
         Hazard::Edge,
         {"event_reporting report Mode_Infinity_OutOfBoundary", "event_reporting send_buffer  events=1",
          "progression_analytics progression Mode_Infinity_OutOfBoundary status=fail",
          "event_reporting report Infinity_Mode_Fail_SpikeHit_Interstitial_Ad",
          "event_reporting send_buffer  events=1",
          "progression_analytics design Infinity_Mode_Fail_SpikeHit_Interstitial_Ad",
          "event_analytics event Infinity_Mode_Fail_SpikeHit_Interstitial_Ad"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HazardRig rig;
        rig.levelNumber = 7;
        rig.place = [&c](HazardRig& r) {
            if (c.hazard == Hazard::Spike)
                r.Spikes(3);
            else
                r.EdgeVolume(3);
        };
        rig.Start();
        rig.data->ModeNum = c.mode;
        rig.data->FailAdsCounter = 1; // this failure is the second
        const std::size_t before = rig.recorders.telemetry().Events().size();
        ASSERT_TRUE(rig.RunUntil([&] { return !rig.tally().failures.empty(); }));
        const std::vector<std::string> all = rig.recorders.Described();
        ASSERT_GE(all.size(), before + c.lines.size());
        const auto failure = all.begin() + std::ptrdiff_t(before);
        EXPECT_EQ(std::vector<std::string>(failure, failure + std::ptrdiff_t(c.lines.size())), c.lines);
        // Then the loaded interstitial is shown, with the telemetry of its impression.
        EXPECT_EQ(rig.recorders.AdCalls(platform::services::AdCallKind::ShowInterstitial).size(), 1u);
        EXPECT_NE(std::find(failure, all.end(),
                            "progression_analytics ad  action=show ad_type=interstitial "
                            "ad_sdk_name=SimulatedNetwork placement="),
                  all.end());
    }
}

// A ball of 2 that meets two hazards in one physics step (two spike strips side by side, or spikes
// over the edge volume) fails once: the first hazard's failure freezes it, and a frozen ball fails no
// more before the reload, so the failure is logged and counted once and offers no advert as the first.
TEST(FailureOnce, TwoHazardsMetInOneStepFailTheRunOnce) {
    struct Case {
        const char* name;
        std::vector<Hazard> hazards; // all at the same place, in order of creation
        const char* cause;
        Names reported;
    };
    const std::vector<Case> cases = {
        {"two spike strips", {Hazard::Spike, Hazard::Spike}, "SpikeHit", {kFailed}},
        {"spikes, then the edge", {Hazard::Spike, Hazard::Edge}, "SpikeHit", {kFailed}},
        {"the edge, then spikes", {Hazard::Edge, Hazard::Spike}, "OutOfBoundary", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HazardRig rig;
        rig.place = [&c](HazardRig& r) {
            if (r.builds > 1) return;
            for (Hazard h : c.hazards)
                if (h == Hazard::Spike)
                    r.Spikes(3);
                else
                    r.EdgeVolume(3);
        };
        rig.Start();
        ASSERT_TRUE(rig.RunUntil([&] { return !rig.tally().failures.empty(); }));
        rig.world.RunFrames(1);
        EXPECT_EQ(rig.world.engine().sceneLoadCount(), 2) << "the scene reloads once";
        EXPECT_EQ(rig.tally().failures.size(), 1u);
        EXPECT_EQ(rig.tally().failures.front().cause, c.cause);
        EXPECT_EQ(rig.Reported(), c.reported);
        EXPECT_EQ(rig.data->FailAdsCounter, 1);
        EXPECT_EQ(rig.InterstitialRequests(), 0u);
        EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
    }
}

TEST(FailTrigger, ActsOnceOnThePlayerAndIgnoresEverythingElse) {
    HazardRig rig;
    game::FailTrigger* edge = nullptr;
    game::BallPhysics* loose = nullptr;
    rig.place = [&](HazardRig& r) {
        if (r.builds > 1) return;
        edge = &r.EdgeVolume(6);
        loose = &r.LooseBall(1, {0, 0.5f * RowScale(1), 3});
    };
    rig.Start();
    // The loose 4 is pushed ahead of the player into the volume first.
    ASSERT_TRUE(rig.RunUntil([&] { return loose->transform().position().z > 6; }, 3));
    EXPECT_TRUE(edge->gameObject().activeSelf());
    EXPECT_TRUE(rig.tally().failures.empty());

    ASSERT_TRUE(rig.RunUntil([&] { return !rig.tally().failures.empty(); }));
    EXPECT_FALSE(edge->gameObject().activeSelf()) << "the volume deactivates itself";
    EXPECT_EQ(rig.data->FailAdsCounter, 1);
    rig.world.RunSeconds(1);
    EXPECT_EQ(rig.tally().failures.size(), 1u);
    EXPECT_EQ(rig.world.engine().sceneLoadCount(), 2);
}

} // namespace
} // namespace hazard_test
