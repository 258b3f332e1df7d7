// A level's parent object: the floor of each section, the curved-section volumes, the finish volume, the
// end point and the level's finale. The track starts at z = 0 on the centre line x = 0 and runs along +z;
// a curved section moves the centre line sideways by its shift.
#include "content/gameplay/GamePlayBuild.h"
#include "content/shared/SceneParts.h"
#include "game/level/CurvedMission.h"
#include "game/level/FinishScenario.h"
#include "game/level/FinishScenario2.h"
#include "game/level/LevelData.h"
#include "platform/core/PortableMath.h"
#include "platform/physics/Collider.h"

#include <cmath>
#include <string>

namespace content::gameplay {

using namespace platform;

namespace {

constexpr float kFloorThickness = 1;
constexpr float kVolumeHeight = 3;
constexpr float kVolumeDepth = 1;
constexpr float kStageLength = 20; // floor beyond the finish where the finale plays
// A curved floor's drawn top lies this far below the straight floors' where it laps over them: two
// coplanar tops there would crawl in dashes of both as the camera moves.
constexpr float kCurveLookSink = 0.01f;

// A floor box whose top is at y = 0, centred at (x, z), `length` long, turned `yaw` degrees; its body is
// the collider, drawn `lookSink` lower.
void Floor(Transform& parent, const std::string& name, float x, float z, float width, float length,
           float yaw = 0, float lookSink = 0) {
    GameObject& floor =
        Block(name, parent, {x, -0.5f * kFloorThickness, z}, {width, kFloorThickness, length});
    floor.transform().SetLocalRotation(Euler(0, yaw, 0));
    floor.AddComponent<BoxCollider>();
    GameObject& look =
        lookSink > 0 ? Part(name + "Look", floor.transform(), {0, -lookSink / kFloorThickness, 0}) : floor;
    look.AddComponent<MeshRenderer>().mesh = "cube";
}

// A trigger volume across the track whose front face is at z.
GameObject& Volume(Transform& parent, const std::string& name, float x, float z, float width) {
    GameObject& volume = Block(name, parent, {x, 0.5f * kVolumeHeight, z + 0.5f * kVolumeDepth},
                               {width, kVolumeHeight, kVolumeDepth});
    volume.AddComponent<BoxCollider>().isTrigger = true;
    return volume;
}

void CurveVolume(Transform& parent, int index, const Section& section, float x, float z, float width,
                 float newCentre) {
    auto& curve = Volume(parent, "CurveVolume" + std::to_string(index), x, z, width)
                      .AddComponent<game::CurvedMission>();
    curve.XAxis = newCentre;
    curve.isSetCameraToLeft = section.camera == CurveCamera::Left;
    curve.isResetCamera = section.camera == CurveCamera::Reset;
    curve.isStraightCurve = section.camera == CurveCamera::Shift;
    curve.straigthCurveLerpValue = section.seconds;
}

// The floor of a curved section: one box turned from the old centre line to the new one, lengthened so
// its corners cover the joints with the straight floors on either side.
void CurvedFloor(Transform& parent, int index, const Section& section, float x, float z, float width) {
    const float yaw = math::Atan2(section.shift, section.length);
    const float length = math::Hypot(section.length, section.shift) + width * std::abs(math::Tan(yaw));
    Floor(parent, "Curve" + std::to_string(index), x + 0.5f * section.shift, z + 0.5f * section.length, width,
          length, glm::degrees(yaw), kCurveLookSink);
}

} // namespace

GameObject& BuildLevel(const Level& level, int row, const std::vector<Skin>& skins,
                       const std::vector<RowMaterials>& materials) {
    GameObject& parent = Engine::Current().CreateObject("Level" + std::to_string(row + 1));
    Transform& root = parent.transform();
    float x = 0, z = 0;
    for (std::size_t i = 0; i < level.sections.size(); ++i) {
        const Section& s = level.sections[i];
        const int index = int(i);
        if (!s.curved) {
            Floor(root, "Straight" + std::to_string(index), x, z + 0.5f * s.length, level.width, s.length);
        } else {
            CurveVolume(root, index, s, x, z, level.width, x + s.shift);
            CurvedFloor(root, index, s, x, z, level.width);
            x += s.shift;
        }
        z += s.length;
    }
    Floor(root, "FinaleStage", x, z + 0.5f * kStageLength, level.width, kStageLength);
    Volume(root, "Finish", x, z - kVolumeDepth, level.width).tag = "Finish";

    GameObject& end = Engine::Current().CreateObject("EndPos", &root);
    end.transform().SetLocalPosition(Vec3(x, 0, z) + level.endPoint);

    auto& data = parent.AddComponent<game::LevelData>();
    data.EndPos = end.transform();
    data.completeScreenBg = level.completePicture;
    data.isCurved = level.isCurved();
    data.isFinishScanario2 = level.finale == Finale::Tiles;
    BuildFinale(level, data, root, end.transform().localPosition(), skins, materials);
    parent.SetActive(false);
    return parent;
}

} // namespace content::gameplay
