#pragma once
// Knocks the live camera when something hits the ball: a merge, a spike, a glass pane cracking or a
// number wall breaking, each with its own direction and strength from the scene. The settings' vibration
// switch governs these knocks as it governs the vibration, since both are feel. Without a CameraBumps in
// the scene, or with a live camera that takes no bumps, a knock does nothing.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class CameraBumps : public platform::Behaviour<CameraBumps> {
public:
    enum class Kind { Merge, Spike, Glass, Wall };

    // Set on creation when no live instance is registered.
    static inline platform::Ref<CameraBumps> Instance;

    // Peaks of the knock by kind, metres in the camera's own axes (x right, y up, z forward).
    platform::Vec3 merge{0, 0, 0};
    platform::Vec3 spike{0, 0, 0};
    platform::Vec3 glass{0, 0, 0};
    platform::Vec3 wall{0, 0, 0};

    void Awake() override;

    static void Knock(Kind kind);

private:
    platform::Vec3 Peak(Kind kind) const;
};

} // namespace game
