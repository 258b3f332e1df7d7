/*
 * Restarts by the name of whichever scene is active at the call, so no scene name is fixed here.
 */
#include "game/infinity/EndlessFailure.h"

#include "platform/core/Scene.h"

namespace game {

void ReloadEndlessRun() {
    platform::SceneManager::LoadSceneAsync(platform::SceneManager::ActiveSceneName());
}

} // namespace game
