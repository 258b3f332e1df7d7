#pragma once
// The endless chain as it is drawn: the chain's own follow, run once a drawn frame on where the player ball
// is drawn (between its fixed steps) instead of where its last step left it, so each part moves on as
// steadily as the ball. Drawing only: the chain's parts stay where the simulation puts them.
#include "platform/core/DrawnPoses.h"

#include <cstdint>
#include <vector>

namespace game {

class SnakeFollower;

class DrawnChain {
public:
    // Places every body part of `chain` for this drawn frame.
    void Place(const SnakeFollower& chain, platform::DrawnPoses& drawn);

private:
    struct Part {
        platform::Ref<platform::Transform> transform;
        platform::Vec3 position;
        platform::Quat rotation;
        bool fresh; // new to the drawn chain this frame: it starts where the simulation's part is
    };
    static constexpr float kLongestMove = 1.0f / 240; // seconds
    static constexpr int kMostMoves = 24;             // the longest frame the engine takes, 0.1 s

    const Part* Kept(const platform::Transform& part, std::size_t& from) const;
    void Follow(const SnakeFollower& chain, platform::Vec3 leaderAt, platform::Quat leaderRotation,
                float frameTime);

    std::vector<Part> parts_, next_; // the chain's order, newest first
    std::int64_t frame_ = -2;        // the engine frame last placed
    platform::Vec3 leader_{0, 0, 0}; // where the leading entry was drawn then
    platform::Quat leaderRotation_ = platform::IdentityQuat();
};

} // namespace game
