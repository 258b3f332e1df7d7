// The endless player ball: steering, merges of equal number and tier with the wrap into the next tier,
// spike drops with the tier borrow, and the spike failure.
#include "game/common/CameraBumps.h"
#include "game/common/RunTally.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "tests/game/infinity/EndlessRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace endless_test {
namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Steering adds no sideways speed without a finger, so the steering velocity is compared exactly,
// while the body's velocity gets a tolerance for the physics step.
TEST(EndlessSteering, WithNoFingerTheBallRunsStraightAtItsSpeed) {
    EndlessRig rig;
    rig.Start();
    rig.world.RunSeconds(1);
    EXPECT_NEAR(rig.body->velocity.z, Tuning().forwardSpeed, 0.01f);
    EXPECT_NEAR(rig.player->transform().position().x, 0, 1e-4f);
    EXPECT_GT(rig.player->transform().position().z, Tuning().startZ + 5);
    EXPECT_EQ(rig.ball->steeringVelocity(), Vec3(0, 0, Tuning().forwardSpeed));
}

TEST(EndlessSteering, TheFirstFingerSteersWithinTheTrackAndASecondChangesNothing) {
    EndlessRig rig;
    rig.Start();
    rig.Down(0, 540);
    // A frame passes between the press and the first move, so the ball handles the press before it
    // has a drag to follow.
    rig.world.RunFrames(1);
    rig.Move(0, rig.PixelsFor(10)); // far beyond the edge: held at +TrackWidth/2
    // The second finger goes down while the first still holds the ball at the edge. Had it taken
    // over the steering, the ball would not be at half the track width a second later.
    rig.Down(1, 100);
    rig.world.RunSeconds(1);
    EXPECT_NEAR(rig.player->transform().position().x, 0.5f * Tuning().trackWidth, 0.05f);
    rig.Up(1, 100);
    rig.Move(0, rig.PixelsFor(-1));
    rig.world.RunSeconds(1);
    EXPECT_NEAR(rig.player->transform().position().x, -1, 0.05f)
        << "lifting the second finger kept the first";
}

TEST(EndlessSteering, ABallNotStartedStandsStill) {
    EndlessRig rig;
    // The rest of the setup is the same as in a started run; only IsStartGame stays false, so
    // standing still can come from that flag alone.
    rig.running = false;
    rig.Start();
    rig.world.RunSeconds(0.5);
    EXPECT_NEAR(rig.player->transform().position().z, Tuning().startZ, 1e-3f);
}

// One contact between the player and a loose ball. `number`, `tier` and `row` are what the player
// must have afterwards; where `merges` is false they repeat what it started with.
struct MergeCase {
    const char* name;
    int playerRow, looseRow;
    bool merges;
    int number, tier, row;
};

class EndlessMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(EndlessMerge, EqualNumberAndTierMergeIntoTheNextRow) {
    const MergeCase& c = GetParam();
    EndlessRig rig;
    rig.playerRow = c.playerRow;
    // The chain holds one part per row climbed plus its leading entry. A player on row 1 starts
    // with 1 + 1 = 2 entries and has 3 after merging into row 2, which is the row + 1 checked
    // below.
    rig.chainParts = c.playerRow;
    rig.Start();
    // Held still straight ahead of the player, so the running ball reaches it well within the
    // second and cannot push it away before they touch.
    game::BallPhysicsInfinite& loose = rig.LooseBall(c.looseRow, 0, 3, true);
    rig.world.RunSeconds(1);
    EXPECT_EQ(rig.number->BallCurrentNo, c.number);
    EXPECT_EQ(rig.number->Counter_Index, c.tier);
    EXPECT_EQ(rig.number->BallIndex, c.row);
    EXPECT_EQ(loose.gameObject().activeSelf(), !c.merges);
    EXPECT_EQ(rig.snake->bodyParts.size(), std::size_t(c.row + 1)) << "one part per row";
    EXPECT_EQ(rig.SoundCount("hitSound"), c.merges ? 1 : 0);
    EXPECT_EQ(rig.spark->playCount(), c.merges ? 1 : 0);
    // Slot 0 of the ball's materials carries the row's colour and slot 1 its number, so both must
    // change with the row or the ball would show a number it does not have.
    EXPECT_EQ(rig.number->Ballbody->sharedMaterials.at(0), rig.Row(c.row).BallColorMat);
    EXPECT_EQ(rig.number->Ballbody->sharedMaterials.at(1), rig.Row(c.row).BallNoMat);
    if (c.merges) {
        EXPECT_EQ(rig.number->BallScale, rig.Row(c.row).BallScale);
        // A merge raises the forward speed by 0.04, the same step that a drop takes off again.
        EXPECT_NEAR(rig.ball->ballFwdSpeed, rig.startSpeed + 0.04f, 1e-5f);
    }
}

// A tier has 13 rows, from 2 up to 8192. Rows 12 and 25 are tops, so merging there gives 2 on row
// 13 or 26 with the tier raised by one. Row 15 is the third row of tier 1, an 8 like row 2, and
// only its tier keeps the two apart.
INSTANTIATE_TEST_SUITE_P(Cases, EndlessMerge,
                         ::testing::Values(MergeCase{"FourAndFour", 1, 1, true, 8, 0, 2},
                                           MergeCase{"TierOneTopsWrapToTwoOfTierTwo", 25, 25, true, 2, 2, 26},
                                           MergeCase{"TierZeroTopsWrapToTwoA", 12, 12, true, 2, 1, 13},
                                           MergeCase{"EightsOfOtherTiersStayApart", 2, 15, false, 8, 0, 2},
                                           MergeCase{"OtherNumbersStayApart", 3, 2, false, 16, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EndlessMerge, TwoLooseBallsMergeWithoutTouchingTheChain) {
    EndlessRig rig;
    rig.running = false;
    rig.Start();
    // Both balls lie at x 3 and about 10 ahead of a player that stands still, so it takes no part.
    // `b` is held in place and `a` rolls into it from one unit behind.
    game::BallPhysicsInfinite& a = rig.LooseBall(4, 3, 10);
    game::BallPhysicsInfinite& b = rig.LooseBall(4, 3, 11, true);
    a.GetComponent<Rigidbody>()->velocity = {0, 0, 3};
    rig.world.RunSeconds(1);
    // The test does not fix which of the two survives, only that exactly one does; the checks
    // below follow whichever is still active.
    const bool aSurvived = a.gameObject().activeSelf();
    game::BallPhysicsInfinite& kept = aSurvived ? a : b;
    EXPECT_NE(aSurvived, b.gameObject().activeSelf());
    EXPECT_EQ(kept.BallCurrentNo, 64);
    EXPECT_EQ(kept.BallIndex, 5);
    // Only the leading entry is in the chain. A merge between loose balls adds no part and plays
    // no hit sound, as those belong to the player's merges.
    EXPECT_EQ(rig.snake->bodyParts.size(), 1u);
    EXPECT_EQ(rig.SoundCount("hitSound"), 0);
}

// The top of the last tier has no row after it: two such balls touch and stay as they are, whether one
// is the player or both are loose, and nothing is read past the table.
TEST(EndlessMerge, TheTopOfTheLastTierMergesNoFurther) {
    // Rows are counted from 0, so the last one is rows() - 1, and a merge there would ask for row
    // rows(), one past the end of the table.
    const int top = testing_support::ShippedInfinityData().rows() - 1;
    for (const bool withPlayer : {true, false}) {
        // The log is shared by both passes, so it is emptied first; the error check at the end
        // then speaks for the current pass alone.
        Log::Clear();
        EndlessRig rig;
        rig.playerRow = top;
        rig.chainParts = top;
        rig.running = withPlayer;
        rig.Start();
        game::BallPhysicsInfinite& a = withPlayer ? *rig.number : rig.LooseBall(top, 3, 10);
        // With the player, the loose ball waits 3 ahead on its line. Without it, the pair lies at
        // x 3, with `a` at z 10 rolling into this one at z 11.
        game::BallPhysicsInfinite& b = rig.LooseBall(top, withPlayer ? 0 : 3, withPlayer ? 3 : 11, true);
        if (!withPlayer) a.GetComponent<Rigidbody>()->velocity = {0, 0, 3};
        // The magnet is switched on so that the check of its counter means something: it has a
        // ball of equal number and tier to consider and must still leave it alone.
        rig.ball->Magnet_Trigger->SetActive(true);
        rig.world.RunSeconds(1);
        for (game::BallPhysicsInfinite* ball : {&a, &b}) {
            EXPECT_TRUE(ball->gameObject().activeSelf()) << "with the player: " << withPlayer;
            EXPECT_EQ(ball->BallIndex, top);
            EXPECT_EQ(ball->BallCurrentNo, game::BallPhysicsInfinite::kTierTop);
            EXPECT_EQ(ball->Counter_Index, content::infinity::RowTier(top));
        }
        EXPECT_EQ(rig.magnet->Counter, 0) << "the magnet pulls no ball that cannot merge";
        EXPECT_EQ(rig.snake->bodyParts.size(), std::size_t(top + 1));
        EXPECT_EQ(rig.SoundCount("hitSound"), 0);
        EXPECT_EQ(Log::Errors(), std::vector<std::string>{}) << "with the player: " << withPlayer;
    }
}

// One full drop seen from its first frame to its end. The first strip halves the number, and the
// second lies only 2 units further on, so that it comes while the drop from the first is still
// running.
TEST(EndlessSpike, EightBecomesFourAndDropsAFourPushedRight) {
    EndlessRig rig;
    rig.playerRow = 2;
    rig.chainParts = 2;
    rig.spikes = {{0, 3}, {0, 5}};
    rig.Start();
    const std::vector<GameObject*> spikes = rig.OnStartPatch("Spikes");
    ASSERT_EQ(spikes.size(), 2u);
    // Waiting for the change itself stops the run at the frame of the hit, so the checks that
    // follow see the state the spike left before the ball gets any further.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.number->BallCurrentNo != 8; }));
    EXPECT_EQ(rig.number->BallCurrentNo, 4);
    EXPECT_EQ(rig.number->BallIndex, 1);
    EXPECT_EQ(rig.number->Counter_Index, 0);
    // A strip that has acted loses its "Obstacle" tag, while one that was passed during a drop
    // keeps it. The tag therefore tells which strips took effect.
    EXPECT_EQ(spikes[0]->tag, "Untagged");
    EXPECT_EQ(rig.SoundCount("dropSound"), 1);
    // Three entries, the leading one and two parts, have become two, which keeps the chain at row
    // + 1 for row 1.
    EXPECT_EQ(rig.snake->bodyParts.size(), 2u) << "the chain lost a part";
    EXPECT_NEAR(rig.ball->ballFwdSpeed, rig.startSpeed - 0.04f, 1e-5f);
    std::vector<game::BallPhysicsInfinite*> dropped = rig.LooseBalls();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0]->BallCurrentNo, 4);
    EXPECT_EQ(dropped[0]->Counter_Index, 0);
    rig.world.RunSeconds(0.3);
    EXPECT_GT(dropped[0]->GetComponent<Rigidbody>()->velocity.x, 0.005f) << "pushed along the player's right";
    EXPECT_EQ(spikes[1]->tag, "Obstacle") << "a spike during the drop is ignored";
    EXPECT_EQ(rig.number->BallCurrentNo, 4) << "the spike during the drop halved again";
    EXPECT_TRUE(rig.number->dropRunning());
    // With the 0.3 s above this makes 0.8 s, by which time the drop must be over; at 0.3 s it was
    // still running.
    rig.world.RunSeconds(0.5);
    EXPECT_FALSE(rig.number->dropRunning());
}

// The camera takes a spike's knock only from a spike that acts: one met while a drop runs is passed
// unharmed, and nothing of it shows.
TEST(EndlessSpike, OnlyASpikeThatActsKnocksTheCamera) {
    EndlessRig rig;
    rig.playerRow = 2;
    rig.chainParts = 2;
    // The ball stands still and the test calls OnTriggerEnter itself, so the two spikes are met in
    // a fixed order with no physics steps between them.
    rig.running = false;
    rig.spikes = {{0, 3}, {0, 5}};
    rig.Start();
    rig.world.Build([&] {
        rig.world.Create("CameraBumps").AddComponent<game::CameraBumps>().spike = {0, -0.3f, 0};
    });
    // One frame runs before the active camera is asked for, as the component was added to a scene
    // that was already playing.
    rig.world.RunFrames(1);
    VirtualCamera* live = CameraBrain::ActiveVirtualCamera();
    ASSERT_TRUE(live);
    live->bumper.frequency = 4;
    const std::vector<GameObject*> spikes = rig.OnStartPatch("Spikes");
    ASSERT_EQ(spikes.size(), 2u);

    rig.number->OnTriggerEnter(*spikes[0]->GetComponent<Collider>());
    EXPECT_EQ(rig.number->BallCurrentNo, 4);
    EXPECT_NE(live->bumper.velocity(), Vec3(0)) << "the spike that halved the number";
    // The first knock is cleared, so any velocity found after the second spike can only come from
    // that one.
    live->bumper.Reset();
    // The second contact proves something only while the drop is running, so the test stops here
    // if it is not.
    ASSERT_TRUE(rig.number->dropRunning());
    rig.number->OnTriggerEnter(*spikes[1]->GetComponent<Collider>());
    EXPECT_EQ(rig.number->BallCurrentNo, 4);
    EXPECT_EQ(spikes[1]->tag, "Obstacle");
    EXPECT_EQ(live->bumper.velocity(), Vec3(0)) << "a spike met during the drop knocked the camera";
}

// Row 13 is the 2 of tier 1, which cannot be halved within its tier. It steps back one row to 12,
// the 8192 of tier 0, and the dropped ball carries the same number and tier as the player.
TEST(EndlessSpike, TwoOfTierOneBorrowsTheTopOfTierZero) {
    EndlessRig rig;
    rig.playerRow = 13;
    rig.chainParts = 13;
    rig.spikes = {{0, 3}};
    rig.Start();
    // The row is watched here instead of the number: leaving 13 in either direction ends the wait,
    // and the checks then show which way it went.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.number->BallIndex != 13; }));
    EXPECT_EQ(rig.number->BallCurrentNo, 8192);
    EXPECT_EQ(rig.number->Counter_Index, 0);
    EXPECT_EQ(rig.number->BallIndex, 12);
    std::vector<game::BallPhysicsInfinite*> dropped = rig.LooseBalls();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0]->BallCurrentNo, 8192);
    EXPECT_EQ(dropped[0]->Counter_Index, 0);
}

TEST(EndlessSpike, ADroppedBallRemovesItselfAfterFiveSeconds) {
    EndlessRig rig;
    rig.playerRow = 2;
    rig.chainParts = 2;
    rig.running = false;
    rig.Start();
    // The drop is started directly, without a spike, so its five seconds begin at a known moment.
    rig.number->DeductNumber(4, 1);
    std::vector<game::BallPhysicsInfinite*> dropped = rig.LooseBalls();
    ASSERT_EQ(dropped.size(), 1u);
    // Out of the player's reach, or it would merge back once its drop is over.
    dropped[0]->GetComponent<Rigidbody>()->transform().SetPosition({0, 0.5f, Tuning().startZ + 40});
    // 4.8 s are just short of the five seconds and the next 0.3 s bring the total to 5.1 s, so the
    // removal is bounded from both sides.
    rig.world.RunSeconds(4.8);
    EXPECT_EQ(rig.LooseBalls().size(), 1u);
    rig.world.RunSeconds(0.3);
    EXPECT_TRUE(rig.LooseBalls().empty());
}

// The player only steers sideways here (the drop takes its 0.04 of speed), so it stays beside the ball
// it drops.
game::BallPhysicsInfinite& DropBesideAStillPlayer(EndlessRig& rig) {
    rig.playerRow = 2;
    rig.chainParts = 2;
    rig.Start();
    // The drop takes 0.04 off the forward speed, so exactly 0.04 leaves 0. This has to come after
    // Start, which gives the ball its normal speed, and before DeductNumber, which subtracts.
    rig.ball->ballFwdSpeed = 0.04f;
    // Finger 0 stays down from here on, because SteerTo only moves it and never presses it.
    rig.Down(0, 540);
    rig.world.RunFrames(1);
    rig.number->DeductNumber(4, 1);
    // at(0) throws when no ball was dropped, so a failed drop ends the test here instead of
    // handing out a bad reference.
    return *rig.LooseBalls().at(0);
}

void SteerTo(EndlessRig& rig, float x) {
    rig.Move(0, rig.PixelsFor(x));
}

// Won back means all three together: the player is an 8 again, its chain is back to the leading
// entry and two parts, and the dropped ball is switched off. The number alone could not tell which
// ball it merged with.
bool MergedBack(EndlessRig& rig, const game::BallPhysicsInfinite& dropped) {
    return rig.number->BallCurrentNo == 8 && rig.snake->bodyParts.size() == 3u &&
           !dropped.gameObject().activeSelf();
}

TEST(EndlessSpike, ThePlayerTouchingItsDroppedBallMergesAgain) {
    EndlessRig rig;
    game::BallPhysicsInfinite& dropped = DropBesideAStillPlayer(rig);
    // The ball appears at the player, and both are now 4s of tier 0 that would normally merge on
    // contact. Only the running drop holds them apart, so the player must still be a 4 at 0.65 s.
    rig.world.RunSeconds(0.65);
    EXPECT_EQ(rig.number->BallCurrentNo, 4) << "merged straight back inside the player while dropping";
    rig.world.RunSeconds(0.1);
    // The target lies 1 beyond the ball's centre, so the player keeps pressing into it and does
    // not stop short at its side.
    SteerTo(rig, dropped.transform().position().x + 1);
    ASSERT_TRUE(rig.RunUntil([&] { return MergedBack(rig, dropped); }, 2))
        << "steering into the dropped ball after its drop did not win it back";
}

TEST(EndlessSpike, ADroppedBallStillTouchingThePlayerWhenItsDropEndsWaitsUntilItIsLeft) {
    EndlessRig rig;
    game::BallPhysicsInfinite& dropped = DropBesideAStillPlayer(rig);
    // Held right beside the player, which leans on it through the whole drop.
    dropped.GetComponent<Rigidbody>()->isKinematic = true;
    const Vec3 beside = rig.player->transform().position() + Vec3(1, 0, 0);
    dropped.transform().SetPosition(beside);
    SteerTo(rig, beside.x + 1);
    // 1.5 s reach well past the end of the drop, which takes less than 0.8 s. The contact began
    // during the drop and never ended, so no new touch has occurred that could merge them.
    rig.world.RunSeconds(1.5);
    EXPECT_EQ(rig.number->BallCurrentNo, 4) << "merged while the player leaned on it through its drop";
    // 3 to the left of the ball is clear of it, so this ends the long contact. Steering back
    // afterwards starts a fresh one, and that is the touch which merges.
    SteerTo(rig, beside.x - 3);
    rig.world.RunSeconds(0.5);
    SteerTo(rig, beside.x + 1);
    ASSERT_TRUE(rig.RunUntil([&] { return MergedBack(rig, dropped); }, 2))
        << "steering into it again after leaving it did not win it back";
}

struct FailCase {
    const char* name;
    bool adsRemoved;
};

class EndlessSpikeFailure : public ::testing::TestWithParam<FailCase> {};

// The rig's default row 0 is the 2 of tier 0. It has neither a smaller number nor a lower tier to
// borrow from, so the spike ends the run where a higher row would only have dropped a ball.
TEST_P(EndlessSpikeFailure, TwoOfTierZeroFailsTheRunAndReloads) {
    EndlessRig rig;
    rig.spikes = {{0, 3}};
    rig.Start();
    // The strip belongs to the first build of the scene, so its tag has to be read before the
    // reload replaces that scene.
    GameObject& spikes = *rig.OnStartPatch("Spikes").at(0);
    // Set after Start and before the spikes are reached, so the choice is already stored when the
    // failure decides whether to offer an advert.
    rig.data->RemoveAdsGetSet(GetParam().adsRemoved ? 1 : 0);
    // The failure freezes the ball by making its body kinematic, which is the first sign of it
    // that the test can wait for.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.body->isKinematic; }));
    EXPECT_EQ(spikes.tag, "Untagged");
    EXPECT_TRUE(Contains(rig.Progression(), "Mode_Infinity_SpikeHit"));
    const bool offered = Contains(rig.Design(), "Infinity_Mode_Fail_SpikeHit_Interstitial_Ad");
    EXPECT_EQ(offered, !GetParam().adsRemoved);
    EXPECT_EQ(rig.InterstitialShows() > 0, !GetParam().adsRemoved);
    // The scene is not rebuilt at the moment of failure; the second build comes only in the frames
    // after the advert has been closed.
    EXPECT_EQ(rig.builds, 1);
    rig.kit.recorders.ads().Close(); // the player closes the failure's interstitial, where one shows
    rig.world.RunFrames(3);
    EXPECT_EQ(rig.builds, 2) << "the scene reloads";
}

INSTANTIATE_TEST_SUITE_P(Cases, EndlessSpikeFailure,
                         ::testing::Values(FailCase{"WithAdverts", false}, FailCase{"AdvertsRemoved", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The run shows the stored skin; one outside the skin list (a store edited or from another version)
// shows skin 0 for the run, with one log line, and the stored selection stays as it is.
TEST(EndlessSkin, TheRunShowsTheStoredSkinOrSkinZeroWhenItIsNoSkin) {
    // The value 3 is a real skin and is shown as it is; -1 lies before the list, 9 and 40 lie past
    // its end, and all three show skin 0. The first pair spells out its type so that the plain
    // braces after it can take the same one.
    for (const auto& [stored, shown] : {std::pair{3, 3}, {9, 0}, {-1, 0}, {40, 0}}) {
        SCOPED_TRACE(stored);
        EndlessRig rig;
        // Start writes the value to the data manager before the scene is built, so it has to be
        // set here.
        rig.storedSkin = stored;
        Log::Clear();
        rig.Start();
        EXPECT_EQ(rig.manager->BallSkin_No, shown);
        for (std::size_t skin = 0; skin < rig.ball->BallSkin.size(); ++skin)
            EXPECT_EQ(rig.ball->BallSkin[skin]->activeSelf(), int(skin) == shown) << skin;
        EXPECT_EQ(rig.data->CurrentBallGetSet(), stored);
        // The log line must appear exactly when the skin shown is not the stored one, so the valid
        // skin 3 has to stay silent.
        EXPECT_EQ(Log::Contains("stored CurrentBall " + std::to_string(stored)), stored != shown);
        // gtest evaluates the message only when the check fails, and then the list has a first
        // entry to print.
        EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
    }
}

// A ball of 2 that meets two hazards in one physics step (two spike strips side by side, or spikes in
// front of a wall it cannot break, their fronts level): the spikes' failure freezes the ball, and a
// frozen ball fails no more, so the run fails, is logged and offers its advert once.
TEST(EndlessFailureOnce, TwoHazardsMetInOneStepFailTheRunOnce) {
    struct Case {
        const char* name;
        std::vector<Vec2> spikes;
        std::vector<content::infinity::NumberWall> walls;
    };
    // A strip is 0.5 deep around its z, a wall 0.3.
    const std::vector<Case> cases = {{"two spike strips", {{-0.4f, 3}, {0.4f, 3}}, {}},
                                     {"spikes in front of a wall", {{0, 3}}, {{4, 0, 2.9f}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndlessRig rig;
        rig.spikes = c.spikes;
        rig.walls = c.walls;
        rig.Start();
        ASSERT_TRUE(rig.RunUntil([&] { return rig.body->isKinematic; }));
        // One more frame gives a second failure the chance to be recorded before the entries are
        // counted.
        rig.world.RunFrames(1);
        const std::vector<game::RunFailure>& failures = rig.world.engine().System<game::RunTally>().failures;
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures.front().cause, "SpikeHit");
        const std::vector<std::string> progression = rig.Progression();
        // Counted, not just looked up: a run that failed twice would hold the same event twice,
        // which a mere search would not show.
        EXPECT_EQ(std::count(progression.begin(), progression.end(), "Mode_Infinity_SpikeHit"), 1);
        const std::vector<std::string> design = rig.Design();
        EXPECT_EQ(std::count(design.begin(), design.end(), "Infinity_Mode_Fail_SpikeHit_Interstitial_Ad"), 1);
        EXPECT_EQ(std::count(design.begin(), design.end(), "Infinity_Mode_Fail_Interstitial_Ad"), 0);
        EXPECT_EQ(rig.SoundCount("GlassUnBrakableSound"), 0);
        EXPECT_EQ(rig.InterstitialShows(), 1u);
    }
}

TEST(EndlessCameraTarget, FollowsTheBallAtItsOffsetScaledPerAxis) {
    EndlessRig rig;
    rig.Start();
    auto* target = rig.world.engine().FindObjectOfType<game::PlayerCameraTargetInfiniteMode>();
    ASSERT_NE(target, nullptr);
    // Without a parent the target is not carried along by the ball's transform, so the position
    // checked below comes from the component's own following.
    EXPECT_EQ(target->transform().parent(), nullptr);
    target->followAxis = {0, 1, 1};
    rig.world.RunSeconds(1);
    const Vec3 ball = rig.player->transform().position();
    const Vec3 offset = testing_support::ShippedGamePlayData().camera.target;
    EXPECT_NEAR(target->transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(target->transform().position().y, ball.y + offset.y, 1e-3f);
    // The tolerance along z is much wider than along y because the ball runs forward in z, where a
    // lag of one frame already makes a visible distance.
    EXPECT_NEAR(target->transform().position().z, ball.z + offset.z, 0.2f);
}

} // namespace
} // namespace endless_test
