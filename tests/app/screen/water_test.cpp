// The water as a player sees it: beside the track where the camera looks, gone when the content has no
// effects, shallow around what stands in it, and ringed where a ball went off the edge.
#include "platform/camera/Camera.h"
#include "platform/water/SplashDroplets.h"
#include "platform/water/WaterShore.h"
#include "platform/water/WaterSurface.h"
#include "platform/water/WaterWorld.h"
#include "tests/app/screen/ScreenRun.h"
#include "tests/support/ContentCopy.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace screen_test;
using testing_support::ContentCopy;
using testing_support::TestWorld;

namespace {

app::SimOptions LevelRun(const std::filesystem::path& dataDir, double seconds) {
    app::SimOptions o;
    o.scene = "GamePlay";
    o.dataDir = dataDir;
    o.echoLog = false;
    o.seconds = seconds;
    return o;
}

TEST(Water, LiesBesideTheTrackWhereTheCameraLooksAndIsGoneWithoutTheEffectsFile) {
    TestWorld world;
    ContentCopy dry(world.dataDir());
    std::filesystem::remove(dry.dir() / "effects.json");
    const struct {
        const char* name;
        std::optional<std::filesystem::path> content;
        bool water;
    } runs[] = {{"shipped content", std::nullopt, true}, {"no effects.json", dry.dir(), false}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        app::SimOptions o = LevelRun(world.dataDir() / run.name, 1);
        o.contentDir = run.content;
        double left = -1, right = -1;
        Film(o, {{0.5, [&](Engine& e, const render::Picture& p) {
                      const auto* surface = e.System<water::WaterWorld>().surface();
                      EXPECT_EQ(surface != nullptr, run.water);
                      if (surface) {
                          EXPECT_FLOAT_EQ(surface->level(), kWaterLevel);
                      }
                      // Some metres out from either side of the track, a little ahead of the ball.
                      const float z = Camera::main()->transform().position().z + 24;
                      left = ShareOfHue(p, BoxAround({-6, kWaterLevel, z}, 0.8f), kDeepWater, 0.35f);
                      right = ShareOfHue(p, BoxAround({6, kWaterLevel, z}, 0.8f), kDeepWater, 0.35f);
                  }}});
        if (run.water) {
            EXPECT_GT(left, 0.5) << "blue water left of the track";
            EXPECT_GT(right, 0.5) << "and right of it";
        } else {
            EXPECT_LT(left, 0.05) << "no water without its data";
            EXPECT_LT(right, 0.05);
        }
    }
}

TEST(Water, IsShallowRightAroundWhatStandsInItAndDeepAFewMetresOut) {
    TestWorld world;
    int seen = 0;
    Film(LevelRun(world.dataDir(), 1),
         {{0.5, [&](Engine& e, const render::Picture& p) {
               const auto& surface = *e.System<water::WaterWorld>().surface();
               const Rgb shallow = Hex(0x63D9D6);
               ASSERT_EQ(surface.shallowColor.g, float(shallow.g) / 255);
               const float cameraZ = Camera::main()->transform().position().z;
               // Floating things in view beside the track, not under it.
               for (const water::WaterShore* shore : e.System<water::WaterWorld>().shores()) {
                   const Vec2 c = shore->centre();
                   if (std::abs(c.x) < 6 || c.y < cameraZ + 10 || c.y > cameraZ + 40) continue;
                   ++seen;
                   SCOPED_TRACE(testing::Message() << "the shore at " << c.x << ", " << c.y);
                   // Half a metre to a metre past its edge, on the side away from the
                   // track; and 6 m further out.
                   const float out = c.x < 0 ? -1.f : 1.f;
                   const float edge = c.x + out * (shore->halfSize.x + 0.75f);
                   EXPECT_GT(ShareOfHue(p, BoxAround({edge, kWaterLevel, c.y}, 0.25f), shallow), 0.5)
                       << "shallow beside it";
                   EXPECT_GT(ShareOfHue(p, BoxAround({edge, kWaterLevel, c.y + 6}, 0.5f), kDeepWater, 0.35f),
                             0.5)
                       << "deep a few metres out";
               }
           }}});
    EXPECT_GT(seen, 0) << "a floating thing in view";
}

TEST(Water, RingsAndDropletsShowWhereTheBallWentOffTheEdgeAndNowhereElse) {
    TestWorld world;
    const app::SimOptions o = EdgeFailureRun(world.dataDir(), 5.6);
    std::vector<bool> dropletsDown;
    // The same frame drawn again without the ripple differs around the splash and nowhere else: at
    // first by the rings and the droplets, then, with every droplet back in the water, by the rings alone.
    const FrameCheck ringed = [&](Engine& e, const render::Picture& withRipple) {
        water::RippleSlots& ripples = e.System<water::WaterWorld>().ripples;
        ASSERT_EQ(ripples.LiveCount(e.time()), 1) << "one splash, where the ball went in";
        const water::Ripple ripple = ripples.slot(0);
        const float age = float(e.time() - ripple.startTime);
        const auto& surface = *e.System<water::WaterWorld>().surface();
        const float reach = surface.rippleSpeed * age + 2 * surface.rippleLength;
        const PixelBox splash = BoxAround({ripple.centre.x, kWaterLevel, ripple.centre.y}, reach);
        // Across the track from the splash, as far from the camera.
        const PixelBox across = BoxAround({-ripple.centre.x - 4, kWaterLevel, ripple.centre.y}, reach);
        const water::RippleSlots kept = ripples;
        ripples.Clear();
        const render::Picture calm = DrawNow(e);
        ripples = kept;
        dropletsDown.push_back(water::SplashSeconds(ripple) < age);
        SCOPED_TRACE(dropletsDown.back() ? "rings alone" : "rings and droplets");
        // A band of rings across the box, not a speck at its middle.
        EXPECT_GT(ShareChanged(withRipple, calm, splash, 12), 0.05) << age << " s after the splash";
        EXPECT_EQ(ShareChanged(withRipple, calm, across, 0), 0) << "the rest of the water is as it was";
    };
    const nlohmann::json summary = Film(o, {{4.7, ringed}, {5.5, ringed}});
    EXPECT_EQ(dropletsDown, (std::vector<bool>{false, true}));
    ASSERT_EQ(summary["report"]["failures"].size(), 1u);
    EXPECT_EQ(summary["report"]["failures"][0]["cause"], "OutOfBoundary");
}

} // namespace
