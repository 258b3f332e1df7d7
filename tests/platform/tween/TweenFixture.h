#pragma once
// A world whose frames last 1/16 s, so tween times add up exactly, and a few helpers.
#include "platform/tween/Tweens.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

namespace platform::tween::test {

inline constexpr double kFrame = 1.0 / 16;

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { world.SetFrameTime(kFrame); }

    Transform& NewTransform(const char* name = "Box", Transform* parent = nullptr) {
        return world.Create(name, parent).transform();
    }
    // Runs whole frames for `seconds` (a multiple of the frame time).
    void Run(double seconds) { world.RunFrames(int(std::lround(seconds / kFrame))); }

    testing_support::TestWorld world;
};

} // namespace platform::tween::test
