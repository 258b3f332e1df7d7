#pragma once
// Drives the level-mode player ball: rolls it forward each physics step, pulls it sideways toward where
// the steering finger has dragged it within the track width, hands it to the level's finale at the
// finish volume, and runs the magnet bar countdown.
#include "game/level/BallPhysics.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"
#include "platform/input/FingerHandlers.h"
#include "platform/physics/Rigidbody.h"

#include <optional>
#include <vector>

namespace game {

class GameManager;
class PlayerCameraTargetPoint;

class BallController : public platform::Behaviour<BallController> {
public:
    platform::Ref<platform::Rigidbody> Ball_Rb;
    float ballFwdSpeed = 0;       // world units per second along +z
    float ballHorSpeed = 0;       // sideways velocity per unit of distance to the target x
    float TrackWidth = 0;         // the ball's x is held in [-TrackWidth/2, +TrackWidth/2] on straight track
    float touchSensitivity = 1;   // target travel per unit of finger travel at the reference depth
    bool IsStartGame = false;     // the ball moves only while set
    bool isCurvedMission = false; // set by a curved section: the width limits no longer apply
    std::vector<platform::Ref<platform::GameObject>> BallSkin;
    platform::Ref<platform::ParticleSystem> SparkParticle;
    platform::Ref<BallPhysics> _BallPhysics;
    platform::Ref<platform::GameObject> Magnet_Trigger;
    platform::Ref<platform::GameObject> BallSkinChangeParticle;
    platform::Ref<platform::GameObject> MagnetParticle;
    platform::Ref<PlayerCameraTargetPoint> _camTarget;
    platform::Ref<GameManager> Manager;

    // Depth in front of the main camera at which finger positions are taken.
    static constexpr float kFingerDepth = 10;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;

    // Runs the magnet bar down to empty in 5 s, then switches the magnet off.
    void FillerUsage();

    // Game time at which the ball entered the finish volume, if it has.
    std::optional<double> finishTime() const { return finishTime_; }

private:
    void FingerDown(const platform::Finger& finger);
    void FingerUp(const platform::Finger& finger);
    float SteeringTargetX() const;
    float ClampToTrack(float x) const;
    void HandOffToGlassWallFinale();
    void HandOffToTileFinale();
    void MoveToEndThen(std::function<void()> completion);

    platform::Vec3 velocity{0, 0, 0};
    platform::Ref<platform::Camera> MainCam;
    float TouchStartXPos = 0;
    std::optional<int> FingerSwipe; // index of the steering finger
    platform::FingerSubscription fingerDown_, fingerUp_;
    std::optional<double> finishTime_;
};

} // namespace game
