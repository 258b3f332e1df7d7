// Every telemetry operation of the facade, with sample arguments, against the exact events that reach
// the three services, in order; and every advert operation against the SDK calls it causes.
#include "game/data/CurrencyManager.h"
#include "game/services/RemoteValues.h"
#include "platform/ui/Text.h"
#include "tests/support/ServiceRecorders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform::services;
using game::RemoteValues;
using testing_support::ServiceRecorders;
using testing_support::TestWorld;

namespace {

using Lines = std::vector<std::string>;

// Appends the right list to a copy of the left one, so a combined row reads in the order in which
// its events must arrive.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A reported event and the request to send the buffer that follows each one.
Lines Report(const std::string& name) {
    // The two spaces after send_buffer are part of the compared text: that event has no name, and
    // the gap is where it would stand. Since each report is paired with its own send, a facade
    // that made two reports before sending would fail.
    return {"event_reporting report " + name, "event_reporting send_buffer  events=1"};
}
Lines Design(const std::string& name) {
    return {"progression_analytics design " + name};
}
Lines Progress(const std::string& status, const std::string& name, const std::string& extra = "") {
    // extra is appended as it stands, so a caller supplies the leading space itself, as in "
    // score=7". Left empty, the line must end at the status, and a score sent by an operation that
    // should have none then breaks the match.
    return {"progression_analytics progression " + name + " status=" + status + extra};
}
Lines ReportDesign(const std::string& name) {
    // The report and its send come before the analytics event. Rows are compared as whole lists,
    // so swapping the two services in the facade would fail even with the right names.
    return Report(name) + Design(name);
}
Lines ReportProgress(const std::string& status, const std::string& name, const std::string& extra = "") {
    return Report(name) + Progress(status, name, extra);
}
// The amount is passed as text because its spelling is under test: 5.0f must arrive as 5, 2.5f as
// 2.5 and 0.1f as 0.1.
Lines Resource(const std::string& flow, const std::string& currency, const std::string& amount,
               const std::string& itemType) {
    // The event has no name, hence the double space, and the line ends in an empty item_id, which
    // the rows expect for rewards and resources alike.
    return {"progression_analytics resource  flow=" + flow + " currency=" + currency + " amount=" + amount +
            " item_type=" + itemType + " item_id="};
}
// Here the amount is an int, for which std::to_string gives plain digits. It would not serve
// Resource, since it writes 2.5f as 2.500000.
Lines Business(const std::string& currency, int amount, const std::string& itemType,
               const std::string& itemId, const std::string& cartType) {
    // This covers the analytics half of a purchase. The rows spell out the reported name
    // separately, as it is glued together without separators: "USD", 99, "IAP Purchase", "noads"
    // and "RemoveAds" become USD99IAP PurchasenoadsRemoveAds, while the shop name stops after the
    // item id.
    return {"progression_analytics business  currency=" + currency + " amount=" + std::to_string(amount) +
            " item_type=" + itemType + " item_id=" + itemId + " cart_type=" + cartType};
}

// One catalogue entry: the call as text to label a failure, the call itself, and the lines it must
// produce. Because run takes the facade as an argument, the table can be built without one and the
// test decides which facade receives the calls.
struct Row {
    std::string call;
    std::function<void(RemoteValues&)> run;
    Lines events;
};
// Yields the first two fields of a Row or AdRow, the call's source text and a lambda making that
// call. Commas inside the call's own parentheses do not split the macro argument, so
// LogLevelStart(0, 3) passes as one. The lambda captures nothing, so arguments must be literals or
// other expressions that need no local variable.
#define OP(call) #call, [](RemoteValues & facade) { facade.call; }

// Overloads are told apart by the number and type of their arguments, so the f suffix matters.
// LogLevelCompleteSuccessful(0, 5) is a mode and a level, giving Mode_2048_Complete_Level_5;
// LogLevelCompleteSuccessful(9, -2.7f) is a level and a score, giving Complete_Level_9 with
// score=-2. With three arguments and a float last, the order is mode, level, score; a fourth puts
// the environment after the mode.
std::vector<Row> Catalogue() {
    // Scores are cut toward zero, so 7.9f is sent as 7 and -2.7f as -2, while task values keep
    // their fraction and travel as level2=2.5. LogSelectedMode names mode 1 Infinity and falls
    // back to 2048 for the others tried, 2 and -1 included. Where a row joins Report and Progress
    // by hand, the two services get different names, for instance Mode_0_Env_2_Failed_Level_5
    // against Mode_0_Env2_Failed_Level_5.
    std::vector<Row> rows = {
        // First-time-user events.
        {OP(LogOpenFirst_FTUX()), ReportDesign("Open_First_FTUX")},
        {OP(LogCustomFTUXEvent("Tutorial_Swipe")), ReportDesign("Tutorial_Swipe")},
        {OP(LogLevelStart_FTUX("Tutorial", 2)), ReportProgress("start", "FTUX_Tutorial2")},
        {OP(LogLevelStart_FTUX("", 1)), ReportProgress("start", "FTUX_1")},
        {OP(LogLevelCompleteFailed_FTUX("Tutorial", 2, 7.9f)),
         ReportProgress("fail", "FTUX_Tutorial2", " score=7")},
        {OP(LogLevelCompleteSuccessful_FTUX("Tutorial", 3, -2.7f)),
         ReportProgress("complete", "FTUX_Tutorial3", " score=-2")},

        // Selections.
        {OP(LogSkinSelectButton(3)), ReportDesign("Ball_Skin_Selected_3")},
        {OP(LogSkinBuyButton(8)), ReportDesign("Ball_Skin_Buy_with_Ad_8")},
        {OP(LogSelectedLevel(12)), ReportDesign("Selected_Level_12")},
        {OP(LogSelectedLevel(-3)), ReportDesign("Selected_Level_-3")},
        {OP(LogSelectedMode(0)), ReportDesign("Selected_Mode_2048")},
        {OP(LogSelectedMode(1)), ReportDesign("Selected_Mode_Infinity")},
        {OP(LogSelectedMode(2)), ReportDesign("Selected_Mode_2048")},
        {OP(LogSelectedMode(-1)), ReportDesign("Selected_Mode_2048")},
        {OP(LogModeNSelectedLevel(1, 4)), ReportDesign("Mode1_Selected_Level_4")},
        {OP(LogSelectedEnviornment(3)), ReportDesign("Selected_Env_3")},
        {OP(LogSelectedEnviornmentMode(2, 1)), ReportDesign("Selected_Env2_Mode1")},
        {OP(LogSelectedEnviornmentModeLevel(1, 2, 5)), ReportDesign("Mode1_Env2_Selected_Level_5")},

        // Level starts.
        {OP(LogLevelStart(7)), ReportProgress("start", "Start_Level_7")},
        {OP(LogLevelStart(0, 3)), ReportProgress("start", "Mode_2048_Start_Level_3")},
        {OP(LogLevelStart(1, 3)), ReportProgress("start", "Mode_Infinity_Start_Level_3")},
        {OP(LogInfinityLevelStart(1)), ReportProgress("start", "Mode_Infinity_Start")},
        {OP(LogLevelStart(1, 2, 3)), ReportProgress("start", "Mode_1_Env2_Start_Level_3")},
        {OP(LogTaskStart("Collect_Coins")), ReportProgress("start", "Collect_Coins")},

        // Level fails.
        {OP(LogLevelCompleteFailed(4, 7.9f)), ReportProgress("fail", "Failed_Level_4", " score=7")},
        {OP(LogLevelCompleteFailed(1, 4, 7.9f)), ReportProgress("fail", "Mode_1_Failed_Level_4", " score=7")},
        {OP(LogLevelCompleteFailed(0, 4, -2.7f)),
         ReportProgress("fail", "Mode_0_Failed_Level_4", " score=-2")},
        {OP(LogLevelCompleteFailed(0, 2, 5, 3.5f)),
         Report("Mode_0_Env_2_Failed_Level_5") + Progress("fail", "Mode_0_Env2_Failed_Level_5", " score=3")},
        {OP(LogLevelCompleteFailedWaterAftercounter(0, 6)),
         Report("Mode_2048_Failed_Level_6") + Progress("fail", "Mode_2048_Failed_Level_6_OutOfBoundary")},
        {OP(LogLevelCompleteFailedWaterAftercounterInfinity(1)),
         ReportProgress("fail", "Mode_Infinity_OutOfBoundary")},
        {OP(LogLevelCompleteFailedSpike(0, 5)),
         Report("Mode_2048_Failed_Level_5") + Progress("fail", "Mode_2048_Failed_Level_5_SpikeHit")},
        {OP(LogLevelCompleteFailedSpikeInfinity(1)), ReportProgress("fail", "Mode_Infinity_SpikeHit")},
        {OP(LogLevelCompleteFailedInfinityLessNumber(1, "64B")),
         ReportProgress("fail", "Mode_Infinity_Failed_Level_Infinity_HitGlass_Number64B")},
        {OP(LogTaskFailed("Collect_Coins", 2.5f)), ReportProgress("fail", "Collect_Coins", " level2=2.5")},

        // Level completions.
        {OP(LogLevelCompleteSuccessful(9, -2.7f)),
         ReportProgress("complete", "Complete_Level_9", " score=-2")},
        {OP(LogLevelCompleteSuccessful(0, 5)), ReportProgress("complete", "Mode_2048_Complete_Level_5")},
        {OP(LogLevelCompleteSuccessful(1, 5, 10.0f)),
         ReportProgress("complete", "Mode_1_Complete_Level_5", " score=10")},
        {OP(LogLevelCompleteSuccessful(0, 2, 5, 3.5f)),
         ReportProgress("complete", "Mode_0_Env2_Complete_Level_5", " score=3")},
        {OP(LogTaskSuccessful("Collect_Coins", 10.0f)),
         ReportProgress("complete", "Collect_Coins", " level2=10")},

        // Adverts and rewards.
        {OP(LogCustomEvent("Daily_Bonus")), ReportDesign("Daily_Bonus")},
        {OP(LogCustomEvent("")), ReportDesign("")},
        {OP(LogInterstitialEvent("Fail_Level_3_SpikeHit_Interstitial_Ad")),
         ReportDesign("Fail_Level_3_SpikeHit_Interstitial_Ad")},
        {OP(LogRewardedEvent("BallSkin_Buy_Rwrd_Ad_BallNum_", 5)),
         ReportDesign("BallSkin_Buy_Rwrd_Ad_BallNum_5")},
        {OP(LogRewardedForGamePlayEvent("M_2048_Magnet_Ramp_Rwrd_LvlNum_", 4)),
         ReportDesign("M_2048_Magnet_Ramp_Rwrd_LvlNum_4")},
        {OP(LogRewardedForGamePlayInfinityEvent("M_Infinity_Magnit_Ramp_Rwrd_Ad")),
         ReportDesign("M_Infinity_Magnit_Ramp_Rwrd_Ad")},

        // Economy.
        {OP(LogResourceEvent(true, 5.0f, "Gift")), Resource("source", "Coins", "5", "Gift")},
        {OP(LogResourceEvent(false, 2.5f, "Skin")), Resource("sink", "Coins", "2.5", "Skin")},
        {OP(LogShopPurchaseEvent(50, "skin3", "Skins")),
         Report("Virtual Currency50Shop Purchaseskin3") +
             Business("Virtual Currency", 50, "Shop Purchase", "skin3", "Skins")},
        {OP(LogIAPPurchaseEvent(99, "noads", "RemoveAds")),
         Report("USD99IAP PurchasenoadsRemoveAds") +
             Business("USD", 99, "IAP Purchase", "noads", "RemoveAds")},
        {OP(LogRewardEvent(10.0f, "Spin")),
         Report("VirtualCurrency10") + Resource("sink", "VirtualCurrency", "10", "Spin")},
        {OP(LogRewardEvent(0.1f, "Spin")),
         Report("VirtualCurrency0.1") + Resource("sink", "VirtualCurrency", "0.1", "Spin")},
    };

    // Navigation and buttons: each reports its fixed name and sends a design event of that name.
    const std::pair<void (RemoteValues::*)(), const char*> navigation[] = {
        {&RemoteValues::LogOpenFirst, "Open_First"},
        {&RemoteValues::LogSplash, "Open_Splash"},
        {&RemoteValues::LogGameStart, "Game_Start"},
        {&RemoteValues::LogPlayerProfile, "Player_Profile"},
        {&RemoteValues::LogPlayButton, "Play_Button"},
        {&RemoteValues::LogShopButton, "Shop_Button"},
        {&RemoteValues::LogShopBackButton, "Shop_Back_Button"},
        {&RemoteValues::LogSkinSelectionButton, "Ball_Skin_Selection_Button"},
        {&RemoteValues::LogSkinSelectionBackButton, "Ball_Skin_Selection_Back_Button"},
        {&RemoteValues::LogCharacterSelected, "Character_Selected"},
        {&RemoteValues::LogVehicle_Selected, "Vehicle_Selected"},
        {&RemoteValues::LogWeapon_Selected, "Weapon_Selected"},
        {&RemoteValues::LogGameCompleteHome, "Game_Complete_Home"},
        {&RemoteValues::LogGameCompleteRestart, "Game_Complete_Restart"},
        {&RemoteValues::LogGameCompleteNext, "Game_Complete_Next"},
        {&RemoteValues::LogGameFailedHome, "Game_Failed_Home"},
        {&RemoteValues::LogGameFailedRestart, "Game_Failed_Restart"},
        {&RemoteValues::LogGamePauseHome, "Game_Pause_Home"},
        {&RemoteValues::LogGamePauseRestart, "Game_Pause_Restart"},
        {&RemoteValues::LogGamePauseResume, "Game_Pause_Resume"},
    };
    // operation is captured by value because the rows are returned after the local navigation
    // array is gone. These rows do not go through OP, so a failure is labelled with the event
    // name, such as Open_First, and not with the method's name.
    for (const auto& [operation, name] : navigation)
        rows.push_back(
            {name, [operation](RemoteValues& facade) { (facade.*operation)(); }, ReportDesign(name)});
    return rows;
}

// A facade on its own object, started, with the remote settings coming from the cache so that the ad
// controller stays out of it.
class FacadeTest : public ::testing::Test {
protected:
    // The order matters. The origin is set before the facade exists, because it fetches on
    // creation; one frame lets it start the progression service; the clear then removes that start
    // event, which would otherwise head the first row's list.
    FacadeTest() {
        LocalServicesOptions options;
        // This facade has no AdManager. With a Remote origin the settings handler would stop on
        // the missing reference and log an error, and the catalogue test expects an empty error
        // log.
        options.remoteConfig.origin = ConfigOrigin::Cached;
        recorders.Configure(options);
        world.Build([&] { facade = &world.Create("Services").AddComponent<RemoteValues>(); });
        world.RunFrames(1);
        recorders.telemetry().Clear();
    }

    // recorders is initialised from world, so the order of these two members has to stay.
    TestWorld world;
    ServiceRecorders recorders{world};
    RemoteValues* facade = nullptr;
};

TEST_F(FacadeTest, EachTelemetryOperationSendsExactlyItsEventsInOrder) {
    // One facade serves the whole table, so every row runs after the effects of those above it. An
    // operation that left something behind to alter a later event would show up in that later row.
    for (const Row& row : Catalogue()) {
        SCOPED_TRACE(row.call);
        row.run(*facade);
        // Comparing the full list catches a missing, extra or reordered event as well as a wrong
        // name.
        EXPECT_EQ(recorders.Described(), row.events);
        // Events accumulate in the recorder, so without this the next row would also see the lines
        // of this one.
        recorders.telemetry().Clear();
    }
    // Read once after the loop, so it covers the whole table: an error logged by any row fails
    // here, though without that row's label.
    EXPECT_TRUE(platform::Log::Errors().empty());
}

TEST_F(FacadeTest, ModeIsWrittenByNameOrByNumberByFamily) {
    // The endless mode, 1, through each family: named where there is no score, numbered where there is
    // one, and "Mode" without an underscore in the selection family.
    facade->LogLevelStart(1, 4);
    // The score argument selects the overload even when it is zero: (1, 4, 0.0f) gives
    // Mode_1_Failed_Level_4, with the mode as a number.
    facade->LogLevelCompleteFailed(1, 4, 0.0f);
    facade->LogModeNSelectedLevel(1, 4);
    facade->LogLevelCompleteSuccessful(1, 4);
    facade->LogLevelCompleteSuccessful(1, 4, 0.0f);
    // Names narrows the record to one service and one kind of event, so the send requests and the
    // analytics lines produced by the same five calls do not appear.
    EXPECT_EQ(recorders.Names(TelemetryService::EventReporting, TelemetryKind::Report),
              (Lines{"Mode_Infinity_Start_Level_4", "Mode_1_Failed_Level_4", "Mode1_Selected_Level_4",
                     "Mode_Infinity_Complete_Level_4", "Mode_1_Complete_Level_4"}));
}

TEST_F(FacadeTest, LevelModeFailCauseGoesOnlyToTheProgressionServiceEndlessCauseToBoth) {
    // The first two calls take a mode and a level; the endless pair takes a mode alone, so its
    // names have no level number.
    facade->LogLevelCompleteFailedSpike(0, 5);
    facade->LogLevelCompleteFailedWaterAftercounter(0, 5);
    facade->LogLevelCompleteFailedSpikeInfinity(1);
    facade->LogLevelCompleteFailedWaterAftercounterInfinity(1);
    // In the reports the two level-mode fails look the same, both Mode_2048_Failed_Level_5.
    // Whoever needs the cause has to take it from the progression names compared next.
    EXPECT_EQ(recorders.Names(TelemetryService::EventReporting, TelemetryKind::Report),
              (Lines{"Mode_2048_Failed_Level_5", "Mode_2048_Failed_Level_5", "Mode_Infinity_SpikeHit",
                     "Mode_Infinity_OutOfBoundary"}));
    EXPECT_EQ(recorders.Names(TelemetryService::ProgressionAnalytics, TelemetryKind::Progression),
              (Lines{"Mode_2048_Failed_Level_5_SpikeHit", "Mode_2048_Failed_Level_5_OutOfBoundary",
                     "Mode_Infinity_SpikeHit", "Mode_Infinity_OutOfBoundary"}));
}

TEST_F(FacadeTest, StartsTheProgressionServiceOnItsFirstFrame) {
    // A separate world is needed because the fixture's constructor has already run the first frame
    // and cleared the start event.
    TestWorld other;
    ServiceRecorders otherRecorders{other};
    other.Build([&] { other.Create("Services").AddComponent<RemoteValues>(); });
    // Creating the facade must not start the service; the start belongs to the frame that follows.
    EXPECT_TRUE(otherRecorders.Names(TelemetryService::ProgressionAnalytics, TelemetryKind::Start).empty());
    other.RunFrames(1);
    // The whole record is one line, so that frame starts the service once and sends nothing else.
    EXPECT_EQ(otherRecorders.Described(), (Lines{"progression_analytics start  repeat=false"}));
}

TEST_F(FacadeTest, AdOperationWithoutControllerStopsOnTheMissingReference) {
    // The fixture leaves AdManager unset. Called directly like this, the exception reaches the
    // caller.
    EXPECT_THROW(facade->Show_Interstital(), platform::MissingReference);
    EXPECT_THROW(facade->Show_Banner_Bottom(), platform::MissingReference);
    // No SDK call may slip out before the exception is thrown.
    EXPECT_TRUE(recorders.ads().Calls().empty());
}

// ---- advert operations ----

struct AdRow {
    // The same shape as Row, but the expectation is a list of AdCall values instead of described
    // text, so OP fills its first two fields too.
    std::string call;
    std::function<void(RemoteValues&)> run;
    std::vector<AdCall> calls;
};

class FacadeAdsTest : public ::testing::Test {
protected:
    // Each format has an id of its own, so a call made for the wrong ad unit fails the comparison.
    static constexpr const char* kBanner = "b000000000000001";
    static constexpr const char* kInterstitial = "1000000000000002";
    static constexpr const char* kRewarded = "2000000000000003";
    static constexpr const char* kMRec = "3000000000000004";

    // A facade whose controller has initialised the SDK and loaded every format.
    FacadeAdsTest() {
        world.Build([&] {
            platform::GameObject& object = world.Create("Services");
            controller = &object.AddComponent<game::AdMediationController>();
            controller->SdkKey = "test-key";
            controller->BannerAdUnitId = kBanner;
            controller->InterstitialAdUnitId = kInterstitial;
            controller->RewardedAdUnitId = kRewarded;
            controller->MRecAdUnitId = kMRec;
            // Nothing in this fixture enables the controller again. That is left to the facade's
            // settings handler, which reaches it through AdManager, so the ads load by the same
            // route as in the settings tests.
            controller->SetEnabled(false);
            facade = &object.AddComponent<RemoteValues>();
            facade->AdManager = controller;
            platform::GameObject& coins = world.Create("Coins");
            // The facade is given no reference to the wallet, yet TestRewardedCall must pay into
            // it. The wallet gets a text because the coin test also reads the amount shown.
            wallet = &coins.AddComponent<game::CurrencyManager>();
            wallet->CurrencyText = &coins.AddComponent<platform::Text>();
        });
        // Time for the settings fetch, the SDK initialisation and the first loads to finish. With
        // a shorter wait the ready checks in the rows could find no ad to show.
        world.RunSeconds(1.5);
        // Drops the calls made while starting up and loading, so that a test sees just those its
        // own operation causes.
        recorders.ads().ClearCalls();
    }

    static AdCall Call(AdCallKind kind, const std::string& unit) { return {kind, unit}; }
    static AdCall Moved(AdPosition position) { return {AdCallKind::UpdateBannerPosition, kBanner, position}; }
    // The position is empty because this call sets a key and a value on the banner and moves
    // nothing.
    static AdCall Adaptive() {
        return {AdCallKind::SetBannerExtraParameter, kBanner, std::nullopt, "adaptive_banner", "true"};
    }

    TestWorld world;
    ServiceRecorders recorders{world};
    game::AdMediationController* controller = nullptr;
    RemoteValues* facade = nullptr;
    game::CurrencyManager* wallet = nullptr;
};

TEST_F(FacadeAdsTest, EachAdOperationMakesItsSdkCalls) {
    const AdCall showBanner = Call(AdCallKind::ShowBanner, kBanner);
    const AdCall rewardedReady = Call(AdCallKind::IsRewardedAdReady, kRewarded);
    const AdCall showRewarded = Call(AdCallKind::ShowRewardedAd, kRewarded);
    // Top and bottom centre are the two positions that also set the adaptive parameter, between
    // the move and the show; corners, sides and the middle go without it. Moving comes first, so
    // the banner is already in place when it appears. Full-screen ads are asked whether they are
    // ready before being shown. TestRewardedCall makes the same SDK calls as Show_Rewarded_Video;
    // the two differ in what the reward does, which the last two tests check.
    const std::vector<AdRow> rows = {
        {OP(ShowLoadingAd()), {Call(AdCallKind::ShowMRec, kMRec)}},
        {OP(HideLoadingAd()), {Call(AdCallKind::HideMRec, kMRec)}},
        {OP(Show_Banner_TopLeft()), {Moved(AdPosition::TopLeft), showBanner}},
        {OP(Show_Banner_Top()), {Moved(AdPosition::TopCenter), Adaptive(), showBanner}},
        {OP(Show_Banner_TopRight()), {Moved(AdPosition::TopRight), showBanner}},
        {OP(Show_Banner_Center()), {Moved(AdPosition::Centered), showBanner}},
        {OP(Show_Banner_CenterLeft()), {Moved(AdPosition::CenterLeft), showBanner}},
        {OP(Show_Banner_CenterRight()), {Moved(AdPosition::CenterRight), showBanner}},
        {OP(Show_Banner_BottomLeft()), {Moved(AdPosition::BottomLeft), showBanner}},
        {OP(Show_Banner_Bottom()), {Moved(AdPosition::BottomCenter), Adaptive(), showBanner}},
        {OP(Show_Banner_BottomRight()), {Moved(AdPosition::BottomRight), showBanner}},
        {OP(Hide_Banner()), {Call(AdCallKind::HideBanner, kBanner)}},
        {OP(Show_Interstital()),
         {Call(AdCallKind::IsInterstitialReady, kInterstitial),
          Call(AdCallKind::ShowInterstitial, kInterstitial)}},
        {OP(Show_Rewarded_Video([] {})), {rewardedReady, showRewarded}},
        {OP(TestRewardedCall()), {rewardedReady, showRewarded}},
    };
    for (const AdRow& row : rows) {
        SCOPED_TRACE(row.call);
        row.run(*facade);
        EXPECT_EQ(recorders.ads().Calls(), row.calls);
        // Full-screen rows leave an ad open that would get in the way of the next row. Banner rows
        // have none to close, so the result is ignored here, while the reward tests assert it.
        recorders.ads().Close();
        world.RunSeconds(1.5); // closed ads reload
        // The reload makes SDK calls of its own, which must not count towards the next row.
        recorders.ads().ClearCalls();
    }
}

TEST_F(FacadeAdsTest, RewardedVideoRunsTheCallersCallbackOnTheReward) {
    int rewards = 0;
    facade->Show_Rewarded_Video([&] { ++rewards; });
    // Showing the ad earns nothing by itself: a frame passes and the count is still 0. The
    // callback has to wait until the ad has been both completed and closed.
    world.RunFrames(1);
    EXPECT_EQ(rewards, 0);
    ASSERT_TRUE(recorders.ads().Complete());
    ASSERT_TRUE(recorders.ads().Close()); // the reward reaches the game with its focus back
    // The callback is expected within one frame of the close, and the count of 1 also rules out a
    // second run.
    world.RunFrames(1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(FacadeAdsTest, TestRewardedCallAddsTenCoinsOnTheReward) {
    // Starting from 5 tells adding from overwriting: 5 + 10 gives 15, whereas storing the reward
    // alone would leave 10.
    world.store().SetInt("TotalEarning", 5);
    facade->TestRewardedCall();
    world.RunFrames(1);
    ASSERT_TRUE(recorders.ads().Complete());
    ASSERT_TRUE(recorders.ads().Close()); // the reward reaches the game with its focus back
    world.RunFrames(1);
    EXPECT_EQ(world.store().GetInt("TotalEarning"), 15);
    // The stored total and the text on screen must both change; the test does nothing itself to
    // refresh the text.
    EXPECT_EQ(wallet->CurrencyText->text, "15");
}

} // namespace
