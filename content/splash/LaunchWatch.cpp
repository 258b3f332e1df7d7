/*
 * Stamps each launch milestone only once, in engine time: LateUpdate polls for the visible panel
 * and the next scene, while the consent panel's button calls Accepted.
 */
#include "content/splash/LaunchWatch.h"

#include "game/frontend/Splash.h"

namespace content::splash {

void LaunchWatch::LateUpdate() {
    platform::Engine& engine = platform::Engine::Current();
    if (!consentShownAt && consentPanel && consentPanel->activeInHierarchy()) consentShownAt = engine.time();
    if (!gamePlayLoadedAt && engine.activeSceneName() == game::Splash::kNextScene)
        gamePlayLoadedAt = engine.time();
}

void LaunchWatch::Accepted() {
    if (!consentAcceptedAt) consentAcceptedAt = platform::Engine::Current().time();
}

} // namespace content::splash
