// The tile finale's objects: the finale ball at the end point, one numbered tile per ball index on its
// spring with its throw, the end box with one ball per ball index, and the end camera's points.
#include "content/gameplay/FinaleBuild.h"
#include "game/level/EndBox.h"
#include "game/level/TileScript.h"
#include "platform/physics/Collider.h"

#include <string>

namespace content::gameplay::finale {

using namespace platform;

namespace {

constexpr float kTileSpringRestY = 0.6f; // springs wait half down; a crossed one rises to full height
constexpr Vec3 kTileVolume{1.8f, 1.8f, 1.8f};
// The volume reaches from 0.3 below the tile's top to 1.5 above it.
constexpr float kTileVolumeY = 0.6f; // its centre above the tile's top, around the rolling ball
constexpr Vec3 kPlate{1.8f, 0.2f, 1.8f};
constexpr Vec3 kBoxVolume{2.6f, 2, 2.6f};
constexpr float kBoxBallScale = 0.5f;
constexpr Color kBoxColor{0.3f, 0.45f, 0.8f, 1};

// Builds one tile whose origin is the centre of the plate's top face. The scale for the plate sits
// on a child, so the trigger volume, the spring and the effects keep unscaled sizes.
game::TileScript& Tile(game::FinishScenario2& finale, Transform& rig, const TilePlacement& placement,
                       const RowMaterials& look) {
    const std::string name = "Tile" + std::to_string(placement.number);
    GameObject& tile = Part(name, rig, placement.at);
    auto& volume = tile.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.center = {0, kTileVolumeY, 0};
    volume.size = kTileVolume;
    GameObject& plate = Part("Plate", tile.transform(), {0, -0.5f * kPlate.y, 0});
    plate.transform().SetLocalScale(kPlate);
    Look(plate, "cube", {look.color, look.number});

    auto& script = tile.AddComponent<game::TileScript>();
    script.FinishScenario2Script = finale;
    script.BallCurrentNo = placement.number;
    script.PathMoveSpeed = placement.throwSeconds;
    // The spring's pivot is the plate's underside, and scaling its y moves the coil too: at 0.6
    // the coil's centre lies 0.35 below the tile's top, at full height 0.45.
    GameObject& spring = Part("Spring", tile.transform(), {0, -kPlate.y, 0});
    GameObject& coil = Part("Coil", spring.transform(), {0, -0.25f, 0});
    coil.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    Look(coil, "cylinder", {Paint("Spring", {0.6f, 0.6f, 0.65f, 1})});
    spring.transform().SetLocalScale({1, kTileSpringRestY, 1});
    script.Spring = spring.transform();
    // The way points hang from the rig, not the tile, because the throw path is given in the rig's
    // space; the tile's name keeps them apart from those of other tiles.
    script.PathPoints = Waypoints(name + "Throw", rig, placement.throwPath);
    // Built directly instead of through Effect, so playOnAwake keeps its default here, while
    // FinalTileParticle starts playing when it is activated.
    script.TriggerParticle = Part("TriggerParticle", tile.transform()).AddComponent<ParticleSystem>();
    script.FinalTileParticle = Effect("FinalTileParticle", tile.transform(), {});
    return script;
}

game::EndBox& Box(game::FinishScenario2& finale, Transform& rig, const TileLayout& layout,
                  const std::vector<RowMaterials>& materials) {
    GameObject& object = Part("EndBox", rig, layout.endBox);
    auto& volume = object.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    // Half the height as centre puts the volume on the box's origin, from y = 0 to 2. Its sides at
    // 1.3 stay inside the walls' inner faces at 1.4.
    volume.center = {0, 0.5f * kBoxVolume.y, 0};
    volume.size = kBoxVolume;
    for (const auto& [side, at, scale] : {std::tuple{"Bottom", Vec3(0, 0.05f, 0), Vec3(3, 0.1f, 3)},
                                          {"Left", {-1.45f, 0.6f, 0}, {0.1f, 1.2f, 3}},
                                          {"Right", {1.45f, 0.6f, 0}, {0.1f, 1.2f, 3}},
                                          {"Back", {0, 0.6f, -1.45f}, {3, 1.2f, 0.1f}},
                                          {"Front", {0, 0.6f, 1.45f}, {3, 1.2f, 0.1f}}}) {
        GameObject& wall = Part(side, object.transform(), at);
        wall.transform().SetLocalScale(scale);
        Look(wall, "cube", {Paint("EndBox", kBoxColor)});
    }

    auto& box = object.AddComponent<game::EndBox>();
    box.FinishScenario2Script = finale;
    // One ball per ball index: nine on the bottom, the last two on top of them.
    for (std::size_t row = 0; row < materials.size(); ++row) {
        const int i = int(row);
        // The first nine form a 3 by 3 grid with 0.8 between centres: index 5 gives x = 0.8 and z
        // = 0. Index 9 goes to x = -0.4 on the upper layer, and every later index to 0.4, so a
        // twelfth row would share the place of the eleventh.
        const Vec3 at = i < 9 ? Vec3(0.8f * float(i % 3 - 1), 0.35f, 0.8f * float(i / 3 - 1))
                              : Vec3(i == 9 ? -0.4f : 0.4f, 0.8f, 0);
        // The number doubles with each row: row 0 is 2, row 10 is 2048. The position in Balls
        // equals the row index, so the order of this loop matters.
        GameObject& ball = Part("BoxBall" + std::to_string(2 << row), object.transform(), at, false);
        ball.transform().SetLocalScale(Vec3(kBoxBallScale));
        AddBallBody(ball, materials[row]);
        box.Balls.push_back(ball);
    }
    box.Balls2 = {Effect("ConfettiLeft", object.transform(), {-2, 1.5f, 0}),
                  Effect("ConfettiRight", object.transform(), {2, 1.5f, 0})};
    box.EndBoxParticle = Effect("EndBoxParticle", object.transform(), {0, 0.5f, 0});
    box.BallEndFlipPoint = Part("BallEndFlipPoint", object.transform(), {0, 2, 0}).transform();
    return box;
}

} // namespace

// Puts the finale component on the rig first, because the tiles and the end box take a reference
// to it while its own fields are still being filled. Needs at least one material row, and no fewer
// rows than the layout has tiles.
game::FinishScenario2& BuildTiles(Transform& rig, const TileLayout& layout, const std::vector<Skin>& skins,
                                  const std::vector<RowMaterials>& materials) {
    auto& finale = rig.gameObject().AddComponent<game::FinishScenario2>();
    finale.PlayonAwake = true;
    finale.CV = FinaleCamera(rig);

    // Takes over from the player ball at the end point; its body spins while it rolls.
    GameObject& ball = FlyingBall("FinaleBall", rig, {}, materials.front(), true);
    ball.SetActive(false);
    finale.Ball = ball.transform();
    finale.Ball1_Skins = BuildSkins(ball.transform(), skins);
    finale.PathPoints = Waypoints("Roll", rig, layout.roll);
    // A tile's look comes from its place in the list but its number from the placement, so the two
    // agree only if the layout lists the tiles in row order.
    for (std::size_t i = 0; i < layout.tiles.size(); ++i)
        finale.TilesScript.push_back(Tile(finale, rig, layout.tiles[i], materials[i]));
    finale.EndBoxScript = Box(finale, rig, layout, materials);

    GameObject& shots = Part("EndCamLerpPoints", rig);
    for (std::size_t i = 0; i < layout.endCamera.size(); ++i) {
        const CameraPoint& point = layout.endCamera[i];
        GameObject& shot = Part("Shot" + std::to_string(i), shots.transform(), point.at);
        // The direction runs from the camera point to its target, so the two must differ for the
        // rotation to have a meaning.
        shot.transform().SetLocalRotation(LookRotation(point.lookAt - point.at));
    }
    // Only the parent is handed over; the shots are its children, created in the layout's order.
    finale.EndCamLerpPoints = shots.transform();
    return finale;
}

} // namespace content::gameplay::finale
