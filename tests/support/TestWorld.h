#pragma once
// The fixture of component tests: an engine, a temporary data folder, and helpers to build objects and
// run frames or seconds.
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

#include <filesystem>
#include <string>

namespace testing_support {

class TestWorld {
public:
    explicit TestWorld(std::uint64_t seed = 1);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    platform::Engine& engine() { return engine_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    platform::HeadlessDevice& device() { return static_cast<platform::HeadlessDevice&>(engine_.device()); }

    // Objects made inside Build wake together when it returns, so fields can be set before Awake.
    template <class F> void Build(F&& f) {
        auto batch = engine_.Build();
        f();
    }
    platform::GameObject& Create(std::string name, platform::Transform* parent = nullptr) {
        return engine_.CreateObject(std::move(name), parent);
    }

    // Runs frames of `frameTime` seconds (default 1/60).
    void RunFrames(int frames);
    // Runs whole frames until at least `seconds` of real time have passed.
    void RunSeconds(double seconds);
    void SetFrameTime(double seconds) { frameTime_ = seconds; }
    double frameTime() const { return frameTime_; }

private:
    std::filesystem::path dataDir_;
    platform::Engine engine_;
    double frameTime_ = 1.0 / 60.0;
};

} // namespace testing_support
