#pragma once
// Sits on the main camera and, each LateUpdate while enabled, moves it to the live virtual camera: the
// enabled one of highest priority (ties: the one enabled last). The cut is immediate (no blend, no
// damping); the live camera's bump goes to the camera's view offset. Disabled, it leaves the camera to
// other code.
#include "platform/core/Component.h"

namespace platform {

class Camera;
class DrawnPoses;
class VirtualCamera;
struct CameraPose;

class CameraBrain final : public Behaviour<CameraBrain> {
public:
    // The virtual camera that the brain applies, or nullptr when none is enabled.
    static VirtualCamera* ActiveVirtualCamera();
    // Where `camera` is drawn this frame: following what is drawn (its live virtual camera's pose on
    // the drawn targets while its brain applies one), else its own transform as drawn.
    static CameraPose DrawnPose(const Camera& camera, const DrawnPoses* drawn);

    void LateUpdate() override;
};

} // namespace platform
