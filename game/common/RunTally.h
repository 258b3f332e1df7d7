#pragma once
// What happened to the level runs of one engine: merges, obstacle penalties and failures with their
// cause. It outlives scene loads (a failure reloads the scene), so a whole session can be read back, by
// the headless runner's summary for one.
#include "platform/core/Engine.h"

#include <string>
#include <vector>

namespace game {

struct RunFailure {
    std::string cause; // "SpikeHit" or "OutOfBoundary", as the failure telemetry names it
    int levelNumber;   // DataManager.currentLevelNo at the failure
    int modeNumber;    // DataManager.ModeNum at the failure
    double time;       // game time
};

class RunTally : public platform::EngineSystem {
public:
    explicit RunTally(platform::Engine&) {}
    static RunTally& Get() { return platform::Engine::Current().System<RunTally>(); }

    int playerMerges = 0; // merges into the player ball
    int looseMerges = 0;  // merges of two loose balls
    int penalties = 0;    // numbers halved at an obstacle
    std::vector<RunFailure> failures;
};

} // namespace game
