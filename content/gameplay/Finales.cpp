// The finale objects that the player ball's hand-off dresses: the finale balls with their skins and, for
// the glass wall finale, the end ball. Walls, tiles, paths and cameras of the sequences join them with
// the finales.
#include "content/gameplay/GamePlayBuild.h"
#include "game/level/FinishScenario.h"
#include "game/level/FinishScenario2.h"

namespace content::gameplay {

using namespace platform;

namespace {

GameObject& Object(const char* name, Transform& parent, bool active) {
    GameObject& object = Engine::Current().CreateObject(name, &parent);
    object.SetActive(active);
    return object;
}

} // namespace

game::FinishScenario& BuildGlassWallFinale(Transform& parent, Vec3 at, const std::vector<Skin>& skins,
                                           const RowMaterials& look) {
    GameObject& rig = Engine::Current().CreateObject("GlassWallFinale", &parent);
    rig.transform().SetLocalPosition(at);
    auto& finale = rig.AddComponent<game::FinishScenario>();

    GameObject& ball = Object("FinaleBall", rig.transform(), false);
    AddBallBody(ball, look);
    finale.Ball = ball.transform();
    finale.Ball1_Skins = BuildSkins(ball.transform(), skins);

    // Flies through the walls: its body (child 0) spins, child 1 is where the camera looks.
    GameObject& ball2 = Object("FinaleBall2", rig.transform(), true);
    GameObject& body2 = Object("Body", ball2.transform(), true);
    AddBallBody(body2, look);
    Object("LookAt", ball2.transform(), true);
    finale.Ball2 = ball2.transform();
    finale.Ball2_Skins = BuildSkins(body2.transform(), skins);

    GameObject& endBall = Object("EndBall", rig.transform(), false);
    AddBallBody(endBall, look);
    finale.EndBall = endBall;
    finale.EndBallScreen = BuildSkins(endBall.transform(), skins);
    return finale;
}

game::FinishScenario2& BuildTileFinale(Transform& parent, Vec3 at, const std::vector<Skin>& skins,
                                       const RowMaterials& look) {
    GameObject& rig = Engine::Current().CreateObject("TileFinale", &parent);
    rig.transform().SetLocalPosition(at);
    auto& finale = rig.AddComponent<game::FinishScenario2>();

    GameObject& ball = Object("FinaleBall", rig.transform(), false);
    GameObject& body = Object("Body", ball.transform(), true);
    AddBallBody(body, look);
    finale.Ball = ball.transform();
    finale.Ball1_Skins = BuildSkins(ball.transform(), skins);
    return finale;
}

} // namespace content::gameplay
