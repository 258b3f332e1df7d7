#pragma once
// The fixture of component tests: an engine, a temporary data folder, and helpers to build objects and
// run frames or seconds.
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/Store.h"

#include <filesystem>
#include <string>

namespace testing_support {

class TestWorld {
public:
    explicit TestWorld(std::uint64_t seed = 1);
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    platform::Engine& engine() { return engine_; }
    const std::filesystem::path& dataDir() const { return dataDir_.path; }
    // The store of the temp data folder, set as the current one.
    platform::Store& store() { return *store_; }
    // Saves and reopens the store from its file, as a new launch of the app would.
    platform::Store& ReopenStore();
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
    // Removed last, after the engine and the store are gone.
    struct TempDir {
        std::filesystem::path path;
        ~TempDir();
    } dataDir_;
    std::unique_ptr<platform::Store> store_;
    platform::Engine engine_;
    double frameTime_ = 1.0 / 60.0;
};

} // namespace testing_support
