// A store saving over and over in a child process is killed at many moments: every time, the file
// left behind reads whole and consistent, holding the last save or the one before, never older.
#include "StoreTestSupport.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::test {
namespace {

constexpr int kKeys = 24;

// Saves generation after generation, each writing every key, until killed; a byte down `done` tells
// each save that has completed.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, int done) {
    Store store(dir);
    for (int generation = store.GetInt("K0", 0) + 1;; ++generation) {
        for (int k = 0; k < kKeys; ++k)
            // append, not "K" + ...: GCC 12 at -O3 warns falsely (-Wrestrict) on the operator.
            store.SetInt(std::string("K").append(std::to_string(k)), generation);
        store.SetString("Padding", std::string(std::size_t(2000 + generation % 7 * 500), 'x'));
        store.Save();
        const char byte = 1;
        if (::write(done, &byte, 1) != 1) ::_exit(3);
    }
}

TEST_F(StoreTest, AChildKilledWhileSavingLeavesTheOldOrTheNewFileWholeEveryTime) {
    int lastGeneration = 0;
    for (int kill = 0; kill < 60; ++kill) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(dir_, done[1]);
        ::close(done[1]);
        // Kill points: after 0 to 2 completed saves, then at a moment spread over the next save.
        const int completed = kill % 3;
        for (int n = 0; n < completed; ++n) {
            char byte = 0;
            ASSERT_EQ(::read(done[0], &byte, 1), 1);
        }
        ::usleep(useconds_t(kill / 3 * 61));
        ::kill(child, SIGKILL);
        ::close(done[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child must die by the kill, not on its own";

        Log::Clear();
        Store store(dir_);
        EXPECT_TRUE(Log::Errors().empty()) << "kill " << kill << ": " << Log::Errors().front();
        const int generation = store.GetInt("K0", 0);
        for (int k = 1; k < kKeys; ++k)
            ASSERT_EQ(store.GetInt(std::string("K").append(std::to_string(k)), 0), generation)
                << "kill " << kill << ": a file mixing two saves";
        EXPECT_GE(generation, lastGeneration + completed) << "kill " << kill << ": a completed save was lost";
        lastGeneration = generation;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
}

} // namespace
} // namespace platform::test
