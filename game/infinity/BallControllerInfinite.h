#pragma once
// Drives the endless-mode player ball: rolls it forward along +z each physics step, pulls it sideways
// toward where the steering finger has dragged it within the track width, and runs the magnet bar's
// countdown. The screen flow starts the run and swaps the skin shown.
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"
#include "platform/input/FingerHandlers.h"
#include "platform/physics/Rigidbody.h"

#include <optional>
#include <vector>

namespace game {

class BallPhysicsInfinite;
class InfiniteModeManager;
class PlayerCameraTargetInfiniteMode;

class BallControllerInfinite : public platform::Behaviour<BallControllerInfinite> {
public:
    platform::Ref<platform::Rigidbody> Ball_Rb;
    float ballFwdSpeed = 0;       // world units per second along +z; the chain adds to it
    float ballHorSpeed = 0;       // sideways velocity per unit of distance to the target x
    float TrackWidth = 0;         // x is held in [-TrackWidth/2, +TrackWidth/2]
    float touchSensitivity = 1;   // target travel per unit of finger travel at the reference depth
    bool IsStartGame = false;     // the ball moves only while set
    bool isCurvedMission = false; // the width limits do not apply while set
    std::vector<platform::Ref<platform::GameObject>> BallSkin;
    platform::Ref<platform::ParticleSystem> SparkParticle;
    platform::Ref<BallPhysicsInfinite> _BallPhysics;
    platform::Ref<platform::GameObject> Magnet_Trigger;
    platform::Ref<platform::GameObject> BallSkinChangeParticle;
    platform::Ref<platform::GameObject> MagnetParticle;
    platform::Ref<PlayerCameraTargetInfiniteMode> _camTarget;
    platform::Ref<InfiniteModeManager> Manager;

    // Depth in front of the main camera at which finger positions are taken.
    static constexpr float kFingerDepth = 10;
    static constexpr float kMagnetSeconds = 5;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // Runs the magnet bar down to empty in 5 s, then switches the magnet off.
    void FillerUsage();

    // The velocity the last physics step asked for.
    platform::Vec3 steeringVelocity() const { return velocity; }

private:
    void OnFingerDown(const platform::Finger& finger);
    void OnFingerUp(const platform::Finger& finger);
    float SteeringTargetX() const;
    float ClampToTrack(float x) const;

    platform::Vec3 velocity{0, 0, 0};
    platform::Ref<platform::Camera> MainCam;
    float TouchStartXPos = 0;
    std::optional<int> FingerSwipe; // index of the steering finger
    platform::FingerSubscription fingerDown_, fingerUp_;
};

} // namespace game
