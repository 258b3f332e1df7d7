// The "start" timeline action and the scene's part of the run summary.
#include "content/gameplay/FinaleReport.h"
#include "content/gameplay/GamePlay.h"
#include "content/gameplay/RunReport.h"
#include "game/level/BallController.h"
#include "game/level/GameManager.h"
#include "platform/store/Store.h"

namespace content::gameplay {

using namespace platform;

namespace {

game::BallController& PlayerController(const game::GameManager& manager) {
    auto* controller = manager.Player->GetComponent<game::BallController>();
    if (!controller) throw MissingReference("no BallController on the player");
    return *controller;
}

// Until tap-to-play arrives with the screens, this is how a run starts rolling; when the screen flow
// has already loaded the level, it only sets the ball rolling.
void Start() {
    game::GameManager* manager = game::GameManager::Instance.get();
    if (!manager) {
        Log::Error("start: the active scene has no level run (is it \"GamePlay\", and has it begun?)");
        return;
    }
    Engine::Current().Guard(manager, "start", [manager] {
        if (!manager->Player->activeSelf()) manager->IntializeData();
        PlayerController(*manager).IsStartGame = true;
    });
}

} // namespace

void AddActions(ActionRegistry& actions) {
    actions.Add("start", [](const JsonNode& e) {
        e.OnlyKeys({"t", "action"});
        return std::function<void()>(Start);
    });
}

void Report(Engine& engine, nlohmann::json& report) {
    ReportRuns(engine, report);
    ReportFinales(engine, report);
    const game::GameManager* manager = game::GameManager::Instance.get();
    if (!manager) return;
    report["storedLevelNo"] = Store::Current().GetInt("LevelNo", 0);
    const bool loaded = manager->Player && manager->Player->activeSelf();
    report["levelRow"] = manager->CurrentLevel ? nlohmann::json(manager->CurrentLevelNo) : nlohmann::json();
    if (!manager->Player) return;
    const game::BallController* ball = manager->Player->GetComponent<game::BallController>();
    const Vec3 p = manager->Player->transform().position();
    report["ball"] = {{"position", {p.x, p.y, p.z}},
                      {"active", loaded},
                      {"rolling", ball && ball->IsStartGame},
                      {"curvedMission", ball && ball->isCurvedMission}};
    const auto finish = ball ? ball->finishTime() : std::nullopt;
    report["finish"] = {{"handedOff", finish.has_value()},
                        {"time", finish ? nlohmann::json(*finish) : nlohmann::json()}};
}

} // namespace content::gameplay
