/*
 * Checks the overlay that draws adverts, counts them down and turns taps into actions, against a
 * simulated network. A test loads and shows an advert, settles the network so that its posted
 * callbacks run, and then passes the network to `Update` with a time of its own choosing, so no
 * countdown is really waited for. `Update` returns an action when a reward falls due, and `Tap`
 * returns one when the close button is hit. The tests update the overlay after a change in the
 * network and before they ask what it shows, tap it or draw it.
 */
#include "app/screen/AdOverlay.h"
#include "platform/core/Dispatcher.h"
#include "tests/support/Geometry.h"
#include "tests/support/RunPosted.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using namespace platform::services;

namespace {

// A network whose adverts fill at once, with one advert of a format on screen.
class Adverts : public ::testing::Test {
protected:
    // Every format gets a zero load latency before the network is built from the settings, so a
    // small step is enough to fill a request. The key is set before initialisation, and the final
    // settle runs what initialisation posted.
    Adverts() {
        AdNetworkSettings s;
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::MRec})
            s.For(f).loadLatency = 0;
        ads = std::make_unique<SimulatedAdNetwork>(dispatcher, s);
        ads->SetSdkKey("test-key");
        ads->Initialize();
        Settle();
    }
    // Time moves first and the dispatcher runs second, so callbacks posted during the step are
    // delivered before the test goes on.
    void Settle() {
        ads->Advance(0.01);
        testing_support::RunPosted(dispatcher);
    }
    // The settle between load and show lets the advert fill before it is shown. Any format other
    // than an interstitial is treated as rewarded, so pass only these two.
    void ShowFullscreen(AdFormat format) {
        if (format == AdFormat::Interstitial) {
            ads->LoadInterstitial("i");
            Settle();
            ads->ShowInterstitial("i");
        } else {
            ads->LoadRewardedAd("r");
            Settle();
            ads->ShowRewardedAd("r");
        }
        Settle();
    }
    static Vec2 Centre(const std::pair<Vec2, Vec2>& r) { return 0.5f * (r.first + r.second); }

    // Declared before the network that is built with it, so it is destroyed after it.
    Dispatcher dispatcher;
    std::unique_ptr<SimulatedAdNetwork> ads;
    app::AdOverlay overlay;
};

TEST_F(Adverts, AnInterstitialCoversTheScreenAndOffersItsCloseButtonAfterItsCountdown) {
    ShowFullscreen(AdFormat::Interstitial);
    // The countdown runs from the first update that sees the advert, here at 10, not from zero.
    EXPECT_FALSE(overlay.Update(*ads, 10));
    EXPECT_TRUE(overlay.coversScreen());
    EXPECT_FALSE(overlay.closeButton()) << "no way out during the countdown";
    EXPECT_FALSE(overlay.Tap({1000, 1850}));
    // The end of an interstitial's countdown yields no action; it only makes the close button
    // available.
    EXPECT_FALSE(overlay.Update(*ads, 10 + app::AdOverlay::kInterstitialSeconds));
    const auto close = overlay.closeButton();
    ASSERT_TRUE(close);
    const Vec2 size = close->second - close->first;
    EXPECT_GE(std::min(size.x, size.y), testing_support::kThumbPixels)
        << "a thumb can hit it: " << size.x << " x " << size.y;
    EXPECT_FALSE(overlay.Tap({100, 100})) << "a tap beside the button closes nothing";
    const auto action = overlay.Tap(Centre(*close));
    ASSERT_TRUE(action);
    EXPECT_EQ((*action)["action"], "ad_close");
}

TEST_F(Adverts, ARewardedVideoPaysOnceAtTheEndOfItsCountdownAndCanBeClosedBefore) {
    ShowFullscreen(AdFormat::Rewarded);
    EXPECT_FALSE(overlay.Update(*ads, 3));
    const auto early = overlay.closeButton();
    ASSERT_TRUE(early) << "a rewarded video can be skipped";
    // The tap only returns the action. Nothing here carries it out, so the advert stays up and the
    // countdown from 3 runs on to the reward below.
    EXPECT_EQ((*overlay.Tap(Centre(*early)))["action"], "ad_close");
    EXPECT_FALSE(overlay.Update(*ads, 3 + app::AdOverlay::kRewardedSeconds - 0.1));
    const auto reward = overlay.Update(*ads, 3 + app::AdOverlay::kRewardedSeconds);
    ASSERT_TRUE(reward);
    EXPECT_EQ((*reward)["action"], "ad_reward");
    EXPECT_FALSE(overlay.Update(*ads, 3 + app::AdOverlay::kRewardedSeconds + 1)) << "paid once";
}

TEST_F(Adverts, ClosedAdvertsLeaveTheScreenAndTheNextOneCountsDownAfresh) {
    ShowFullscreen(AdFormat::Interstitial);
    overlay.Update(*ads, 1);
    ads->Close();
    Settle();
    // This update lets the overlay see the empty screen between the two adverts. The second
    // countdown then starts at 8.
    overlay.Update(*ads, 7);
    EXPECT_FALSE(overlay.coversScreen());
    ShowFullscreen(AdFormat::Interstitial);
    overlay.Update(*ads, 8);
    EXPECT_TRUE(overlay.coversScreen());
    EXPECT_FALSE(overlay.closeButton()) << "a new countdown";
}

TEST_F(Adverts, ShownBannersAndMediumRectanglesArePanelsAtTheirPositions) {
    ads->CreateBanner("b", AdPosition::BottomCenter);
    ads->CreateMRec("m", AdPosition::TopCenter);
    Settle();
    ads->ShowBanner("b");
    Settle();
    render::Look look;
    const render::GlyphAtlas atlas(render::DefaultFontFile());
    render::DrawList list(look, atlas);
    overlay.Update(*ads, 1);
    list.AddOverlay({{0, 0}, {1, 1}, {}, {}, 0, {}}); // a marker before the advert's quads
    // The marker's own vertices are counted here, so the loop below looks only at what the overlay
    // added.
    const std::size_t before = list.frontUi().size();
    overlay.Draw(list);
    ASSERT_GT(list.frontUi().size(), before) << "the banner is drawn";
    float top = -1;
    for (std::size_t i = before; i < list.frontUi().size(); ++i)
        top = std::max(top, list.frontUi()[i].position.y);
    // Clip space runs from -1 to 1, so -0.7 is 15% of the way up the screen. The medium rectangle
    // was created at the top but never shown; drawing it would lift the highest vertex far above
    // this.
    EXPECT_LT(top, -0.7f) << "at the bottom of the screen; the hidden medium rectangle is not drawn";
    EXPECT_FALSE(overlay.coversScreen());
}

// On a tall phone the banner sits on the safe area's bottom edge (above the home indicator), the close
// button below the notch, and a full-screen advert's panel covers the whole screen.
TEST_F(Adverts, OnATallScreenTheyKeepToTheSafeAreaAndCoverItAll) {
    testing_support::TestWorld world;
    ScreenShape tall;
    tall.size = {1080, 2337};
    tall.safe = {0, 0, 60, 130};
    world.engine().System<GameScreen>().shape = tall;
    ads->CreateBanner("b", AdPosition::BottomCenter);
    Settle();
    ads->ShowBanner("b");
    ShowFullscreen(AdFormat::Rewarded);
    render::Look look;
    const render::GlyphAtlas atlas(render::DefaultFontFile());
    render::DrawList list(look, atlas);
    list.Gather(world.engine());
    overlay.Update(*ads, 1);
    overlay.Draw(list);
    ASSERT_FALSE(list.frontUi().empty());
    // Vertices are in clip space over the game screen: y = -1 at its bottom edge.
    const auto toPixels = [&](float ndc) { return (ndc + 1) * 0.5f * tall.size.y; };
    // Each bound starts beyond any screen position so that the first vertex replaces it. On this
    // screen, -1 maps to 0 pixels and 1 to 2337.
    float bannerBottom = 1e9f, lowest = 1e9f, highest = -1e9f;
    for (const render::QuadVertex& v : list.frontUi()) {
        lowest = std::min(lowest, toPixels(v.position.y));
        highest = std::max(highest, toPixels(v.position.y));
    }
    // This counts vertices, since it limits an index into the vertex list.
    const std::size_t bannerQuads = 6; // the banner's panel comes first
    for (std::size_t i = 0; i < bannerQuads; ++i)
        bannerBottom = std::min(bannerBottom, toPixels(list.frontUi()[i].position.y));
    EXPECT_NEAR(bannerBottom, 60, 1) << "on the safe area's bottom edge";
    // The banner stays at 60 or higher, so only the full-screen panel can bring the lowest vertex
    // down to 0.
    EXPECT_NEAR(lowest, 0, 1) << "the advert's panel reaches the bottom";
    EXPECT_NEAR(highest, tall.size.y, 1) << "and the top";
    const auto close = overlay.closeButton();
    ASSERT_TRUE(close);
    // The button's upper corner may reach at most 2337 - 130 = 2207 pixels.
    EXPECT_LE(close->second.y, tall.size.y - 130) << "below the notch";
    EXPECT_EQ((*overlay.Tap(Centre(*close)))["action"], "ad_close");
}

} // namespace
