/*
 * Returns the current engine's screen shape, or a static default whose reference stays valid after
 * the call.
 */
#include "platform/camera/GameScreen.h"

namespace platform {

const ScreenShape& GameScreen::Current() {
    static const ScreenShape kDefault;
    const Engine* engine = Engine::TryCurrent();
    const GameScreen* screen = engine ? engine->TrySystem<GameScreen>() : nullptr;
    return screen ? screen->shape : kDefault;
}

} // namespace platform
