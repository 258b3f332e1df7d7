// The temporary file of a save is this process's own and new: a link planted beside the store is never
// written through, two games saving into one data folder never break each other's saves, and what
// unfinished saves left is cleared without touching the files of live writers.
#include "StoreTestSupport.h"
#include "platform/store/AtomicFile.h"

#include <sys/wait.h>
#include <unistd.h>

namespace platform::test {
namespace {

using StoreTempTest = StoreTest;

std::filesystem::path TempOf(const std::filesystem::path& target, pid_t writer, int n) {
    std::filesystem::path temp = target;
    temp += std::string(store::kTempMark) + std::to_string(writer) + "-" + std::to_string(n);
    return temp;
}

TEST_F(StoreTempTest, ALinkPlantedWhereTheTemporaryFileGoesIsNeverWrittenThrough) {
    const std::filesystem::path victim = dir_ / "victim.txt";
    WriteFile(victim, "precious");
    Store store(dir_);
    // While the game runs: at the name every process once shared, and at this process's next names.
    std::vector<std::filesystem::path> links = {Beside(".tmp")};
    for (int n = 0; n < 8; ++n)
        links.push_back(TempOf(StoreFile(), ::getpid(), n));
    for (const auto& link : links)
        std::filesystem::create_symlink(victim, link);

    for (int save = 1; save <= 3; ++save) {
        store.SetInt("Level", save);
        ASSERT_TRUE(store.Save()) << "save " << save;
    }
    EXPECT_EQ(ReadFile(victim), "precious");
    for (const auto& link : links)
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << link << " is left as it was";
    EXPECT_FALSE(std::filesystem::is_symlink(StoreFile()));
    EXPECT_EQ(Store(dir_).GetInt("Level"), 3);
}

// Two processes on one data folder, each saving as fast as it can: every save of both succeeds and the
// file always reads whole.
TEST_F(StoreTempTest, TwoGamesSavingIntoOneFolderNeverBreakEachOthersSaves) {
    constexpr int kSaves = 300;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const auto saveMany = [&](const char* who) {
        Store store(dir_);
        int failed = 0;
        for (int i = 0; i < kSaves; ++i) {
            store.SetInt(who, i);
            store.SetString("Padding", std::string(std::size_t(1000 + i % 5 * 700), 'x'));
            failed += store.Save() ? 0 : 1;
        }
        return failed;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char byte = 0;
        ::close(go[1]);
        if (::read(go[0], &byte, 1) != 1) ::_exit(3);
        ::_exit(saveMany("Child") == 0 ? 0 : 1);
    }
    ::close(go[0]);
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    ::close(go[1]);
    const int failed = saveMany("Parent");
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(failed, 0) << "saves of this process that failed";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other game's saves must all succeed";
    Log::Clear();
    Store after(dir_);
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
    EXPECT_TRUE(after.HasKey("Parent") || after.HasKey("Child"));
    EXPECT_EQ(TempFilesLeft(), std::vector<std::string>{});
}

TEST_F(StoreTempTest, WhatUnfinishedSavesLeftIsRemovedButALiveWritersFileIsNot) {
    const pid_t dead = fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const pid_t live = ::getppid();
    const std::filesystem::path victim = dir_ / "victim.txt";
    WriteFile(victim, "precious");
    const std::filesystem::path shared = Beside(".tmp");
    std::filesystem::create_symlink(victim, shared);
    WriteFile(TempOf(StoreFile(), dead, 4), "half a save");
    WriteFile(TempOf(StoreFile(), live, 0), "a save in progress");
    WriteFile(TempOf(StoreFile(), live, 1), "written an hour ago");
    std::filesystem::last_write_time(TempOf(StoreFile(), live, 1),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    WriteFile(dir_ / "store.json.tmp-notes", "not a temporary file of ours");

    Store store(dir_);
    EXPECT_EQ(TempFilesLeft(), (std::vector<std::string>{TempOf(StoreFile(), live, 0).filename().string(),
                                                         "store.json.tmp-notes"}));
    EXPECT_EQ(ReadFile(victim), "precious") << "a link is removed, not what it points to";
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

TEST_F(StoreTempTest, AFolderThatCannotTakeTheFileIsFoundBeforeWriting) {
    EXPECT_NO_THROW(store::CheckReplaceable(dir_ / "new.json"));
    EXPECT_THROW(store::CheckReplaceable(dir_), std::system_error) << "a folder in the file's place";
    EXPECT_THROW(store::CheckReplaceable(dir_ / "missing" / "new.json"), std::system_error);
    EXPECT_TRUE(std::filesystem::is_empty(dir_)) << "the check leaves nothing behind";
}

} // namespace
} // namespace platform::test
