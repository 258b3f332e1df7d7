/*
 * Turns the effects data into scene objects and components. AddEffects is the entry for a game
 * scene and builds only the parts that are present in the data: water round the ball, bumps for
 * the follow camera, and orbit cameras on the screens that exist. BuildSupports is not called from
 * there, because it needs the track's length and centre line, which EffectsSite does not carry.
 * Most builders copy their numbers straight across; the geometry is worked out here.
 */
#include "content/effects/EffectsBuild.h"
#include "content/shared/SceneParts.h"

#include "content/shared/Screens.h"

#include "game/common/CameraBumps.h"
#include "game/frontend/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"
#include "platform/physics/Collider.h"
#include "platform/water/FloatingObject.h"
#include "platform/water/WaterShore.h"

#include <string>

namespace content::effects {

using namespace platform;

namespace {
// The splash volume reaches this far under the surface, so a fast fall cannot step over it.
constexpr float kSplashDepth = 4;
// BuildSupports uses this as the top of each support, so it has to match the underside of the
// floor boxes or a gap or overlap appears.
constexpr float kFloorBottom = -1;   // of the track's floor boxes
constexpr float kSupportFooting = 1; // below the surface, so the shoreline wraps the support
} // namespace

// Places the surface ahead of the ball at the water level, then hangs the splash trigger and the
// floating scatter on it. The returned reference is to a component of the new "Water" object.
water::WaterSurface& BuildWater(const WaterData& data, Transform& ball) {
    GameObject& object = Engine::Current().CreateObject("Water");
    const Vec3 at = ball.position();
    object.transform().SetPosition({at.x, data.level, at.z + data.ahead});
    auto& surface = object.AddComponent<water::WaterSurface>();
    surface.size = data.size;
    surface.follow = ball;
    surface.ahead = data.ahead;
    for (std::size_t i = 0; i < data.waves.size(); ++i)
        surface.waves.at(i) = data.waves[i];
    surface.shallowColor = data.shallow;
    surface.deepColor = data.deep;
    surface.foamColor = data.foam;
    surface.shoreWidth = data.shoreWidth;
    surface.deepDistance = data.deepDistance;
    surface.rippleLifetime = data.rippleLifetime;
    surface.rippleSpeed = data.rippleSpeed;
    surface.rippleLength = data.rippleLength;
    surface.rippleHeight = data.rippleHeight;
    surface.splashSpeed = data.splashSpeed;
    auto& volume = object.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {data.size.x, kSplashDepth, data.size.y};
    // Half the depth down, so the box's top face lies on the surface: with a depth of 4 it spans 0
    // to -4.
    volume.center = {0, -0.5f * kSplashDepth, 0};

    // The scatter fills one repeat from a quarter of it behind the ball and keeps to it as the ball rolls.
    const float first = at.z - 0.25f * data.repeat;
    // Positions count from first: with a repeat of 40 and the ball at z = 0, first is -10, and a
    // thing with f.z = 15 starts at z = 5.
    for (std::size_t i = 0; i < data.floating.size(); ++i) {
        const FloatingData& f = data.floating[i];
        GameObject& thing = Engine::Current().CreateObject("Floating" + std::to_string(i));
        thing.transform().SetPosition({f.x, data.level, first + f.z});
        thing.transform().SetLocalScale(Vec3(f.scale));
        auto& renderer = thing.AddComponent<MeshRenderer>();
        renderer.mesh = f.mesh;
        renderer.sharedMaterials = {Paint(f.mesh, f.color)};
        auto& floating = thing.AddComponent<water::FloatingObject>();
        floating.water = surface;
        floating.draft = f.draft;
        floating.driftRadius = f.drift;
        floating.driftPeriod = f.period;
        floating.driftPhase = float(i) * 137.5f; // spread round their circles
        floating.spin = f.spin;
        floating.repeat = data.repeat;
        thing.AddComponent<water::WaterShore>().halfSize = Vec2(0.4f * f.scale);
    }
    return surface;
}

// Each support is a unit cube stretched between the footing and the floor's underside. For water
// at -3 the bottom is -4 and the height 3, so the centre sits at -2.5.
void BuildSupports(const SupportsData& data, float waterLevel, float length,
                   const std::function<float(float)>& centreX, Transform& parent) {
    const float bottom = waterLevel - kSupportFooting;
    const float height = kFloorBottom - bottom;
    // Water at level 0 or higher leaves no height between footing and floor, so no supports are
    // built.
    if (height <= 0) return;
    const MaterialRef paint = Paint("Support", data.color);
    int n = 0;
    // The first support stands half a step in: every 10 along a length of 30 gives z = 5, 15 and
    // 25. The step must be above zero, or z would never reach the length.
    for (float z = 0.5f * data.every; z < length; z += data.every, ++n) {
        GameObject& support = Engine::Current().CreateObject("Support" + std::to_string(n), &parent);
        support.transform().SetLocalPosition({centreX(z), bottom + 0.5f * height, z});
        support.transform().SetLocalScale({data.width, height, data.width});
        auto& renderer = support.AddComponent<MeshRenderer>();
        renderer.mesh = "cube";
        renderer.sharedMaterials = {paint};
        support.AddComponent<water::WaterShore>().halfSize = Vec2(0.5f * data.width);
    }
}

// The spring settings go on the follow camera itself, while the strengths of the knocks go to a
// CameraBumps component on an object of its own.
void AddBumps(const BumperData& data, VirtualCamera& follow) {
    follow.bumper.frequency = data.frequency;
    follow.bumper.dampingRatio = data.dampingRatio;
    auto& bumps = Engine::Current().CreateObject("CameraBumps").AddComponent<game::CameraBumps>();
    bumps.merge = data.merge;
    bumps.spike = data.spike;
    bumps.glass = data.glass;
    bumps.wall = data.wall;
}

// The camera is made a child of the screen object, which ties it to that screen. A null target is
// a valid choice and switches on inheritTargets instead of setting follow and lookAt.
VirtualCamera& AddOrbit(const OrbitData& data, GameObject& screen, Transform* target) {
    auto& orbit =
        Engine::Current().CreateObject("OrbitCamera", &screen.transform()).AddComponent<VirtualCamera>();
    orbit.priority = data.priority;
    orbit.fieldOfView = data.fieldOfView;
    orbit.orbit = {.radius = data.radius, .height = data.height, .degreesPerSecond = data.degreesPerSecond};
    if (target) {
        orbit.follow = target;
        orbit.lookAt = target;
    } else {
        orbit.inheritTargets = true;
    }
    return orbit;
}

void AddEffects(const EffectsData& data, const EffectsSite& site) {
    if (data.water) BuildWater(*data.water, site.ball);
    if (data.bumper) AddBumps(*data.bumper, site.follow);
    // Only the orbit cameras remain below, so nothing else is skipped by leaving here.
    if (!data.orbit) return;
    if (GameObject* menu = site.screens.MainMenuScreen.get()) AddOrbit(*data.orbit, *menu, &site.ball);
    // Shifts the ball down the picture to suit the gallery's stage: a stage top of 0.6 would give
    // a screenY of 0.7.
    if (GameObject* gallery = site.screens.BallSelectionScreen.get())
        AddOrbit(*data.orbit, *gallery, &site.ball).screenY = 1 - 0.5f * kGalleryStageTop;
    // No target is passed, so this camera takes over the inherited ones rather than circling the
    // player ball.
    if (GameObject* complete = site.screens.GameCompleteScreen.get())
        AddOrbit(*data.orbit, *complete, nullptr);
}

} // namespace content::effects
