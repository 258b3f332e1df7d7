// The ring of endless-track patches: each a floor with its two triggers, the point where the next patch
// goes, the edge volume below it, and its loose balls, spikes and number walls.
#include "content/infinity/InfinityBuild.h"
#include "content/shared/Pickups.h"
#include "content/shared/SceneParts.h"
#include "game/common/FailTrigger.h"
#include "game/infinity/BallPhysicsInfinite.h"
#include "game/infinity/GlassBrake.h"
#include "game/infinity/MagnetTriggerInfinite.h"
#include "game/infinity/PatchTriggers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace content::infinity {

using namespace platform;

namespace {

constexpr float kBallHeight = 0.5f;
constexpr float kTriggerHeight = 3;
constexpr float kEdgeDepth = 3; // the edge volume lies this far below the floor
constexpr float kWallHeight = 3;
constexpr float kFrameBar = 0.15f;  // metres across the posts and the bar of a wall's frame
constexpr float kFrameDepth = 1.2f; // of the pane's thickness

GameObject& Box(const std::string& name, Transform& parent, Vec3 centre, Vec3 size, bool trigger) {
    GameObject& object = Block(name, parent, centre, size);
    object.AddComponent<BoxCollider>().isTrigger = trigger;
    return object;
}

void BuildWall(const NumberWall& wall, const InfinityData& data, Transform& patch) {
    const std::string label = std::to_string(wall.number) + data.tiers[std::size_t(wall.tier)];
    const Vec3 size{data.patchWidth, kWallHeight, 0.3f};
    GameObject& glass = Box("NumberWall" + label, patch, {0, 0.5f * kWallHeight, wall.z}, size, true);
    // A pane of glass with its number in white across it, framed by two posts and a bar.
    Look(glass, "cube",
         {Paint("Glass", {0.7f, 0.9f, 1, 0.4f}, true),
          Paint("WallNumber" + label, {1, 1, 1, 1}, false, label)});
    GameObject& frame = Engine::Current().CreateObject("Frame", &glass.transform());
    const MaterialRef frameLook = Paint("GlassFrame", {0.35f, 0.45f, 0.65f, 1});
    const float post = kFrameBar / size.x, bar = kFrameBar / size.y;
    for (const float x : {-0.5f + 0.5f * post, 0.5f - 0.5f * post})
        Look(Block("Post", frame.transform(), {x, 0, 0}, {post, 1, kFrameDepth}), "cube", {frameLook});
    Look(Block("Bar", frame.transform(), {0, 0.5f - 0.5f * bar, 0}, {1, bar, kFrameDepth}), "cube",
         {frameLook});
    // The pane's shards stand where it was, so that a breaking wall reads as glass breaking, not as a wall
    // that is gone from one frame to the next.
    GameObject& debris = Engine::Current().CreateObject("BrokenGlass", &patch);
    debris.transform().SetLocalPosition({0, 0.5f * kWallHeight, wall.z});
    debris.transform().SetLocalScale({size.x, size.y, 1});
    Look(debris, "shards", {Paint("GlassShards", {0.7f, 0.9f, 1, 0.6f}, true)});
    debris.AddComponent<ParticleSystem>().playOnAwake = true;
    debris.AddComponent<game::ExplosionPhysicsForce>();
    debris.SetActive(false);
    auto& brake = glass.AddComponent<game::GlassBrake>();
    brake.BrokenGlass = debris;
    brake.BallCounter = wall.number;
    brake.Counter_Index = wall.tier;
}

void BuildBall(const PatchBall& spot, const std::vector<game::InfiniteModeManager::BallsInfo>& table,
               Transform& patch) {
    const game::InfiniteModeManager::BallsInfo& row = table.at(std::size_t(spot.row));
    BuildLooseBall(row, &patch)
        .transform()
        .SetLocalPosition({spot.at.x, kBallHeight * row.BallScale, spot.at.y});
}

GameObject& BuildPatch(const Patch& patch, const InfinityData& data,
                       const std::vector<game::InfiniteModeManager::BallsInfo>& table,
                       const std::vector<Skin>& skins, float z) {
    Engine& engine = Engine::Current();
    GameObject& root = engine.CreateObject(patch.name);
    root.transform().SetPosition({0, 0, z});
    root.AddComponent<game::PatchHandler>();
    // Hidden from the start, so that what it holds wakes only when the patch is first shown, as it is.
    root.SetActive(false);
    const float length = data.patchLength;
    GameObject& floor =
        Box("Floor", root.transform(), {0, -0.5f, 0.5f * length}, {data.patchWidth, 1, length}, false);
    Look(floor, "cube", {Paint("Track", {0.85f, 0.85f, 0.9f, 1})});
    const Vec3 across{data.patchWidth, kTriggerHeight, 0.5f};
    Box("LastPatchTrigger", root.transform(), {0, 0.5f * kTriggerHeight, data.lastTriggerZ}, across, true)
        .AddComponent<game::LastPatchFunc>();
    auto& next =
        Box("NextPatchTrigger", root.transform(), {0, 0.5f * kTriggerHeight, data.nextTriggerZ}, across, true)
            .AddComponent<game::NextPatchFunc>();
    GameObject& end = engine.CreateObject("NextTrackPos", &root.transform());
    end.transform().SetLocalPosition({0, 0, length});
    next.NextTrackPos = end.transform();
    Box("Edge", root.transform(), {0, -kEdgeDepth, 0.5f * length}, {10 * data.patchWidth, 1, length}, true)
        .AddComponent<game::FailTrigger>();

    for (const PatchBall& ball : patch.balls)
        BuildBall(ball, table, root.transform());
    for (const Vec2 spot : patch.spikes) {
        GameObject& spikes = Box("Spikes", root.transform(), {spot.x, 0.25f, spot.y}, {1, 0.5f, 0.5f}, true);
        spikes.tag = "Obstacle";
        Look(spikes, "spikes", {Paint("Spikes", {0.5f, 0.5f, 0.55f, 1})});
    }
    for (const NumberWall& wall : patch.walls)
        BuildWall(wall, data, root.transform());
    BuildPickups(patch.magnets, patch.skinPickups, root.transform(), skins);
    return root;
}

} // namespace

GameObject& BuildLooseBall(const game::InfiniteModeManager::BallsInfo& row, Transform* parent) {
    GameObject& ball = Instantiate(*row.Ball, std::nullopt, std::nullopt, parent);
    ball.tag = "Ball";
    ball.GetComponent<game::BallPhysicsInfinite>()->isdeductBall = false;
    return ball;
}

std::vector<GameObject*> BuildPatches(const InfinityData& data,
                                      const std::vector<game::InfiniteModeManager::BallsInfo>& table,
                                      const std::vector<Skin>& skins) {
    std::vector<GameObject*> ring;
    for (std::size_t i = 0; i < data.patches.size(); ++i)
        ring.push_back(&BuildPatch(data.patches[i], data, table, skins, float(i) * data.patchLength));
    for (std::size_t i = 0; i < ring.size(); ++i)
        ring[i]->GetComponentInChildren<game::NextPatchFunc>(true)->NextTrack = *ring[(i + 1) % ring.size()];
    return ring;
}

} // namespace content::infinity
