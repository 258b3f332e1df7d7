#pragma once
// Pointer targets and clicks. Images, texts and buttons register while enabled. The pointer hits the
// topmost target under it (canvases by their order, then within a canvas later siblings and children above
// earlier ones); the click goes to the first enabled button on that target's object or above it, if
// interactable. A click is a finger going down and up on the same button; clicks are handled in the
// input step, after the finger events.
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"

#include <array>
#include <string_view>
#include <vector>

namespace platform {

class UiSystem final : public EngineSystem {
public:
    static constexpr int kOrder = InputSystem::kOrder + 10;

    explicit UiSystem(Engine& engine) : engine_(engine) {}
    // The UI system of the current engine.
    static UiSystem& Get();

    // The button that a press at `screenPoint` would click, or nullptr.
    Button* HitTest(Vec2 screenPoint) const;
    // Clicks the first clickable button on an object called `name`; false (and nothing happens) when
    // there is none, e.g. because the button's object is inactive.
    bool Click(std::string_view name);
    // The button that Click(name) would click, or nullptr.
    Button* FindClickable(std::string_view name) const;
    // Runs the button's handler through the engine's guard; false when the button is not clickable.
    bool Click(Button& button);

    int order() const override { return kOrder; }
    void Input() override;

    // Registration by the components.
    using HitFilter = bool (*)(const Component&);
    void AddTarget(Component& target, HitFilter takesPointer);
    void RemoveTarget(const Component& target);

private:
    struct Target {
        Component* component;
        HitFilter takesPointer;
    };
    Engine& engine_;
    std::vector<Target> targets_;
    std::array<Ref<Button>, InputSystem::kMaxFingers> pressed_;
};

} // namespace platform
