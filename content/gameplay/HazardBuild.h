#pragma once
// Builds a level's hazards into the active scene, under the level's parent object.
#include "content/readers/GamePlayData.h"
#include "game/level/GameManager.h"
#include "platform/core/Engine.h"

#include <vector>

namespace content::gameplay {

// Loose and held balls are copies of the ball table's templates, tagged "Ball" so that they merge (the
// templates themselves are the dropped halves of the obstacle penalty, which are not collected again).
void BuildHazards(const Level& level, platform::Transform& levelRoot,
                  const std::vector<game::GameManager::BallsInfo>& ballTable);

// The x of the track's centre line at z (curved sections move it linearly over their length).
float TrackCentreX(const Level& level, float z);

} // namespace content::gameplay
