/*
 * Fetches the sky material once, then computes its angle from total time on each update, so no
 * rounding error accumulates.
 */
#include "game/frontend/SkyboxRotate.h"

#include "platform/core/Time.h"

namespace game {

void skyboxrotate::Start() {
    currentSkybox = platform::RenderSettings::skybox();
}

void skyboxrotate::Update() {
    if (!currentSkybox) throw platform::MissingReference("missing reference to the sky material");
    currentSkybox->SetFloat("_Rotation", time * platform::Time::time());
}

} // namespace game
