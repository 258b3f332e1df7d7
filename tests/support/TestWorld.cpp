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
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
} // namespace

TestWorld::TestWorld(std::uint64_t seed) : dataDir_(NewTempDir()), engine_(seed) {
    platform::Log::Clear();
}

TestWorld::~TestWorld() {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

void TestWorld::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_.Tick(frameTime_);
}

void TestWorld::RunSeconds(double seconds) {
    RunFrames(int(std::ceil(seconds / frameTime_ - 1e-6)));
}

} // namespace testing_support
