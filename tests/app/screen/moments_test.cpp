// What a player sees at the big moments of a run: the glass finale's flight framed on the ball and the
// walls ahead, the floor under a finale's start without flicker, a scene never shown half built after a
// load, the endless player's own number readable above its chain, an endless wall breaking.
#include "content/readers/GamePlayData.h"
#include "game/common/NumberedBall.h"
#include "game/infinity/GlassBrake.h"
#include "game/infinity/SnakeFollower.h"
#include "game/level/BallController.h"
#include "game/level/BallPhysics.h"
#include "game/level/FinishScenario.h"
#include "game/level/GameManager.h"
#include "game/level/GlassScript.h"
#include "game/level/LevelData.h"
#include "tests/app/screen/ScreenRun.h"
#include "tests/support/CommandLineRuns.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace screen_test;
using testing_support::SceneRun;
using testing_support::TestWorld;

namespace {

constexpr double kFrame = 1.0 / 60;

std::filesystem::path TapToPlay(const TestWorld& world) {
    const auto path = world.dataDir() / "tap.json";
    std::ofstream(path) << R"({"events": [{"t": 0.5, "action": "click", "button": "TapToPlayButton"}]})";
    return path;
}

// The object of that name under `root`, at any depth.
const GameObject* Under(const Transform& root, const std::string& name) {
    for (int i = 0; i < root.childCount(); ++i) {
        const Transform& child = root.GetChild(i);
        if (child.gameObject().name == name) return &child.gameObject();
        if (const GameObject* found = Under(child, name)) return found;
    }
    return nullptr;
}

// The player ball of the level being played, put `before` metres short of the finish volume with the
// number of table row `row`: the finale comes a second or two later.
void SkipToFinish(Engine& e, int row, float before) {
    const game::GameManager& manager = *game::GameManager::Instance;
    const GameObject* finish = Under(manager.CurrentLevel->transform(), "Finish");
    ASSERT_TRUE(finish);
    game::BallController& player = *e.FindObjectOfType<game::BallController>();
    player._BallPhysics->NewBallData(2 << row, row);
    player.transform().SetPosition(finish->transform().position() + Vec3(0, 0.5f, -before));
}

// The same picture without the labels of a renderer: where its number shows.
render::Picture DrawWithoutLabels(const Engine& e, MeshRenderer& renderer) {
    const std::vector<MaterialRef> all = renderer.sharedMaterials;
    std::vector<MaterialRef> plain;
    for (const MaterialRef& m : all)
        if (m && m->label.empty()) plain.push_back(m);
    renderer.sharedMaterials = plain;
    render::Picture picture = DrawNow(e);
    renderer.sharedMaterials = all;
    return picture;
}

// Every glass finale of every shipped level, one display frame apart in the middle of the second ball's
// flight: the ball is framed (in view, no more than a fifth of the screen), the number of the next wall
// it will break shows ahead of it, and a wall it broke is seen in shards.
TEST(GlassFinaleFlight, ShowsTheBallAndTheNumbersOfTheWallsAhead) {
    const auto levels = content::gameplay::LoadGamePlayData(content::BuiltInContentDir()).levels;
    int played = 0;
    for (int row = 0; row < int(levels.size()); ++row) {
        if (levels[std::size_t(row)].finale != content::gameplay::Finale::GlassWall) continue;
        SCOPED_TRACE(levels[std::size_t(row)].file);
        TestWorld world;
        int framed = 0;
        double brokenSeen = 0;
        const FrameCheck skip = [&](Engine& e, const render::Picture&) { SkipToFinish(e, 10, 2); };
        const FrameCheck look = [&](Engine& e, const render::Picture& seen) {
            const game::FinishScenario& f = *game::GameManager::Instance->CurrentLevel->_Finish_Scene;
            const GameObject& ball = f.Ball2->gameObject();
            if (!ball.activeInHierarchy()) return; // before the flight or after the final wall
            const double covers = Covers(e, seen, ball);
            EXPECT_GT(covers, 0.01) << "the flying ball is in view at " << e.unscaledTime();
            EXPECT_LT(covers, 0.2) << "and takes at most a fifth of the screen";
            // The nearest wall still whole ahead of the ball shows its number.
            const game::GlassScript* next = nullptr;
            for (const game::GlassScript* wall : e.FindObjectsOfType<game::GlassScript>())
                if (wall->Glass->activeSelf() &&
                    wall->transform().position().z > f.Ball2->position().z + 0.5f &&
                    (!next || wall->transform().position().z < next->transform().position().z))
                    next = wall;
            ASSERT_TRUE(next) << "a wall is ahead";
            auto& pane = *next->Glass->GetComponent<MeshRenderer>();
            const auto box = ProjectedBox(pane.transform());
            ASSERT_TRUE(box) << next->gameObject().name << " is in front of the camera";
            EXPECT_GT(ShareChanged(seen, DrawWithoutLabels(e, pane), *box), 0.02)
                << "the number of " << next->gameObject().name << " shows";
            // A wall just broken shows its shards over its place.
            for (const game::GlassScript* wall : e.FindObjectsOfType<game::GlassScript>()) {
                const GameObject& shards = *wall->GlassBroken;
                const auto place =
                    shards.activeInHierarchy() ? ProjectedBox(shards.transform()) : std::nullopt;
                if (place) brokenSeen = std::max(brokenSeen, Covers(e, seen, shards, *place));
            }
            ++framed;
        };
        // The ball crosses the finish about 0.3 s after the skip; the hand-off takes 1 s and the second
        // ball flies from 1.5 s to 4.5 s into the finale: frames from 1 s into that flight on.
        std::vector<std::pair<double, FrameCheck>> frames{{0.7, skip}};
        for (double t = 4.5; t < 5.6; t += 0.5)
            for (int apart = 0; apart < 2; ++apart)
                frames.emplace_back(t + apart * kFrame, look);
        const auto summary = Film(SceneRun(world, "GamePlay", 5.7, row, TapToPlay(world)), frames);
        ASSERT_EQ(summary["report"]["finales"].size(), 1u);
        EXPECT_EQ(summary["report"]["finales"][0]["kind"], "glass");
        EXPECT_GE(framed, 4) << "frames of the flight were seen";
        EXPECT_GT(brokenSeen, 0.1) << "a broken wall's shards cover a tenth of its place";
        ++played;
    }
    EXPECT_GE(played, 2);
}

// Every displayed frame of every glass finale's flight, for a ball that stops at a wall and one that
// breaks them all: the chase keeps the flying ball on screen and turns no more than a degree a frame,
// also where the flight dives and the ball, facing along it, looks straight down.
TEST(GlassFinaleFlight, TheChaseHoldsTheBallSteadilyInEveryFrame) {
    const auto levels = content::gameplay::LoadGamePlayData(content::BuiltInContentDir()).levels;
    int played = 0;
    for (int row = 0; row < int(levels.size()); ++row) {
        if (levels[std::size_t(row)].finale != content::gameplay::Finale::GlassWall) continue;
        for (int ballRow : {3, 10}) {
            SCOPED_TRACE(levels[std::size_t(row)].file + ", ball row " + std::to_string(ballRow));
            TestWorld world;
            app::Session session(SceneRun(world, "GamePlay", 5.7, row, TapToPlay(world)), false);
            Engine& e = session.engine();
            while (e.time() < 0.7)
                session.Step(kFrame);
            SkipToFinish(e, ballRow, 2);
            const game::FinishScenario& f = *game::GameManager::Instance->CurrentLevel->_Finish_Scene;
            std::optional<Vec3> looked;
            int chased = 0;
            while (!session.finished()) {
                session.Step(kFrame);
                if (f.CV->follow.get() != f.Ball2.get() || !f.Ball2->gameObject().activeInHierarchy())
                    continue;
                const Camera& camera = *Camera::main();
                const Vec3 ball = camera.WorldToScreenPoint(f.Ball2->position());
                EXPECT_TRUE(ball.z > 0 && ball.x > 0 && ball.x < 1080 && ball.y > 0 && ball.y < 1920)
                    << "the ball is on screen at " << e.time() << " s: " << ball.x << ", " << ball.y;
                const Vec3 forward = camera.transform().forward();
                if (looked) {
                    EXPECT_LT(glm::degrees(std::acos(std::min(1.0f, glm::dot(forward, *looked)))), 1.0f)
                        << "the camera turns at " << e.time() << " s";
                }
                looked = forward;
                ++chased;
            }
            EXPECT_GT(chased, 60) << "the flight was followed";
        }
        ++played;
    }
    EXPECT_GE(played, 2);
}

// The box that the world points take in the picture through the main camera; none when one is behind it.
std::optional<PixelBox> BoxOfPoints(const std::vector<Vec3>& points) {
    const float scale = float(kWidth) / 1080;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec3 p : points) {
        const Vec3 at = Camera::main()->WorldToScreenPoint(p);
        if (at.z <= 0) return std::nullopt;
        x0 = std::min(x0, at.x * scale), x1 = std::max(x1, at.x * scale);
        y0 = std::min(y0, (1920 - at.y) * scale), y1 = std::max(y1, (1920 - at.y) * scale);
    }
    const PixelBox box{std::max(0, int(x0)), std::max(0, int(y0)), std::min(kWidth, int(x1)),
                       std::min(kHeight, int(y1))};
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return std::nullopt;
    return box;
}

// At the start of each kind of finale, in frames one display frame apart: where the finale's floor lies
// under the track's run-out, only the track's own floor is seen (a coplanar pair would flicker in
// stripes of both).
TEST(FinaleFloor, NoStripesWhereTheRunOutMeetsTheFinaleFloor) {
    const auto levels = content::gameplay::LoadGamePlayData(content::BuiltInContentDir()).levels;
    for (const auto kind : {content::gameplay::Finale::GlassWall, content::gameplay::Finale::Tiles}) {
        int row = 0;
        while (levels.at(std::size_t(row)).finale != kind)
            ++row;
        SCOPED_TRACE(levels[std::size_t(row)].file);
        TestWorld world;
        int seen = 0;
        const FrameCheck look = [&](Engine& e, const render::Picture& p) {
            const Transform& level = game::GameManager::Instance->CurrentLevel->transform();
            const GameObject* stage = Under(level, "FinaleStage");
            const GameObject* floor = Under(level, "FinaleFloor");
            ASSERT_TRUE(stage && floor);
            // The middle of the run-out where it overlaps the finale floor: from the floor's back edge to
            // the run-out's end.
            const Transform& s = stage->transform();
            const Vec3 end = s.TransformPoint({0, 0.5f, 0.5f});
            const Vec3 back{end.x, end.y, floor->transform().TransformPoint({0, 0.5f, -0.5f}).z};
            const float half = 0.3f * s.localScale().x;
            int inView = 0;
            for (float f = 0.05f; f < 1; f += 0.1f) { // small boxes along it, each well inside the run-out
                const Vec3 at = back + f * (end - back);
                const auto box = BoxOfPoints({at + Vec3(-half, 0, -0.3f), at + Vec3(half, 0, 0.3f)});
                if (!box) continue;
                ++inView;
                EXPECT_LT(Covers(e, p, *floor, *box), 0.002)
                    << "the finale floor shows through the run-out " << f << " of the way along at "
                    << e.unscaledTime();
            }
            EXPECT_GE(inView, 5) << "the overlap is in view";
            ++seen;
        };
        const FrameCheck skip = [&](Engine& e, const render::Picture&) { SkipToFinish(e, 3, 2); };
        // The hand-off moves the ball to the end point from about 0.9 s; the finale starts 1 s later.
        const auto summary =
            Film(SceneRun(world, "GamePlay", 2.3, row, TapToPlay(world)),
                 {{0.7, skip}, {1.5, look}, {1.5 + kFrame, look}, {2.1, look}, {2.1 + kFrame, look}});
        ASSERT_EQ(summary["report"]["finales"].size(), 1u);
        EXPECT_EQ(seen, 4);
    }
}

// Where a curved section's floor laps over the straight floor before it, in frames one display frame
// apart as the ball comes up to the joint: only the straight floor's top is seen there (a coplanar pair
// would crawl in dashes of both, the straight floor's end edge broken up by the curve's top).
TEST(TrackJoints, NoDashesWhereACurvedFloorLapsOverTheStraightOne) {
    TestWorld world;
    int seen = 0;
    const FrameCheck look = [&](Engine& e, const render::Picture& p) {
        const Transform& level = game::GameManager::Instance->CurrentLevel->transform();
        const GameObject* straight = Under(level, "Straight0");
        const GameObject* curve = Under(level, "Curve1");
        ASSERT_TRUE(straight && curve);
        const Transform& s = straight->transform();
        const Transform& c = curve->transform();
        int inView = 0;
        // Points of the straight floor's top over its last metre and a half, well inside its sides, that
        // the curved floor's box covers too.
        for (float along = 0.5f - 1.5f / s.localScale().z; along < 0.5f; along += 0.2f / s.localScale().z)
            for (float across = -0.4f; across <= 0.4f; across += 0.1f) {
                const Vec3 at = s.TransformPoint({across, 0.5f, along});
                const Vec3 inCurve = c.InverseTransformPoint(at);
                // At least 0.15 m inside the curved floor's sides and end.
                if (std::abs(inCurve.x) > 0.5f - 0.15f / c.localScale().x ||
                    std::abs(inCurve.z) > 0.5f - 0.15f / c.localScale().z)
                    continue;
                const auto box = BoxOfPoints({at + Vec3(-0.1f, 0, -0.1f), at + Vec3(0.1f, 0, 0.1f)});
                if (!box) continue;
                ++inView;
                EXPECT_LT(Covers(e, p, *curve, *box), 0.002)
                    << "the curved floor shows through the straight one at " << at.x << ", " << at.z << " at "
                    << e.unscaledTime();
            }
        EXPECT_GE(inView, 10) << "the overlap is in view";
        ++seen;
    };
    // Level 4's first curve begins 60 m along; the ball is 10 to 15 m short of it from 9.3 s on.
    Film(SceneRun(world, "GamePlay", 9.6, 3, content::BuiltInContentDir() / "timelines" / "hazards.json"),
         {{9.3, look}, {9.3 + kFrame, look}, {9.5, look}, {9.5 + kFrame, look}});
    EXPECT_EQ(seen, 4);
}

// The water's share of the middle of the screen, where the track runs.
double WaterInTheMiddle(const render::Picture& p) {
    return ShareNear(p, {kWidth / 3, kHeight / 2, 2 * kWidth / 3, kHeight * 9 / 10}, kDeepWater, 40);
}

// Every display frame around a scene load, the first and the one after a failure: each shows the scene
// before, or nothing at the very start, or the new scene with its track; never the water with the HUD
// alone.
TEST(SceneLoad, NoFrameShowsTheSceneHalfBuilt) {
    TestWorld world;
    // The display is shared by the tests of this program, and a held picture is the last one drawn:
    // start from nothing, as a launch does.
    DrawNow(world.engine());
    std::vector<std::pair<double, FrameCheck>> frames;
    int blank = 0, track = 0;
    const FrameCheck look = [&](Engine& e, const render::Picture& p) {
        const bool nothing = ShareNear(p, kWholePicture, {0, 0, 0}, 2) > 0.99;
        blank += nothing;
        if (nothing) return;
        ++track;
        EXPECT_LT(WaterInTheMiddle(p), 0.3) << "the track is in the middle at " << e.unscaledTime();
    };
    for (double t = 0; t < 0.3; t += kFrame)
        frames.emplace_back(t, look);
    // The ball leaves the track at about 4.2 s; the scene is loaded again in the frame after.
    for (double t = 4.0; t < 4.6; t += kFrame)
        frames.emplace_back(t, look);
    const auto summary = Film(EdgeFailureRun(world.dataDir(), 4.6), frames);
    ASSERT_EQ(summary["report"]["failures"].size(), 1u);
    EXPECT_EQ(summary["report"]["sceneLoads"], 2);
    EXPECT_LE(blank, 7) << "only the frames before the first scene is up are blank";
    EXPECT_GT(track, 40);
}

// The endless player's own number, where the chain behind it is longest: none of the chain's balls or
// labels covers it.
TEST(EndlessChain, ThePlayersNumberStaysReadableAsTheChainGrows) {
    TestWorld world;
    std::vector<std::size_t> lengths;
    const FrameCheck look = [&](Engine& e, const render::Picture& seen) {
        const auto* chain = e.FindObjectOfType<game::SnakeFollower>();
        ASSERT_TRUE(chain);
        lengths.push_back(chain->bodyParts.size() - 1);
        const game::NumberedBall* player = nullptr;
        for (const game::NumberedBall* b : e.FindObjectsOfType<game::NumberedBall>())
            if (b->IsPlayer) player = b;
        ASSERT_TRUE(player);
        auto& body = *player->Ballbody->GetComponent<MeshRenderer>();
        const float radius = 0.5f * body.transform().lossyScale().x;
        const PixelBox label = BoxAround(body.transform().position(), 0.5f * radius);
        EXPECT_GT(ShareChanged(seen, DrawWithoutLabels(e, body), label), 0.05) << "the player's number shows";
        EXPECT_LT(Covers(e, seen, chain->gameObject(), label), 0.01)
            << "no part of the chain of " << lengths.back() << " lies over it";
    };
    std::vector<std::pair<double, FrameCheck>> frames;
    for (double t : {10.0, 20.0, 30.0, 39.9})
        frames.emplace_back(t, look), frames.emplace_back(t + kFrame, look);
    Film(SceneRun(world, "InfiniteMode", 40, 0, content::BuiltInContentDir() / "timelines" / "endless.json"),
         frames);
    ASSERT_EQ(lengths.size(), 8u);
    EXPECT_GE(lengths.back(), 6u) << "the chain has grown long";
}

// The endless run's first number wall, in the frames after the ball breaks it: the pane's shards stand
// where it stood, over a good part of its place, so that the wall is seen breaking rather than gone.
TEST(EndlessWall, ABrokenWallLeavesItsShardsWhereItStood) {
    TestWorld world;
    std::vector<double> shards;
    const FrameCheck look = [&](Engine& e, const render::Picture& seen) {
        for (const game::GlassBrake* wall : e.FindObjectsOfType<game::GlassBrake>()) {
            const GameObject* debris = wall->BrokenGlass.get();
            if (!debris || !debris->activeInHierarchy()) continue;
            const auto place = ProjectedBox(debris->transform());
            ASSERT_TRUE(place) << "the broken wall is in front of the camera";
            shards.push_back(Covers(e, seen, *debris, *place));
        }
    };
    std::vector<std::pair<double, FrameCheck>> frames;
    for (int frame = 1; frame <= 3; ++frame)
        frames.emplace_back(8.5 + frame * kFrame, look);
    Film(SceneRun(world, "InfiniteMode", 8.6, 0, content::BuiltInContentDir() / "timelines" / "endless.json"),
         frames);
    ASSERT_EQ(shards.size(), 3u) << "the wall broke at 8.5 s";
    for (double share : shards)
        EXPECT_GT(share, 0.1) << "of the wall's place covered by its shards";
}

} // namespace
