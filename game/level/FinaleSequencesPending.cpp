// The finale sequences are not built yet. Until they are, MovePath says so in the log: the hand-off has
// dressed the finale and the run ends there. The finales replace this file.
#include "game/level/FinishScenario.h"
#include "game/level/FinishScenario2.h"

namespace game {

void FinishScenario::MovePath() {
    platform::Log::Message("FinishScenario: glass wall finale sequence is not built yet");
}

void FinishScenario2::MovePath() {
    platform::Log::Message("FinishScenario2: tile and box finale sequence is not built yet");
}

} // namespace game
