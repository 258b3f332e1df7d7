#pragma once
// Rolls a ball forward and pulls it sideways towards the world x under the finger that went down first.
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"

namespace content::demo {

class FingerPull : public platform::Behaviour<FingerPull> {
public:
    platform::Ref<platform::Rigidbody> body;
    platform::Ref<platform::Camera> view;
    float forwardSpeed = 4;
    float pullGain = 6;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    bool steered() const { return steered_; }

private:
    platform::FingerSubscription down_, up_;
    int finger_ = -1;
    bool steered_ = false;
};

} // namespace content::demo
