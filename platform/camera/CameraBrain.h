#pragma once
// Sits on the main camera and, each LateUpdate while enabled, moves it to the live virtual camera: the
// enabled one of highest priority (ties: the one enabled last). The cut is immediate (no blend, no
// damping); the live camera's bump goes to the camera's view offset. Disabled, it leaves the camera to
// other code.
#include "platform/core/Component.h"

namespace platform {

class VirtualCamera;

class CameraBrain final : public Behaviour<CameraBrain> {
public:
    // The virtual camera that the brain applies, or nullptr when none is enabled.
    static VirtualCamera* ActiveVirtualCamera();

    void LateUpdate() override;
};

} // namespace platform
