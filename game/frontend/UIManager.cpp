#include "game/frontend/UIManager.h"

namespace game {

void UIManager::Start() {
    if (!Instance) Instance = this;
}

} // namespace game
