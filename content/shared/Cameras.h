#pragma once
// The cameras of both game scenes: the main camera, driven by its brain, and the virtual camera that
// follows the player ball's camera target.
#include "content/readers/SceneData.h"
#include "platform/core/Engine.h"

namespace content {

// The virtual camera hangs under the target's parent (the player ball, until the target wakes and leaves
// it), so a finale's camera takes over when the ball leaves the scene at the finish; returns the main
// camera.
platform::GameObject& BuildCameras(const CameraTuning& camera, platform::Transform& target);

} // namespace content
