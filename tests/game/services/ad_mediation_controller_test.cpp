/*
 * Drives AdMediationController against a simulated ad network and checks the SDK calls, log lines,
 * telemetry and timing that result. AdWorld holds the world, the recorders and the options; a test
 * changes the options first, because Create passes them to the network and builds the controller
 * disabled. After enabling, the tests advance start-up, load answers and retries by running
 * frames. The reward, close and revenue notifications of a full-screen ad reach the game after
 * Close and one more frame, so tests close the ad before checking them. FullscreenTest applies the
 * same reload and back-off checks to interstitial and rewarded ads.
 */
#include "game/services/AdMediationController.h"
#include "tests/support/ServiceRecorders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace platform::services;
using game::AdMediationController;
using game::BannerAnchor;
using game::MRECBannerPosition;
using testing_support::ServiceRecorders;
using testing_support::TestWorld;

namespace {

// The leak test searches log lines and telemetry for this whole string, so it must stay long and
// distinctive enough not to occur in ordinary text.
constexpr const char* kSdkKey =
    "k3y-of-the-test_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456";
// The four ids differ, so a call made with another format's unit fails the comparison of recorded
// calls.
constexpr const char* kBanner = "b000000000000001";
constexpr const char* kInterstitial = "1000000000000002";
constexpr const char* kRewarded = "2000000000000003";
constexpr const char* kMRec = "3000000000000004";
// A frame of exactly 1/16 s keeps sums of frame times exact, so delays compare exactly.
constexpr double kFrame = 1.0 / 16.0;

// A controller on its own object, disabled until enabled, on a simulated network whose results arrive
// one frame after the request.
class AdWorld {
public:
    // Zero load latency puts a load's answer in the frame after the request, which is the
    // one-frame term the back-off tests subtract. A test that needs a load to stay pending raises
    // the latency again before Create.
    AdWorld() {
        world.SetFrameTime(kFrame);
        for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::MRec})
            options.ads.For(format).loadLatency = 0;
        options.ads.viewRefreshSeconds = 0;
    }

    AdMediationController& Create(MRECBannerPosition mrecPosition = MRECBannerPosition::TopLeft) {
        // The options go in before the controller is built, so it meets the chosen latencies, fill
        // rates and revenues from its first frame.
        recorders.Configure(options);
        world.Build([&] {
            controller = &world.Create("AdController").AddComponent<AdMediationController>();
            controller->SdkKey = kSdkKey;
            controller->BannerAdUnitId = kBanner;
            controller->InterstitialAdUnitId = kInterstitial;
            controller->RewardedAdUnitId = kRewarded;
            controller->MRecAdUnitId = kMRec;
            controller->MREC_Banner_Pos = mrecPosition;
            // Disabling inside the build step means no frame runs with the controller enabled, so
            // a test can script load outcomes or make early requests before start-up.
            controller->SetEnabled(false);
        });
        return *controller;
    }
    // Enabled, initialised, and every format's first load answered.
    AdMediationController& Started(MRECBannerPosition mrecPosition = MRECBannerPosition::TopLeft) {
        Create(mrecPosition).SetEnabled(true);
        // Four frames are 0.25 s, enough for start-up and answers at zero latency. A load given a
        // longer latency is still pending when this returns, which the not-ready test relies on.
        world.RunFrames(4);
        return *controller;
    }

    // Counts calls since the last ClearCalls, so tests compare two counts or clear first.
    std::size_t CallCount(AdCallKind kind) { return recorders.AdCalls(kind).size(); }

    // Runs frames until `count` more calls of `kind` have been made (at most `seconds`); returns the game
    // time of each.
    std::vector<double> TimesOfCalls(AdCallKind kind, std::size_t count, double seconds = 400) {
        // Calls made before this starts are not reported, because `seen` begins at the current
        // count. Calls made in the same frame share one time, so the result can exceed `count`; on
        // a timeout it is shorter. Callers therefore assert the size before indexing.
        std::vector<double> times;
        std::size_t seen = CallCount(kind);
        for (double t = 0; t < seconds && times.size() < count; t += kFrame) {
            world.RunFrames(1);
            for (; seen < CallCount(kind); ++seen)
                times.push_back(world.engine().time());
        }
        return times;
    }

    // Has to be declared before `recorders`, which is constructed from it; members are initialised
    // in declaration order and destroyed in reverse.
    TestWorld world;
    ServiceRecorders recorders{world};
    LocalServicesOptions options;
    // Not owned: the component belongs to an object in `world`. Null until Create has run.
    AdMediationController* controller = nullptr;
};

// Inheriting AdWorld gives each test a fresh world, since the framework constructs a new fixture
// object per test.
class AdControllerTest : public ::testing::Test, public AdWorld {};

TEST_F(AdControllerTest, StartsTheSdkOnItsFirstFrameOnceEnabledThenSetsUpTheFourFormats) {
    // Half a second of initialisation leaves a gap in which the key and the Initialize call have
    // gone out but no ad call may have been made yet.
    options.ads.initializationLatency = 0.5;
    Create();
    world.RunFrames(5);
    EXPECT_TRUE(recorders.ads().Calls().empty()) << "a disabled controller leaves the SDK alone";

    controller->SetEnabled(true);
    world.RunFrames(1);
    EXPECT_EQ(recorders.ads().Calls(),
              (std::vector<AdCall>{{AdCallKind::SetSdkKey, kSdkKey}, {AdCallKind::Initialize, ""}}));

    // One frame, 0.0625 s, has passed since enabling, well short of the 0.5 s latency.
    EXPECT_FALSE(platform::Log::Contains("SDK initialised"));

    // 0.75 s is 12 frames: 8 for the initialisation and the rest for the set-up and the load
    // answers.
    world.RunSeconds(0.75);
    // Comparing the whole list fixes the order as well as the content: the key precedes
    // Initialize, and the formats follow once initialisation is done.
    EXPECT_EQ(recorders.ads().Calls(), (std::vector<AdCall>{
                                           {AdCallKind::SetSdkKey, kSdkKey},
                                           {AdCallKind::Initialize, ""},
                                           {AdCallKind::CreateBanner, kBanner, AdPosition::BottomCenter},
                                           {AdCallKind::LoadInterstitial, kInterstitial},
                                           {AdCallKind::LoadRewardedAd, kRewarded},
                                           {AdCallKind::CreateMRec, kMRec, AdPosition::TopLeft},
                                       }));
    // Kept in a local because both searches below use iterators into this one vector. Starting the
    // second search at `initialised` makes a load line fail if it was written before the SDK
    // reported ready.
    const std::vector<std::string> messages = platform::Log::Messages();
    const auto initialised = std::find(messages.begin(), messages.end(), "AppLovin: SDK initialised");
    ASSERT_NE(initialised, messages.end());
    // The handlers were subscribed before the loads, so every format's load result was handled.
    for (const char* loaded : {"AppLovin: banner ad loaded", "AppLovin: interstitial loaded",
                               "AppLovin: rewarded ad loaded", "AppLovin: medium rectangle ad loaded"})
        EXPECT_NE(std::find(initialised, messages.end(), loaded), messages.end()) << loaded;
    EXPECT_TRUE(platform::Log::Errors().empty());
}

// Shows a banner and an interstitial first, so that start-up, display and close have all had a
// chance to write something. The key's arrival at the SDK is covered by the SetSdkKey call in the
// start-up test.
TEST_F(AdControllerTest, SdkKeyReachesTheSdkButNeverTheLogOrTelemetry) {
    Started();
    controller->Show_Banner(BannerAnchor::BottomCenter);
    controller->ShowInterstitial();
    ASSERT_TRUE(recorders.ads().Close()); // its notifications reach the game once it has the focus back
    world.RunFrames(2);
    // Without this check the loop over the events would pass on an empty list and prove nothing.
    ASSERT_FALSE(recorders.telemetry().Events().empty());
    for (const platform::LogLine& line : platform::Log::Lines())
        EXPECT_EQ(line.text.find(kSdkKey), std::string::npos) << line.text;
    for (const std::string& event : recorders.Described())
        EXPECT_EQ(event.find(kSdkKey), std::string::npos) << event;
}

// Outcomes are scripted after enabling but before a frame has run, so they apply to the first load
// of each format. The -1009 case is cast from a number and is expected in the log as that number,
// where the other three appear by name.
TEST_F(AdControllerTest, LoadFailureDebugLineNamesTheCodeOrGivesItsNumber) {
    Create().SetEnabled(true);
    recorders.ads().ScriptNextLoad(AdFormat::Interstitial, AdOutcome::Fail(AdErrorCode::NoFill));
    recorders.ads().ScriptNextLoad(AdFormat::Rewarded, AdOutcome::Fail(AdErrorCode(-1009)));
    recorders.ads().ScriptNextLoad(AdFormat::Banner, AdOutcome::Fail(AdErrorCode::NetworkTimeout));
    recorders.ads().ScriptNextLoad(AdFormat::MRec, AdOutcome::Fail(AdErrorCode::NoNetwork));
    world.RunFrames(4);
    const std::vector<std::string> messages = platform::Log::Messages();
    for (const char* line : {"AppLovin: interstitial failed to load with error code NoFill",
                             "AppLovin: rewarded ad failed to load with error code -1009",
                             "AppLovin: banner ad failed to load with error code NetworkTimeout",
                             "AppLovin: medium rectangle ad failed to load with error code NoNetwork"})
        EXPECT_NE(std::find(messages.begin(), messages.end(), line), messages.end()) << line;
    // Views are not retried by the controller.
    EXPECT_EQ(CallCount(AdCallKind::CreateBanner), 1u);
    EXPECT_EQ(CallCount(AdCallKind::CreateMRec), 1u);
}

// With a latency of 5 s the load is still pending after the 0.25 s that Started runs. Clearing the
// calls then makes the list below exact: one readiness query, no show and no extra load. A
// rewarded request in the same state does start a load, as the reward test shows.
TEST_F(AdControllerTest, InterstitialNotReadyOnlyWritesADebugLine) {
    options.ads.interstitial.loadLatency = 5;
    Started();
    recorders.ads().ClearCalls();
    controller->ShowInterstitial();
    EXPECT_EQ(recorders.ads().Calls(),
              (std::vector<AdCall>{{AdCallKind::IsInterstitialReady, kInterstitial}}));
    EXPECT_TRUE(platform::Log::Contains("AppLovin: interstitial ad is not ready"));
}

// Requests for the two views are remembered until the SDK is ready, with the latest winning.
// Requests for the full-screen formats are not kept: they ask whether an ad is ready and end
// there.
TEST_F(AdControllerTest, ViewRequestsBeforeTheSdkIsReadyAreCarriedOutOnceItIs) {
    Create();
    controller->Show_Banner(BannerAnchor::TopLeft);
    controller->Show_Banner(BannerAnchor::BottomCenter); // the last request counts
    controller->ShowSqaureBanner();
    controller->HideSqaureBanner();
    controller->ShowInterstitial();
    controller->ShowRewardedAd([] {});
    // The banner and medium rectangle requests must leave no trace here, since an SDK call before
    // initialisation would appear in this list. The rewarded request also must not load yet.
    EXPECT_EQ(recorders.ads().Calls(), (std::vector<AdCall>{{AdCallKind::IsInterstitialReady, kInterstitial},
                                                            {AdCallKind::IsRewardedAdReady, kRewarded}}));

    controller->SetEnabled(true);
    world.RunFrames(3);
    const ViewAdState* banner = recorders.ads().Banner(kBanner);
    // Stops the test before the pointer is dereferenced if the banner was never created.
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->shown);
    EXPECT_EQ(banner->position, AdPosition::BottomCenter);
    EXPECT_EQ(banner->extraParameters.at("adaptive_banner"), "true");
    // The show was followed by a hide, so the view stays hidden after set-up.
    EXPECT_FALSE(recorders.ads().MRec(kMRec)->shown);
    // Two banner requests collapse into one show; replaying both would give 2.
    EXPECT_EQ(CallCount(AdCallKind::ShowBanner), 1u);
    EXPECT_EQ(CallCount(AdCallKind::LoadRewardedAd), 1u) << "the set-up's load only";
    EXPECT_TRUE(platform::Log::Errors().empty());
}

// ---- interstitial and rewarded video alike ----

struct FullscreenFormat {
    // Also used as the suffix of the generated test name, so it must contain only characters the
    // framework allows there, such as letters and digits.
    const char* name;
    AdFormat format;
    AdCallKind load;
    // The name under which a delayed reload would be pending, as passed to IsInvoking.
    const char* reloadCall;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    void (*show)(AdMediationController&);
};
// The test framework finds this by argument-dependent lookup, so it must stay in the namespace of
// FullscreenFormat. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const FullscreenFormat& f, std::ostream* out) {
    *out << f.name;
}

class FullscreenTest : public ::testing::TestWithParam<FullscreenFormat>, public AdWorld {};

TEST_P(FullscreenTest, FailedLoadsBackOffUpToSixtyFourSecondsAndASuccessResetsIt) {
    const FullscreenFormat& f = GetParam();
    // Keeps the load after the scripted success failing too, which the second half of the test
    // needs.
    options.ads.For(f.format).fillRate = 0; // every load fails unless scripted
    Create().SetEnabled(true);
    // Scripted outcomes are used up one per load, in order: loads one to seven fail and the eighth
    // succeeds.
    for (int i = 0; i < 7; ++i)
        recorders.ads().ScriptNextLoad(f.format, AdOutcome::Fail(AdErrorCode::NoFill));
    recorders.ads().ScriptNextLoad(f.format, AdOutcome::Succeed());

    // The first load and one reload per failure. Each failure arrives a frame after its load, and the
    // reload follows the back-off after that.
    const std::vector<double> loads = TimesOfCalls(f.load, 8);
    // The waits add up to 190 s and the seven answers to 7/16 s, so the eighth load comes 190.4375
    // s after the first, within the 400 s limit of TimesOfCalls.
    ASSERT_EQ(loads.size(), 8u);
    std::vector<double> backOff;
    // Each gap holds one frame for the failure to arrive plus the back-off. The first gap is
    // 2.0625 s, which leaves exactly 2 once kFrame is taken off.
    for (std::size_t i = 1; i < loads.size(); ++i)
        backOff.push_back(loads[i] - loads[i - 1] - kFrame);
    // The wait is two to the power of the number of failures in a row: the sixth gives 64, and the
    // seventh would give 128 but is held at 64.
    EXPECT_EQ(backOff, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));

    // The eighth load filled. Showing and closing the ad reloads at once; that load fails and waits
    // 2 s, not 64.
    world.RunFrames(1);
    // The frame run just before this lets the successful load arrive; without it the ad would not
    // be ready to show.
    f.show(*controller);
    world.RunFrames(1);
    ASSERT_TRUE(recorders.ads().Close());
    const std::vector<double> afterSuccess = TimesOfCalls(f.load, 2, 10);
    // Had the counter kept its seven failures, the retry would wait 64 s, past the 10 s limit, and
    // only the reload after closing would be found.
    ASSERT_EQ(afterSuccess.size(), 2u);
    EXPECT_EQ(afterSuccess[1] - afterSuccess[0], 2 + kFrame);
}

TEST_P(FullscreenTest, DisplayFailureReloadsAtOnceAndLeavesTheAttemptCounter) {
    const FullscreenFormat& f = GetParam();
    Started();
    // Both outcomes are queued before the show: the display fails first, then the reload it causes
    // fails as well.
    recorders.ads().ScriptNextDisplay(f.format, AdOutcome::Fail(AdErrorCode::DisplayFailed));
    recorders.ads().ScriptNextLoad(f.format, AdOutcome::Fail(AdErrorCode::NoFill));
    f.show(*controller);
    // Taken after the show call, so a load made by the show itself would not be mistaken for the
    // reload.
    const std::size_t loadsAfterShow = CallCount(f.load);
    world.RunFrames(1); // the display failure arrives and the reload goes out in the same frame
    EXPECT_EQ(CallCount(f.load), loadsAfterShow + 1);
    EXPECT_TRUE(platform::Log::Contains("failed to display with error code DisplayFailed"));

    // That reload fails: the first failure since the last success, so its retry waits 2 s, as it would
    // not if the display failure had counted.
    const double reloadTime = world.engine().time();
    const std::vector<double> retry = TimesOfCalls(f.load, 1, 10);
    ASSERT_EQ(retry.size(), 1u);
    // One frame for the failed load to be reported, then the first back-off step. If the display
    // failure had raised the counter, the wait would be 4 s and this difference 4.0625.
    EXPECT_EQ(retry[0] - reloadTime, 2 + kFrame);
}

TEST_P(FullscreenTest, ClosingTheAdReloadsAtOnce) {
    const FullscreenFormat& f = GetParam();
    Started();
    f.show(*controller);
    world.RunFrames(1);
    // Makes sure the right ad is on screen, so that the Close below really ends this format's ad.
    ASSERT_EQ(recorders.ads().ShowingFormat(), f.format);
    const std::size_t loads = CallCount(f.load);
    ASSERT_TRUE(recorders.ads().Close());
    world.RunFrames(1);
    EXPECT_EQ(CallCount(f.load), loads + 1);
    // The reload must be a direct call; a pending delayed one would lead to a second load later.
    EXPECT_FALSE(controller->IsInvoking(f.reloadCall));
}

// Runs each FullscreenTest once per format. The last argument builds the suffix, giving names such
// as Formats/FullscreenTest.ClosingTheAdReloadsAtOnce/rewarded.
INSTANTIATE_TEST_SUITE_P(
    Formats, FullscreenTest,
    ::testing::Values(FullscreenFormat{"interstitial", AdFormat::Interstitial, AdCallKind::LoadInterstitial,
                                       "LoadInterstitial",
                                       [](AdMediationController& c) { c.ShowInterstitial(); }},
                      FullscreenFormat{"rewarded", AdFormat::Rewarded, AdCallKind::LoadRewardedAd,
                                       "LoadRewardedAd",
                                       [](AdMediationController& c) { c.ShowRewardedAd([] {}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the reward callback ----

TEST_F(AdControllerTest, RewardRunsTheLatestCallbackOnceAndNeverOnAClose) {
    // A latency of 1 s leaves the rewarded ad unavailable long enough for the first request below
    // to find it not ready.
    options.ads.rewarded.loadLatency = 1;
    Create().SetEnabled(true);
    world.RunFrames(3); // initialised; the rewarded video is still loading
    // One counter per callback, so the checks can tell which request's callback ran.
    int a = 0, b = 0, c = 0;

    const std::size_t loads = CallCount(AdCallKind::LoadRewardedAd);
    controller->ShowRewardedAd([&] { ++a; });
    EXPECT_EQ(CallCount(AdCallKind::LoadRewardedAd), loads + 1) << "not ready: a load starts at once";
    EXPECT_EQ(CallCount(AdCallKind::ShowRewardedAd), 0u);
    EXPECT_TRUE(platform::Log::Contains("AppLovin: rewarded ad is not ready"));

    // 1.5 s outlasts the 1 s load, so the next request finds an ad ready.
    world.RunSeconds(1.5);
    controller->ShowRewardedAd([&] { ++b; });
    world.RunFrames(1);
    ASSERT_EQ(recorders.ads().ShowingFormat(), AdFormat::Rewarded);
    ASSERT_TRUE(recorders.ads().Complete());
    // The ad is still open during this frame, so the reward has been earned but not yet passed on.
    world.RunFrames(1);
    EXPECT_EQ(b, 0) << "the game hears of the reward once the advert gives the focus back";
    ASSERT_TRUE(recorders.ads().Complete()); // a second reward notification for the same ad
    ASSERT_TRUE(recorders.ads().Close());
    world.RunFrames(1);
    // The first request showed no ad, and its callback was replaced by the second request's, so
    // the reward must not reach it.
    EXPECT_EQ(a, 0);
    // Two reward notifications but one run: the callback is dropped once it has been used.
    EXPECT_EQ(b, 1);

    // Closing started a reload, which again needs 1 s before the third request can show an ad.
    world.RunSeconds(1.5);
    controller->ShowRewardedAd([&] { ++c; });
    world.RunFrames(1);
    ASSERT_TRUE(recorders.ads().Close());
    world.RunFrames(1);
    EXPECT_EQ(c, 0) << "closing without the reward runs nothing";
}

// The exception must not escape from RunFrames, and the callback must be cleared even though it
// threw. Completing twice tests the second point: a callback left in place would run again and
// make `runs` 2.
TEST_F(AdControllerTest, ThrowingRewardCallbackIsContainedAndCleared) {
    Started();
    int runs = 0;
    controller->ShowRewardedAd([&] {
        ++runs;
        throw std::runtime_error("reward failed");
    });
    world.RunFrames(1);
    ASSERT_TRUE(recorders.ads().Complete());
    ASSERT_TRUE(recorders.ads().Complete());
    ASSERT_TRUE(recorders.ads().Close());
    world.RunFrames(1);
    EXPECT_EQ(runs, 1);
    // One error line for the one throw; the second notification finds no callback and adds
    // nothing.
    ASSERT_EQ(platform::Log::Errors().size(), 1u);
    EXPECT_NE(platform::Log::Errors()[0].find("RewardedCallBack"), std::string::npos);
}

// ---- banner and medium rectangle ----

TEST_F(AdControllerTest, BannerIsAdaptiveAtTopAndBottomCentreOnly) {
    Started();
    // The loop casts one number to both enums, so it also requires BannerAnchor and AdPosition to
    // share their numbering from 0 to 8.
    for (int code = 0; code <= 8; ++code) {
        SCOPED_TRACE(code);
        // Drops the previous pass's calls, including its hide, so the list below holds this pass
        // alone.
        recorders.ads().ClearCalls();
        controller->Show_Banner(BannerAnchor(code));
        const auto position = AdPosition(code);
        std::vector<AdCall> expected{{AdCallKind::UpdateBannerPosition, kBanner, position}};
        // 1 is top centre and 7 is bottom centre. The parameter is expected after the move and
        // before the show, so the banner is already adaptive when it appears.
        if (code == 1 || code == 7)
            expected.push_back(
                {AdCallKind::SetBannerExtraParameter, kBanner, std::nullopt, "adaptive_banner", "true"});
        expected.push_back({AdCallKind::ShowBanner, kBanner});
        EXPECT_EQ(recorders.ads().Calls(), expected);
        EXPECT_EQ(recorders.ads().Banner(kBanner)->position, position);
        EXPECT_TRUE(recorders.ads().Banner(kBanner)->shown);
        controller->Hide_Banner();
        EXPECT_FALSE(recorders.ads().Banner(kBanner)->shown);
    }
    // Set once, the parameter stays when the banner moves on to another anchor.
    EXPECT_EQ(recorders.ads().Banner(kBanner)->extraParameters.at("adaptive_banner"), "true");
}

// Uses plain TEST because the position is applied when the view is created, so each configured
// value needs its own controller and world.
TEST(AdControllerMRec, PositionIsTheSameCodeOrCentreLeftOutsideZeroToEight) {
    struct Case {
        // Held as an int so that values outside the enum's range can be cast and tried.
        int configured;
        AdPosition placed;
    };
    // Expected positions are written out instead of cast, which pins the numbering itself: 3 is
    // the centre, 4 its left and 5 its right. Both neighbours of the valid range, -1 and 9, are
    // included.
    const Case cases[] = {
        {0, AdPosition::TopLeft},     {1, AdPosition::TopCenter},    {2, AdPosition::TopRight},
        {3, AdPosition::Centered},    {4, AdPosition::CenterLeft},   {5, AdPosition::CenterRight},
        {6, AdPosition::BottomLeft},  {7, AdPosition::BottomCenter}, {8, AdPosition::BottomRight},
        {-1, AdPosition::CenterLeft}, {9, AdPosition::CenterLeft},   {1000, AdPosition::CenterLeft}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured);
        // Destroyed at the end of the pass, so recorded calls do not carry over to the next case.
        AdWorld ads;
        ads.Started(MRECBannerPosition(c.configured));
        const std::vector<AdCall> created = ads.recorders.AdCalls(AdCallKind::CreateMRec);
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0].position, c.placed);
        EXPECT_FALSE(ads.recorders.ads().MRec(kMRec)->shown) << "created hidden";
        ads.controller->ShowSqaureBanner();
        EXPECT_TRUE(ads.recorders.ads().MRec(kMRec)->shown);
        ads.controller->HideSqaureBanner();
        EXPECT_FALSE(ads.recorders.ads().MRec(kMRec)->shown);
    }
}

// ---- revenue ----

TEST_F(AdControllerTest, EveryPaidImpressionLogsAdImpressionAndAllButTheMRecAProgressionAdEvent) {
    struct Case {
        const char* label;
        AdFormat format;
        const char* unit;
        // The four amounts differ, so a payment credited to the wrong format shows up. They are
        // exact binary fractions and print briefly, as in 0.125.
        double revenue;
        void (*show)(AdMediationController&);
        const char* adType; // of the progression ad event; null for none
        const char* debugLine;
    };
    const Case cases[] = {
        {"BANNER", AdFormat::Banner, kBanner, 0.25,
         [](AdMediationController& c) { c.Show_Banner(BannerAnchor::TopLeft); }, "banner",
         "AppLovin: banner ad revenue paid"},
        {"INTERSTITIAL", AdFormat::Interstitial, kInterstitial, 0.5,
         [](AdMediationController& c) { c.ShowInterstitial(); }, "interstitial",
         "AppLovin: interstitial revenue paid"},
        {"REWARDED", AdFormat::Rewarded, kRewarded, 1.25,
         [](AdMediationController& c) { c.ShowRewardedAd([] {}); }, "rewarded_video",
         "AppLovin: rewarded ad revenue paid"},
        {"MREC", AdFormat::MRec, kMRec, 0.125, [](AdMediationController& c) { c.ShowSqaureBanner(); },
         nullptr, "AppLovin: medium rectangle ad revenue paid"},
    };
    // The revenues must be in the options before Started configures the network with them.
    for (const Case& c : cases)
        options.ads.For(c.format).revenue = c.revenue;
    Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes start-up output and the previous case's events, so each list below describes one
        // impression.
        recorders.telemetry().Clear();
        platform::Log::Clear();
        c.show(*controller);
        // The result is ignored on purpose: for the banner and medium rectangle cases there is no
        // full-screen ad to close.
        recorders.ads().Close(); // a full-screen ad's notifications reach the game with its focus back
        world.RunFrames(1);

        std::vector<std::string> events, adEvents, impressions;
        // Sorts the telemetry by kind so that each is checked exactly, without depending on the
        // order in which the kinds were sent. Impressions keep just their name, which is the
        // format label.
        for (const TelemetryEvent& e : recorders.telemetry().Events()) {
            const std::string line = testing_support::Describe(e);
            if (e.kind == TelemetryKind::Event) events.push_back(line);
            if (e.kind == TelemetryKind::Ad) adEvents.push_back(line);
            if (e.kind == TelemetryKind::Impression) impressions.push_back(e.name);
        }
        // std::to_chars writes no terminator, so one is placed at the end pointer it returns. It
        // gives the shortest exact form, such as 0.25, and 32 characters leave ample room.
        char value[32];
        *std::to_chars(value, value + sizeof value, c.revenue).ptr = '\0';
        EXPECT_EQ(events, (std::vector<std::string>{
                              std::string("event_analytics event ad_impression ad_platform=AppLovin "
                                          "ad_source=SimulatedNetwork ad_unit_name=") +
                              c.unit + " ad_format=" + c.label + " value=" + value + " currency=USD"}));
        // For the medium rectangle `adType` is null, and the check turns round: an ad event of
        // that kind must not appear at all.
        if (c.adType)
            EXPECT_EQ(adEvents, (std::vector<std::string>{
                                    std::string("progression_analytics ad  action=show ad_type=") + c.adType +
                                    " ad_sdk_name=SimulatedNetwork placement="}));
        else
            EXPECT_TRUE(adEvents.empty());
        // The progression service's own impression reporting, subscribed at start-up.
        EXPECT_EQ(impressions, (std::vector<std::string>{c.label}));
        EXPECT_TRUE(platform::Log::Contains(c.debugLine));
    }
}

} // namespace
