// A level's finale: its rig at the level's end point, its own floor under everything it places, and the
// parts both finales share. The finale objects exist from the start, inactive where the sequence shows
// them later.
#include "content/gameplay/FinaleBuild.h"
#include "game/common/ObjectRotation.h"
#include "game/level/CamLerpWithTween.h"
#include "game/level/LevelData.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace content::gameplay {

using namespace platform;

namespace {

constexpr float kFloorThickness = 1;
constexpr float kFloorMargin = 3; // beyond the farthest part of a finale
// The finale floor's drawn top lies this far below the track's, and its sides this far inside, where it
// overlaps the track's own run-out floor: two coplanar faces there would flicker in stripes.
constexpr float kFloorLookSink = 0.01f;
constexpr float kBallSpinSpeed = 540; // degrees per second of a flying finale ball
// As long as the end box waits for the completion screen: a shot of one way point glides all the way in.
constexpr float kEndShotLegSeconds = 3;
constexpr Vec3 kFinaleCameraOffset{0, 2.5f, -6};
constexpr float kFinaleCameraFieldOfView = 60;

// The box (in the rig's space) around every point the finale places or flies through.
struct Extent {
    Vec3 low{0, 0, 0}, high{0, 0, 0};
    void Add(Vec3 p) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    void Add(const std::vector<Vec3>& points) {
        for (Vec3 p : points)
            Add(p);
    }
};

Extent ExtentOf(const GlassWallLayout& layout) {
    Extent e;
    e.Add(layout.spring);
    e.Add(layout.swing + kSwingFrontSeat);
    e.Add(layout.flight);
    e.Add(layout.flight2);
    for (const GlassWallPlacement& wall : layout.walls)
        e.Add(wall.at);
    return e;
}

Extent ExtentOf(const TileLayout& layout) {
    Extent e;
    e.Add(layout.roll);
    e.Add(layout.endBox);
    for (const TilePlacement& tile : layout.tiles) {
        e.Add(tile.at);
        e.Add(tile.throwPath);
    }
    return e;
}

// A floor whose top is the track's (y = 0 of the level, `floorY` in the rig's space) under the finale;
// its body is the collider, its look a child drawn just inside it.
void FinaleFloor(Transform& rig, const Extent& e, float floorY, float trackWidth) {
    GameObject& floor = Part("FinaleFloor", rig);
    const float width = std::max(trackWidth, 2 * std::max(-e.low.x, e.high.x) + 2 * kFloorMargin);
    const float back = e.low.z - kFloorMargin, front = e.high.z + kFloorMargin;
    floor.transform().SetLocalPosition({0, floorY - 0.5f * kFloorThickness, 0.5f * (back + front)});
    floor.transform().SetLocalScale({width, kFloorThickness, front - back});
    floor.AddComponent<BoxCollider>();
    GameObject& look = Part("FinaleFloorLook", floor.transform(), {0, -kFloorLookSink / kFloorThickness, 0});
    look.transform().SetLocalScale({1 - 2 * kFloorLookSink / width, 1, 1});
    Look(look, "cube", {Paint("FinaleFloor", {0.85f, 0.85f, 0.9f, 1})});
}

} // namespace

namespace finale {

GameObject& Effect(const std::string& name, Transform& parent, Vec3 at) {
    GameObject& effect = Part(name, parent, at, false);
    effect.AddComponent<ParticleSystem>().playOnAwake = true;
    return effect;
}

std::vector<Ref<Transform>> Waypoints(const std::string& prefix, Transform& parent,
                                      const std::vector<Vec3>& points) {
    std::vector<Ref<Transform>> out;
    for (std::size_t i = 0; i < points.size(); ++i)
        out.push_back(Part(prefix + std::to_string(i), parent, points[i]).transform());
    return out;
}

GameObject& FlyingBall(const std::string& name, Transform& parent, Vec3 at, const RowMaterials& look,
                       bool spinning) {
    GameObject& ball = Part(name, parent, at);
    ball.tag = "Ball";
    auto& body = ball.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    GameObject& mesh = Part("Body", ball.transform());
    AddBallBody(mesh, look);
    auto& spin = mesh.AddComponent<game::ObjectRotation>();
    spin.speed = kBallSpinSpeed;
    spin.x = true;
    spin.SetEnabled(spinning);
    return ball;
}

VirtualCamera& FinaleCamera(Transform& rig) {
    auto& camera = Part("FinaleCamera", rig, kFinaleCameraOffset).AddComponent<VirtualCamera>();
    camera.followOffset = kFinaleCameraOffset;
    camera.followBinding = VirtualCamera::FollowBinding::World;
    camera.fieldOfView = kFinaleCameraFieldOfView;
    return camera;
}

} // namespace finale

void BuildFinale(const Level& level, game::LevelData& data, Transform& levelRoot, Vec3 at,
                 const std::vector<Skin>& skins, const std::vector<RowMaterials>& materials) {
    const bool tiles = level.finale == Finale::Tiles;
    GameObject& rig = Part(tiles ? "TileFinale" : "GlassWallFinale", levelRoot, at);
    if (const auto* layout = std::get_if<TileLayout>(&level.finaleLayout)) {
        data._Finish_Scene2 = finale::BuildTiles(rig.transform(), *layout, skins, materials);
        FinaleFloor(rig.transform(), ExtentOf(*layout), -at.y, level.width);
    } else {
        const auto& glass = std::get<GlassWallLayout>(level.finaleLayout);
        data._Finish_Scene = finale::BuildGlassWalls(rig.transform(), glass, skins, materials);
        FinaleFloor(rig.transform(), ExtentOf(glass), -at.y, level.width);
    }
}

void ConnectFinaleCameras(const std::vector<game::GameManager::LevelInfo>& levels, GameObject& mainCamera) {
    auto& flight = mainCamera.AddComponent<game::CamLerpWithTween>();
    flight.Duration = kEndShotLegSeconds;
    flight.SetEnabled(false); // until an end box starts the closing shot
    for (const game::GameManager::LevelInfo& level : levels)
        if (auto* finale = level.LevelParent->GetComponent<game::LevelData>()->_Finish_Scene2.get())
            finale->Cam = mainCamera;
}

} // namespace content::gameplay
