/*
 * Turns each recorded finale play into one JSON row under "finales", writing null where no stopper
 * was named or the completion screen has no time.
 */
#include "content/gameplay/FinaleReport.h"

#include "game/level/FinaleRecord.h"

namespace content::gameplay {

void ReportFinales(platform::Engine& engine, nlohmann::json& report) {
    // Starting from an explicit array makes a session without finales report [] rather than null.
    nlohmann::json finales = nlohmann::json::array();
    for (const game::FinalePlay& play : engine.System<game::FinaleRecord>().plays)
        finales.push_back(
            {{"level", play.levelNumber},
             {"levelRow", play.levelRow},
             {"kind", play.kind},
             {"number", play.number},
             {"started", play.startTime},
             {"stoppedAt", play.stoppedAt.empty() ? nlohmann::json() : nlohmann::json(play.stoppedAt)},
             {"completeScreen",
              play.completeScreenTime ? nlohmann::json(*play.completeScreenTime) : nlohmann::json()}});
    report["finales"] = std::move(finales);
}

} // namespace content::gameplay
