#include "game/infinity/GlassBrake.h"

#include "game/audio/SoundManager.h"
#include "game/common/CameraBumps.h"
#include "game/common/RunFailure.h"
#include "game/data/DataManager.h"
#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/BallPhysicsInfinite.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/NumberText.h"
#include "game/services/RemoteValues.h"
#include "platform/core/RequireComponent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace game {

using namespace platform;

namespace {

constexpr const char* kWallAdvertName = "Infinity_Mode_Fail_Interstitial_Ad";

} // namespace

// A ball of a higher tier is larger than any number of a lower one, so it breaks the wall.
void GlassBrake::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    RequireComponent<BoxCollider>(gameObject()).SetEnabled(false);
    // A ball that has failed in this step (spikes in front of the wall) stays failed once.
    if (RunHasFailed(other.attachedRigidbody())) return;
    const BallPhysicsInfinite& ball = RequireComponentInParent<BallPhysicsInfinite>(other.gameObject());
    const bool breaks = ball.Counter_Index > Counter_Index ||
                        (ball.Counter_Index == Counter_Index && ball.BallCurrentNo >= BallCounter);
    if (breaks)
        Break();
    else if (DataManager::Instance->RemoveAdsGetSet() == 0)
        Fail(other);
}

void GlassBrake::Break() {
    RequireComponent<MeshRenderer>(gameObject()).SetEnabled(false);
    transform().GetChild(0).gameObject().SetActive(false);
    BrokenGlass->SetActive(true);
    CheckHighestNo();
    SoundManager::instance->PlayGlassBrakeSound();
    CameraBumps::Knock(CameraBumps::Kind::Wall);
}

void GlassBrake::Fail(Collider& ball) {
    RecordFailure("LessNumber");
    SoundManager::instance->PlayGlassUnBrakableSound();
    RemoteValues::Instance->LogLevelCompleteFailedInfinityLessNumber(
        kEndlessMode, NumberText(BallCounter) + TierSuffix(Counter_Index));
    RemoteValues::Instance->LogInterstitialEvent(kWallAdvertName);
    EventAnalyticsHandler::Instance->LogCustomAnalyticsEvent(kWallAdvertName);
    BallControllerInfinite& controller = RequireComponentInParent<BallControllerInfinite>(ball.gameObject());
    controller.IsStartGame = false;
    // The wall is only a trigger: the ball would coast on through the pane at its full speed, into the walls
    // and spikes beyond. It stops here and is knocked straight back, along the wall's axis in world space,
    // since a rolling ball's own frame turns with it and would send the knock anywhere.
    Rigidbody& body = *controller.Ball_Rb;
    body.velocity = Vec3(0);
    body.angularVelocity = Vec3(0);
    body.AddForce(-kStopImpulse * transform().forward(), ForceMode::Impulse);
    Invoke("CallToAd", kFailedAdDelay, [this] { CallToAd(); });
}

void GlassBrake::CallToAd() {
    RemoteValues::Instance->Show_Interstital();
    ReloadEndlessRun();
}

// A wall of a higher tier than the stored best beats it whatever the numbers; a lower tier never does.
void GlassBrake::CheckHighestNo() {
    const DataManager& data = *DataManager::Instance;
    const int storedTier = data.HighestCounterGetSet();
    if (Counter_Index > storedTier || (Counter_Index == storedTier && BallCounter >= data.HighestNoGetSet()))
        ShowHighScore();
}

void GlassBrake::ShowHighScore() {
    Name = std::string(TierSuffix(Counter_Index)); // a plain assignment trips GCC 12 -Wrestrict at -O3
    const std::string text = NumberText(BallCounter) + Name;
    HighScoreTxt->text = text;
    DataManager& data = *DataManager::Instance;
    data.HighestCounterGetSet(Counter_Index);
    data.HighestNoGetSet(BallCounter);
    data.HighScoreGetSet(text);
}

} // namespace game
