/*
 * Checks how a RemoteValues facade fetches its settings and, once a fetch completes, switches on
 * the ad controller depending on where the settings came from. RemoteSettingsWorld builds an
 * object whose controller starts disabled and is handed to the facade. The tests choose origin and
 * latency through Create, advance simulated time, then read the controller's state, the fetch
 * count, the log and the recorded SDK calls.
 */
#include "game/services/RemoteValues.h"
#include "tests/support/ServiceRecorders.h"

#include <gtest/gtest.h>

using namespace platform::services;
using game::AdMediationController;
using game::RemoteValues;
using testing_support::ServiceRecorders;
using testing_support::TestWorld;

namespace {

class RemoteSettingsWorld {
public:
    // A facade with a disabled ad controller, fetching as it is created.
    void Create(ConfigOrigin origin, double latency = 0, bool withController = true) {
        LocalServicesOptions options;
        options.remoteConfig = {origin, latency};
        // Must come before Build: the facade fetches as it is created, so a later origin or
        // latency would miss that first fetch.
        recorders.Configure(options);
        world.Build([&] {
            platform::GameObject& object = world.Create("Services");
            if (withController) {
                controller = &object.AddComponent<AdMediationController>();
                controller->SdkKey = "test-key";
                controller->SetEnabled(false);
            }
            facade = &object.AddComponent<RemoteValues>();
            facade->AdManager = controller;
        });
    }
    std::size_t SdkInitializations() { return recorders.AdCalls(AdCallKind::Initialize).size(); }

    // Has to stay above recorders, which is constructed from it: members are built in declaration
    // order and destroyed in reverse.
    TestWorld world;
    ServiceRecorders recorders{world};
    AdMediationController* controller = nullptr;
    RemoteValues* facade = nullptr;
};

class RemoteSettingsTest : public ::testing::Test, public RemoteSettingsWorld {};

TEST_F(RemoteSettingsTest, RemoteAndDefaultOriginsEnableTheAdControllerCachedDoesNot) {
    struct Case {
        ConfigOrigin origin;
        bool enables;
    };
    // The last row uses a value that matches none of the three named origins; it must leave the
    // controller off, as Cached does.
    const Case cases[] = {{ConfigOrigin::Default, true},
                          {ConfigOrigin::Cached, false},
                          {ConfigOrigin::Remote, true},
                          {ConfigOrigin(7), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.origin));
        // Each case gets its own world, so a controller enabled by one origin cannot colour the
        // next result.
        RemoteSettingsWorld test;
        test.Create(c.origin);
        test.world.RunFrames(3);
        EXPECT_EQ(test.controller->enabled(), c.enables);
        // Enabling lets the controller's first frame start the ad SDK.
        EXPECT_EQ(test.SdkInitializations(), c.enables ? 1u : 0u);
        EXPECT_TRUE(platform::Log::Errors().empty());
    }
}

TEST_F(RemoteSettingsTest, FetchStartsOnCreationAndIsLoggedBeforeItCompletes) {
    // With 1 s of latency the controller is still off at 0.5 s and on at 1.1 s. The log line is
    // there before any time passes, so it marks the request and not the result.
    Create(ConfigOrigin::Remote, 1.0);
    EXPECT_EQ(recorders.remoteConfig().fetchCount(), 1u);
    EXPECT_EQ(platform::Log::Messages(), (std::vector<std::string>{"Fetched Settings"}));
    world.RunSeconds(0.5);
    EXPECT_FALSE(controller->enabled());
    world.RunSeconds(0.6);
    EXPECT_TRUE(controller->enabled());
}

TEST_F(RemoteSettingsTest, FetchFromAnObjectWhoseOwnFlagIsOffDoesNothing) {
    Create(ConfigOrigin::Remote);
    world.RunFrames(1);
    platform::Log::Clear();
    // Taken before the refused call, so a handler subscribed without a fetch would still be
    // noticed.
    const std::size_t subscribers = recorders.remoteConfig().fetchCompleted.SubscriberCount();

    facade->gameObject().SetActive(false);
    facade->FetchRemoteSettings();
    EXPECT_EQ(recorders.remoteConfig().fetchCount(), 1u);
    EXPECT_EQ(recorders.remoteConfig().fetchCompleted.SubscriberCount(), subscribers);
    EXPECT_TRUE(platform::Log::Lines().empty());

    // Only the object's own flag counts: under an inactive parent it fetches.
    facade->gameObject().SetActive(true);
    platform::GameObject& parent = world.Create("Parent");
    facade->transform().SetParent(&parent.transform(), false);
    parent.SetActive(false);
    facade->FetchRemoteSettings();
    EXPECT_EQ(recorders.remoteConfig().fetchCount(), 2u);
    EXPECT_TRUE(platform::Log::Contains("Fetched Settings"));
}

TEST_F(RemoteSettingsTest, EachFetchAddsOneMoreRunOfTheHandlerToEveryCompletion) {
    // Without a controller each run of the handler stops on the missing reference: one error line each.
    Create(ConfigOrigin::Remote, 0.5, false);
    // The first fetch completes at 0.5 s, the second at 0.75 s. By 0.55 s one completion has run
    // both subscribed handlers, giving two errors; by 0.8 s the second has done the same, giving
    // four.
    world.RunSeconds(0.25);
    facade->FetchRemoteSettings(); // completes 0.25 s after the first one
    world.RunSeconds(0.3);
    const std::vector<std::string> afterFirst = platform::Log::Errors();
    ASSERT_EQ(afterFirst.size(), 2u);
    for (const std::string& error : afterFirst)
        EXPECT_NE(error.find("ApplyRemoteSettings"), std::string::npos) << error;
    world.RunSeconds(0.25);
    EXPECT_EQ(platform::Log::Errors().size(), 4u);
}

TEST_F(RemoteSettingsTest, EnablingTheControllerTwiceStartsTheSdkOnce) {
    Create(ConfigOrigin::Remote);
    // The second fetch leads to a repeated enable, which must not initialise the SDK again.
    facade->FetchRemoteSettings();
    world.RunFrames(3);
    EXPECT_TRUE(controller->enabled());
    EXPECT_EQ(SdkInitializations(), 1u);
}

TEST_F(RemoteSettingsTest, FacadeSurvivesSceneLoadsAndKeepsTheFirstInstance) {
    Create(ConfigOrigin::Cached);
    // The scene's builder is empty, so a facade found after the load was carried over and not made
    // by the new scene.
    world.engine().RegisterScene("Next", [](platform::Scene&) {});
    world.Build([&] { world.Create("Second").AddComponent<RemoteValues>(); });
    EXPECT_EQ(RemoteValues::Instance.get(), facade);
    world.engine().LoadScene("Next");
    world.RunFrames(2);
    EXPECT_EQ(RemoteValues::Instance.get(), facade);
    EXPECT_TRUE(facade->gameObject().activeInHierarchy());
    EXPECT_EQ(recorders.remoteConfig().fetchCount(), 2u) << "a later copy still fetches";
}

} // namespace
