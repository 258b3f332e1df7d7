#pragma once
// Flies its object through the children of Parent, one leg of Duration seconds per way point, moving and
// turning linearly on unscaled time so a paused game does not stop it. Starts whenever it is enabled.
#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace game {

class CamLerpWithTween : public platform::Behaviour<CamLerpWithTween> {
public:
    platform::Ref<platform::Transform> Parent;
    float Duration = 1; // seconds per leg
    int num = 0;        // current way point
    std::vector<platform::Ref<platform::Transform>> PathPoints;
    std::vector<platform::Vec3> CurrentPath;

    void OnEnable() override;
    // A disabled flight stops, so a later enabling starts one clean run of the legs.
    void OnDisable() override;

private:
    void Leg();
    platform::tween::Tween move_, turn_;
};

} // namespace game
