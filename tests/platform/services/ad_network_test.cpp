/*
 * Drives a simulated ad network through initialising, loading, showing and closing ads, with time
 * moved by hand. A call starts work, Advance moves the simulated clock, and RunPosted drains the
 * dispatcher, which is when subscribers hear of it. The fixture's subscriptions turn notifications
 * into text lines in one shared list, which tests take and compare whole, so both content and
 * order count. A key, Initialize and a drain must come before any load. The last test replays a
 * randomised session to show that the seed alone decides its outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Dispatcher.h"
#include "platform/core/Log.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "tests/support/RunPosted.h"

namespace platform::services {
namespace {

// Counted in the same simulated seconds that Advance takes; no test waits in real time.
constexpr double kLatency = 2.0;

// Records every notification of the full-screen formats and the banner as one line each, in delivery order.
class AdNetworkTest : public ::testing::Test {
protected:
    // The log is static and outlives each test, so without this Log::Contains could match a
    // message left by an earlier one.
    void SetUp() override { Log::Clear(); }

    // A fixed seed and the same latency and revenue for each format keep the expected lines
    // predictable. Fill and failure rates stay at their defaults; a test that needs others changes
    // the copy it gets back.
    static AdNetworkSettings Settings() {
        AdNetworkSettings s;
        s.seed = 7;
        s.networkName = "TestNet";
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::MRec}) {
            s.For(f).loadLatency = kLatency;
            s.For(f).revenue = 0.25;
        }
        s.viewRefreshSeconds = 0;
        s.reward = {"gems", 3};
        return s;
    }

    // Subscribes right after construction, before any call can post a notification, so nothing is
    // missed. The MRec format gets no listener here; the test that needs one subscribes by itself.
    void Make(AdNetworkSettings settings = Settings()) {
        ads = std::make_unique<SimulatedAdNetwork>(dispatcher, std::move(settings));
        Listen(ads->interstitial, "interstitial");
        Listen(ads->rewarded, "rewarded");
        // The reward is subscribed apart from Listen, which handles only what both full-screen
        // formats share. With the default settings the line reads "rewarded reward rw gems 3".
        ads->rewarded.receivedReward.Subscribe(
            [this](const std::string& unit, const AdReward& r, const AdInfo&) {
                heard.push_back("rewarded reward " + unit + " " + r.label + " " + std::to_string(r.amount));
            });
        ads->banner.loaded.Subscribe(
            [this](const std::string& u, const AdInfo&) { heard.push_back("banner loaded " + u); });
        ads->banner.revenuePaid.Subscribe([this](const std::string& u, const AdInfo& ad) {
            heard.push_back("banner revenue " + u);
            lastRevenue = ad;
        });
    }

    // Subscribes one full-screen format under the given name, so that both formats write to the
    // same list and their relative order shows.
    void Listen(FullscreenAdNotifications& n, std::string format) {
        // Builds one callback per event. Both lambdas copy their strings, because the callbacks
        // run long after Listen has returned.
        auto info = [this, format](std::string what) {
            return [this, format, what](const std::string& unit, const AdInfo& ad) {
                heard.push_back(format + " " + what + " " + unit);
                if (what == "revenue") lastRevenue = ad;
            };
        };
        n.loaded.Subscribe(info("loaded"));
        n.displayed.Subscribe(info("displayed"));
        n.clicked.Subscribe(info("clicked"));
        n.hidden.Subscribe(info("hidden"));
        n.revenuePaid.Subscribe(info("revenue"));
        n.loadFailed.Subscribe([this, format](const std::string& unit, const AdError& e) {
            heard.push_back(format + " load failed " + unit + " " + AdErrorCodeText(e.code));
        });
        n.displayFailed.Subscribe([this, format](const std::string& unit, const AdError& e, const AdInfo&) {
            heard.push_back(format + " display failed " + unit + " " + AdErrorCodeText(e.code));
        });
    }

    // Hands over the lines and leaves the list empty, so each check sees only what was delivered
    // since the last Take.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    // Brings the network to the state in which loads are accepted. The drain is needed: Initialize
    // alone does not yet make IsInitialized true. A failed ASSERT leaves only this helper, not the
    // test that called it.
    void MakeInitialized(AdNetworkSettings settings = Settings()) {
        Make(std::move(settings));
        ads->SetSdkKey("key");
        ads->Initialize();
        testing_support::RunPosted(dispatcher);
        ASSERT_TRUE(ads->IsInitialized());
    }
    // Leaves a rewarded ad ready and the list empty. The clock moves for other pending loads as
    // well, and Take drops their lines along with this one's.
    void LoadRewarded() {
        ads->LoadRewardedAd("rw");
        ads->Advance(kLatency);
        testing_support::RunPosted(dispatcher);
        ASSERT_TRUE(ads->IsRewardedAdReady("rw"));
        Take();
    }

    // Declared before the network that is built on it, so it is destroyed after it.
    Dispatcher dispatcher;
    std::unique_ptr<SimulatedAdNetwork> ads;
    std::vector<std::string> heard;
    AdInfo lastRevenue;
};

// One way a load can end. Without a script the fill rate decides; with one, the script wins over
// the rate.
struct LoadCase {
    const char* name;
    double fillRate;
    std::optional<AdOutcome> script;
    std::string expected;
    bool ready;
};

class AdLoadOutcome : public AdNetworkTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdLoadOutcome, ArrivesAfterTheLatencyAndOnlyWhenDrained) {
    const LoadCase& c = GetParam();
    AdNetworkSettings s = Settings();
    s.interstitial.fillRate = c.fillRate;
    MakeInitialized(s);
    if (c.script) ads->ScriptNextLoad(AdFormat::Interstitial, *c.script);

    ads->LoadInterstitial("int");
    // 1.8 of the 2 seconds pass here and the remaining 0.2 below, so the two steps together just
    // reach the latency.
    ads->Advance(kLatency * 0.9);
    testing_support::RunPosted(dispatcher);
    EXPECT_TRUE(heard.empty()) << "the result came before the latency was over";
    EXPECT_FALSE(ads->IsInterstitialReady("int"));

    // The load is now finished, but its notification only waits in the dispatcher until the drain
    // that follows.
    ads->Advance(kLatency * 0.1);
    EXPECT_TRUE(heard.empty()) << "notifications must wait for the frame loop's drain";
    testing_support::RunPosted(dispatcher);
    EXPECT_EQ(Take(), std::vector<std::string>{c.expected});
    EXPECT_EQ(ads->IsInterstitialReady("int"), c.ready);
}

// Rates of exactly 0 and 1 leave nothing to chance, whatever the seed. The name of each case
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdLoadOutcome,
    ::testing::Values(
        LoadCase{"FilledByRate", 1.0, std::nullopt, "interstitial loaded int", true},
        LoadCase{"UnfilledByRate", 0.0, std::nullopt, "interstitial load failed int NoFill", false},
        LoadCase{"ScriptedFailureBeatsFullFill", 1.0, AdOutcome::Fail(AdErrorCode::NetworkTimeout),
                 "interstitial load failed int NetworkTimeout", false},
        LoadCase{"ScriptedFillBeatsNoFill", 0.0, AdOutcome::Succeed(), "interstitial loaded int", true},
        LoadCase{"UnnamedCodeIsANumber", 1.0, AdOutcome::Fail(static_cast<AdErrorCode>(-77)),
                 "interstitial load failed int -77", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each load uses up one scripted outcome of its own format. The rewarded loads meet NoNetwork,
// then NetworkError, then an empty script and so the normal fill; the interstitial load in between
// takes nothing from that queue.
TEST_F(AdNetworkTest, ScriptedOutcomesAreUsedInOrderAndPerFormat) {
    MakeInitialized();
    ads->ScriptNextLoad(AdFormat::Rewarded, AdOutcome::Fail(AdErrorCode::NoNetwork));
    ads->ScriptNextLoad(AdFormat::Rewarded, AdOutcome::Fail(AdErrorCode::NetworkError));
    ads->LoadInterstitial("int"); // not scripted: fills
    ads->LoadRewardedAd("rw");
    ads->Advance(kLatency);
    testing_support::RunPosted(dispatcher);
    ads->LoadRewardedAd("rw");
    ads->Advance(kLatency);
    testing_support::RunPosted(dispatcher);
    ads->LoadRewardedAd("rw");
    ads->Advance(kLatency);
    testing_support::RunPosted(dispatcher);
    // The interstitial was requested first with the same latency, so its line comes first although
    // both loads end in the same Advance.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"interstitial loaded int", "rewarded load failed rw NoNetwork",
                                        "rewarded load failed rw NetworkError", "rewarded loaded rw"}));
}

TEST_F(AdNetworkTest, RewardComesOnCompletionNotOnAPlainClose) {
    MakeInitialized();
    LoadRewarded();
    ads->ShowRewardedAd("rw");
    // What is showing changes at once, with no drain; only the notifications wait.
    EXPECT_EQ(ads->ShowingFormat(), AdFormat::Rewarded);
    ads->Advance(1000);
    testing_support::RunPosted(dispatcher);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded displayed rw", "rewarded revenue rw"}));
    EXPECT_EQ(ads->ShowingFormat(), AdFormat::Rewarded) << "a full-screen ad stays up until it is closed";

    // Completing queues the reward and leaves the ad up, so Close still succeeds. The single drain
    // then delivers the reward before the hidden line.
    EXPECT_TRUE(ads->Complete());
    EXPECT_TRUE(ads->Close());
    testing_support::RunPosted(dispatcher);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded reward rw gems 3", "rewarded hidden rw"}));
    EXPECT_FALSE(ads->ShowingFormat());
    EXPECT_FALSE(ads->IsRewardedAdReady("rw")) << "a shown ad is used up";

    // The second pass closes without completing, so the hidden line must come alone.
    LoadRewarded();
    ads->ShowRewardedAd("rw");
    testing_support::RunPosted(dispatcher);
    Take();
    EXPECT_TRUE(ads->Close());
    EXPECT_FALSE(ads->Complete()) << "nothing is showing any more";
    testing_support::RunPosted(dispatcher);
    EXPECT_EQ(Take(), std::vector<std::string>{"rewarded hidden rw"});
}

TEST_F(AdNetworkTest, CompletingAnInterstitialPaysNoReward) {
    MakeInitialized();
    ads->LoadInterstitial("int");
    ads->Advance(kLatency);
    testing_support::RunPosted(dispatcher);
    ads->ShowInterstitial("int");
    // Complete reports false for a format that has no reward, and the ad stays up: the click and
    // the close after it still succeed.
    EXPECT_FALSE(ads->Complete());
    EXPECT_TRUE(ads->Click(AdFormat::Interstitial));
    // A click counts only for the format that is on screen.
    EXPECT_FALSE(ads->Click(AdFormat::Rewarded));
    EXPECT_TRUE(ads->Close());
    testing_support::RunPosted(dispatcher);
    // Showing, clicking and closing happen without a drain between them, so this also checks that
    // queued notifications keep the order of the calls.
    EXPECT_EQ(Take(), (std::vector<std::string>{"interstitial loaded int", "interstitial displayed int",
                                                "interstitial revenue int", "interstitial clicked int",
                                                "interstitial hidden int"}));
}

TEST_F(AdNetworkTest, RevenueCarriesTheAdInformation) {
    MakeInitialized();
    ads->LoadInterstitial("int-unit");
    ads->Advance(kLatency);
    testing_support::RunPosted(dispatcher);
    // The second argument is the placement, which must come back unchanged in the revenue's ad
    // information.
    ads->ShowInterstitial("int-unit", "level_end");
    testing_support::RunPosted(dispatcher);
    EXPECT_EQ(lastRevenue.adUnitId, "int-unit");
    EXPECT_EQ(lastRevenue.adFormat, "INTERSTITIAL");
    EXPECT_EQ(lastRevenue.networkName, "TestNet");
    EXPECT_EQ(lastRevenue.placement, "level_end");
    EXPECT_DOUBLE_EQ(lastRevenue.revenue, 0.25);
    // The network makes up this value itself, so the test asks only that there is one.
    EXPECT_FALSE(lastRevenue.creativeId.empty());
}

TEST_F(AdNetworkTest, BannerPaysWhenShownWithAnAdAndKeepsItsSettings) {
    MakeInitialized();
    ads->CreateBanner("ban", AdPosition::BottomCenter);
    ads->Advance(kLatency);
    testing_support::RunPosted(dispatcher);
    EXPECT_EQ(Take(), std::vector<std::string>{"banner loaded ban"}) << "a hidden banner earns nothing";

    // Position and extra parameter are set while the banner is still hidden, and must survive the
    // showing.
    ads->UpdateBannerPosition("ban", AdPosition::TopCenter);
    ads->SetBannerExtraParameter("ban", "adaptive_banner", "true");
    ads->ShowBanner("ban");
    ads->ShowBanner("ban"); // already shown: no second impression
    testing_support::RunPosted(dispatcher);
    EXPECT_EQ(Take(), std::vector<std::string>{"banner revenue ban"});
    EXPECT_EQ(lastRevenue.adFormat, "BANNER");

    // Gives a pointer to the network's own state of the view, or null for a unit that was never
    // created.
    const ViewAdState* banner = ads->Banner("ban");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->shown);
    EXPECT_EQ(banner->position, AdPosition::TopCenter);
    EXPECT_EQ(banner->extraParameters.at("adaptive_banner"), "true");
    ads->HideBanner("ban");
    EXPECT_FALSE(ads->Banner("ban")->shown);
}

// Each round gives 2 seconds for a load to finish and 10 for the next refresh to fall due. The
// three scripted results therefore arrive at 2, 14 and 26 seconds: a fill, a failure and a fill.
// The last step to 36 seconds starts another load at most, whose result would need 2 seconds more,
// so the counts stay at two loaded, one failed and two paid.
TEST_F(AdNetworkTest, ViewAdsRefreshAndPayWhileShown) {
    AdNetworkSettings s = Settings();
    s.viewRefreshSeconds = 10;
    MakeInitialized(s);
    ads->ScriptNextLoad(AdFormat::MRec, AdOutcome::Succeed());
    ads->ScriptNextLoad(AdFormat::MRec, AdOutcome::Fail(AdErrorCode::NoFill));
    ads->ScriptNextLoad(AdFormat::MRec, AdOutcome::Succeed());
    int loaded = 0, failed = 0, paid = 0;
    // The callbacks hold references to counters local to this test, so nothing may be drained
    // after it returns.
    ads->mrec.loaded.Subscribe([&](const std::string&, const AdInfo&) { ++loaded; });
    ads->mrec.loadFailed.Subscribe([&](const std::string&, const AdError&) { ++failed; });
    ads->mrec.revenuePaid.Subscribe([&](const std::string&, const AdInfo&) { ++paid; });

    ads->CreateMRec("rect", AdPosition::CenterLeft);
    ads->ShowMRec("rect");
    for (int i = 0; i < 3; ++i) {
        ads->Advance(kLatency);
        testing_support::RunPosted(dispatcher);
        ads->Advance(10);
        testing_support::RunPosted(dispatcher);
    }
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(paid, 2) << "each filled load on screen is one impression";
    EXPECT_TRUE(ads->MRec("rect")->filled) << "a failed refresh keeps the ad on display";
}

TEST_F(AdNetworkTest, DisplayFailuresAreReportedWithTheirCode) {
    MakeInitialized();
    // Nothing was loaded for this unit, and the refusal arrives as a notification like any other
    // display failure.
    ads->ShowInterstitial("int");
    testing_support::RunPosted(dispatcher);
    EXPECT_EQ(Take(), std::vector<std::string>{"interstitial display failed int FullscreenAdNotReady"});

    ads->LoadInterstitial("int");
    // Its Advance finishes the interstitial load above too, and its Take drops both loaded lines,
    // so the final list starts with the failed display.
    LoadRewarded();
    ads->ScriptNextDisplay(AdFormat::Interstitial, AdOutcome::Fail(AdErrorCode::DisplayFailed));
    ads->ShowInterstitial("int");
    EXPECT_FALSE(ads->ShowingFormat());
    EXPECT_FALSE(ads->IsInterstitialReady("int")) << "an ad that failed to display is used up";

    // The failed interstitial does not block the screen, so the first call shows the ad. The
    // second meets the one already up and fails, without disturbing it.
    ads->ShowRewardedAd("rw");
    ads->ShowRewardedAd("rw");
    testing_support::RunPosted(dispatcher);
    EXPECT_EQ(Take(), (std::vector<std::string>{"interstitial display failed int DisplayFailed",
                                                "rewarded displayed rw", "rewarded revenue rw",
                                                "rewarded display failed rw FullscreenAdAlreadyShowing"}));
}

TEST_F(AdNetworkTest, InitialisesOnlyWithAKeyAndNotifiesOnDrain) {
    Make();
    int initialised = 0;
    ads->initialized.Subscribe([&] { ++initialised; });

    // Without a key the call only logs: nothing is posted, and the network can still be
    // initialised later.
    ads->Initialize();
    testing_support::RunPosted(dispatcher);
    EXPECT_EQ(initialised, 0);
    EXPECT_TRUE(Log::Contains("without an SDK key"));

    ads->LoadInterstitial("int");
    EXPECT_TRUE(Log::Contains("LoadInterstitial called before the SDK was initialised"));

    ads->SetSdkKey("key");
    ads->Initialize();
    // The second call comes before the first has been drained, and still only one notification may
    // follow.
    ads->Initialize();
    EXPECT_FALSE(ads->IsInitialized());
    testing_support::RunPosted(dispatcher);
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(ads->IsInitialized());
}

// Wrong use leaves a log message and no change of state. The cast forces a position just past the
// valid range of 0 to 8, and the null banner afterwards shows that no view was made.
TEST_F(AdNetworkTest, BadCallsAreLoggedNotActedOn) {
    MakeInitialized();
    ads->ShowBanner("nobody");
    EXPECT_TRUE(Log::Contains("ShowBanner for 'nobody', which was never created"));
    ads->CreateBanner("ban", static_cast<AdPosition>(9));
    EXPECT_TRUE(Log::Contains("position 9, which is not one of 0 to 8"));
    EXPECT_EQ(ads->Banner("ban"), nullptr);
}

TEST_F(AdNetworkTest, RecordsEveryCallInOrder) {
    MakeInitialized();
    ads->CreateBanner("ban", AdPosition::BottomCenter);
    ads->SetBannerExtraParameter("ban", "adaptive_banner", "true");
    ads->ShowBanner("ban");
    ads->LoadRewardedAd("rw");
    EXPECT_FALSE(ads->IsRewardedAdReady("rw"));
    ads->ShowRewardedAd("rw", "gallery");
    ads->CreateMRec("rect", AdPosition::TopLeft);
    ads->HideMRec("rect");
    // Calls are recorded as they are made, so no drain is needed. The list starts with the two
    // calls MakeInitialized makes, and holds questions such as IsRewardedAdReady as well as a show
    // that had no ad ready. Clock steps are not in it. In each entry the position, the parameter
    // with its value, and the placement follow the unit, empty where the call has none.
    EXPECT_EQ(ads->Calls(),
              (std::vector<AdCall>{
                  {AdCallKind::SetSdkKey, "key"},
                  {AdCallKind::Initialize, ""},
                  {AdCallKind::CreateBanner, "ban", AdPosition::BottomCenter},
                  {AdCallKind::SetBannerExtraParameter, "ban", std::nullopt, "adaptive_banner", "true"},
                  {AdCallKind::ShowBanner, "ban"},
                  {AdCallKind::LoadRewardedAd, "rw"},
                  {AdCallKind::IsRewardedAdReady, "rw"},
                  {AdCallKind::ShowRewardedAd, "rw", std::nullopt, "", "", "gallery"},
                  {AdCallKind::CreateMRec, "rect", AdPosition::TopLeft},
                  {AdCallKind::HideMRec, "rect"},
              }));
}

TEST_F(AdNetworkTest, RefusesSettingsOutOfRange) {
    AdNetworkSettings s = Settings();
    s.rewarded.displayFailureRate = 1.5;
    try {
        // The constructor itself checks the ranges, and its message must name the offending field
        // with its format, as a rate of 1.5 could sit in several places.
        SimulatedAdNetwork bad(dispatcher, s);
        FAIL() << "settings were accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("rewarded.displayFailureRate"), std::string::npos) << e.what();
    }
}

// Runs a fixed session of loads and shows against a noisy network and returns what was heard.
std::vector<std::string> NoisySession(std::uint64_t seed) {
    AdNetworkSettings s;
    s.seed = seed;
    s.interstitial.fillRate = 0.5;
    s.interstitial.displayFailureRate = 0.3;
    s.rewarded.fillRate = 0.6;
    Dispatcher dispatcher;
    SimulatedAdNetwork ads(dispatcher, s);
    std::vector<std::string> heard;
    auto note = [&](std::string what) {
        // The trailing pack takes whatever follows the unit name, so one callback fits the loaded,
        // failed and display failed signatures alike.
        return [&heard, what](const std::string&, auto&&...) { heard.push_back(what); };
    };
    ads.interstitial.loaded.Subscribe(note("int loaded"));
    ads.interstitial.loadFailed.Subscribe(note("int failed"));
    ads.interstitial.displayFailed.Subscribe(note("int display failed"));
    ads.interstitial.displayed.Subscribe(note("int displayed"));
    ads.rewarded.loaded.Subscribe(note("rw loaded"));
    ads.rewarded.loadFailed.Subscribe(note("rw failed"));
    ads.ScriptNextLoad(AdFormat::Rewarded, AdOutcome::Fail(AdErrorCode::NoNetwork));
    ads.SetSdkKey("key");
    ads.Initialize();
    testing_support::RunPosted(dispatcher);
    for (int round = 0; round < 40; ++round) {
        ads.LoadInterstitial("int");
        ads.LoadRewardedAd("rw");
        ads.Advance(1);
        testing_support::RunPosted(dispatcher);
        // Shows only an ad that is ready, so a display failure in the list comes from the failure
        // rate and not from an empty slot.
        if (ads.IsInterstitialReady("int")) ads.ShowInterstitial("int");
        testing_support::RunPosted(dispatcher);
        // Frees the screen for the next round, since a show while another ad is up would fail.
        // When nothing is showing it has no ad to close.
        ads.Close();
    }
    return heard;
}

TEST(AdNetworkDeterminism, SameSeedAndScriptGiveTheSameRun) {
    const auto first = NoisySession(42);
    EXPECT_EQ(first, NoisySession(42));
    // Forty rounds of uncertain fills make two seeds very unlikely to agree on the whole list.
    EXPECT_NE(first, NoisySession(43)) << "the seed should steer the outcomes";
    // Entry 0 belongs to the interstitial, requested first in the round, and entry 1 to the
    // rewarded ad. Its scripted failure must hold for any seed, although its fill rate of 0.6
    // favours a fill.
    EXPECT_EQ(first.at(1), "rw failed") << "the script comes before the random draws";
}

} // namespace
} // namespace platform::services
