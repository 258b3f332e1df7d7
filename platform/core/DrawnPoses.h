#pragma once
// Where moving things are drawn. The fixed steps move bodies 50 times a second while a display shows 60
// to 144 frames: each body is drawn between its last two fixed-step poses, as far along as the frame's
// game time has come toward the next step, so every displayed frame shows steady motion. A body that
// something else moved since its last step (a teleport, a tween of its transform) is drawn where it is,
// once the step's lag it was drawn with has faded (at once after a teleport).
// What hangs under a body is drawn with it; a follower, a point the game places from a body each frame
// (the camera's target), is drawn displaced as its leader is, along the axes it follows. What the game
// moves once a frame from what it trails (a chain of balls behind a body) has a placer: at each refresh,
// once bodies and followers are worked out, the placer says where its transforms are drawn.
//
// For drawing only: the simulation never reads it, so no run changes. Poses are kept only once a drawer
// enables it; a headless run keeps none. Read it at the render point, after Refresh.
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

#include <glm/mat4x4.hpp>

#include <unordered_map>
#include <vector>

namespace platform {

class DrawnPoses;

// Places transforms that trail what is drawn: called at every refresh, it calls `Place` for each.
class DrawnPlacer {
public:
    virtual void PlaceDrawn(DrawnPoses& drawn) = 0;

protected:
    ~DrawnPlacer() = default;
};

class DrawnPoses final : public EngineSystem {
public:
    explicit DrawnPoses(Engine& engine) : engine_(engine) {}

    // The fixed steps move `body` (a rigid body's transform).
    void Track(Transform& body);
    void Untrack(const Transform& body);
    // `follower` has just been placed from `leader`, as it is each frame; it is drawn moved as `leader` is
    // drawn away from where it stood at this call, times `axes` (so a leader that a tween moves later in
    // the frame is followed too).
    void Follow(Transform& follower, Transform& leader, Vec3 axes);
    void Unfollow(const Transform& follower);
    // `placer` is asked at every refresh until it is removed (before it goes).
    void AddPlacer(DrawnPlacer& placer);
    void RemovePlacer(const DrawnPlacer& placer);
    // For a placer, in its PlaceDrawn: `t` is drawn at this pose this frame.
    void Place(Transform& t, Vec3 position, Quat rotation);

    const Engine& engine() const { return engine_; }
    void Enable() { enabled_ = true; }
    bool enabled() const { return enabled_; }

    // How far the frame's game time has come from the last fixed step toward the next, 0 … 1.
    float blend() const;
    // Works out this frame's drawn poses from the transforms as they are now.
    void Refresh();
    // The move from where `t` is to where it is drawn (that of its nearest tracked ancestor or itself),
    // or nullptr when it is drawn where it is.
    const glm::mat4* Correction(const Transform& t) const;
    Vec3 Position(const Transform& t) const;
    Quat Rotation(const Transform& t) const;

    void BeginFixedStep() override;
    void EndFixedStep() override;

    std::size_t tracked() const { return entries_.size(); }

private:
    enum class Kind { Body, Follower, Placed };
    struct Entry {
        const Transform* key = nullptr; // in the index, even once the transform is gone
        Ref<Transform> transform;
        Kind kind = Kind::Body;
        // Bodies: the pose before and after the last fixed step.
        Vec3 before{0, 0, 0}, after{0, 0, 0};
        Quat beforeRotation = IdentityQuat(), afterRotation = IdentityQuat();
        bool hasBefore = false, stepped = false;
        bool interpolated = false; // drawn between its steps last time
        Vec3 lag{0, 0, 0};         // drawn minus actual position since something else moved it
        // Followers.
        Ref<Transform> leader;
        Vec3 leaderAt{0, 0, 0}; // where the leader stood when the follower was placed
        Vec3 axes{1, 1, 1};
        // This frame: drawn moved, by `correction` (the position `raw` goes to `drawn`, turned by `turn`).
        bool moved = false;
        Vec3 raw{0, 0, 0}, drawn{0, 0, 0};
        Quat turn = IdentityQuat();
        glm::mat4 correction{1};
    };

    const Entry* Find(const Transform& t) const;
    Entry& Add(Transform& t, Kind kind);
    void Remove(const Transform* key);
    void RefreshBody(Entry& e, float blend);
    void RefreshFollower(Entry& e);
    static void Correct(Entry& e);
    void DropGone();

    Engine& engine_;
    bool enabled_ = false;
    double stepTime_ = 0;
    bool anyStep_ = false;
    std::vector<Entry> entries_;
    std::unordered_map<const Transform*, std::size_t> index_;
    std::vector<DrawnPlacer*> placers_;
};

} // namespace platform
