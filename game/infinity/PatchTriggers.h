#pragma once
// The two triggers of an endless-track patch. Crossing a patch's next-patch trigger brings the patch after
// it to the point that trigger froze when its patch was last shown; crossing a last-patch trigger hides
// the patch behind the ball. Both fire once per showing of their patch.
#include "platform/core/Engine.h"

namespace game {

class NextPatchFunc : public platform::Behaviour<NextPatchFunc> {
public:
    platform::Ref<platform::GameObject> NextTrack;        // the patch to place next
    platform::Ref<platform::Transform> NextTrackPos;      // where the next patch's origin goes
    platform::Ref<platform::GameObject> NextTrackTempPos; // the placement point frozen at this showing

    void OnEnable() override;
    void OnTriggerEnter(platform::Collider& other) override;
};

class LastPatchFunc : public platform::Behaviour<LastPatchFunc> {
public:
    void OnEnable() override;
    void OnTriggerEnter(platform::Collider& other) override;
};

// Marks a patch's root; it carries no behaviour.
class PatchHandler : public platform::Behaviour<PatchHandler> {};

} // namespace game
