// The glass wall finale's objects: the first ball at the end point, the spring and the swing with the
// second ball on its front seat, the end ball, one end effect per ball index and the numbered walls.
#include "content/gameplay/FinaleBuild.h"
#include "game/level/GlassScript.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <string>

namespace content::gameplay::finale {

using namespace platform;

namespace {

constexpr float kWallSpringRestY = 0.3f; // the spring waits compressed until the finale raises it
constexpr float kSpringGap = 0.1f;       // between the raised spring and the swing's pivot
constexpr Vec3 kPlank{0.8f, 0.15f, 3.2f};
constexpr float kPlankY = 0.12f;   // the plank's centre above the pivot, under the seats
constexpr Vec3 kWallSize{4, 3, 1}; // the wall's trigger volume
constexpr float kPaneThickness = 0.15f;
constexpr Color kGlassTint{0.75f, 0.9f, 1, 0.45f};
constexpr const char* kWaitingLabel = "?";
constexpr Color kWaitingColor{0.92f, 0.92f, 0.95f, 1};

int RowOf(int number) {
    int row = 0;
    while ((2 << row) < number)
        ++row;
    return row;
}

void Spring(game::FinishScenario& finale, Transform& rig, const GlassWallLayout& layout) {
    GameObject& spring = Part("Spring", rig, layout.spring);
    const float height = layout.swing.y - layout.spring.y - kSpringGap;
    GameObject& coil = Part("Coil", spring.transform(), {0, 0.5f * height, 0});
    coil.transform().SetLocalScale({0.4f, height, 0.4f});
    Look(coil, "cylinder", {Paint("Spring", {0.6f, 0.6f, 0.65f, 1})});
    spring.transform().SetLocalScale({1, kWallSpringRestY, 1});
    finale.Spring = spring.transform();
}

void Swing(game::FinishScenario& finale, Transform& rig, const GlassWallLayout& layout,
           const std::vector<Skin>& skins, const RowMaterials& look) {
    GameObject& swing = Part("Swing", rig, layout.swing);
    GameObject& plank = Part("Plank", swing.transform(), {0, kPlankY, 0});
    plank.transform().SetLocalScale(kPlank);
    Look(plank, "cube", {Paint("Plank", {0.55f, 0.35f, 0.2f, 1})});
    finale.Swing = swing.transform();

    // The second ball waits on the front seat; its body (child 0) spins in flight, child 1 is where the
    // camera looks.
    GameObject& ball2 = FlyingBall("FinaleBall2", swing.transform(), kSwingFrontSeat, look, false);
    Part("LookAt", ball2.transform());
    finale.Ball2 = ball2.transform();
    finale.Ball2_Skins = BuildSkins(ball2.transform().GetChild(0), skins);
}

game::GlassScript& Wall(game::FinishScenario& finale, Transform& walls, const GlassWallPlacement& placement,
                        const RowMaterials& look) {
    GameObject& wall = Part("Wall" + std::to_string(placement.number), walls, placement.at);
    auto& volume = wall.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = kWallSize;
    // The pane that turns solid at the final wall: a box collider added to it takes its scale.
    Part("Pane", wall.transform()).transform().SetLocalScale({kWallSize.x, kWallSize.y, kPaneThickness});

    auto& glass = wall.AddComponent<game::GlassScript>();
    glass.FinishScenarioScript = finale;
    glass.BallCurrentNo = placement.number;
    glass.GlassNum = placement.number;
    GameObject& intact = Part("Glass", wall.transform());
    intact.transform().SetLocalScale({kWallSize.x, kWallSize.y, kPaneThickness});
    Look(intact, "cube", {Paint("Glass", kGlassTint, true), look.number});
    glass.Glass = intact;
    // The pane's shards over all of its place, so that a wall is seen breaking.
    GameObject& broken = Part("GlassBroken", wall.transform(), {}, false);
    broken.transform().SetLocalScale({kWallSize.x, kWallSize.y, 1});
    Look(broken, "shards", {Paint("GlassShards", kGlassTint, true)});
    broken.AddComponent<ParticleSystem>().playOnAwake = true;
    glass.GlassBroken = broken;
    return glass;
}

} // namespace

game::FinishScenario& BuildGlassWalls(Transform& rig, const GlassWallLayout& layout,
                                      const std::vector<Skin>& skins,
                                      const std::vector<RowMaterials>& materials) {
    auto& finale = rig.gameObject().AddComponent<game::FinishScenario>();
    finale.PlayonAwake = true;
    finale.CV = FinaleCamera(rig);

    // The first ball takes over from the player ball at the end point and lands on the back seat.
    GameObject& ball = Part("FinaleBall", rig, {}, false);
    AddBallBody(ball, materials.front());
    finale.Ball = ball.transform();
    finale.Ball1_Skins = BuildSkins(ball.transform(), skins);
    Spring(finale, rig, layout);
    // The second ball takes the player's number only as it is launched: until then it waits on the swing
    // as a question, not as a 2 beside the player's own number.
    Swing(finale, rig, layout, skins, BallMaterials(kWaitingLabel, kWaitingColor));
    std::vector<Vec3> flight = layout.flight;
    flight.push_back(layout.swing + kSwingBackSeat);
    finale.PathPoints = Waypoints("Flight", rig, flight);
    finale.PathPoints1 = Waypoints("Flight2_", rig, layout.flight2);

    // Takes the flying ball's place at the final wall and drops.
    GameObject& endBall = Part("EndBall", rig, {}, false);
    AddBallBody(endBall, materials.front());
    endBall.AddComponent<Rigidbody>();
    endBall.AddComponent<SphereCollider>().radius = 0.5f;
    finale.EndBall = endBall;
    finale.EndBallScreen = BuildSkins(endBall.transform(), skins);

    GameObject& walls = Part("Walls", rig);
    std::vector<Vec3> effectAt(materials.size(), Vec3(0, 0, 0));
    for (const GlassWallPlacement& placement : layout.walls) {
        const int row = RowOf(placement.number);
        Wall(finale, walls.transform(), placement, materials[std::size_t(row)]);
        effectAt[std::size_t(row)] = placement.at;
    }
    for (std::size_t row = 0; row < materials.size(); ++row)
        finale.endParticle.push_back(Effect("EndParticle" + std::to_string(2 << row), rig, effectAt[row]));
    return finale;
}

} // namespace content::gameplay::finale
