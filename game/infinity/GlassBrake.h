#pragma once
// A glass number wall of the endless track. The first time the player ball reaches it, it compares the
// ball's tier and number with its own: a ball of the same tier and at least its number, or of a higher
// tier, breaks it (and the wall may become the best score); any other ball is stopped and the run fails,
// unless adverts are removed, in which case the ball runs on past the standing wall.
#include "game/infinity/TierNames.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>

namespace game {

class GlassBrake : public platform::Behaviour<GlassBrake> {
public:
    platform::Ref<platform::GameObject> BrokenGlass; // debris shown when the wall breaks
    platform::Ref<platform::Text> HighScoreTxt;      // the HUD's best score, handed over by the scene builder
    std::int32_t BallCounter = 0;                    // the wall's number
    std::int32_t Counter_Index = 0;                  // the wall's tier

    static constexpr float kFailedAdDelay = 2;
    static constexpr float kStopImpulse = 2; // knocks a stopped ball back along the wall's forward

    void OnTriggerEnter(platform::Collider& other) override;

    // A broken wall becomes the best score when it is not below the stored one.
    void CheckHighestNo();
    // Stores this wall as the best score and shows it on the HUD.
    void ShowHighScore();
    // The failure interstitial, then the run starts over.
    void CallToAd();

private:
    void Break();
    void Fail(platform::Collider& ball);

    std::string Name;
};

} // namespace game
