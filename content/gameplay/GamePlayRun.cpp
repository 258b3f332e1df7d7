// The scene's part of the run summary.
#include "content/gameplay/FinaleReport.h"
#include "content/gameplay/GamePlay.h"
#include "content/gameplay/RunReport.h"
#include "game/level/BallController.h"
#include "game/level/GameManager.h"
#include "platform/store/Store.h"

namespace content::gameplay {

using namespace platform;

// The report grows as far as the scene allows: runs and finales are written in any case, the
// stored level and level row need a manager, and "ball" and "finish" also need its player. Readers
// must expect those keys to be absent.
void Report(Engine& engine, nlohmann::json& report) {
    ReportRuns(engine, report);
    ReportFinales(engine, report);
    const game::GameManager* manager = game::GameManager::Instance.get();
    if (!manager) return;
    report["storedLevelNo"] = Store::Current().GetInt("LevelNo", 0);
    const bool loaded = manager->Player && manager->Player->activeSelf();
    // Null while no level is current, so that a leftover or initial row number is not taken for a
    // loaded level.
    report["levelRow"] = manager->CurrentLevel ? nlohmann::json(manager->CurrentLevelNo) : nlohmann::json();
    if (!manager->Player) return;
    const game::BallController* ball = manager->Player->GetComponent<game::BallController>();
    const Vec3 p = manager->Player->transform().position();
    report["ball"] = {{"position", {p.x, p.y, p.z}},
                      {"active", loaded},
                      {"rolling", ball && ball->IsStartGame},
                      {"curvedMission", ball && ball->isCurvedMission}};
    // Without a controller the finish counts as not handed off and its time is null.
    const auto finish = ball ? ball->finishTime() : std::nullopt;
    report["finish"] = {{"handedOff", finish.has_value()},
                        {"time", finish ? nlohmann::json(*finish) : nlohmann::json()}};
}

} // namespace content::gameplay
