#include "app/bot/BotPlanner.h"
#include "platform/core/PortableMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

namespace {

constexpr int kLanes = 13;
constexpr std::array<float, 3> kSwitchTimes = {0.35f, 0.7f, 1.05f}; // seconds from now
constexpr float kEdgeMargin = 0.15f;  // kept between the ball's centre and the floor's edge
constexpr float kClearance = 0.1f;    // kept between the ball and a spike
constexpr float kPenaltyPause = 0.7f; // spikes met this soon after a penalty pass unharmed
constexpr float kLoss = 100;          // the run ends
constexpr float kPenalty = 1.3f;      // a number lost, and the ball of it dropped out of reach
constexpr float kInTheWay = 0.15f;
constexpr float kPickup = 0.4f;
constexpr float kSwitchCost = 0.02f;
constexpr float kCentreCost = 0.01f;

using TrackPoint = std::pair<float, float>; // centre line x, half width

TrackPoint TrackNear(const BotView& view, float z, TrackPoint fallback) {
    return view.TrackAt(z).value_or(fallback);
}

float Lag(const SeenPlayer& p) {
    return p.sideGain > 0 ? p.forwardSpeed / p.sideGain : 0;
}

// Where the steering target is for a lane: on its offset from the centre line a little ahead of the ball
// (which lags its target by about that much), held as the controller holds it on straight track.
float TargetX(const SeenPlayer& p, float centre, float half, float offset) {
    const float x = centre + std::clamp(offset, -half, half);
    return p.widthLimited ? std::clamp(x, -0.5f * p.trackWidth, 0.5f * p.trackWidth) : x;
}

// How far from the centre line a lane may lie: as far as the controller's hold on straight track, else
// keeping the ball's centre over the floor with room for its sway (it falls once its centre is off).
float LaneLimit(const BotView& view, const SeenPlayer& p) {
    const float half = TrackNear(view, p.z, {0, 0.5f * p.trackWidth}).second;
    if (p.widthLimited) return std::min(half, 0.5f * p.trackWidth);
    return std::max(0.0f, half - 0.5f * p.radius - kEdgeMargin);
}

float Lane(float limit, int i) {
    return limit * (2.0f * float(i) / float(kLanes - 1) - 1);
}

} // namespace

void LanePlanner::Gather(const BotView& view) {
    things_.clear();
    for (const SeenBall& b : view.balls)
        things_.push_back({Thing::Kind::Ball, b.x, b.z, b.radius, b.radius, b.row});
    for (const SeenBox& s : view.spikes)
        things_.push_back({Thing::Kind::Spikes, s.x, s.z, s.halfX + kClearance, s.halfZ + kClearance, 0});
    for (const SeenPickup& k : view.pickups)
        things_.push_back({Thing::Kind::Pickup, k.x, k.z, k.half, k.half, 0});
    std::sort(things_.begin(), things_.end(),
              [](const Thing& a, const Thing& b) { return a.z - a.halfZ < b.z - b.halfZ; });
    met_.assign(things_.size(), 0);
}

void LanePlanner::Survey(const BotView& view) {
    const SeenPlayer& p = *view.player;
    TrackPoint here = TrackNear(view, p.z, {0, 0.5f * p.trackWidth}), ahead = here;
    for (int k = 0; k < kSteps; ++k) {
        const float z = p.z + p.forwardSpeed * kStep * float(k + 1);
        here = TrackNear(view, z, here);
        ahead = TrackNear(view, z + Lag(p), ahead);
        track_[std::size_t(k)] = {z, here.first, here.second, ahead.first, ahead.second};
    }
}

float LanePlanner::Score(const SeenPlayer& p, float first, float second, float switchAt) {
    const float follow = 1 - platform::math::Exp(-p.sideGain * kStep);
    std::fill(met_.begin(), met_.end(), 0);
    std::size_t passed = 0; // things wholly behind the ball

    float x = p.x, score = 0;
    int row = p.row;
    float calmUntil = p.penaltyRunning ? 0.3f : -1;
    for (int step = 0; step < kSteps; ++step) {
        const TrackStep& at = track_[std::size_t(step)];
        const float t = kStep * float(step + 1), z = at.z;
        const float weight = 1 - 0.3f * t / kLookAhead; // sooner is surer
        x += (TargetX(p, at.aheadCentre, at.aheadHalf, t < switchAt ? first : second) - x) * follow;
        if (!p.widthLimited && std::abs(x - at.centre) > at.half - 0.25f * p.radius)
            return score - kLoss * weight;
        while (passed < things_.size() && things_[passed].z + things_[passed].halfZ + p.radius < z)
            ++passed;
        for (std::size_t i = passed; i < things_.size(); ++i) {
            const Thing& k = things_[i];
            if (k.z - k.halfZ - p.radius > z) break;
            if (met_[i]) continue;
            if (k.kind == Thing::Kind::Ball) {
                const float reach = p.radius + k.halfX;
                if ((x - k.x) * (x - k.x) + (z - k.z) * (z - k.z) > reach * reach) continue;
            } else if (std::abs(x - k.x) > k.halfX + p.radius || k.z + k.halfZ + p.radius < z) {
                continue;
            }
            met_[i] = 1;
            switch (k.kind) {
            case Thing::Kind::Ball:
                if (k.row == row) {
                    ++row;
                    score += weight;
                } else {
                    score -= kInTheWay * weight;
                }
                break;
            case Thing::Kind::Spikes:
                if (t < calmUntil) break;
                if (row == 0) return score - kLoss * weight;
                --row;
                score -= kPenalty * weight;
                calmUntil = t + kPenaltyPause;
                break;
            case Thing::Kind::Pickup:
                score += kPickup * weight;
                break;
            }
        }
    }
    return score;
}

float LanePlanner::Choose(const BotView& view) {
    const SeenPlayer& p = *view.player;
    Gather(view);
    Survey(view);
    const float limit = LaneLimit(view, p);
    float best = offset_, bestScore = -1e9f;
    for (int i = 0; i < kLanes; ++i) {
        const float first = Lane(limit, i);
        float score = Score(p, first, first, kLookAhead);
        for (float switchAt : kSwitchTimes)
            for (int j = 0; j < kLanes; ++j)
                if (j != i) score = std::max(score, Score(p, first, Lane(limit, j), switchAt));
        score -= kSwitchCost * std::abs(first - offset_) + kCentreCost * std::abs(first);
        if (score > bestScore) {
            bestScore = score;
            best = first;
        }
    }
    offset_ = best;
    const TrackPoint ahead = TrackNear(view, p.z + Lag(p), {0, 0.5f * p.trackWidth});
    return TargetX(p, ahead.first, ahead.second, best);
}

} // namespace app
