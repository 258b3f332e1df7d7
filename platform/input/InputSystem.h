#pragma once
// Fingers and their events. Each frame's input step polls the sources and handles their events in order:
// a finger goes down, moves or goes up; down and up are delivered to the subscribed handlers. The UI
// reads the frame's down and up events afterwards to turn presses into clicks.
#include "platform/core/Engine.h"
#include "platform/input/Finger.h"
#include "platform/input/FingerHandlers.h"
#include "platform/input/FingerSource.h"

#include <array>
#include <memory>
#include <vector>

namespace platform {

class InputSystem final : public EngineSystem {
public:
    static constexpr int kMaxFingers = 10;
    static constexpr int kOrder = 100;

    explicit InputSystem(Engine& engine);
    // The input system of the current engine.
    static InputSystem& Get();

    FingerSubscription OnFingerDown(const Component& owner, FingerHandler handler);
    FingerSubscription OnFingerUp(const Component& owner, FingerHandler handler);

    template <class Source, class... Args> Source& AddSource(Args&&... args) {
        auto source = std::make_unique<Source>(std::forward<Args>(args)...);
        Source& ref = *source;
        sources_.push_back(std::move(source));
        return ref;
    }

    // Finger slot `index`, down or not; throws std::out_of_range outside [0, kMaxFingers). A slot is
    // reused by the next press of the same index.
    const Finger& finger(int index) const;
    // The down and up events handled in this frame's input step, in order.
    const std::vector<FingerEvent>& frameEvents() const { return frameEvents_; }

    int order() const override { return kOrder; }
    void Input() override;

private:
    void Handle(const FingerEvent& event);

    Engine& engine_;
    std::array<Finger, kMaxFingers> fingers_;
    std::shared_ptr<FingerHandlers> handlers_ = std::make_shared<FingerHandlers>();
    std::vector<std::unique_ptr<FingerSource>> sources_;
    std::vector<FingerEvent> polled_, frameEvents_;
};

} // namespace platform
