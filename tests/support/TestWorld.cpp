/*
 * Gives each test world a fresh temporary folder with the current store in it, and turns seconds
 * into whole engine ticks.
 */
#include "tests/support/TestWorld.h"

#include <atomic>
#include <cmath>
#include <unistd.h>

namespace testing_support {

namespace {
std::filesystem::path NewTempDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("numroll-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids recur, so a folder left by an earlier run may bear this name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
} // namespace

TestWorld::TestWorld(std::uint64_t seed)
    : dataDir_{NewTempDir()}, store_(std::make_unique<platform::Store>(dataDir_.path)), engine_(seed) {
    platform::Store::SetCurrent(store_.get());
    platform::Log::Clear();
}

platform::Store& TestWorld::ReopenStore() {
    // Destroys the old store before the new one opens the same folder.
    store_.reset();
    store_ = std::make_unique<platform::Store>(dataDir_.path);
    platform::Store::SetCurrent(store_.get());
    return *store_;
}

TestWorld::TempDir::~TempDir() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void TestWorld::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_.Tick(frameTime_);
}

void TestWorld::RunSeconds(double seconds) {
    // The small slack absorbs rounding: 30.0000001 frames run as 30, but 30.5 as 31.
    RunFrames(int(std::ceil(seconds / frameTime_ - 1e-6)));
}

} // namespace testing_support
