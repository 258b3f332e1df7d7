/*
 * Plays the tile finale, in which the ball rolls over a row of numbered tiles until it reaches the
 * one with its own number, waits there while the spring compresses, and is thrown into the end
 * box. The box then shows its balls, starts the closing camera flight and leads to the completion
 * screen 3 s later. The tests follow this path by sounds, particle counts and spring heights, with
 * times taken from the arrival or the landing. A ball whose tile comes first skips the roll, and
 * one without a tile ends its finale when the roll does.
 */
#include "tests/game/level/FinaleRig.h"

#include <gtest/gtest.h>

using namespace finale_test;

namespace {

// Gathers the active flags into one list, so that a whole row of objects is compared at once and a
// failure prints the complete pattern.
std::vector<bool> Shown(const std::vector<Ref<GameObject>>& objects) {
    std::vector<bool> out;
    for (const Ref<GameObject>& o : objects)
        out.push_back(o->activeSelf());
    return out;
}

// The first tile already holds the 2, so the target is known at Play and there is no roll. The
// wait of 0.8 s before the throw stays the same as after a roll.
TEST(TileFinale, ANumberTwoIsThrownFromTheFirstTileAtOnceAndAirborneAfterPointEight) {
    FinaleWorld w;
    TileRig rig(w, kAllNumbers);
    w.Begin();
    game::FinishScenario2& f = *rig.finale;
    const Vec3 start = rig.ball->transform().position();
    rig.Play(2);
    EXPECT_TRUE(rig.ball->activeSelf());
    EXPECT_EQ(w.cv->follow, f.Ball);
    EXPECT_EQ(w.cv->lookAt, f.Ball);
    EXPECT_EQ(f.outcome().stoppedAt(), &rig.tiles[0]->gameObject());
    EXPECT_TRUE(rig.tiles[0]->FinalTileParticle->activeSelf());
    EXPECT_EQ(rig.box->CurrentBallIndex, 0);

    // Two frames before the throw the ball must not have moved at all, so the position is compared
    // exactly. The three frames below then carry the clock just past 0.8 s.
    w.world.RunSeconds(0.8 - 2 * kFrame);
    EXPECT_EQ(rig.ball->transform().position(), start);
    EXPECT_EQ(w.Cue("FinishCutScene2BallHitNormalSound"), 0); // no roll: no opening cue
    EXPECT_NEAR(rig.SpringY(0), 0.5f, 1e-4f);                 // compressed, never bounced up to 1
    EXPECT_EQ(w.Cue("FinishCutScene2BallHitLastSound"), 0);
    w.world.RunSeconds(3 * kFrame);
    EXPECT_GT(rig.ball->transform().position().y, start.y + 0.01f);
    EXPECT_TRUE(game::SpinnerOf(rig.ball->transform()).enabled());
    EXPECT_EQ(w.Cue("FinishCutScene2BallHitLastSound"), 1);

    ASSERT_TRUE(w.RunUntil([&] { return rig.Landed(); }, 5));
    EXPECT_EQ(Shown(rig.box->Balls), (std::vector<bool>{true, false, false, false, false, false, false, false,
                                                        false, false, false}));
    // Tile 0 is left out, as it is the one the ball is thrown from; the throw must pass over the
    // other ten without setting them off.
    for (int i = 1; i < 11; ++i)
        EXPECT_EQ(rig.tiles[std::size_t(i)]->TriggerParticle->playCount(), 0) << i;
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

// 8 sits at index 2, so tiles 0 and 1 are crossed and tile 2 stops the ball. Tiles from index 3 on
// have to stay exactly as they were built.
TEST(TileFinale, ANumberEightBouncesTilesTwoAndFourAndIsThrownFromTileEight) {
    FinaleWorld w;
    TileRig rig(w, kAllNumbers);
    w.Begin();
    game::FinishScenario2& f = *rig.finale;
    rig.Play(8);
    EXPECT_EQ(w.Cue("FinishCutScene2BallHitNormalSound"), 1); // the roll's opening cue
    EXPECT_EQ(rig.SpringY(2), 1);                             // the target stands at full scale
    EXPECT_EQ(rig.box->CurrentBallIndex, 2);
    w.world.RunSeconds(0.25);
    EXPECT_NEAR(rig.SpringY(0), 1, 1e-4f); // the first tile's spring rose with the start

    ASSERT_TRUE(w.RunUntil([&] { return bool(rig.finale->outcome().stoppedAt()); }, 5));
    EXPECT_EQ(f.outcome().stoppedAt(), &rig.tiles[2]->gameObject());
    // One opening cue and one each for the tiles of 2 and 4 make three. The target answers with
    // the basket cue instead, so the count must not reach four.
    EXPECT_EQ(w.Cue("FinishCutScene2BallHitNormalSound"), 3); // and one per tile crossed
    EXPECT_EQ(w.Cue("FinishCutScene2BallHitOnBasketSound"), 1);
    EXPECT_FALSE(game::SpinnerOf(rig.ball->transform()).enabled());
    // The target is included: its trigger particle plays on arrival like those of the crossed
    // tiles, although its sound differs.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rig.tiles[std::size_t(i)]->TriggerParticle->playCount(), 1) << i;
    EXPECT_NEAR(rig.SpringY(1), 1, 1e-4f);

    ASSERT_TRUE(w.RunUntil([&] { return rig.Landed(); }, 6));
    EXPECT_TRUE(rig.tiles[2]->FinalTileParticle->activeSelf());
    for (int i = 3; i < 11; ++i) {
        EXPECT_EQ(rig.tiles[std::size_t(i)]->TriggerParticle->playCount(), 0) << i;
        EXPECT_EQ(rig.SpringY(i), rig.springRest) << i;
        EXPECT_FALSE(rig.tiles[std::size_t(i)]->FinalTileParticle->activeSelf()) << i;
    }
    // Checked again after the landing, since the throw goes over further tiles that must add no
    // cue.
    EXPECT_EQ(w.Cue("FinishCutScene2BallHitNormalSound"), 3);
    EXPECT_EQ(Shown(rig.box->Balls),
              (std::vector<bool>{true, true, true, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(Shown(rig.box->Balls2), (std::vector<bool>{true, true}));
    EXPECT_TRUE(rig.box->EndBoxParticle->activeSelf());
    EXPECT_EQ(w.Cue("BallDownEndSound"), 1);

    // The closing shot: the main camera leaves the virtual cameras and flies the end points.
    EXPECT_FALSE(w.cv->gameObject().activeSelf());
    EXPECT_FALSE(w.mainCamera->GetComponent<CameraBrain>()->enabled());
    const auto& flight = *w.mainCamera->GetComponent<game::CamLerpWithTween>();
    EXPECT_TRUE(flight.enabled());
    EXPECT_EQ(flight.Parent, f.EndCamLerpPoints);
    const int legs = f.EndCamLerpPoints->childCount();
    // One leg per end point, each lasting Duration, with 0.1 s added so that the last leg has
    // surely finished.
    w.world.RunSeconds(float(legs) * flight.Duration + 0.1f);
    EXPECT_LT(
        Distance(w.mainCamera->transform().position(), f.EndCamLerpPoints->GetChild(legs - 1).position()),
        1e-3f);
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

TEST(TileFinale, TheTargetSpringCompressesAndSnapsUpWithTheLastHitCueAsTheThrowStarts) {
    FinaleWorld w;
    TileRig rig(w, kAllNumbers);
    w.Begin();
    rig.Play(16);
    // Holds the spring's height from the frame before the arrival. The condition below returns
    // before sampling once the ball has stopped, so the arrival frame itself cannot overwrite it.
    float beforeArrival = 0;
    const std::optional<double> arrival = w.RunUntil(
        [&] {
            if (rig.finale->outcome().stoppedAt()) return true;
            beforeArrival = rig.SpringY(3);
            return false;
        },
        5);
    ASSERT_TRUE(arrival);
    EXPECT_EQ(beforeArrival, 1); // full scale up to the arrival
    const Vec3 stop = rig.ball->transform().position();

    // Compressing takes 0.5 s, and the spring then stays down until the throw at 0.8 s. The next
    // wait is measured from the arrival again, so the extra frame spent here is not counted twice.
    w.world.RunSeconds(0.5 + kFrame);
    EXPECT_NEAR(rig.SpringY(3), 0.5f, 1e-4f);
    w.world.RunSeconds(0.8 - (w.now() - *arrival) - 2 * kFrame);
    EXPECT_NEAR(rig.SpringY(3), 0.5f, 1e-4f);
    EXPECT_EQ(rig.ball->transform().position(), stop);
    EXPECT_EQ(w.Cue("FinishCutScene2BallHitLastSound"), 0);

    w.world.RunSeconds(3 * kFrame);
    ASSERT_EQ(w.CueTimes("FinishCutScene2BallHitLastSound").size(), 1u);
    // The cue's own time is compared with the arrival, which ties it to the start of the throw
    // more closely than counting cues would.
    EXPECT_NEAR(w.CueTimes("FinishCutScene2BallHitLastSound")[0] - *arrival, 0.8, 2 * kFrame);
    EXPECT_NE(rig.ball->transform().position(), stop);
    // The spring is on its way up from 0.5 here. A further 0.1 s is enough for it to reach 2,
    // twice the full height of the roll.
    EXPECT_GT(rig.SpringY(3), 0.5f);
    w.world.RunSeconds(0.1);
    EXPECT_NEAR(rig.SpringY(3), 2, 1e-4f);
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

class TileCompletion : public ::testing::TestWithParam<float> {};

// The parameter is the length of the throw. The 3 s run from the landing, so a throw of 9 s moves
// the screen back but leaves the gap unchanged.
TEST_P(TileCompletion, OpensThreeSecondsAfterTheEndBoxWhateverTheThrowsLength) {
    FinaleWorld w;
    TileRig rig(w, kAllNumbers, GetParam());
    w.Begin();
    rig.Play(4);
    // The limit of 20 s leaves room for the longest throw of 9 s on top of the roll and the wait
    // before it.
    const std::optional<double> landed = w.RunUntil([&] { return rig.Landed(); }, 20);
    ASSERT_TRUE(landed);
    const std::optional<double> shown = w.RunUntil([&] { return w.CompletionShown(); }, 5);
    ASSERT_TRUE(shown);
    EXPECT_NEAR(*shown - *landed, 3, kFrame + 1e-6);
    // Both sides are optionals, so this also fails if the finale never recorded a time.
    EXPECT_EQ(rig.finale->outcome().completeScreenTime(), shown);
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

INSTANTIATE_TEST_SUITE_P(ThrowSeconds, TileCompletion, ::testing::Values(1.f, 4.f, 9.f));

// Mended: no tile holds the number, so the roll runs to its end and the finale still ends.
struct NoTileCase {
    // The numbers on the tiles, in rolling order; an empty list builds a finale without tiles.
    std::vector<int> tiles;
    int number;
    double screenAfter; // seconds from MovePath
};

class TileFinaleWithoutTarget : public ::testing::TestWithParam<NoTileCase> {};

// Without a target there is no stop, no throw and no landing, so the end of the roll has to start
// the 3 s wait. Every tile is crossed once, and the end box is never triggered.
TEST_P(TileFinaleWithoutTarget, OpensTheScreenThreeSecondsAfterTheRollEnds) {
    FinaleWorld w;
    TileRig rig(w, GetParam().tiles);
    w.Begin();
    const double t0 = w.now();
    rig.Play(GetParam().number);
    const std::optional<double> shown = w.RunUntil([&] { return w.CompletionShown(); }, 10);
    ASSERT_TRUE(shown);
    EXPECT_NEAR(*shown - t0, GetParam().screenAfter, 2 * kFrame);
    EXPECT_FALSE(rig.finale->outcome().stoppedAt());
    EXPECT_TRUE(rig.ball->activeSelf()); // it stays where the roll left it
    EXPECT_FALSE(rig.box->EndBoxParticle->activeSelf());
    for (game::TileScript* tile : rig.tiles)
        EXPECT_EQ(tile->TriggerParticle->playCount(), 1) << tile->gameObject().name;
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

// The first case replaces 16 by a second 2048, keeping eleven tiles: the roll takes 4.5 s and the
// screen comes at 7.5 s. With no tiles the roll takes no time, so only the 3 s remain.
INSTANTIATE_TEST_SUITE_P(
    Mended, TileFinaleWithoutTarget,
    ::testing::Values(NoTileCase{{2, 4, 8, 32, 64, 128, 256, 512, 1024, 2048, 2048}, 16, 4.5 + 3},
                      NoTileCase{{}, 2, 3}));

TEST(TileFinale, TilesIgnoreCollidersNotTaggedBall) {
    FinaleWorld w;
    TileRig rig(w, kAllNumbers);
    w.Begin();
    // 2048 belongs to the last tile, so the ball would cross all the others on its way.
    rig.Play(2048);
    // Retagged after Play but before a frame has run, so that the ball meets every tile under the
    // wrong tag.
    rig.ball->tag = "Player";
    w.world.RunSeconds(5);
    for (game::TileScript* tile : rig.tiles)
        EXPECT_EQ(tile->TriggerParticle->playCount(), 0) << tile->gameObject().name;
    EXPECT_EQ(w.Cue("FinishCutScene2BallHitNormalSound"), 1); // only the opening cue
}

} // namespace
