// The uplink as the game uses it: events of services with a collector get their identity and are
// queued before Record returns; a level's end sends them; the remote settings come with their origin.
#include "UploadTestSupport.h"
#include "platform/core/Dispatcher.h"
#include "platform/upload/HttpRemoteConfig.h"
#include "platform/upload/Uplink.h"
#include "tests/support/RunPosted.h"

#include "tests/support/AllocationCounter.h"

namespace platform::upload::test {
namespace {

using services::TelemetryService;

class UplinkTest : public UploadTest {
protected:
    UplinkOptions Options(std::array<std::string, 3> collectors) {
        UplinkOptions options;
        options.directory = dir_ / "upload";
        options.session = "4";
        options.collectors = std::move(collectors);
        options.seed = 9;
        options.wallClockMs = [] { return std::int64_t(1798765432101); };
        options.clock = [this] { return now_; };
        options.ownThread = false;
        return options;
    }
    // A network that answers `status` and keeps what it was sent.
    Uplink::Transport Network(int status) {
        return [this, status](const HttpRequest& request) {
            sent_.push_back(request);
            return HttpResponse{status, status == 200 ? "{\"accepted\":1}" : "",
                                status ? "" : "Could not connect"};
        };
    }
    double now_ = 0;
    std::vector<HttpRequest> sent_;
};

TEST_F(UplinkTest, EventsOfServicesWithACollectorAreQueuedWithTheirIdentityAndALevelsEndSendsThem) {
    Uplink uplink(Options({"http://127.0.0.1:9/", "", "http://127.0.0.1:9"}));
    uplink.SetTransport(Network(200));
    EXPECT_TRUE(IsUuid(uplink.installId()));
    uplink.Record(Design("Open_Splash"));
    uplink.Record({TelemetryService::EventAnalytics, services::TelemetryKind::Event, "no collector", {}, 2});
    uplink.Record({TelemetryService::EventReporting, services::TelemetryKind::Report, "Play", {}, 3});
    ASSERT_EQ(uplink.clients().size(), 1u) << "one address, one queue";
    EXPECT_EQ(uplink.clients()[0]->queue().pendingEvents(), 2u) << "queued when Record returns";

    EXPECT_TRUE(uplink.Step()) << "what waits at start-up goes at once";
    ASSERT_EQ(sent_.size(), 1u);
    const auto events = Events(sent_[0].body);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "Open_Splash");
    EXPECT_EQ(events[0]["seq"], 1);
    // The sequence runs across the services that upload, so a gap at the collector is a lost event.
    EXPECT_EQ(events[1]["seq"], 2);
    EXPECT_EQ(events[0]["session"], "4");
    EXPECT_EQ(events[0]["install_id"], uplink.installId());
    EXPECT_EQ(events[0]["client_time"], 1798765432101);
    EXPECT_NE(events[0]["event_id"], events[1]["event_id"]);
    EXPECT_EQ(sent_[0].url, "http://127.0.0.1:9/v1/events");

    now_ = 5;
    uplink.Record(Design("Play_Button"));
    EXPECT_FALSE(uplink.Step()) << "the next batch waits for the interval";
    uplink.Record(LevelEnd("complete"));
    EXPECT_TRUE(uplink.Step()) << "a level's end sends at once";
    EXPECT_EQ(Events(sent_.back().body).size(), 2u);
    uplink.Record(Design("Next"));
    uplink.Flush(); // paused or hidden
    EXPECT_TRUE(uplink.Step());
    EXPECT_EQ(uplink.clients()[0]->queue().pendingEvents(), 0u);
}

TEST_F(UplinkTest, WithNoNetworkEventsOnlyWaitInTheQueueForALaterLaunch) {
    std::string firstInstall;
    {
        Uplink uplink(Options({"http://127.0.0.1:9", "http://127.0.0.1:9", "http://127.0.0.1:9"}));
        firstInstall = uplink.installId();
        uplink.SetTransport(Network(0));
        for (int n = 0; n < 50; ++n)
            uplink.Record(Design("E" + std::to_string(n)));
        EXPECT_TRUE(uplink.Step());
        EXPECT_FALSE(uplink.Step()) << "backing off";
        EXPECT_EQ(uplink.clients()[0]->queue().pendingEvents(), 50u);
    }
    Uplink later(Options({"http://127.0.0.1:9", "http://127.0.0.1:9", "http://127.0.0.1:9"}));
    later.SetTransport(Network(200));
    EXPECT_EQ(later.installId(), firstInstall);
    EXPECT_TRUE(later.Step());
    EXPECT_EQ(Events(sent_.back().body).size(), 50u);
    EXPECT_EQ(Events(sent_.back().body)[0]["event_id"], Events(sent_.front().body)[0]["event_id"])
        << "sent again as the same event";
}

TEST_F(UplinkTest, BeaconsCarryTheOldestBatchOfEachQueueWithinTheirSizeAndLeaveItQueued) {
    Uplink uplink(Options({"http://127.0.0.1:9", "http://127.0.0.1:8", ""}));
    for (int n = 0; n < 400; ++n) {
        uplink.Record(Design("E" + std::to_string(n)));
        uplink.Record({TelemetryService::EventAnalytics, services::TelemetryKind::Event, "F", {}, 2});
    }
    const auto beacons = uplink.Beacons(60 * 1024);
    ASSERT_EQ(beacons.size(), 2u);
    EXPECT_EQ(beacons[0].url, "http://127.0.0.1:9/v1/events");
    EXPECT_EQ(beacons[1].url, "http://127.0.0.1:8/v1/events");
    for (const HttpRequest& beacon : beacons) {
        EXPECT_LE(beacon.body.size(), 60u * 1024);
        EXPECT_EQ(Events(beacon.body).size(), 100u);
    }
    EXPECT_EQ(Events(beacons[0].body)[0]["name"], "E0");
    EXPECT_EQ(uplink.clients()[0]->queue().pendingEvents(), 400u) << "a beacon is never answered";
}

TEST_F(UplinkTest, LoggingAnEventAllocatesNothingOnceTheLineBufferHasGrown) {
    Uplink uplink(Options({"http://127.0.0.1:9", "", ""}));
    const services::TelemetryEvent event = LevelEnd("start");
    uplink.Record(event);
    testing_support::CountAllocations count;
    for (int n = 0; n < 100; ++n)
        uplink.Record(event);
    EXPECT_EQ(count.count(), 0);
    EXPECT_EQ(uplink.clients()[0]->queue().pendingEvents(), 101u);
}

class RemoteSettings : public UplinkTest {
protected:
    // The origin of one fetch over a network that answers `status` with `body`.
    services::ConfigOrigin Fetch(int status, std::string body) {
        Uplink uplink(Options({"", "", ""}));
        uplink.SetTransport([&](const HttpRequest& request) {
            sent_.push_back(request);
            return HttpResponse{status, body, status ? "" : "Connection refused"};
        });
        HttpRemoteConfig config(dispatcher_, uplink, "http://127.0.0.1:9/",
                                dir_ / "upload" / "settings.json");
        std::vector<services::ConfigOrigin> origins;
        config.fetchCompleted.Subscribe(
            [&](const services::ConfigResponse& r) { origins.push_back(r.origin); });
        config.FetchConfigs({}, {});
        EXPECT_TRUE(origins.empty()) << "the answer never arrives inside the call";
        EXPECT_TRUE(uplink.Step());
        EXPECT_TRUE(origins.empty()) << "completions reach the game through the main thread's queue";
        testing_support::RunPosted(dispatcher_);
        EXPECT_EQ(origins.size(), 1u);
        return origins.empty() ? services::ConfigOrigin(-1) : origins.front();
    }
    Dispatcher dispatcher_;
};

TEST_F(RemoteSettings, ComeFromTheCollectorThenFromTheKeptCopyElseFromTheDefaults) {
    using services::ConfigOrigin;
    EXPECT_EQ(Fetch(0, ""), ConfigOrigin::Default) << "nothing fetched, nothing kept";
    EXPECT_EQ(Fetch(200, "not json"), ConfigOrigin::Default);
    EXPECT_EQ(Fetch(200, "[1]"), ConfigOrigin::Default) << "a settings document is an object";
    EXPECT_EQ(Fetch(200, "{\"adsEnabled\":true}"), ConfigOrigin::Remote);
    const auto request = nlohmann::json::parse(sent_.back().body);
    EXPECT_EQ(sent_.back().url, "http://127.0.0.1:9/v1/settings");
    EXPECT_TRUE(request["app"].is_object());
    EXPECT_TRUE(request["user"].is_object());
    EXPECT_TRUE(IsUuid(request["install_id"].get<std::string>()));
    EXPECT_EQ(Fetch(503, ""), ConfigOrigin::Cached) << "the last good answer is kept";
    EXPECT_EQ(Fetch(0, ""), ConfigOrigin::Cached);
    EXPECT_EQ(Fetch(200, "{broken"), ConfigOrigin::Cached);
    EXPECT_EQ(Fetch(200, "{\"adsEnabled\":false}"), ConfigOrigin::Remote);
}

} // namespace
} // namespace platform::upload::test
