/*
 * Plays the glass wall finale from its start and samples it at chosen moments. The ball springs
 * onto a swing, the swing tilts and Ball2 flies along the row of walls, shattering them until it
 * meets the one with its own number. There the end ball takes over and the completion screen
 * follows 3 s later. Most times are measured from a start or a hit read off the world's clock, so
 * the tests depend on Begin being called before Play and on the frame length. Separate tests cover
 * vibration, later contacts, path length and a row without a matching wall.
 */
#include "tests/game/level/FinaleRig.h"

#include <gtest/gtest.h>

using namespace finale_test;

namespace {

// Maps the angle from 0 to 360 onto -180 to 180, so that a small backward tilt compares simply:
// 355 becomes -5, the value expected of the swing.
float EulerX(const Transform& t) {
    const float x = EulerAngles(t.localRotation()).x;
    return x > 180 ? x - 360 : x;
}

// Each wait below subtracts the time already run since t0, which keeps frame rounding from adding
// up over the sequence. The checks sit just before and just after each step, so moving one delay
// in the finale breaks the neighbouring ones.
TEST(GlassWallFinale, RunsItsTimelineFromMovePath) {
    FinaleWorld w;
    GlassRig rig(w, {2, 4, 8, 16, 32});
    w.Begin();
    game::FinishScenario& f = *rig.finale;
    // The landing point and Ball2's start are read before Play, because the balls move and change
    // parent afterwards.
    const Vec3 landing = f.PathPoints.back()->position();
    const Vec3 ball2Start = f.Ball2->position();
    const double t0 = w.now();
    rig.Play(16);
    EXPECT_EQ(w.Cue("FinishCutsceneSound"), 1);
    EXPECT_TRUE(f.Ball->gameObject().activeSelf());
    EXPECT_EQ(w.cv->follow, f.Ball);
    EXPECT_EQ(w.cv->lookAt, f.Ball);

    w.world.RunSeconds(0.15); // the spring waits 0.2 s, then rises in 0.2 s
    EXPECT_NEAR(f.Spring->localScale().y, 0.3f, 1e-4f);
    w.world.RunSeconds(0.3);
    EXPECT_NEAR(f.Spring->localScale().y, 1, 1e-4f);

    w.world.RunSeconds(1.0 - (w.now() - t0) - 2 * kFrame); // just before the 1 s flight lands
    EXPECT_GT(Distance(f.Ball->position(), landing), 1e-3f);
    EXPECT_EQ(f.Ball->parent(), &f.transform());
    // Two frames were left before the landing, so three frames step just past it. The new parent
    // must not shift the ball, which is why the distance is checked again after it.
    w.world.RunSeconds(3 * kFrame);
    EXPECT_LT(Distance(f.Ball->position(), landing), 1e-3f);
    EXPECT_EQ(f.Ball->parent(), &*f.Swing); // rides the swing, where it landed
    EXPECT_LT(Distance(f.Ball->position(), landing), 1e-3f);

    w.world.RunSeconds(1.1 - (w.now() - t0) - kFrame); // the swing waits 1.1 s, tilts for 0.5 s
    EXPECT_NEAR(EulerX(*f.Swing), 0, 1e-3f);
    // At 1.45 s the swing has tilted for 0.35 s of its 0.5 s, and Ball2 still has 0.05 s before it
    // leaves. The field of view is still the old one, so the camera cut belongs to the flight and
    // not to the tilt.
    w.world.RunSeconds(1.45 - (w.now() - t0));
    EXPECT_LT(Distance(f.Ball2->position(), ball2Start), 0.2f); // still on the tilting swing
    EXPECT_NE(f.Ball2->parent(), &f.transform());
    EXPECT_EQ(w.cv->fieldOfView, 60);

    w.world.RunSeconds(0.1); // Ball2's flight started at 1.5 s
    EXPECT_GT(Distance(f.Ball2->position(), ball2Start), 0.5f);
    EXPECT_EQ(w.cv->fieldOfView, 35);
    EXPECT_EQ(w.cv->followOffset, Vec3(0, 5, -7));
    EXPECT_EQ(w.cv->trackedObjectOffset, Vec3(0, 2.7f, 0));
    EXPECT_EQ(w.cv->screenY, 0.25f);
    EXPECT_EQ(w.cv->follow, f.Ball2);
    EXPECT_EQ(w.cv->lookAt, &f.Ball2->GetChild(1));
    EXPECT_EQ(f.Ball2->parent(), &f.transform());
    const MeshRenderer& body = *f.Ball2->GetChild(0).gameObject().GetComponent<MeshRenderer>();
    // Row 3 is the row of number 16, since the rows run 2, 4, 8, 16.
    EXPECT_EQ(body.sharedMaterials[0], w.manager->_BallsInfo[3].BallColorMat);
    EXPECT_EQ(body.sharedMaterials[1], w.manager->_BallsInfo[3].BallNoMat);
    EXPECT_TRUE(game::SpinnerOf(*f.Ball2).enabled());

    // The scale pop: up to BallScale + 0.5 in 0.125 s, back to BallScale in 0.2 s.
    const float scale = w.manager->_BallsInfo[3].BallScale;
    w.world.RunSeconds(1.5 + 0.125 - (w.now() - t0));
    // The tolerance is wide because a frame seldom falls exactly on the peak, and the scale is
    // already changing quickly on either side of it.
    EXPECT_NEAR(f.Ball2->localScale().x, scale + 0.5f, 0.06f);
    // The way back takes 0.2 s, so 0.25 s is enough for the scale to have settled exactly on the
    // row's value.
    w.world.RunSeconds(0.25);
    EXPECT_EQ(f.Ball2->localScale(), Vec3(scale));
    EXPECT_NEAR(EulerX(*f.Swing), -5, 1e-3f);

    ASSERT_TRUE(w.RunUntil([&] { return rig.Stopped(); }, 3));
    EXPECT_EQ(f.outcome().stoppedAt(), &rig.walls[3]->gameObject());
    // The walls of 2, 4 and 8 break and the one of 16 at index 3 stops the ball; the wall of 32
    // behind it is never reached.
    EXPECT_EQ(rig.Shattered(), 3);
    // The flight ends at the final wall.
    EXPECT_TRUE(Log::Contains("Angular Velocity=(0.00, 0.00, 0.00)"));
    EXPECT_TRUE(Log::Contains("Velocity=(0.00, 0.00, 0.00)"));
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

// The shortest case: the very first wall already holds the ball's number, so the stop has to work
// without any wall broken before it, and neither the break cue nor the vibration may occur.
TEST(GlassWallFinale, ABallOfTwoStopsAtAFirstWallOfTwoWithNothingShattered) {
    FinaleWorld w;
    GlassRig rig(w, {2, 4, 8});
    w.Begin();
    game::FinishScenario& f = *rig.finale;
    rig.Play(2);
    // Ball2 is deactivated by the hit, so its position is recorded only while it is active. What
    // remains is the last flying position, where the end ball has to appear.
    Vec3 lastFlying{};
    ASSERT_TRUE(w.RunUntil(
        [&] {
            if (f.Ball2->gameObject().activeSelf()) lastFlying = f.Ball2->position();
            return rig.Stopped();
        },
        5));
    game::GlassScript& first = *rig.walls[0];
    EXPECT_EQ(f.outcome().stoppedAt(), &first.gameObject());
    EXPECT_EQ(rig.Shattered(), 0);
    EXPECT_EQ(w.Cue("NormalGlassBreakSound"), 0);
    EXPECT_EQ(w.world.device().Count("Vibrate"), 0);
    EXPECT_EQ(w.Cue("BallDownEndHitSound"), 1);
    EXPECT_TRUE(first.Glass->activeSelf());

    // The end ball takes the flying ball's place; the pane is solid now.
    EXPECT_FALSE(f.Ball2->gameObject().activeSelf());
    EXPECT_EQ(f.Ball2->gameObject().tag, "Untagged");
    EXPECT_FALSE(game::SpinnerOf(*f.Ball2).enabled());
    EXPECT_TRUE(f.EndBall->activeSelf());
    EXPECT_LT(Distance(f.EndBall->transform().position(), lastFlying), 1e-4f);
    // The solid collider is added to the wall's first child by the hit. Without it the end ball
    // would have nothing to rest against.
    EXPECT_NE(first.transform().GetChild(0).gameObject().GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(w.cv->follow, f.Ball2);
    EXPECT_EQ(w.cv->lookAt, f.Ball2);
    EXPECT_TRUE(f.endParticle[0]->activeSelf());

    // 0.3 s later the end cue and the finish effect; 3 s after the hit the completion screen.
    EXPECT_FALSE(w.manager->FinishParticle->activeSelf());
    // Slightly more than 0.3 s, so that the delayed cue has surely run. Together with the 2.7 s
    // below this makes 3.02 s, just past the moment of the completion screen.
    w.world.RunSeconds(0.32);
    EXPECT_EQ(w.Cue("BallDownEndSound"), 1);
    EXPECT_TRUE(w.manager->FinishParticle->activeSelf());
    EXPECT_FALSE(w.CompletionShown());
    w.world.RunSeconds(2.7);
    EXPECT_TRUE(w.CompletionShown());
    EXPECT_FALSE(f.endParticle[0]->activeSelf());
    // The end ball dropped and stays in front of the solid pane, and the camera stayed with it: the
    // flight did not carry on behind the walls.
    w.world.RunSeconds(1);
    // The extra second gives a flight that was not stopped time to show itself, through Ball2 or
    // the camera travelling on past the walls.
    EXPECT_NEAR(f.EndBall->transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(f.EndBall->transform().position().z, first.transform().position().z - 0.5f);
    EXPECT_LT(Distance(f.Ball2->position(), lastFlying), 0.5f);
    const Vec3 eye = w.cv->Pose().position;
    EXPECT_LT(eye.z, f.EndBall->transform().position().z - 1) << "the camera is behind the end ball";
    EXPECT_LT(Distance(eye, f.EndBall->transform().position()), 10) << "at the chase shot's distance";
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

// One value of the vibrate setting and the number of vibrations expected for ten shattered walls.
struct VibrationCase {
    int vibrateSetting;
    int vibrations;
};

class GlassWallVibration : public ::testing::TestWithParam<VibrationCase> {};

// 2048 is the last of the eleven numbers, so ten walls break on the way. Each must give exactly
// one cue, and one vibration if the setting allows it.
TEST_P(GlassWallVibration, ABallOf2048ShattersEveryWallBeforeItsOwnWithOneCueEach) {
    FinaleWorld w;
    GlassRig rig(w, kAllNumbers);
    w.Begin();
    // Set before Play, so that the first wall already meets the chosen setting.
    w.data->VibrateGetSet(GetParam().vibrateSetting);
    rig.Play(2048);
    std::vector<int> order; // walls in the order they shattered
    ASSERT_TRUE(w.RunUntil(
        [&] {
            // A wall is added once, in the frame its broken pane first shows. The search through
            // the list keeps walls that stay broken from being added again on later frames.
            for (std::size_t i = 0; i < rig.walls.size(); ++i)
                if (rig.walls[i]->GlassBroken->activeSelf() &&
                    std::find(order.begin(), order.end(), int(i)) == order.end())
                    order.push_back(int(i));
            return rig.Stopped();
        },
        5));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(rig.Shattered(), 10);
    EXPECT_TRUE(rig.walls[10]->Glass->activeSelf());
    EXPECT_EQ(rig.finale->outcome().stoppedAt(), &rig.walls[10]->gameObject());
    EXPECT_EQ(w.Cue("NormalGlassBreakSound"), 10);
    EXPECT_EQ(w.world.device().Count("Vibrate"), GetParam().vibrations);
    EXPECT_TRUE(rig.finale->endParticle[10]->activeSelf());
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

// Only a setting of 1 vibrates. The 2 is there to show that any other non-zero value does not
// count as on.
INSTANTIATE_TEST_SUITE_P(VibrationSetting, GlassWallVibration,
                         ::testing::Values(VibrationCase{1, 10}, VibrationCase{0, 0}, VibrationCase{2, 0}));

// After the stop, neither the same ball nor a stranger may set anything off again. A second
// reaction would add a collider, repeat the cue or complete the level twice, and each of these is
// counted below.
TEST(GlassWallFinale, TheFinalWallIsDeafToLaterContactsAndWallsToCollidersNotTaggedBall) {
    FinaleWorld w;
    GlassRig rig(w, {2, 4, 8});
    w.Begin();
    game::FinishScenario& f = *rig.finale;
    const int levelBefore = w.data->currentLevelNo;
    rig.Play(4);
    ASSERT_TRUE(w.RunUntil([&] { return rig.Stopped(); }, 5));
    game::GlassScript& final = *rig.walls[1];
    w.world.RunSeconds(0.5);
    // Taken after the stop has played its own cue, so that only later contacts can raise the
    // count.
    const int cues = w.Cue("BallDownEndHitSound");

    // The retagged ball comes back through the final wall.
    GameObject& ball2 = f.Ball2->gameObject();
    ball2.SetActive(true);
    // The ball is first put 3 units in front of the wall and left there for two frames, so that
    // moving it into the wall counts as a new contact.
    ball2.transform().SetPosition(final.transform().position() - Vec3(0, 0, 3));
    w.world.RunFrames(2);
    ball2.transform().SetPosition(final.transform().position());
    w.world.RunFrames(2);

    // Colliders tagged otherwise pass through an intact wall.
    for (const char* tag : {"Player", "Obstacle", "Untagged"}) {
        GameObject& other =
            w.FlyingBall(std::string("Passer") + tag, rig.wallRow->transform(), {0, 1, 25}, true);
        other.tag = tag;
        w.world.RunFrames(2);
        other.transform().SetPosition(rig.walls[2]->transform().position());
        w.world.RunFrames(2);
        // Each passer is switched off before the next one comes, so the three tags are tried one
        // at a time.
        other.SetActive(false);
    }
    EXPECT_TRUE(rig.walls[2]->Glass->activeSelf());
    EXPECT_FALSE(rig.walls[2]->GlassBroken->activeSelf());
    EXPECT_EQ(w.Cue("BallDownEndHitSound"), cues);
    EXPECT_EQ(w.Cue("NormalGlassBreakSound"), 1); // wall 2 on the way in
    // One box collider is the one added by the real hit; a second would mean the wall had handled
    // the stop again.
    EXPECT_EQ(final.transform().GetChild(0).gameObject().GetComponents<BoxCollider>().size(), 1u);

    w.world.RunSeconds(4);
    EXPECT_TRUE(w.CompletionShown());
    EXPECT_EQ(w.data->currentLevelNo, levelBefore + 1); // completed once
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

class GlassWallCompletion : public ::testing::TestWithParam<float> {};

// The parameter changes where the flight path ends. The screen must be timed from the hit, so a
// longer path may not delay it.
TEST_P(GlassWallCompletion, OpensThreeSecondsAfterTheFinalHitWhateverThePathLength) {
    FinaleWorld w;
    GlassRig rig(w, {2, 4, 8, 16}, GetParam());
    w.Begin();
    rig.Play(8);
    const std::optional<double> hit = w.RunUntil([&] { return rig.Stopped(); }, 5);
    ASSERT_TRUE(hit);
    const std::optional<double> shown = w.RunUntil([&] { return w.CompletionShown(); }, 5);
    ASSERT_TRUE(shown);
    // Both moments are only seen at frame ends, so the gap may be off by one frame.
    EXPECT_NEAR(*shown - *hit, 3, kFrame + 1e-6);
    ASSERT_TRUE(rig.finale->outcome().completeScreenTime());
    EXPECT_EQ(*rig.finale->outcome().completeScreenTime(), *shown);
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

// The values run from a short path to one six times as long.
INSTANTIATE_TEST_SUITE_P(FlightEnd, GlassWallCompletion, ::testing::Values(20.f, 40.f, 120.f));

// Mended: no wall holds the number, every wall shatters, and the finale still ends.
TEST(GlassWallFinale, WithoutAWallOfItsNumberTheScreenOpensThreeSecondsAfterTheFlight) {
    FinaleWorld w;
    GlassRig rig(w, {4, 8, 16});
    w.Begin();
    const double t0 = w.now();
    rig.Play(2);
    const std::optional<double> shown = w.RunUntil([&] { return w.CompletionShown(); }, 10);
    ASSERT_TRUE(shown);
    // The sum is 1.5 s until Ball2 takes off, 3 s of flight and 3 s until the screen, so 7.5 s
    // from Play. No hit exists here, so the end of the flight starts the last wait.
    EXPECT_NEAR(*shown - t0, 1.5 + 3 + 3, 2 * kFrame);
    EXPECT_EQ(rig.Shattered(), 3);
    EXPECT_FALSE(rig.Stopped());
    EXPECT_TRUE(rig.finale->Ball2->gameObject().activeSelf()); // the rest stands as it is
    EXPECT_FALSE(rig.finale->EndBall->activeSelf());
    EXPECT_EQ(w.Cue("BallDownEndHitSound"), 0);
    EXPECT_FALSE(w.manager->FinishParticle->activeSelf());
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

// The spring goes from 0.3 to 1 in one second and back in the next. The third check at full height
// shows that it starts over instead of stopping after one round trip.
TEST(GlassWallFinale, SpringScaleAutoBouncesTheSpringForEver) {
    FinaleWorld w;
    GlassRig rig(w, {2});
    w.Begin();
    rig.finale->SpringScaleAuto();
    w.world.RunSeconds(1 + kFrame);
    EXPECT_NEAR(rig.finale->Spring->localScale().y, 1, 0.02f);
    w.world.RunSeconds(1);
    EXPECT_NEAR(rig.finale->Spring->localScale().y, 0.3f, 0.02f);
    w.world.RunSeconds(1);
    EXPECT_NEAR(rig.finale->Spring->localScale().y, 1, 0.02f);
}

} // namespace
