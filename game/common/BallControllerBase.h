#pragma once
// What the player balls of both modes share: each physics step rolls the ball forward along +z and pulls
// it sideways toward where the steering finger has dragged it, within the track width unless a curved
// section has lifted the limit; the skins the run dresses it in; the magnet volume, its effect and the
// magnet bar's countdown. The two mode controllers add what their mode does with it.
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"
#include "platform/input/FingerHandlers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

#include <optional>
#include <vector>

namespace game {

class BallControllerBase : public platform::Component {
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
    platform::Ref<platform::GameObject> Magnet_Trigger;
    platform::Ref<platform::GameObject> BallSkinChangeParticle;
    platform::Ref<platform::GameObject> MagnetParticle;
    // The HUD's magnet bar and its filler, handed over by the scene builder.
    platform::Ref<platform::GameObject> magnetBar;
    platform::Ref<platform::Image> magnetFiller;

    // Depth in front of the main camera at which finger positions are taken.
    static constexpr float kFingerDepth = 10;
    static constexpr float kMagnetSeconds = 5;
    static constexpr float kMagnetFillSeconds = 0.25f;

    // The skin the run shows, as the mode's manager holds it.
    virtual int& RunSkin() const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // The magnet pickup's reward, in two steps with its telemetry between them: the magnet volume and its
    // effect on; then the magnet bar on, filling in 0.25 s, then FillerUsage.
    void SwitchMagnetOn();
    void FillMagnetBar();
    // Runs the magnet bar down to empty in 5 s, then switches the magnet off.
    void FillerUsage();
    // The skin pickup's reward: the ball in skin `skin` for the rest of the run, with its effect.
    void Dress(int skin);

    // The velocity the last physics step asked for.
    platform::Vec3 steeringVelocity() const { return velocity; }

private:
    void FingerDown(const platform::Finger& finger);
    void FingerUp(const platform::Finger& finger);
    float SteeringTargetX() const;
    float ClampToTrack(float x) const;

    platform::Vec3 velocity{0, 0, 0};
    platform::Ref<platform::Camera> MainCam;
    float TouchStartXPos = 0;
    std::optional<int> FingerSwipe; // index of the steering finger
    platform::FingerSubscription fingerDown_, fingerUp_;
};

} // namespace game
