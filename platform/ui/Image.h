#pragma once
// A picture on a UI element: a sprite by name, a tint, and how much of it is filled (0..1). As a pointer
// target it blocks what lies under it unless raycastTarget is off.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string>

namespace platform {

class Image final : public Behaviour<Image> {
public:
    std::string sprite;
    Color color;
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; not-a-number counts as 0.
    void SetFillAmount(float amount);

    void OnEnable() override;
    void OnDisable() override;

private:
    float fillAmount_ = 1;
};

} // namespace platform
