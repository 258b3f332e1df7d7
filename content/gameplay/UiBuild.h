#pragma once
// The screens of the "GamePlay" scene around the HUD that BuildHud makes: those both scenes have
// (content/shared/Screens.h) and the completion screen.
#include "content/readers/GamePlayData.h"
#include "content/shared/Screens.h"

namespace content::gameplay {

// Builds the screens into the HUD's canvas and sets every remaining field of `ui`.
void BuildScreens(game::UIManager& ui, const GamePlayData& data);
void BuildCompleteScreen(game::UIManager& ui, platform::Transform& canvas, const GamePlayData& data);

} // namespace content::gameplay
