// The shipped level set as a whole: enough levels, both finales, curved track and every hazard.
#include "content/Game.h"
#include "content/gameplay/GamePlayData.h"

#include <gtest/gtest.h>

using namespace content::gameplay;

namespace {

TEST(LevelSet, HasFiveLevelsOrMoreWithBothFinalesCurvesAndEveryHazard) {
    const GamePlayData data = LoadGamePlayData(content::BuiltInContentDir());
    EXPECT_GE(data.levels.size(), 5u);
    int glass = 0, tiles = 0, curved = 0;
    Hazards all;
    for (const Level& level : data.levels) {
        (level.finale == Finale::Tiles ? tiles : glass) += 1;
        curved += level.isCurved();
        const Hazards& h = level.hazards;
        all.balls.insert(all.balls.end(), h.balls.begin(), h.balls.end());
        all.spikes.insert(all.spikes.end(), h.spikes.begin(), h.spikes.end());
        all.glassGates.insert(all.glassGates.end(), h.glassGates.begin(), h.glassGates.end());
        all.releaseGates.insert(all.releaseGates.end(), h.releaseGates.begin(), h.releaseGates.end());
        all.edges.insert(all.edges.end(), h.edges.begin(), h.edges.end());
    }
    EXPECT_GE(glass, 1);
    EXPECT_GE(tiles, 1);
    EXPECT_GE(curved, 1);
    EXPECT_FALSE(all.balls.empty());
    EXPECT_FALSE(all.spikes.empty());
    EXPECT_FALSE(all.glassGates.empty());
    EXPECT_FALSE(all.releaseGates.empty());
    EXPECT_FALSE(all.edges.empty());
}

} // namespace
