#pragma once
// Sits on the main camera and, each LateUpdate while enabled, moves it to the live virtual camera: the
// enabled one of highest priority (ties: the one enabled last), with no damping; the live camera's bump
// goes to the camera's view offset. When the live camera changes, or the live one is given another follow
// or look-at target or lens, the brain cuts, or with `blendSeconds` eases from where the camera stood (the
// old shot's pose, or wherever other code left it while the brain was off) to the new one's. Disabled, it
// leaves the camera to other code.
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"

namespace platform {

class Camera;
class DrawnPoses;

class CameraBrain final : public Behaviour<CameraBrain> {
public:
    // The virtual camera that the brain applies, or nullptr when none is enabled.
    static VirtualCamera* ActiveVirtualCamera();
    // Where `camera` is drawn this frame: following what is drawn (its live virtual camera's pose on
    // the drawn targets while its brain applies one), else its own transform as drawn.
    static CameraPose DrawnPose(const Camera& camera, const DrawnPoses* drawn);

    // Seconds of unscaled time that a change of live camera takes (ease in and out); 0 cuts.
    float blendSeconds = 0;

    void LateUpdate() override;

private:
    CameraPose Placed() const;

    Ref<VirtualCamera> lastLive_;
    Ref<Transform> lastFollow_, lastLookAt_;
    float lastFieldOfView_ = 0;
    bool hadLive_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0;
    CameraPose blendFrom_{};
};

} // namespace platform
