/*
 * Holds helpers shared by the finales and keeps one finale's outcome in step with the session
 * record. Started appends a play and remembers its index; BallStoppedAt and OpenCompleteScreen
 * then write to the object itself and, through Play, to that entry. Without an earlier Started,
 * Play gives null and only the object is updated.
 */
#include "game/level/FinaleSteps.h"

#include "game/data/DataManager.h"
#include "game/level/GameManager.h"
#include "platform/core/Time.h"

#include "platform/core/RequireComponent.h"
#include <cstdio>

namespace game {

using namespace platform;

ObjectRotation& SpinnerOf(Transform& ball) {
    return RequireComponent<ObjectRotation>(ball.GetChild(0).gameObject());
}

std::vector<Vec3> WorldPositions(const std::vector<Ref<Transform>>& points) {
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (const Ref<Transform>& point : points)
        out.push_back(point->position());
    return out;
}

std::string VectorText(Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(v.x), double(v.y), double(v.z));
    return text;
}

void FinaleOutcome::Started(const char* kind, int number) {
    FinalePlay play;
    play.kind = kind;
    play.number = number;
    play.startTime = Time::timeAsDouble();
    if (const DataManager* data = DataManager::Instance.get()) play.levelNumber = data->currentLevelNo;
    if (const GameManager* manager = GameManager::Instance.get()) play.levelRow = manager->CurrentLevelNo;
    auto& plays = FinaleRecord::Get().plays;
    // The size before the push is the new entry's index: with two plays stored it is 2. An index
    // stays valid when the vector reallocates, which a pointer would not.
    play_ = plays.size();
    plays.push_back(std::move(play));
}

FinalePlay* FinaleOutcome::Play() const {
    return play_ ? &FinaleRecord::Get().plays.at(*play_) : nullptr;
}

void FinaleOutcome::BallStoppedAt(GameObject& holder) {
    stoppedAt_ = holder;
    if (FinalePlay* play = Play()) play->stoppedAt = holder.name;
}

void FinaleOutcome::OpenCompleteScreen() {
    completeScreen->ShowCompleteScreen();
    completeScreenTime_ = Time::timeAsDouble();
    if (FinalePlay* play = Play()) play->completeScreenTime = completeScreenTime_;
}

} // namespace game
