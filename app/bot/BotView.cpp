/*
 * Boils the active scene down to the flat positions, sizes and ball rows that the planner works
 * on. ReadScene settles which mode's controller is in play, reads the player from it, then sorts
 * the physics world's colliders into balls, spikes, floors and pickups in a single pass. The
 * player has to come first, because its z places the window that the pass filters by. TrackAt then
 * answers from the floors of the latest pass, so its results are as old as the last ReadScene.
 */
#include "app/bot/BotView.h"

#include "game/common/Magnet.h"
#include "game/common/SkinTrigger.h"
#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/BallPhysicsInfinite.h"
#include "game/level/BallController.h"
#include "game/level/BallPhysics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

namespace app {

using namespace platform;

namespace {

constexpr float kFloorTopTolerance = 0.05f;
// With the ball at z = 100, things placed from z = 98 to 125 are kept.
constexpr float kBehind = 2;
constexpr float kSight = 25;

float RadiusOf(const GameObject& object) {
    const auto* sphere = object.GetComponent<SphereCollider>();
    return sphere ? sphere->worldSphere().radius : 0.5f;
}

// The controller held in `cached` while its object is active, else none.
template <class Controller> const Controller* Live(const Ref<Controller>& cached) {
    // An inactive object counts as no controller, which sends ReadScene back to searching the
    // scene.
    const Controller* ball = cached.get();
    return ball && ball->gameObject().activeInHierarchy() ? ball : nullptr;
}

// The controllers of both modes share these member names, but their number classes tell of a
// running penalty by different methods, so the caller passes the matching one in.
template <class Number, class Controller>
std::optional<SeenPlayer> ReadPlayer(const Controller* ball, bool (*penalty)(const Number&)) {
    if (!ball || !ball->_BallPhysics) return std::nullopt;
    const Number& number = *ball->_BallPhysics;
    const Vec3 p = ball->transform().position();
    // The braces fill x, z, radius and row by position, so they depend on the order of
    // SeenPlayer's members.
    SeenPlayer player{p.x, p.z, RadiusOf(ball->gameObject()), number.BallIndex};
    player.rolling = ball->IsStartGame;
    player.widthLimited = !ball->isCurvedMission;
    player.penaltyRunning = penalty(number);
    player.forwardSpeed = ball->ballFwdSpeed;
    player.sideGain = ball->ballHorSpeed;
    player.trackWidth = ball->TrackWidth;
    player.sensitivity = ball->touchSensitivity;
    return player;
}

void ReadBox(const BoxCollider& collider, std::vector<SeenBox>& out) {
    const physics::Box box = collider.worldBox();
    float hx = 0, hz = 0;
    // Each axis adds its share of the extent, giving the bounds of a turned box along world x and
    // z. Half sizes of 2 by 1 turned 45 degrees about y give about 2.12 on both.
    for (int axis = 0; axis < 3; ++axis) {
        hx += std::abs(box.axes[axis].x) * box.half[axis];
        hz += std::abs(box.axes[axis].z) * box.half[axis];
    }
    out.push_back({box.center.x, box.center.z, hx, hz});
}

// A solid box whose top face lies at the track's surface (y = 0), turned about y only.
std::optional<SeenFloor> AsFloor(const BoxCollider& collider) {
    if (collider.isTrigger) return std::nullopt;
    const physics::Box box = collider.worldBox();
    const Vec3 up = box.axes[1];
    if (std::abs(up.y) < 0.99f) return std::nullopt;
    if (std::abs(box.center.y + box.half[1]) > kFloorTopTolerance) return std::nullopt;
    const Vec3 along = box.axes[2];
    // A box turned almost fully sideways would make the divisions by along.z below blow up.
    if (std::abs(along.z) < 0.1f) return std::nullopt;
    // A box carried by a body is not the track.
    if (collider.worldBody()) return std::nullopt;
    // For a box turned 45 degrees with half length 10 and half width 2, this gives slope 1, halfZ
    // 7.07 and halfWidth 2.83, the width being measured along x rather than across the box.
    return SeenFloor{box.center.x, box.center.z, along.x / along.z, box.half[2] * std::abs(along.z),
                     box.half[0] / std::abs(along.z)};
}

bool LevelPenalty(const game::BallPhysics& b) {
    return b.penaltyRunning();
}
bool EndlessPenalty(const game::BallPhysicsInfinite& b) {
    return b.dropRunning();
}

} // namespace

std::optional<std::pair<float, float>> BotView::TrackAt(float z) const {
    for (const SeenFloor& f : floors)
        if (std::abs(z - f.z) <= f.halfZ) return std::pair{f.x + f.slope * (z - f.z), f.halfWidth};
    return std::nullopt;
}

void ReadScene(Engine& engine, BotView& view) {
    const game::BallController* level = Live(view.levelBall);
    const game::BallControllerInfinite* endless = Live(view.endlessBall);
    if (!level && !endless) {
        // The search through the scene runs only while neither cached controller is live. At most
        // one of the two is kept, the level's being tried first.
        auto* foundLevel = engine.FindObjectOfType<game::BallController>();
        auto* foundEndless = foundLevel ? nullptr : engine.FindObjectOfType<game::BallControllerInfinite>();
        view.levelBall = foundLevel;
        view.endlessBall = foundEndless;
        level = foundLevel;
        endless = foundEndless;
    }
    view.player = level ? ReadPlayer<game::BallPhysics>(level, LevelPenalty)
                        : ReadPlayer<game::BallPhysicsInfinite>(endless, EndlessPenalty);
    view.balls.clear();
    view.spikes.clear();
    view.pickups.clear();
    view.floors.clear();
    // Hazards are seen from just behind the ball to a little beyond what the look-ahead needs.
    const float nearZ = view.player ? view.player->z - kBehind : -1e9f;
    const float farZ = view.player ? view.player->z + kSight : 1e9f;
    const auto inSight = [&](float z) { return z >= nearZ && z <= farZ; };
    // The physics world's list of enabled colliders is the whole scene the bot needs; each is sorted by
    // cheap checks (shape, tag, place) before any look-up of its object's components. Pickups are
    // trigger boxes, so a floor (a solid box) is never one.
    for (const Collider* collider : engine.System<PhysicsWorld>().colliders()) {
        if (!collider) continue;
        const GameObject& object = collider->gameObject();
        if (collider->shape() == ColliderShape::Sphere) {
            if (collider->isTrigger || !object.CompareTag("Ball")) continue;
            const Vec3 p = object.transform().position();
            if (!inSight(p.z)) continue;
            const auto* number = object.GetComponent<game::NumberedBall>();
            // The player's own ball must not show up as something to merge with.
            if (!number || number->IsPlayer || !number->enabled()) continue;
            const float radius = static_cast<const SphereCollider&>(*collider).worldSphere().radius;
            view.balls.push_back({p.x, p.z, radius, number->BallIndex});
            continue;
        }
        // Whatever is not a sphere is taken for a box here, so another collider shape would need
        // its own branch before this cast.
        const auto& box = static_cast<const BoxCollider&>(*collider);
        if (object.CompareTag("Obstacle")) {
            if (inSight(box.worldBox().center.z)) ReadBox(box, view.spikes);
        } else if (const std::optional<SeenFloor> floor = AsFloor(box)) {
            // Floors skip the sight window: a long box can lie under the ball while its centre is
            // far outside it.
            view.floors.push_back(*floor);
        } else if (const Vec3 p = object.transform().position(); inSight(p.z)) {
            if (object.GetComponent<game::Magnet>() || object.GetComponent<game::SkinTrigger>())
                view.pickups.push_back({p.x, p.z, box.worldBox().half.x});
        }
    }
}

} // namespace app
