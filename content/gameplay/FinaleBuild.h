#pragma once
// The builders of the two finales and what they share, used by Finales.cpp.
#include "content/gameplay/GamePlayBuild.h"
#include "content/shared/SceneParts.h"
#include "game/level/FinishScenario.h"
#include "game/level/FinishScenario2.h"

#include <string>
#include <vector>

namespace content::gameplay::finale {

// An inactive effect object with a particle system that plays when the object is switched on.
platform::GameObject& Effect(const std::string& name, platform::Transform& parent, platform::Vec3 at);
// One waypoint object per point under `parent`, in order.
std::vector<platform::Ref<platform::Transform>>
Waypoints(const std::string& prefix, platform::Transform& parent, const std::vector<platform::Vec3>& points);
// A kinematic ball tagged "Ball" (so walls, tiles and the end box react to it) with its body as first
// child, spun by an ObjectRotation.
platform::GameObject& FlyingBall(const std::string& name, platform::Transform& parent, platform::Vec3 at,
                                 const RowMaterials& look, bool spinning);
// The finale's virtual camera, following nothing until the finale starts.
platform::VirtualCamera& FinaleCamera(platform::Transform& rig);

game::FinishScenario& BuildGlassWalls(platform::Transform& rig, const GlassWallLayout& layout,
                                      const std::vector<Skin>& skins,
                                      const std::vector<RowMaterials>& materials);
game::FinishScenario2& BuildTiles(platform::Transform& rig, const TileLayout& layout,
                                  const std::vector<Skin>& skins, const std::vector<RowMaterials>& materials);

} // namespace content::gameplay::finale
