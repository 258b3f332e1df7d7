#include "content/shared/Cameras.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"

namespace content {

using namespace platform;

GameObject& BuildCameras(const CameraTuning& tuning, Transform& target) {
    Engine& engine = Engine::Current();
    GameObject& main = engine.CreateObject("Main Camera");
    main.tag = "MainCamera";
    const Vec3 start = target.position() + tuning.follow;
    main.transform().SetPosition(start);
    main.transform().SetRotation(LookRotation(target.position() - start));
    main.AddComponent<Camera>().fieldOfView = tuning.fieldOfView;
    main.AddComponent<CameraBrain>();

    auto& follow = engine.CreateObject("PlayerFollowCamera", target.parent()).AddComponent<VirtualCamera>();
    follow.follow = target;
    follow.lookAt = target;
    follow.followOffset = tuning.follow;
    follow.fieldOfView = tuning.fieldOfView;
    follow.screenY = tuning.screenY;
    return main;
}

} // namespace content
