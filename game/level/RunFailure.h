#pragma once
// The steps that the spike and edge failures share: the failure interstitial and the end of the run.
#include "platform/physics/Rigidbody.h"

#include <string>

namespace game {

// Unless adverts are removed: `eventName` goes to the facade's interstitial event and to the event
// analytics service, then an interstitial is requested.
void OfferFailureInterstitial(const std::string& eventName);

// Freezes the player ball where it is and reloads the active scene: the level starts over, stored
// progress unchanged.
void EndFailedRun(platform::Rigidbody& playerBody);

// Notes the failure in the run tally, before any of its steps can stop on a missing reference.
void RecordFailure(const char* cause);

} // namespace game
