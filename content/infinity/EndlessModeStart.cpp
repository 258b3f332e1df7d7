/*
 * Switches the data component to the endless mode on waking; DataManager::Instance must exist by
 * then.
 */
#include "content/infinity/EndlessModeStart.h"

#include "game/common/RunMode.h"
#include "game/data/DataManager.h"

namespace content::infinity {

void EndlessModeStart::Awake() {
    game::DataManager::Instance->ModeNum = game::kEndlessMode;
}

} // namespace content::infinity
