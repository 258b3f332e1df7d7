/*
 * Checks how EventAnalyticsHandler reacts to the dependency status, which events its logging
 * methods send, and how AnalyticsStartup starts the progression service. AnalyticsWorld sets the
 * status before building the handler, because the check happens on the handler's first frame. The
 * recorders turn telemetry into text lines, and the tests compare whole lists of them, so an
 * extra, lost or reordered event fails. The start-up tests build their own world with no options
 * set.
 */
#include "game/services/AnalyticsStartup.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/RemoteValues.h"
#include "tests/support/ServiceRecorders.h"

#include <gtest/gtest.h>

using namespace platform::services;
using game::AnalyticsStartup;
using game::EventAnalyticsHandler;
using testing_support::ServiceRecorders;
using testing_support::TestWorld;

namespace {

using Lines = std::vector<std::string>;

// Kept apart from the test fixture so that a test can create several in a loop, one for each
// status.
class AnalyticsWorld {
public:
    EventAnalyticsHandler& Create(DependencyStatus status) {
        LocalServicesOptions options;
        // Has to be set before the handler exists; its single check on the first frame reads the
        // configured status.
        options.dependencyStatus = status;
        recorders.Configure(options);
        world.Build([&] { handler = &world.Create("Analytics").AddComponent<EventAnalyticsHandler>(); });
        return *handler;
    }
    // Limited to one service, so telemetry sent to others cannot disturb the exact comparisons.
    Lines EventAnalyticsEvents() {
        return testing_support::Describe(recorders.Events(TelemetryService::EventAnalytics));
    }

    // Declared ahead of `recorders`, which takes a reference to it during construction.
    TestWorld world;
    ServiceRecorders recorders{world};
    // Owned by its object in `world`; null until Create is called.
    EventAnalyticsHandler* handler = nullptr;
};

class EventAnalyticsHandlerTest : public ::testing::Test, public AnalyticsWorld {};

TEST_F(EventAnalyticsHandlerTest, AvailableDependenciesSwitchCollectionOnOnTheFirstFrame) {
    Create(DependencyStatus::Available);
    // Building the handler must send nothing; the work waits for the frame below.
    EXPECT_TRUE(EventAnalyticsEvents().empty());
    world.RunFrames(1);
    EXPECT_EQ(EventAnalyticsEvents(), (Lines{"event_analytics dependency_check  status=Available code=0",
                                             "event_analytics collection  enabled=true"}));
    EXPECT_TRUE(recorders.services().eventAnalytics().IsCollectionEnabled());
    // The application is an optional that is filled on success; the failure test expects it to be
    // empty.
    EXPECT_EQ(handler->application(), AnalyticsApp{"default"});
    EXPECT_TRUE(platform::Log::Contains("Event analytics is configured properly: Available"));
    EXPECT_TRUE(platform::Log::Errors().empty());
    // Further frames would reveal a check or switch-on that repeats, as the count would rise above
    // 2.
    world.RunFrames(3);
    EXPECT_EQ(EventAnalyticsEvents().size(), 2u) << "checked once, switched on once";
}

TEST_F(EventAnalyticsHandlerTest,
       AnyOtherStatusIsOneErrorLineAndCollectionStaysOffWithEventsStillHandedOver) {
    // The last entry, 42, is cast from a number to cover a status outside the listed ones. Its
    // event line must still carry code=42 and whatever name DependencyStatusName returns.
    const DependencyStatus failing[] = {
        DependencyStatus::UnavailableDisabled,       DependencyStatus::UnavailableInvalid,
        DependencyStatus::UnavailableMissing,        DependencyStatus::UnavailablePermission,
        DependencyStatus::UnavailableUpdateRequired, DependencyStatus::UnavailableUpdating,
        DependencyStatus::UnavailableOther,          DependencyStatus(42)};
    for (DependencyStatus status : failing) {
        const std::string name = DependencyStatusName(status);
        SCOPED_TRACE(name);
        // A separate world per status keeps recorded events apart, so each comparison starts from
        // an empty list.
        AnalyticsWorld test;
        test.Create(status);
        test.world.RunFrames(2);
        const Lines errors = platform::Log::Errors();
        // Stops here if no error was logged, since the next checks read the first entry.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("dependencies"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
        EXPECT_FALSE(test.recorders.services().eventAnalytics().IsCollectionEnabled());
        EXPECT_FALSE(test.handler->application().has_value());
        EXPECT_FALSE(platform::Log::Contains("configured properly"));

        // Logging after a failed check still passes the event on; the handler does not filter it
        // while collection is off. The list below therefore ends with this event and has no
        // collection line.
        test.handler->LogCustomAnalyticsEvent("Fail_Level_3_SpikeHit_Interstitial_Ad");
        EXPECT_EQ(test.EventAnalyticsEvents(),
                  (Lines{"event_analytics dependency_check  status=" + name +
                             " code=" + std::to_string(static_cast<int>(status)),
                         "event_analytics event Fail_Level_3_SpikeHit_Interstitial_Ad"}));
    }
}

TEST_F(EventAnalyticsHandlerTest, EventOperationsSendTheirEvents) {
    Create(DependencyStatus::Available);
    world.RunFrames(1);
    // Drops the dependency check and collection lines, leaving just the events sent below.
    recorders.telemetry().Clear();
    handler->LogCustomAnalyticsEvent("M_Infinity_Magnit_Ramp_Rwrd_Ad");
    // An empty name is sent as it is, which gives a line ending in a space.
    handler->LogCustomAnalyticsEvent("");
    handler->LogAnalyticsEvent();
    handler->LogAnalyticsEvent(0.9f);
    handler->LogAnalyticsEvent(std::string("Level 3"));
    // The second argument may be an integer, a float or a string. All three send level_title with
    // the same two parameters and differ in how the value is written: 7, 2.5 or Red.
    handler->LogAnalyticsEvent("Level 3", 7);
    handler->LogAnalyticsEvent("Level 3", 2.5f);
    handler->LogAnalyticsEvent("Level 3", std::string("Red"));
    EXPECT_EQ(EventAnalyticsEvents(), (Lines{
                                          "event_analytics event M_Infinity_Magnit_Ramp_Rwrd_Ad",
                                          "event_analytics event ",
                                          "event_analytics event login",
                                          "event_analytics event progress percent=0.4",
                                          "event_analytics event level_title level=Level 3",
                                          "event_analytics event level_title level=Level 3 character=7",
                                          "event_analytics event level_title level=Level 3 character=2.5",
                                          "event_analytics event level_title level=Level 3 character=Red",
                                      }));
}

TEST_F(EventAnalyticsHandlerTest, FirstHandlerStaysTheInstance) {
    Create(DependencyStatus::Available);
    // The second handler is added while the first is alive, so it finds Instance already taken and
    // must not replace it.
    world.Build([&] { world.Create("Second").AddComponent<EventAnalyticsHandler>(); });
    EXPECT_EQ(EventAnalyticsHandler::Instance.get(), handler);
}

TEST(AnalyticsStartup, StartsTheProgressionServiceOnItsFirstFrameAndSendsTheTestEvent) {
    TestWorld world;
    ServiceRecorders recorders{world};
    AnalyticsStartup* startup = nullptr;
    world.Build([&] { startup = &world.Create("Analytics").AddComponent<AnalyticsStartup>(); });
    world.RunFrames(1);
    // Covers all recorded services, so it also shows that starting up sends nothing besides the
    // start request.
    EXPECT_EQ(recorders.Described(), (Lines{"progression_analytics start  repeat=false"}));
    // The test event is sent on request, not during start-up.
    startup->EventTest();
    EXPECT_EQ(recorders.Names(TelemetryService::ProgressionAnalytics, TelemetryKind::Design),
              (Lines{AnalyticsStartup::kTestEventName}));
}

TEST(AnalyticsStartup, SecondStartRequestFromTheFacadeChangesNothing) {
    TestWorld world;
    ServiceRecorders recorders{world};
    world.Build([&] {
        // Both components sit on one object. AnalyticsStartup alone makes one start request, as
        // the previous test shows, so RemoteValues accounts for the second.
        platform::GameObject& object = world.Create("Analytics");
        object.AddComponent<AnalyticsStartup>();
        object.AddComponent<game::RemoteValues>();
    });
    world.RunFrames(1);
    // The repeated request is recorded and marked as such, and the service stays initialised.
    EXPECT_EQ(recorders.Described(), (Lines{"progression_analytics start  repeat=false",
                                            "progression_analytics start  repeat=true"}));
    EXPECT_TRUE(recorders.services().progressionAnalytics().IsInitialized());
}

} // namespace
