// A child appending to the queue, sending batches and compacting is killed at many moments: every
// time, a later launch finds each completed append that no removed batch held, in order, once, and
// nothing that a removed batch held.
#include "UploadTestSupport.h"
#include "platform/upload/UploadQueue.h"

#include <csignal>
#include <sys/wait.h>

namespace platform::upload::test {
namespace {

// Appends line after line; every 7 appends takes a batch of up to 5 and removes it, compacting often.
// One byte down `done` per completed append ('a') and per event of a removed batch ('r').
[[noreturn]] void QueueForever(const std::filesystem::path& dir, int done) {
    UploadQueue queue(dir, "1", {1 << 20, 600});
    for (int n = 1;; ++n) {
        if (!queue.Append(QueueLine("1", n, 30 + n % 50))) ::_exit(3);
        if (::write(done, "a", 1) != 1) ::_exit(3);
        if (n % 7 == 0) {
            auto batch = queue.Next(5, 1 << 20);
            if (!batch) ::_exit(4);
            queue.Remove(*batch);
            for (std::size_t k = 0; k < batch->events; ++k)
                if (::write(done, "r", 1) != 1) ::_exit(3);
        }
    }
}

class QueueKill : public UploadTest {};

TEST_F(QueueKill, AKillAtAnyMomentLosesNoQueuedEventAndBringsNoRemovedOneBack) {
    for (int kill = 0; kill < 60; ++kill) {
        const auto dir = dir_ / std::to_string(kill);
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            QueueForever(dir, done[1]);
        }
        ::close(done[1]);
        // Kill points: after a few appends, then spread over compactions.
        int appended = 0, removed = 0;
        char byte = 0;
        while (appended < 3 + kill % 5 && ::read(done[0], &byte, 1) == 1)
            (byte == 'a' ? appended : removed)++;
        ::usleep(useconds_t(kill * 97));
        ::kill(child, SIGKILL);
        while (::read(done[0], &byte, 1) == 1)
            (byte == 'a' ? appended : removed)++;
        ::close(done[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the child must die by the kill";

        Log::Clear();
        UploadQueue queue(dir, "2");
        EXPECT_TRUE(Log::Errors().empty()) << "kill " << kill << ": " << Log::Errors().front();
        std::vector<int> waiting;
        if (auto batch = queue.Next(1000000, 1 << 30))
            for (const auto& event : Events(batch->body)) // a torn line would not parse
                waiting.push_back(std::stoi(event["event_id"].get<std::string>().substr(1)));
        ASSERT_FALSE(waiting.empty() && appended > removed + 5) << "kill " << kill << ": queued events lost";
        if (waiting.empty()) continue;
        // Removed events are the oldest ones: what waits starts after them (a removal cut short by the
        // kill may have taken up to one batch more) and runs on without a gap to the last append.
        EXPECT_GT(waiting.front(), removed) << "kill " << kill << ": a removed event came back";
        EXPECT_LE(waiting.front(), removed + 6) << "kill " << kill << ": an event never removed is missing";
        for (std::size_t i = 1; i < waiting.size(); ++i)
            ASSERT_EQ(waiting[i], waiting[i - 1] + 1) << "kill " << kill << ": a gap or a repeat";
        EXPECT_GE(waiting.back(), appended) << "kill " << kill << ": a completed append was lost";
        EXPECT_LE(waiting.back(), appended + 1) << "kill " << kill;
    }
}

} // namespace
} // namespace platform::upload::test
