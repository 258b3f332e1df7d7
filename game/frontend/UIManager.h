#pragma once
// The screens and HUD of a game scene. Other components reach it through Instance: the player ball hides
// the play HUD at the finish and drives the magnet bar.
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

namespace game {

class UIManager : public platform::Behaviour<UIManager> {
public:
    // Set on the first frame when no live instance is registered, so a new scene's manager replaces the
    // one destroyed with the old scene.
    static inline platform::Ref<UIManager> Instance;

    platform::Ref<platform::GameObject> GamePlayScreen; // play HUD
    platform::Ref<platform::Image> magnetFiller;        // fill shows the remaining magnet time
    platform::Ref<platform::GameObject> magnetBar;

    void Start() override;
};

} // namespace game
