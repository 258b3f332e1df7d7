/*
 * Gathers the state of a session into a JSON summary, reading the live manager, the run tally and
 * the data component without changing them. Parts whose source object is absent are left out of
 * the report, while the tally's counts are written regardless.
 */
#include "content/gameplay/RunReport.h"

#include "game/common/RunTally.h"
#include "game/data/DataManager.h"
#include "game/level/BallPhysics.h"
#include "game/level/GameManager.h"

namespace content::gameplay {

void ReportRuns(platform::Engine& engine, nlohmann::json& report) {
    const game::GameManager* manager = game::GameManager::Instance.get();
    const game::BallPhysics* number =
        manager && manager->Player ? manager->Player->GetComponent<game::BallPhysics>() : nullptr;
    // Without a manager, a player or its BallPhysics the "player" key is missing, so readers must
    // not rely on it.
    if (number) report["player"] = {{"number", number->BallCurrentNo}, {"ballIndex", number->BallIndex}};

    const game::RunTally& tally = engine.System<game::RunTally>();
    // Starting from an explicit array makes a session without failures report [] instead of null.
    nlohmann::json failures = nlohmann::json::array();
    for (const game::RunFailure& f : tally.failures)
        failures.push_back(
            {{"cause", f.cause}, {"level", f.levelNumber}, {"mode", f.modeNumber}, {"time", f.time}});
    report["merges"] = tally.playerMerges;
    report["looseMerges"] = tally.looseMerges;
    report["penalties"] = tally.penalties;
    report["failures"] = failures;
    // The first load counts too: a run that failed once has loaded the scene twice.
    report["sceneLoads"] = engine.sceneLoadCount();
    if (const game::DataManager* data = game::DataManager::Instance.get())
        report["failAdsCounter"] = data->FailAdsCounter;
}

} // namespace content::gameplay
