// The splash: the consent on a first launch, the loading bar, the relock of advert skins and the load of
// "GamePlay", and later launches that skip the consent.
#include "game/frontend/Splash.h"
#include "tests/game/frontend/ScreenRig.h"

#include <gtest/gtest.h>

using namespace frontend_test;

namespace {

constexpr const char* kPolicyUrl = "https://example.com/numroll/privacy";

// Kept apart from the gtest fixture so that a test can build further worlds of its own, as the
// relock test does for its two cases. `world` must stay declared before `kit`, which is built from
// a reference to it.
struct SplashWorld {
    SplashWorld() {
        world.SetFrameTime(kFrame);
        kit.FillAdvertsAtOnce();
    }

    // The splash scene; `policy` is the stored consent the launch starts with.
    void Launch(int policy, int unlockAllBall = 0) {
        // A first launch has no "Policy" key at all, so 0 leaves the store without one instead of
        // writing a zero.
        if (policy) world.store().SetInt("Policy", policy);
        world.store().SetInt("UnlockAllBall", unlockAllBall);
        // Skins 0 and 3 start unlocked with 3 selected, so a relock shows twice: Ball3 drops to 0
        // and the selection falls back to skin 0.
        world.store().SetInt("Ball0", 1);
        world.store().SetInt("Ball3", 1);
        world.store().SetInt("CurrentBall", 3);
        // The registered scene builds nothing and only notes the engine time, so an empty loadedAt
        // means that no load has happened yet.
        world.engine().RegisterScene("GamePlay",
                                     [this](platform::Scene&) { loadedAt = world.engine().time(); });
        world.Build([&] {
            kit.BuildServices();
            GameObject& canvas = world.Create("Canvas");
            canvas.AddComponent<Canvas>();
            bar = &world.Create("LoadingBar", &canvas.transform()).AddComponent<Image>();
            bar->SetFillAmount(0);
            panel = &world.Create("PrivacyPolicy", &canvas.transform());
            panel->SetActive(false);
            splash = &world.Create("Splash").AddComponent<game::Splash>();
            splash->loadingBar = *bar;
            splash->PrivacyPolicy = *panel;
            splash->privacyPolicyUrl = kPolicyUrl;
        });
    }
    // Runs frames for `seconds` and returns the highest fill the bar showed while it lived.
    float RunAndWatchBar(double seconds) {
        // Loading "GamePlay" takes the splash scene and its bar away, so the raw pointer may
        // dangle halfway through the loop. The Ref tests false from then on, and the highest fill
        // seen so far is kept.
        const platform::Ref<Image> watched(bar);
        float highest = watched->fillAmount();
        // The 1e-9 absorbs the rounding of the summed frame times, which could otherwise add one
        // frame too many.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            world.RunFrames(1);
            if (watched) highest = std::max(highest, watched->fillAmount());
        }
        return highest;
    }
    bool SplashLogged() {
        const auto reported = kit.Reported();
        return std::find(reported.begin(), reported.end(), "Open_Splash") != reported.end();
    }

    TestWorld world;
    testing_support::GameKit kit{world};
    Image* bar = nullptr;
    GameObject* panel = nullptr;
    game::Splash* splash = nullptr;
    std::optional<double> loadedAt;
};

class SplashTest : public ::testing::Test, public SplashWorld {};

TEST_F(SplashTest, FirstLaunchShowsTheConsentAfterASecondAndLoadsNothingUntilItIsAccepted) {
    Launch(/*policy=*/0);
    // This run ends one frame before the full second and the next one a frame after it, which pins
    // the delay from both sides.
    world.RunSeconds(1 - kFrame);
    EXPECT_FALSE(panel->activeSelf());
    world.RunSeconds(2 * kFrame);
    EXPECT_TRUE(panel->activeSelf()) << "one second after the first frame";

    world.RunSeconds(20);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(loadedAt);
    EXPECT_EQ(bar->fillAmount(), 0);
    EXPECT_FALSE(SplashLogged()) << "the loading sequence has not started";
    EXPECT_EQ(world.store().GetInt("CurrentBall", -1), 3) << "nor the relock";
}

TEST_F(SplashTest, AcceptingStoresTheConsentAtOnceThenFillsTheBarForFourSecondsAndLoads) {
    Launch(0);
    world.RunSeconds(1.5);
    const double accepted = world.engine().time();
    splash->AcceptPolicy();
    EXPECT_FALSE(panel->activeSelf());
    // On disk already: another store opened on the same folder reads it, before any later save.
    EXPECT_EQ(platform::Store(world.dataDir()).GetInt("Policy", 0), 1);
    EXPECT_TRUE(SplashLogged());

    world.RunSeconds(2);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.01f);
    // With the 2 s above this makes 4.5 s, past the load expected at about 4.1 s, so the bar is
    // watched up to its last frame.
    const float highest = RunAndWatchBar(2.5);
    EXPECT_LT(highest, 1) << "the fill is set before the time advances";
    EXPECT_GT(highest, 0.99f);
    ASSERT_TRUE(loadedAt);
    // 4 s of bar, 0.1 s of real time, and the asynchronous load's frame.
    EXPECT_GE(*loadedAt - accepted, 4.1);
    EXPECT_LT(*loadedAt - accepted, 4.1 + 3 * kFrame);
    EXPECT_EQ(world.engine().activeSceneName(), "GamePlay");
}

TEST_F(SplashTest, LaterLaunchesHideThePanelAndStartTheBarAtOnce) {
    Launch(/*policy=*/1);
    panel->SetActive(true); // however the scene laid it out
    world.RunFrames(1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(SplashLogged());
    world.RunSeconds(4.2);
    ASSERT_TRUE(loadedAt);
    EXPECT_LT(*loadedAt, 4.1 + 3 * kFrame);
}

TEST_F(SplashTest, TheLoadRelocksAdvertSkinsUnlessAllAreUnlocked) {
    for (const int unlockAll : {0, 1}) {
        SCOPED_TRACE(unlockAll);
        // Each case needs a store and a scene of its own, so the fixture's own world stays unused
        // here.
        SplashWorld test;
        test.Launch(1, unlockAll);
        test.world.RunSeconds(4.5);
        ASSERT_TRUE(test.loadedAt);
        platform::Store& stored = test.world.ReopenStore();
        EXPECT_EQ(stored.GetInt("Ball3", -1), unlockAll ? 1 : 0);
        EXPECT_EQ(stored.GetInt("CurrentBall", -1), unlockAll ? 3 : 0);
        EXPECT_EQ(stored.GetInt("Ball0", -1), 1);
    }
}

TEST_F(SplashTest, TheWaitBeforeTheLoadIsRealTime) {
    Launch(1);
    // 4.05 s lies between the full bar at 4 s and the load at 4.1 s, so the clock stops while only
    // the last wait is left.
    world.RunSeconds(4.05);
    ASSERT_GE(bar->fillAmount(), 0.98f);
    world.engine().SetTimeScale(0);
    world.RunSeconds(0.2);
    EXPECT_TRUE(loadedAt) << "a stopped game clock does not hold the load";
}

TEST_F(SplashTest, AShortDurationFillsAgainstAFifthOfASecond) {
    Launch(1);
    world.RunFrames(1);
    // After 0.1 s a fill measured against 0.2 s stands just under 0.1 / 0.2 = 0.5, while one
    // measured against the given 0.1 s would be nearly full. The launch's own four-second sequence
    // has barely begun by then, so it cannot supply the highest value.
    splash->StartSequence(splash->Loading(0.1f));
    const float highest = RunAndWatchBar(0.1);
    EXPECT_LT(highest, 0.5f);
    EXPECT_GT(highest, 0.4f);
}

TEST_F(SplashTest, ThePolicyLinkOpensTheConfiguredAddressInTheBrowser) {
    Launch(0);
    world.RunSeconds(1.1);
    splash->VisitLink();
    EXPECT_EQ(world.device().Count("OpenURL"), 1);
    EXPECT_EQ(world.device().calls().back(), (platform::HeadlessDevice::Call{"OpenURL", kPolicyUrl}));
    EXPECT_TRUE(panel->activeSelf()) << "the consent is still asked";
}

} // namespace
