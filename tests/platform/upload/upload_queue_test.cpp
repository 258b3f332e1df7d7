// The upload queue keeps every line until a batch that holds it is removed, across reopening, torn
// ends, compaction and its cap.
#include "UploadTestSupport.h"
#include "platform/upload/UploadQueue.h"

#include <fstream>

namespace platform::upload::test {
namespace {

// Drives an UploadQueue on a folder through Append, Next and Remove, and reopens it to see what
// survived. Next only shows the oldest lines; they go on waiting until Remove is given that batch,
// so the tests compare event ids before and after. Ids reads them from a batch's body, and Waiting
// drains a folder through a queue of its own. A block that closes its queue plays the end of a
// launch.
std::vector<std::string> Ids(const UploadQueue::Batch& batch) {
    std::vector<std::string> ids;
    for (const auto& event : Events(batch.body))
        ids.push_back(event["event_id"]);
    return ids;
}

// Everything still waiting, in order, taken batch after batch and put back by reopening.
std::vector<std::string> Waiting(const std::filesystem::path& dir) {
    UploadQueue queue(dir, "probe");
    std::vector<std::string> ids;
    for (std::uint64_t at = 0;;) {
        auto batch = queue.Next(1000000, 1 << 30);
        // Stops when nothing is left, and also when a batch begins before the end of the last one,
        // which would count lines twice or loop for ever.
        if (!batch || batch->begin < at) break;
        for (auto& id : Ids(*batch))
            ids.push_back(id);
        at = batch->end;
        queue.Remove(*batch);
    }
    return ids;
}

class Queue : public UploadTest {};

TEST_F(Queue, BatchesHoldTheOldestLinesWithinTheirLimitsAndLeaveOnlyWhenRemoved) {
    UploadQueue queue(dir_, "1");
    EXPECT_FALSE(queue.Next(100, 40000)) << "nothing waits";
    for (int n = 1; n <= 250; ++n)
        ASSERT_TRUE(queue.Append(QueueLine("1", n)));
    EXPECT_EQ(queue.pendingEvents(), 250u);

    // Of the two limits, 100 events is the one reached, so e1 to e100 come out and 150 stay after
    // Remove.
    auto first = queue.Next(100, 40000);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->events, 100u);
    EXPECT_EQ(Ids(*first).front(), "e1");
    EXPECT_EQ(Ids(*first).back(), "e100");
    EXPECT_EQ(Ids(*queue.Next(100, 40000)), Ids(*first)) << "not removed: the same batch again";
    queue.Remove(*first);
    EXPECT_EQ(queue.pendingEvents(), 150u);

    // A byte limit: whole lines only, the body within it.
    auto small = queue.Next(100, 1000);
    ASSERT_TRUE(small);
    EXPECT_LE(small->body.size(), 1000u);
    EXPECT_GT(small->events, 0u);
    EXPECT_EQ(Ids(*small).front(), "e101");
    queue.Remove(*small);
    queue.Remove(*small); // removing twice changes nothing
    EXPECT_EQ(queue.pendingEvents(), 150u - small->events);
}

TEST_F(Queue, ALaterLaunchFindsWhatWasNotRemovedAndCutsATornLastLine) {
    std::size_t removed = 0;
    {
        UploadQueue queue(dir_, "1");
        for (int n = 1; n <= 30; ++n)
            queue.Append(QueueLine("1", n));
        auto batch = queue.Next(10, 40000);
        queue.Remove(*batch);
        removed = batch->events;
    }
    // A kill in the middle of a write leaves part of a line: that event was never logged.
    const auto file = dir_ / "queue.1.jsonl";
    // Opened to append and written without a newline, so the torn text follows 30 whole lines.
    std::ofstream(file, std::ios::app) << "{\"event_id\":\"torn\",\"sess";
    UploadQueue queue(dir_, "2");
    // 10 of 30 were removed, so 20 wait; the torn line is not counted.
    EXPECT_EQ(queue.pendingEvents(), 30 - removed);
    queue.Append(QueueLine("2", 31));
    auto batch = queue.Next(100, 1 << 20);
    ASSERT_TRUE(batch);
    const auto ids = Ids(*batch);
    EXPECT_EQ(ids.front(), "e11");
    EXPECT_EQ(ids.back(), "e31") << "the next line starts on a line of its own";
    // e11 to e31 inclusive: 20 old lines and the new one.
    EXPECT_EQ(ids.size(), 21u);
}

TEST_F(Queue, AnAcknowledgementThatDoesNotFitIsNotTrustedAndEverythingIsSentAgain) {
    {
        UploadQueue queue(dir_, "1");
        for (int n = 1; n <= 5; ++n)
            queue.Append(QueueLine("1", n));
    }
    // The first two differ in their second number, the third names 2 instead of 1, and the last
    // has no numbers; after each, all 5 lines must still wait.
    for (const char* ack : {"1 7\n", "1 999999\n", "2 0\n", "garbage"}) {
        std::ofstream(dir_ / "queue.ack") << ack;
        EXPECT_EQ(Waiting(dir_).size(), 5u) << ack;
        std::ofstream(dir_ / "queue.ack") << "1 0\n";
    }
}

TEST_F(Queue, CompactionKeepsTheWaitingLinesInOrderWhileAppendsGoOn) {
    // The first limit is the cap, here 1 MiB so that nothing is dropped; the second is the
    // acknowledged bytes that set off a compaction.
    UploadQueue queue(dir_, "1", {1 << 20, 2000});
    int next = 1;
    std::vector<std::string> expected;
    for (int round = 0; round < 20; ++round) {
        for (int k = 0; k < 15; ++k, ++next)
            queue.Append(QueueLine("1", next, 40));
        auto batch = queue.Next(10, 1 << 20);
        queue.Remove(*batch); // compacts once 2000 acknowledged bytes pile up
    }
    // 20 rounds append 15 and remove 10 each, so 300 were written, 200 removed and next is 301:
    // e201 to e300 wait.
    for (int n = next - 100; n < next; ++n)
        expected.push_back("e" + std::to_string(n));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        files += entry.path().extension() == ".jsonl";
    EXPECT_EQ(files, 1) << "older generations are removed";
    EXPECT_GT(std::filesystem::file_size(dir_ / "queue.ack"), 0u);
    // Comes after the folder checks, because Waiting removes what it reads.
    EXPECT_EQ(Waiting(dir_), expected);
}

TEST_F(Queue, PastItsCapItDropsTheOldestWholeSessionsFirstAndSaysSoOnce) {
    constexpr std::size_t kCap = 20000;
    for (int session = 1; session <= 3; ++session) {
        UploadQueue queue(dir_, std::to_string(session), {kCap, 1 << 20});
        for (int n = 0; n < 40; ++n)
            queue.Append(QueueLine(std::to_string(session), session * 100 + n, 80));
        queue.Maintain();
    }
    // Three sessions of 6 KB: the cap of 20 KB holds them all.
    EXPECT_EQ(Waiting(dir_).size(), 120u);
    {
        UploadQueue queue(dir_, "4", {kCap, 1 << 20});
        for (int n = 0; n < 40; ++n)
            queue.Append(QueueLine("4", 400 + n, 80));
        queue.Maintain();
        EXPECT_LE(queue.pendingBytes(), kCap);
        // These 160 bring session 4 to 200 lines. At about 150 bytes a line (6 KB for 40) that is
        // 30 KB, so the cap must take this session's own oldest lines too.
        for (int n = 40; n < 200; ++n) {
            queue.Append(QueueLine("4", 400 + n, 80));
            queue.Maintain();
        }
        EXPECT_LE(queue.pendingBytes(), kCap);
    }
    const auto waiting = Waiting(dir_);
    ASSERT_FALSE(waiting.empty());
    // Only the running session is left, and of it the newest events.
    EXPECT_EQ(waiting.back(), "e599");
    for (const std::string& id : waiting)
        EXPECT_GE(std::stoi(id.substr(1)), 400) << id;
    // Maintain ran 161 times in the last block, yet the message may appear only once.
    int said = 0;
    for (const std::string& line : Log::Messages())
        said += line.find("passed its cap") != std::string::npos;
    EXPECT_EQ(said, 1);
}

} // namespace
} // namespace platform::upload::test
