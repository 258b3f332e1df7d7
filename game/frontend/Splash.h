#pragma once
// The first scene's splash: the privacy-policy consent, asked once, and a loading bar that runs for 4 s
// before the skins bought with adverts are locked again and the level-mode scene "GamePlay" loads. The
// consent is stored under "Policy" (1 once accepted) and saved at once.
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

#include <string>

namespace game {

class Splash : public platform::Behaviour<Splash> {
public:
    static constexpr const char* kPolicyKey = "Policy";
    static constexpr const char* kNextScene = "GamePlay";
    static constexpr float kLoadingSeconds = 4;
    static constexpr double kPolicyDelay = 1;    // seconds from the first frame to the consent panel
    static constexpr double kLoadDelay = 0.1;    // real seconds from the relock to the scene load
    static constexpr float kShortestFill = 0.2f; // a shorter duration fills against this

    platform::Ref<platform::Image> loadingBar;         // its fill amount shows the progress
    platform::Ref<platform::GameObject> PrivacyPolicy; // the consent panel
    std::string privacyPolicyUrl;                      // configuration: the policy's web address

    void Start() override;

    // Bound to the panel's accept button.
    void AcceptPolicy();
    // Bound to the panel's link button: opens the policy in the system browser.
    void VisitLink();

    // The loading bar: advances once a frame, and starts LoadScene when `duration` has run.
    platform::Sequence Loading(float duration);
    // Relocks the advert skins, waits 0.1 s of real time and loads "GamePlay".
    platform::Sequence LoadScene();

private:
    void PolicyOpen();

    float time = 0; // seconds the bar has run
};

} // namespace game
