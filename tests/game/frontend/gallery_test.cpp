// The skin gallery: how it draws locked, unlocked and selected skins, selecting an unlocked skin, and
// unlocking a locked one with a rewarded advert that pays, is closed early or never loads.
#include "tests/game/frontend/ScreenRig.h"

#include <gtest/gtest.h>

using namespace frontend_test;
using platform::services::AdCallKind;

namespace {

// How one skin button is drawn.
struct Look {
    // These three fields are the parts that change with state but are not child marks: whether the
    // skin's preview object is on, the sprite of the button itself and the sprite of the frame on
    // child 2.
    bool preview;
    std::string button;
    std::string frame;
    bool locked, unlocked, selected; // children 3, 4 and 5

    // Compares all six fields, so one EXPECT_EQ on a Look catches a stray mark as well as a
    // missing one, and the stream operator below prints both sides when they differ.
    bool operator==(const Look&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Look& l) {
        return out << "{preview " << l.preview << ", " << l.button << ", " << l.frame << ", locked "
                   << l.locked << ", unlocked " << l.unlocked << ", selected " << l.selected << "}";
    }
};

class GalleryTest : public ::testing::Test {
protected:
    // The stored selection is skin 4. The fill rate is passed through to the rig so that a derived
    // fixture can run the same gallery with no advert to show.
    explicit GalleryTest(double rewardedFill = 1) : rig(world, Launch{.currentBall = 4}, 0, rewardedFill) {
        // Skins 4 and 7 get their unlock flags before play is entered. Skins 3 and 5 get none, so
        // the tests use them as locked ones.
        world.store().SetInt("Ball4", 1);
        world.store().SetInt("Ball7", 1);
        const game::BallSkinSelection& g = *rig.skins;
        // The values follow the field order of Look: preview, button sprite, frame sprite, then
        // the locked, unlocked and selected marks. The sprites come from the gallery component
        // itself, so changing its pictures does not break the tests.
        kSelected = {true, g.ActiveBallScreen, g.FaderGreen, false, false, true};
        kUnselectedUnlocked = {false, g.NormalBallScreen, g.FaderBlue, false, true, false};
        kUnselectedLocked = {false, g.NormalBallScreen, g.FaderBlue, true, false, false};
        kAsLaidOut = LookOf(3); // a locked button as the scene lays it out, before the gallery has drawn it
        rig.EnterPlay();
        world.RunFrames(5); // adverts loaded
    }

    // Reads the drawn state back from the scene objects, not from the gallery's own records. The
    // child indices 2 to 5 are fixed by the button's layout, so reordering those children breaks
    // this function.
    Look LookOf(int n) {
        const platform::GameObject& button = *rig.skinButtons[std::size_t(n)];
        auto child = [&](int i) { return button.transform().GetChild(i).gameObject().activeSelf(); };
        return {rig.previews[std::size_t(n)]->activeSelf(),
                button.GetComponent<platform::Image>()->sprite,
                button.transform().GetChild(2).gameObject().GetComponent<platform::Image>()->sprite,
                child(3),
                child(4),
                child(5)};
    }
    void Open() { rig.ui->OpenBallSelection(true); }
    // Reads through a reopened store, so a selection that was set but not saved is not seen. A
    // missing key gives -1, which matches no skin.
    int StoredSelection() { return world.ReopenStore().GetInt("CurrentBall", -1); }

    // The world must stay declared before the rig: members are built in declaration order, and the
    // rig's constructor takes the world.
    TestWorld world;
    ScreenRig rig;
    // In the gallery's own pictures.
    Look kSelected, kUnselectedUnlocked, kUnselectedLocked, kAsLaidOut;
};

TEST_F(GalleryTest, OpeningDrawsUnlockedSkinsAndTheStoredSelection) {
    EXPECT_EQ(kAsLaidOut, kUnselectedLocked) << "every skin is laid out locked";
    Open();
    EXPECT_EQ(LookOf(4), kSelected);
    EXPECT_EQ(LookOf(7), kUnselectedUnlocked);
    EXPECT_EQ(LookOf(3), kAsLaidOut) << "locked buttons keep their scene look";
    EXPECT_EQ(LookOf(0), kUnselectedUnlocked) << "skin 0 is unlocked from the first run";
    // Opening logs the redrawn selection first and the gallery button's own event last, so the
    // selection is the last entry but one.
    EXPECT_EQ(rig.Reported()[rig.Reported().size() - 2], "Ball_Skin_Selected_4");
}

TEST_F(GalleryTest, TappingAnUnlockedSkinSelectsAndStoresItAndRedrawsTheOldOne) {
    Open();
    rig.skins->SelectBallFunc(7);
    EXPECT_EQ(LookOf(7), kSelected);
    EXPECT_EQ(LookOf(4), kUnselectedUnlocked);
    EXPECT_EQ(StoredSelection(), 7);
    EXPECT_EQ(rig.Reported().back(), "Ball_Skin_Selected_7");
    EXPECT_EQ(rig.ClickPlays(), 2) << "the gallery's opening and the tap";
}

TEST_F(GalleryTest, TappingTheSelectedSkinDrawsItSelectedAgainAndLogsItAgain) {
    Open();
    // Counting from here proves that the second tap adds exactly one event. Checking the last name
    // alone could not tell it from the same event logged on opening.
    const std::size_t before = rig.Reported().size();
    rig.skins->SelectBallFunc(4);
    EXPECT_EQ(LookOf(4), kSelected);
    EXPECT_EQ(rig.Reported().size(), before + 1);
    EXPECT_EQ(rig.Reported().back(), "Ball_Skin_Selected_4");
    EXPECT_EQ(StoredSelection(), 4);
}

TEST_F(GalleryTest, ALockedSkinIsUnlockedAndSelectedWhenItsRewardedAdvertPays) {
    Open();
    rig.skins->SelectBallFunc(3);
    EXPECT_EQ(rig.AdCalls(AdCallKind::ShowRewardedAd), 1u);
    // While the advert runs no button is selected and the tapped skin's preview shows.
    EXPECT_EQ(LookOf(4), kUnselectedUnlocked);
    // The waiting look is the locked one with the preview turned on, a mix that none of the
    // prepared looks has.
    Look pending = kUnselectedLocked;
    pending.preview = true;
    EXPECT_EQ(LookOf(3), pending);
    EXPECT_EQ(StoredSelection(), 4);

    // The reward is paid first and the advert is closed after it. The unlock is checked two frames
    // later, once both steps have had time to reach the gallery.
    ASSERT_TRUE(rig.recorders.ads().Complete());
    ASSERT_TRUE(rig.recorders.ads().Close());
    world.RunFrames(2);
    EXPECT_EQ(LookOf(3), kSelected);
    EXPECT_EQ(world.ReopenStore().GetInt("Ball3", 0), 1);
    EXPECT_EQ(StoredSelection(), 3);
    EXPECT_EQ(rig.confetti->playCount(), 1);
    const auto reported = rig.Reported();
    // The purchase event is searched for anywhere in the list because the selection event follows
    // it. In the custom events it is the last entry.
    EXPECT_NE(std::find(reported.begin(), reported.end(), "BallSkin_Buy_Rwrd_Ad_BallNum_3"), reported.end());
    EXPECT_EQ(reported.back(), "Ball_Skin_Selected_3");
    EXPECT_EQ(rig.CustomEvents().back(), "BallSkin_Buy_Rwrd_Ad_BallNum_3");
}

TEST_F(GalleryTest, AnAdvertClosedBeforeItsRewardLeavesTheSkinLockedAndTheSelectionAsStored) {
    Open();
    rig.skins->SelectBallFunc(3);
    // Closing without Complete means that no reward was paid, so flag, selection and confetti must
    // stay as they were.
    ASSERT_TRUE(rig.recorders.ads().Close());
    world.RunFrames(3);
    EXPECT_EQ(world.store().GetInt("Ball3", 0), 0);
    EXPECT_EQ(StoredSelection(), 4);
    EXPECT_EQ(rig.confetti->playCount(), 0);

    // The next tap redraws the tapped skin as locked and not selected, and goes on.
    rig.skins->SelectBallFunc(7);
    EXPECT_EQ(LookOf(3), kUnselectedLocked);
    EXPECT_EQ(LookOf(7), kSelected);

    // Closing the gallery dresses the ball in the stored skin.
    rig.ui->OpenBallSelection(false);
    EXPECT_TRUE(rig.ball->BallSkin[7]->activeSelf());
    EXPECT_FALSE(rig.ball->BallSkin[3]->activeSelf());
}

class GalleryWithoutAdvertsTest : public GalleryTest {
protected:
    // A fill rate of 0 leaves the rig with no rewarded advert to show.
    GalleryWithoutAdvertsTest() : GalleryTest(/*rewardedFill=*/0) {}
};

TEST_F(GalleryWithoutAdvertsTest, APendingAdvertThatNeverLoadsNeverUnlocks) {
    Open();
    rig.skins->SelectBallFunc(5);
    EXPECT_EQ(rig.AdCalls(AdCallKind::ShowRewardedAd), 0u) << "nothing to show";
    world.RunSeconds(3);
    // With no advert on show there is nothing to pay, so the recorder refuses to complete one.
    EXPECT_FALSE(rig.recorders.ads().Complete());
    EXPECT_EQ(world.store().GetInt("Ball5", 0), 0);
    EXPECT_EQ(StoredSelection(), 4);
    // The tap has already cleared the old selection and shown the new preview. Without an advert
    // nothing redraws them, so neither skin 4 nor skin 5 is marked selected while the store still
    // says 4.
    EXPECT_TRUE(rig.previews[5]->activeSelf());
    for (int n : {4, 5})
        EXPECT_FALSE(LookOf(n).selected) << n;
    rig.ui->OpenBallSelection(false);
    EXPECT_TRUE(rig.ball->BallSkin[4]->activeSelf());
}

// Skin 2 is both unlocked and stored as the selection here, so its locked look can come only from
// the completion screen shown before the gallery opens.
TEST(GalleryRelockTest, AfterACompletionEverySkinButZeroLooksLockedAndZeroIsSelected) {
    TestWorld world;
    ScreenRig rig(world, Launch{.currentBall = 2});
    world.store().SetInt("Ball2", 1);
    rig.EnterPlay();
    rig.ui->ShowCompleteScreen();
    rig.ui->OpenBallSelection(true);
    const platform::GameObject& zero = *rig.skinButtons[0];
    EXPECT_TRUE(zero.transform().GetChild(5).gameObject().activeSelf());
    EXPECT_TRUE(rig.previews[0]->activeSelf());
    const platform::GameObject& two = *rig.skinButtons[2];
    EXPECT_TRUE(two.transform().GetChild(3).gameObject().activeSelf());
    EXPECT_FALSE(two.transform().GetChild(4).gameObject().activeSelf());
}

} // namespace
