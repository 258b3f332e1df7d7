#pragma once
// The first scene of the app, "Splash": the persistent objects (made here when the app starts), the
// loading bar and the privacy-policy consent panel with its accept and link buttons.
#include "content/shared/RunSettings.h"
#include "platform/core/Engine.h"

#include <nlohmann/json.hpp>

#include <string>

namespace content::splash {

inline constexpr const char* kSceneName = "Splash";
// Object names of the panel's buttons, as the timeline clicks them.
inline constexpr const char* kAcceptButton = "AcceptButton";
inline constexpr const char* kPolicyLinkButton = "PolicyLinkButton";

// Registers the scene; the link button opens `privacyPolicyUrl`.
void Install(platform::Engine& engine, const RunSettings& settings, std::string privacyPolicyUrl);
// "launch": whether the consent was asked, when it showed and was accepted, and when "GamePlay" loaded.
void Report(platform::Engine& engine, nlohmann::json& report);

} // namespace content::splash
