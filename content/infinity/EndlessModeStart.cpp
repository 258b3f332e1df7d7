#include "content/infinity/EndlessModeStart.h"

#include "game/data/DataManager.h"

namespace content::infinity {

void EndlessModeStart::Awake() {
    game::DataManager::Instance->ModeNum = 1;
}

} // namespace content::infinity
