#include "game/level/FinaleSteps.h"

#include "game/frontend/UIManager.h"
#include "platform/core/Time.h"

#include <cstdio>

namespace game {

using namespace platform;

ObjectRotation& SpinnerOf(Transform& ball) {
    return ComponentOn<ObjectRotation>(ball.GetChild(0).gameObject(), "ObjectRotation");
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

void FinaleOutcome::OpenCompleteScreen() {
    UIManager::Instance->ShowCompleteScreen();
    completeScreenTime_ = Time::timeAsDouble();
}

} // namespace game
