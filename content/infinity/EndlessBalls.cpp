// The endless ball table (materials and templates) and the manager that holds it.
#include "content/infinity/InfinityBuild.h"
#include "content/shared/PlayerParts.h"
#include "game/infinity/BallPhysicsInfinite.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace content::infinity {

using namespace platform;

namespace {
constexpr float kChainPartScale = 0.9f; // of the row's ball
} // namespace

// Builds one entry per row, in row order, so a row's index in the table equals the BallIndex of
// its ball. The templates made here are what BuildLooseBall copies.
std::vector<game::InfiniteModeManager::BallsInfo> BuildEndlessTable(const InfinityData& data) {
    Engine& engine = Engine::Current();
    std::vector<game::InfiniteModeManager::BallsInfo> table;
    for (int row = 0; row < data.rows(); ++row) {
        // The looks repeat every kNumbersPerTier rows, while the suffix comes from the row's tier;
        // data must hold an entry for each index used.
        const NumberLook& look = data.numbers[std::size_t(row % kNumbersPerTier)];
        const std::string label = std::to_string(RowNumber(row)) + data.tiers[std::size_t(RowTier(row))];
        const RowMaterials materials = BallMaterials(label, look.color);

        GameObject& ball = engine.CreateTemplate("Ball" + label);
        ball.AddComponent<Rigidbody>();
        // The collider is on the unscaled root and only the Body child is scaled, so the radius
        // has to carry the scale itself: a scale of 1.2 gives 0.6.
        ball.AddComponent<SphereCollider>().radius = 0.5f * look.scale;
        GameObject& body = engine.CreateObject("Body", &ball.transform());
        body.transform().SetLocalScale(Vec3(look.scale));
        auto& number = ball.AddComponent<game::BallPhysicsInfinite>();
        // A plain copy of this template counts as a dropped ball; BuildLooseBall clears the flag
        // on the copies that stay in a patch.
        number.isdeductBall = true;
        number.BallScale = look.scale;
        number.BallIndex = row;
        number.BallCurrentNo = RowNumber(row);
        number.Counter_Index = RowTier(row);
        number.Ballbody = AddBallBody(body, materials);

        GameObject& part = engine.CreateTemplate("SnakeBall" + label);
        // Here the object itself is scaled, having no collider or child body: a row scale of 2
        // gives a chain part of 1.8.
        part.transform().SetLocalScale(Vec3(kChainPartScale * look.scale));
        AddBallBody(part, materials);

        game::InfiniteModeManager::BallsInfo info;
        info.ballName = label;
        info.SnakeBall = part;
        info.Ball = ball;
        info.BallScale = look.scale;
        info.BallCountNo = RowNumber(row);
        info.BallColorMat = materials.color;
        info.BallNoMat = materials.number;
        table.push_back(std::move(info));
    }
    return table;
}

game::InfiniteModeManager& BuildEndlessManager(const InfinityData& data) {
    auto& manager =
        Engine::Current().CreateObject("InfiniteModeManager").AddComponent<game::InfiniteModeManager>();
    // The table has to be filled before BuildEndlessPlayer runs, as that takes the first row for
    // the player.
    manager._BallsInfo = BuildEndlessTable(data);
    // Names are added in table order, so both lists share the row index.
    for (const auto& row : manager._BallsInfo)
        manager.BallName_Counter.push_back(row.ballName);
    return manager;
}

} // namespace content::infinity
