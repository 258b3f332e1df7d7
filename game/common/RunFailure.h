#pragma once
// What every failed run shares, in both modes: the failure tally, the count of level-mode failures
// between failure adverts, the failure interstitial and the reload that starts the run over.
#include "game/common/RunMode.h"
#include "platform/physics/Rigidbody.h"

#include <string>

namespace game {

// Whether the run has already failed: a failure freezes the player ball until the reload, so a ball
// that meets a second hazard in the same step (spike strips side by side, spikes over the edge volume)
// fails only once. A missing body is left to the failure itself to report.
bool RunHasFailed(const platform::Rigidbody* playerBody);

// Notes the failure in the run tally, before any of its steps can stop on a missing reference.
void RecordFailure(const char* cause);

// Counts a level-mode failure (spikes and edges alike): every second one since the last failure advert
// offers an advert, so this answers true and the count starts over.
bool CountLevelFailure();
// A completed level starts the count over.
void ResetFailureCount();

// Unless adverts are removed: `eventName` goes to the facade's interstitial event and to the event
// analytics service, then an interstitial is requested.
void OfferFailureInterstitial(const std::string& eventName);

// Freezes the player ball where it is and reloads the active scene: the level starts over, stored
// progress unchanged.
void EndFailedRun(platform::Rigidbody& playerBody);

// Reloads the active scene one frame later; only the persistent store carries over.
void ReloadEndlessRun();

} // namespace game
