#pragma once
// What a finale opens when it ends: the screen flow's completion screen, handed to the finales by the
// scene builder.
#include "platform/core/Engine.h"

namespace game {

class CompletionScreen : public platform::Component {
public:
    // Counts the level as completed, shows the completion screen and advances the stored level.
    virtual void ShowCompleteScreen() = 0;
};

} // namespace game
