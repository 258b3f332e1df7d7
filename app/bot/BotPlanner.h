#pragma once
// The bot's steering choice. Each frame it tries plans of two lanes (offsets from the track's centre
// line): one now, another from a later moment on. For each it rolls the ball forward for a short
// look-ahead as the controller would move it, and scores what the ball would meet in order: a ball of
// its number merges (and the next one may then match), a ball of another number is in the way, a spike
// costs a number or ends the run at 2, a pickup is worth a little, leaving the floor ends the run. The
// first lane of the best plan is steered for; a small cost on switching keeps the choice steady.
#include "app/bot/BotView.h"

#include <array>
#include <vector>

namespace app {

class LanePlanner {
public:
    static constexpr float kLookAhead = 2.0f; // seconds
    static constexpr float kStep = 0.04f;

    // The world x the steering target should have now; the ball must be in play.
    float Choose(const BotView& view);

private:
    // What the ball may meet, from the view, in the order of their nearest z.
    struct Thing {
        enum class Kind { Ball, Spikes, Pickup } kind;
        float x, z, halfX, halfZ;
        int row;
    };
    // The track where the ball will be at each step of the look-ahead, the same for every plan.
    struct TrackStep {
        float z, centre, half, aheadCentre, aheadHalf;
    };
    static constexpr int kSteps = int(kLookAhead / kStep);

    void Gather(const BotView& view);
    void Survey(const BotView& view);
    float Score(const SeenPlayer& p, float first, float second, float switchAt);

    std::vector<Thing> things_;
    std::array<TrackStep, kSteps> track_{};
    std::vector<char> met_;
    float offset_ = 0; // the first lane of the plan chosen last
};

} // namespace app
