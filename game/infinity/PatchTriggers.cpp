#include "game/infinity/PatchTriggers.h"

#include "game/infinity/InfiniteModeManager.h"
#include "platform/core/RequireComponent.h"
#include "platform/physics/Collider.h"

namespace game {

using namespace platform;

namespace {

BoxCollider& VolumeOf(Component& trigger) {
    return RequireComponent<BoxCollider>(trigger.gameObject());
}

bool IsPlayer(const Collider& other) {
    return other.gameObject().CompareTag("Player");
}

} // namespace

// The marker is made once and moved at every later showing: a long run re-shows its patches without end,
// and one marker per showing would pile up objects for nothing.
void NextPatchFunc::OnEnable() {
    VolumeOf(*this).SetEnabled(true);
    if (!NextTrackTempPos) {
        GameObject& marker = Engine::Current().CreateObject("TempPos");
        NextTrackTempPos = marker;
    }
    NextTrackTempPos->transform().SetParent(nullptr, true);
    NextTrackTempPos->transform().SetPosition(NextTrackPos->position());
}

void NextPatchFunc::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    VolumeOf(*this).SetEnabled(false);
    NextTrack->transform().SetPosition(NextTrackTempPos->transform().position());
    NextTrack->SetActive(true);
    InfiniteModeManager::Instance->CurrentPatch = NextTrack;
}

void LastPatchFunc::OnEnable() {
    VolumeOf(*this).SetEnabled(true);
}

void LastPatchFunc::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    VolumeOf(*this).SetEnabled(false);
    InfiniteModeManager& manager = *InfiniteModeManager::Instance;
    manager.LastPatch->SetActive(false);
    manager.LastPatch = manager.CurrentPatch;
}

} // namespace game
