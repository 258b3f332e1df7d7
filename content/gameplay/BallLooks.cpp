// Materials and loose-ball templates of the level ball table.
#include "content/gameplay/GamePlayBuild.h"
#include "game/level/BallPhysics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <string>

namespace content::gameplay {

using namespace platform;

std::vector<RowMaterials> MakeBallMaterials(const std::vector<BallRow>& balls) {
    std::vector<RowMaterials> out;
    for (const BallRow& row : balls)
        out.push_back(BallMaterials(std::to_string(row.number), row.color));
    return out;
}

std::vector<game::GameManager::BallsInfo> BuildBallTable(const std::vector<BallRow>& balls,
                                                         const std::vector<RowMaterials>& materials) {
    Engine& engine = Engine::Current();
    std::vector<game::GameManager::BallsInfo> table;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const BallRow& row = balls[i];
        // The template is the half a spiked player drops. It is not tagged "Ball": dropped beside the
        // player with the player's new number, it would merge straight back. The level's loose balls are
        // copies tagged "Ball".
        GameObject& ball = engine.CreateTemplate("Ball" + std::to_string(row.number));
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>().radius = 0.5f * row.scale;
        GameObject& body = engine.CreateObject("Body", &ball.transform());
        body.transform().SetLocalScale(Vec3(row.scale));
        auto& number = ball.AddComponent<game::BallPhysics>();
        number.BallScale = row.scale;
        number.BallIndex = int(i);
        number.BallCurrentNo = row.number;
        number.Ballbody = AddBallBody(body, materials[i]);

        game::GameManager::BallsInfo info;
        info.ballName = row.name;
        info.Ball = ball;
        info.BallScale = row.scale;
        info.BallColorMat = materials[i].color;
        info.BallNoMat = materials[i].number;
        table.push_back(std::move(info));
    }
    return table;
}

} // namespace content::gameplay
