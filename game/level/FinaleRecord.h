#pragma once
// The finales played in one engine's session: which kind, the number the ball arrived with, where it
// stopped and when the completion screen opened. It outlives scene loads (next and restart reload the
// scene), so a whole session can be read back, by the headless runner's summary for one.
#include "platform/core/Engine.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

struct FinalePlay {
    std::string kind;      // "glass" or "tiles"
    int levelNumber = 0;   // DataManager.currentLevelNo when the finale started
    int levelRow = 0;      // GameManager.CurrentLevelNo when the finale started
    int number = 0;        // the ball number it arrived with
    double startTime = 0;  // game time of MovePath
    std::string stoppedAt; // the wall or tile that held the number; empty when none did
    std::optional<double> completeScreenTime;
};

class FinaleRecord : public platform::EngineSystem {
public:
    explicit FinaleRecord(platform::Engine&) {}
    static FinaleRecord& Get() { return platform::Engine::Current().System<FinaleRecord>(); }

    std::vector<FinalePlay> plays;
};

} // namespace game
