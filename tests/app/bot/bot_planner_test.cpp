// The bot's choice of lane from what it sees, played against a still scene as the controller would move
// the ball: it goes for a ball it can merge, then the next in order, around spikes unless the merge behind
// them is worth the number they take, and keeps over the floor where the width limit is off.
#include "app/bot/BotPlanner.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using app::BotView;

constexpr float kSpeed = 6, kGain = 10, kRadius = 0.5f;

// A ball of `row` at z = 2 rolling at 6 units/s on a straight floor 5 wide.
BotView Straight(int row) {
    BotView view;
    app::SeenPlayer p{0, 2, kRadius, row};
    p.rolling = true;
    p.forwardSpeed = kSpeed;
    p.sideGain = kGain;
    p.trackWidth = 4;
    view.player = p;
    view.floors.push_back({0, 50, 0, 50, 2.5f});
    return view;
}

app::SeenBox Spikes(float x, float z, float width) {
    return {x, z + 0.3f, 0.5f * width, 0.3f};
}

struct Drove {
    std::vector<std::pair<float, float>> path; // x, z
    std::vector<int> merged;                   // rows merged, in order
};

// Looks every 0.05 s for two seconds; between looks the ball follows the target as the controller pulls
// it, and a ball of its number that it touches merges (and leaves the view).
Drove Drive(BotView view) {
    app::LanePlanner planner;
    Drove run;
    app::SeenPlayer& p = *view.player;
    for (int look = 0; look < 40; ++look) {
        const float target = planner.Choose(view);
        for (int k = 0; k < 5; ++k) {
            p.x += (target - p.x) * (1 - std::exp(-kGain * 0.01f));
            p.z += kSpeed * 0.01f;
            run.path.push_back({p.x, p.z});
            for (std::size_t i = 0; i < view.balls.size(); ++i) {
                const app::SeenBall& b = view.balls[i];
                if (b.row != p.row || std::hypot(p.x - b.x, p.z - b.z) > kRadius + b.radius) continue;
                run.merged.push_back(p.row++);
                view.balls.erase(view.balls.begin() + std::ptrdiff_t(i));
                break;
            }
        }
    }
    return run;
}

bool Touches(const Drove& run, const app::SeenBox& s) {
    for (auto [x, z] : run.path)
        if (std::abs(x - s.x) < s.halfX + kRadius && std::abs(z - s.z) < s.halfZ + kRadius) return true;
    return false;
}

TEST(BotPlanner, GoesForTheBallsItCanMergeInOrder) {
    BotView one = Straight(1);
    one.balls.push_back({-1.5f, 8, 0.5f, 1});
    EXPECT_EQ(Drive(one).merged, std::vector<int>{1}) << "a ball of its number on the left";

    BotView chain = Straight(1);
    chain.balls.push_back({1.5f, 7, 0.5f, 1});
    chain.balls.push_back({-1.5f, 12, 0.5f, 2});
    chain.balls.push_back({0, 9.5f, 0.5f, 3}); // not yet its number when it passes
    EXPECT_EQ(Drive(chain).merged, (std::vector<int>{1, 2})) << "one side, then the other";
}

TEST(BotPlanner, PassesSpikesUnlessTheyCannotBeAvoided) {
    BotView middle = Straight(2);
    middle.spikes.push_back(Spikes(0, 7, 2));
    EXPECT_FALSE(Touches(Drive(middle), middle.spikes[0])) << "around spikes in the middle";

    // Behind the spikes lies the half they would leave: taking both costs a number and wins nothing.
    BotView behind = Straight(2);
    behind.spikes.push_back(Spikes(1.5f, 6, 2));
    behind.balls.push_back({1.5f, 9, 0.5f, 1});
    const Drove run = Drive(behind);
    EXPECT_FALSE(Touches(run, behind.spikes[0]));
    EXPECT_TRUE(run.merged.empty());
}

TEST(BotPlanner, KeepsOverTheFloorWhereTheWidthLimitIsOff) {
    BotView moved = Straight(0);
    moved.player->widthLimited = false;
    moved.player->x = 3;
    moved.floors = {{3, 50, 0, 50, 2.5f}};   // the track has moved 3 to the right
    moved.balls.push_back({-1, 8, 0.5f, 0}); // beyond the floor's edge: out of reach
    const Drove run = Drive(moved);
    EXPECT_TRUE(run.merged.empty());
    for (auto [x, z] : run.path)
        ASSERT_LE(std::abs(x - 3), 2.5f) << "left the floor at z = " << z;
}

} // namespace
