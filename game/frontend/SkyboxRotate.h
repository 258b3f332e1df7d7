#pragma once
// Turns the sky slowly: its "_Rotation" follows the game time since the app started, so the angle keeps
// growing and the sky shader wraps it.
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"

namespace game {

class skyboxrotate : public platform::Behaviour<skyboxrotate> {
public:
    float time = 0; // degrees per second

    void Start() override;
    void Update() override;

private:
    platform::MaterialRef currentSkybox;
};

} // namespace game
