#pragma once
// A clickable UI element. The scene builder binds onClick; a click reaches it when the button is active,
// enabled and interactable. The button's own rectangle takes the pointer even without an image.
#include "platform/core/Component.h"

#include <functional>

namespace platform {

class Button final : public Behaviour<Button> {
public:
    bool interactable = true;
    std::function<void()> onClick;

    bool clickable() const { return interactable && isActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
