#pragma once
// The upload queue: events waiting for a collector, kept in the data folder so that neither a kill nor
// a closed app loses one. Lines are appended to `queue.<generation>.jsonl`; `queue.ack` holds how far
// the collector has taken them ("<generation> <offset>"). An event counts as logged once its whole line
// is written (a line cut short by a kill is cut off on the next start: it was never logged); a kill
// between a send and its acknowledgement sends the same lines again, ids and all, and the collector
// keeps each id once. Compaction writes the lines still waiting into the next generation's file and
// renames it into place, which is the moment it takes over; older generations are then removed.
// Past its cap the queue drops the oldest whole sessions (the current one last), and says so once.
//
// One thread appends (the game's; any thread may, one at a time); one thread uploads (Next, Remove,
// Maintain): the uploader's worker, or the page's main thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform::upload {

struct QueueLimits {
    std::size_t capBytes = 5 * 1024 * 1024;
    // Acknowledged bytes at the file's start that make compaction worth its copy.
    std::size_t compactAfterBytes = 1024 * 1024;
};

class UploadQueue {
public:
    // A batch of waiting lines as the collector takes them: {"events":[…]}.
    struct Batch {
        std::string body;
        std::size_t events = 0;
        std::uint64_t generation = 0, begin = 0, end = 0;
    };

    // Opens (or makes) the queue in `directory`; `session` is the running session, dropped last when the
    // queue is full. Throws std::system_error naming the file when the folder cannot be used.
    UploadQueue(std::filesystem::path directory, std::string session, QueueLimits limits = {});
    ~UploadQueue();
    UploadQueue(const UploadQueue&) = delete;
    UploadQueue& operator=(const UploadQueue&) = delete;

    // Appends one line (ending in '\n'). Returns once it is in the file. A write that fails is undone
    // and logged once; the event is then not queued.
    bool Append(std::string_view line);

    // The oldest waiting lines, at most `maxEvents` of them in a body of at most `maxBytes`; empty when
    // nothing waits.
    std::optional<Batch> Next(std::size_t maxEvents, std::size_t maxBytes);
    // The batch left the queue (acknowledged, or refused for good). A batch from before a compaction
    // is ignored.
    void Remove(const Batch& batch);
    // Compacts when the acknowledged part is large, and applies the cap.
    void Maintain();

    std::size_t pendingBytes() const { return end_.load() - ack_.load(); }
    std::size_t pendingEvents() const { return pending_.load(); }
    const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path FileOf(std::uint64_t generation) const;
    void Open();
    void WriteAck();
    void Compact(bool applyCap);

    std::filesystem::path directory_;
    std::string session_;
    QueueLimits limits_;
    std::mutex appendMutex_; // the append descriptor, the generation and the end
    int appendFd_ = -1;
    int readFd_ = -1;
    std::uint64_t generation_ = 1;
    std::atomic<std::size_t> end_{0}, ack_{0}, pending_{0};
    bool appendFailed_ = false, capReported_ = false;
};

} // namespace platform::upload
