#include "game/infinity/DrawnChain.h"

#include "game/infinity/SnakeFollower.h"
#include "game/infinity/VectorSlerp.h"

#include <algorithm>
#include <cmath>

namespace game {

using namespace platform;

// The drawn pose kept for `part`, looked for from where the last one was found: the chain changes only by
// a part put in or taken out behind the leading entry, so the search almost always ends at once.
const DrawnChain::Part* DrawnChain::Kept(const Transform& part, std::size_t& from) const {
    for (std::size_t n = 0; n < parts_.size(); ++n) {
        const std::size_t i = (from + n) % parts_.size();
        if (parts_[i].transform.get() != &part) continue;
        from = i + 1;
        return &parts_[i];
    }
    return nullptr;
}

// The chain's follow over `frameTime`, in moves of at most kLongestMove behind a leader that goes from
// where it was drawn last to where it is drawn now. The follow's step depends on its length (a longer one
// lets a part fall farther behind, a stall's throws it past the ball and back), so short moves of about the
// same length keep the drawn chain's spacing the same in every frame, whatever the display's rate or a late
// frame.
void DrawnChain::Follow(const SnakeFollower& chain, Vec3 leaderAt, Quat leaderRotation, float frameTime) {
    const int moves = std::clamp(int(std::ceil(frameTime / kLongestMove - 1e-4f)), 1, kMostMoves);
    const float moveTime = frameTime / float(moves);
    for (int m = 1; m <= moves; ++m) {
        const float along = float(m) / float(moves);
        Vec3 ahead = glm::mix(leader_, leaderAt, along);
        Quat aheadRotation = Slerp(leaderRotation_, leaderRotation, along);
        const float height = ahead.y - SnakeFollower::kBelowLeader;
        for (Part& p : parts_) {
            const float t = chain.FollowFactor(Distance(p.position, ahead), moveTime);
            if (!p.fresh && t != 0) {
                const glm::dvec3 target(ahead.x, height, ahead.z);
                p.position = Vec3(SlerpVector(glm::dvec3(p.position), target, double(t)));
                p.rotation = Slerp(p.rotation, aheadRotation, t);
            }
            ahead = p.position;
            aheadRotation = p.rotation;
        }
    }
}

void DrawnChain::Place(const SnakeFollower& chain, DrawnPoses& drawn) {
    const auto& body = chain.bodyParts;
    const Transform* leader = body.empty() ? nullptr : body[0].get();
    if (!leader) return;
    const Vec3 leaderAt = drawn.Position(*leader);
    const Quat leaderRotation = drawn.Rotation(*leader);
    const Vec3 shift = leaderAt - leader->position();
    const std::int64_t frame = drawn.engine().frameCount();
    // Drawn again in the same frame (a full-screen advert holds the game): nothing moves. After frames that
    // were not drawn, every part starts again from the simulation's.
    const bool again = frame == frame_, onward = frame == frame_ + 1;
    frame_ = frame;
    if (!onward && !again) leader_ = leaderAt, leaderRotation_ = leaderRotation;
    next_.clear();
    std::size_t from = 0;
    for (std::size_t i = 1; i < body.size(); ++i) {
        Transform* part = body[i].get();
        if (!part) continue;
        const Part* kept = again || onward ? Kept(*part, from) : nullptr;
        next_.push_back(kept ? Part{kept->transform, kept->position, kept->rotation, false}
                             : Part{Ref<Transform>(*part), part->position() + shift, part->rotation(), true});
    }
    parts_.swap(next_);
    if (!again) Follow(chain, leaderAt, leaderRotation, float(drawn.engine().deltaTime()));
    leader_ = leaderAt;
    leaderRotation_ = leaderRotation;
    for (const Part& p : parts_)
        drawn.Place(*p.transform, p.position, p.rotation);
}

} // namespace game
