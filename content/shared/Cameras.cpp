#include "content/shared/Cameras.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"

namespace content {

using namespace platform;

namespace {
constexpr float kCameraBlendSeconds = 0.6f;
} // namespace

GameObject& BuildCameras(const CameraTuning& tuning, Transform& target) {
    Engine& engine = Engine::Current();
    GameObject& main = engine.CreateObject("Main Camera");
    main.tag = "MainCamera";
    // Where the target's first update puts it, and the camera with it.
    const Vec3 followed = target.position() * tuning.followAxis;
    const Vec3 start = followed + tuning.follow;
    main.transform().SetPosition(start);
    main.transform().SetRotation(LookRotation(followed + tuning.aim - start));
    main.AddComponent<Camera>().fieldOfView = tuning.fieldOfView;
    // A change of camera (a finale taking over, a screen's orbit, back to play) eases across rather than
    // jumping a few metres between two frames.
    main.AddComponent<CameraBrain>().blendSeconds = kCameraBlendSeconds;

    auto& follow = engine.CreateObject("PlayerFollowCamera", target.parent()).AddComponent<VirtualCamera>();
    follow.follow = target;
    follow.lookAt = target;
    follow.followOffset = tuning.follow;
    follow.trackedObjectOffset = tuning.aim;
    follow.fieldOfView = tuning.fieldOfView;
    follow.screenY = tuning.screenY;
    return main;
}

} // namespace content
