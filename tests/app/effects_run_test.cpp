// The water and camera effects never change play: scripted runs print the same summary with the
// shipped effects as without effects.json, while the effects are seen at work in the run.
#include "app/run/Simulation.h"
#include "content/Game.h"
#include "content/readers/EffectsData.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/water/WaterSurface.h"
#include "tests/support/CommandLineRuns.h"
#include "tests/support/ContentCopy.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using testing_support::TestWorld;

// What one run showed at any moment. Flags are only ever set and the ripple count only rises, so
// an effect that lasts briefly still counts; each run needs a fresh one.
struct Seen {
    bool water = false;
    int mostRipples = 0;
    bool screenOrbit = false; // the orbit of the gallery or the menu, around the player ball
    bool finaleOrbit = false; // the completion screen's, around what the finale showed
    bool bumped = false;
};

// Returns the run's summary and fills `seen` through the callback handed to RunSimulation, which
// looks at the engine while the run is still going.
nlohmann::json Simulate(TestWorld& world, const std::filesystem::path& contentDir, const char* scene,
                        std::optional<int> level, const std::filesystem::path& timeline, double seconds,
                        Seen& seen) {
    app::SimOptions o = testing_support::SceneRun(world, scene, seconds, level, timeline);
    o.contentDir = contentDir;
    return app::RunSimulation(o, false, [&seen] {
        platform::Engine& engine = platform::Engine::Current();
        if (engine.FindObjectOfType<platform::water::WaterSurface>()) seen.water = true;
        // TrySystem may give null, as in a run without water, and the count then stays at 0.
        if (auto* ripples = engine.TrySystem<platform::water::WaterWorld>())
            seen.mostRipples = std::max(seen.mostRipples, ripples->ripples.LiveCount(engine.time()));
        // A radius above 0 marks an orbiting camera, and inheritTargets tells the two orbits
        // apart: set for the finale's, clear for the gallery's or the menu's.
        const platform::VirtualCamera* live = platform::CameraBrain::ActiveVirtualCamera();
        if (live && live->orbit.radius > 0)
            (live->inheritTargets ? seen.finaleOrbit : seen.screenOrbit) = true;
        // Any offset of the view counts as a bump, however small.
        if (const platform::Camera* main = platform::Camera::main();
            main && glm::length(main->viewOffset) > 0)
            seen.bumped = true;
    });
}

std::filesystem::path Shipped(const char* timeline) {
    return content::BuiltInContentDir() / "timelines" / timeline;
}

// Level 1's scripted run two seconds later, after a look at the gallery, on to its completion screen.
std::filesystem::path GalleryThenLevelOne(const std::filesystem::path& dir) {
    nlohmann::json timeline;
    std::ifstream(Shipped("level1.json")) >> timeline;
    // Makes room for the two gallery clicks: an event at 1.5 s moves to 3.5 s.
    for (nlohmann::json& event : timeline["events"])
        event["t"] = double(event["t"]) + 2;
    auto& events = timeline["events"];
    // Inserted at the front, at 0.3 s and then 2.0 s, to keep the events in order of time ahead of
    // the shifted ones.
    events.insert(events.begin(),
                  nlohmann::json::object({{"t", 0.3}, {"action", "click"}, {"button", "BallSelectButton"}}));
    events.insert(events.begin() + 1,
                  nlohmann::json::object({{"t", 2.0}, {"action", "click"}, {"button", "GalleryBackButton"}}));
    const std::filesystem::path file = dir / "gallery_then_level1.json";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(file) << timeline.dump();
    return file;
}

TEST(EffectsRun, ScriptedRunsPrintTheSameSummaryWithTheEffectsAsWithout) {
    // Holds the timeline written for the second run, so it has to outlive the loop.
    TestWorld scratch;
    const struct {
        const char* scene;
        std::optional<int> level;
        std::filesystem::path timeline;
        double seconds;
        bool splashes;  // the run goes off the track's edge
        bool completes; // it reaches the completion screen, after a look at the gallery
    } runs[] = {{"GamePlay", 3, Shipped("hazards.json"), 30, true, false},
                {"GamePlay", 0, GalleryThenLevelOne(scratch.dataDir()), 30, false, true},
                {"InfiniteMode", std::nullopt, Shipped("endless.json"), 45, false, false}};
    for (const auto& r : runs) {
        // Separate data folders, so neither run starts from what the other stored.
        TestWorld plainWorld, effectsWorld;
        testing_support::ContentCopy plain(plainWorld.dataDir());
        // Removed from a copy, which leaves the shipped content whole for the second run.
        std::filesystem::remove(plain.dir() / content::effects::kEffectsFile);
        Seen without, with;
        const nlohmann::json before =
            Simulate(plainWorld, plain.dir(), r.scene, r.level, r.timeline, r.seconds, without);
        const nlohmann::json after = Simulate(effectsWorld, content::BuiltInContentDir(), r.scene, r.level,
                                              r.timeline, r.seconds, with);
        // Compares the whole summary, so any value in it that an effect disturbs fails the test.
        EXPECT_EQ(after, before) << r.timeline;
        EXPECT_EQ(after["errors"], 0) << r.timeline;
        if (r.completes) {
            ASSERT_EQ(after["report"]["finales"].size(), 1u);
            EXPECT_FALSE(after["report"]["finales"][0]["completeScreen"].is_null()) << "the run gets there";
        }

        // The control: if effects showed up here too, equal summaries would say nothing about
        // them.
        EXPECT_FALSE(without.water || without.screenOrbit || without.finaleOrbit || without.bumped ||
                     without.mostRipples > 0)
            << "no effects without the file";
        EXPECT_TRUE(with.water) << r.timeline;
        EXPECT_TRUE(with.bumped) << r.timeline << ": merges and spikes knock the camera";
        // Ripples are required only of the run that leaves the track; the other two may have none.
        if (r.splashes) {
            EXPECT_GE(with.mostRipples, 1) << r.timeline << ": the ball went into the water";
        }
        if (r.completes) {
            EXPECT_TRUE(with.screenOrbit) << "the gallery's camera circles the ball";
            EXPECT_TRUE(with.finaleOrbit) << "the completion screen's camera circles the reached ball";
        }
    }
}

} // namespace
