#pragma once
// What a run's summary tells about the launch: whether the consent was asked, when its panel showed and
// was accepted, and when the splash handed over to "GamePlay". It survives the scene change so the
// summary can read it at the end of the run.
#include "platform/core/Engine.h"

#include <optional>

namespace content::splash {

class LaunchWatch : public platform::Behaviour<LaunchWatch> {
public:
    platform::Ref<platform::GameObject> consentPanel;
    bool consentAsked = false; // no stored consent when the splash started
    std::optional<double> consentShownAt, consentAcceptedAt, gamePlayLoadedAt;

    void LateUpdate() override;
    void Accepted();
};

} // namespace content::splash
