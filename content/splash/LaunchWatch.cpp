#include "content/splash/LaunchWatch.h"

namespace content::splash {

void LaunchWatch::LateUpdate() {
    platform::Engine& engine = platform::Engine::Current();
    if (!consentShownAt && consentPanel && consentPanel->activeInHierarchy()) consentShownAt = engine.time();
    if (!gamePlayLoadedAt && engine.activeSceneName() == "GamePlay") gamePlayLoadedAt = engine.time();
}

void LaunchWatch::Accepted() {
    if (!consentAcceptedAt) consentAcceptedAt = platform::Engine::Current().time();
}

} // namespace content::splash
