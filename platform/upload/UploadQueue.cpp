/*
 * Keeps lines in an append-only file and hands them out in batches, oldest first. Append moves
 * end_ forward and Remove moves ack_ once a batch is settled, so the bytes between the two offsets
 * are what still waits. Maintain has Compact copy those bytes to a file of the next generation
 * when the settled or the waiting part has grown too large. The offsets and the count are atomic
 * because appending and uploading may run on different threads, while appendMutex_ keeps an append
 * from going to a file that is being replaced.
 */
#include "platform/upload/UploadQueue.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/FileSync.h"
#include "platform/upload/UploadLine.h"

namespace platform::upload {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "queue.", kSuffix = ".jsonl";

[[noreturn]] void Fail(const std::string& what, const fs::path& path) {
    throw std::system_error(errno, std::generic_category(), "upload queue: " + what + " " + path.string());
}

// Accepts only a whole positive number between prefix and suffix: queue.7.jsonl gives 7, while
// queue.7.jsonl.tmp, queue.7a.jsonl, queue.0.jsonl and a number too large for 64 bits give
// nothing. A half-made compaction file is therefore never taken for a queue.
std::optional<std::uint64_t> GenerationOf(const fs::path& file) {
    const std::string name = file.filename().string();
    if (name.size() <= kPrefix.size() + kSuffix.size() || name.rfind(kPrefix, 0) != 0 ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return std::nullopt;
    std::uint64_t generation = 0;
    const char* begin = name.data() + kPrefix.size();
    const char* end = name.data() + name.size() - kSuffix.size();
    const auto [ptr, ec] = std::from_chars(begin, end, generation);
    if (ec != std::errc() || ptr != end || generation == 0) return std::nullopt;
    return generation;
}

// A write may take only part of the data, so the loop goes on with the rest and retries after a
// signal. On false some bytes may already be in the file, and undoing them is left to the caller.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

// pread takes its own offset, so reads do not depend on the descriptor's position. The result is
// shorter than asked when the file ends early or a read fails.
std::string ReadRange(int fd, std::size_t begin, std::size_t end) {
    std::string data(end - begin, '\0');
    std::size_t got = 0;
    while (got < data.size()) {
        const ssize_t n = ::pread(fd, data.data() + got, data.size() - got, off_t(begin + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += std::size_t(n);
    }
    data.resize(got);
    return data;
}

// "<generation> <offset>", or nothing when the file is missing or not of that form.
std::optional<std::pair<std::uint64_t, std::size_t>> ReadAck(const fs::path& file) {
    std::ifstream in{file};
    std::uint64_t generation = 0;
    std::size_t offset = 0;
    if (!(in >> generation >> offset)) return std::nullopt;
    return std::pair{generation, offset};
}

} // namespace

UploadQueue::UploadQueue(fs::path directory, std::string session, QueueLimits limits)
    : directory_(std::move(directory)), session_(std::move(session)), limits_(limits) {
    std::error_code error;
    fs::create_directories(directory_, error);
    if (error || !fs::is_directory(directory_))
        throw std::system_error(error ? error : std::make_error_code(std::errc::not_a_directory),
                                "upload queue: cannot make the folder " + directory_.string());
    // The newest generation is the queue; older ones and half-made files are left from a kill.
    std::vector<std::uint64_t> generations;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory_, error))
        if (const auto g = GenerationOf(entry.path())) generations.push_back(*g);
    // With no queue file in the folder, generation_ keeps its initial 1 and Open creates that
    // file.
    if (!generations.empty()) generation_ = *std::max_element(generations.begin(), generations.end());
    for (std::uint64_t g : generations)
        if (g != generation_) fs::remove(FileOf(g), error);
    // What a kill left of a compaction or of an acknowledgement being written.
    fs::remove(fs::path(FileOf(generation_ + 1)) += ".tmp", error);
    store::RemoveStaleTemps(fs::path(FileOf(generation_ + 1)) += ".tmp");
    store::RemoveStaleTemps(directory_ / "queue.ack");
    Open();

    // A line cut short by a kill was never logged: it goes.
    std::size_t size = std::size_t(::lseek(readFd_, 0, SEEK_END));
    std::size_t kept = size;
    // Steps back until the byte before kept is a newline: for "a\nbc" it goes from 4 to 2, and a
    // file without a newline is cut to nothing. This comes before the acknowledgement is read,
    // since that offset is checked against kept.
    while (kept > 0 && ReadRange(readFd_, kept - 1, kept) != "\n")
        --kept;
    if (kept != size && ::ftruncate(appendFd_, off_t(kept)) != 0)
        Fail("cannot cut the torn end of", FileOf(generation_));
    end_ = kept;

    // An acknowledgement of another generation, or one that does not fall on a line's start, is not
    // trusted: the lines are sent again and the collector keeps each once.
    std::size_t ack = 0;
    if (const auto read = ReadAck(directory_ / "queue.ack");
        read && read->first == generation_ && read->second <= kept &&
        (read->second == 0 || ReadRange(readFd_, read->second - 1, read->second) == "\n"))
        ack = read->second;
    ack_ = ack;
    // The count of waiting events is not stored anywhere, so it is taken from the newlines after
    // the acknowledged offset.
    const std::string waiting = ReadRange(readFd_, ack, kept);
    pending_ = std::size_t(std::count(waiting.begin(), waiting.end(), '\n'));
}

UploadQueue::~UploadQueue() {
    if (appendFd_ >= 0) ::close(appendFd_);
    if (readFd_ >= 0) ::close(readFd_);
}

fs::path UploadQueue::FileOf(std::uint64_t generation) const {
    return directory_ / (std::string(kPrefix) + std::to_string(generation) + std::string(kSuffix));
}

// Both new descriptors are opened before the old pair is closed, so a failure here throws with the
// members still holding the old pair.
void UploadQueue::Open() {
    const fs::path file = FileOf(generation_);
    // With O_APPEND each write goes to the file's current end, so after a truncation the next line
    // starts at the cut.
    const int append = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (append < 0) Fail("cannot open", file);
    const int read = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (read < 0) {
        ::close(append);
        Fail("cannot read", file);
    }
    if (appendFd_ >= 0) ::close(appendFd_);
    if (readFd_ >= 0) ::close(readFd_);
    appendFd_ = append;
    readFd_ = read;
}

bool UploadQueue::Append(std::string_view line) {
    // Compact swaps the descriptor and resets end_ under the same lock, so both belong to one
    // generation for the whole of this call.
    std::lock_guard lock(appendMutex_);
    const std::size_t end = end_.load();
    if (!WriteAll(appendFd_, line)) {
        // Whatever part was written goes again, so the next line starts on a line of its own.
        [[maybe_unused]] const int undone = ::ftruncate(appendFd_, off_t(end));
        if (!std::exchange(appendFailed_, true))
            Log::Error("upload: cannot write to " + FileOf(generation_).string() +
                       "; events that cannot be queued are not uploaded");
        return false;
    }
    // Published only after the whole line is written: the uploader reads no further than end_ and
    // so never sees half a line.
    end_ = end + line.size();
    ++pending_;
    return true;
}

std::optional<UploadQueue::Batch> UploadQueue::Next(std::size_t maxEvents, std::size_t maxBytes) {
    const std::size_t begin = ack_.load(), end = end_.load();
    if (begin >= end) return std::nullopt;
    static constexpr std::string_view kOpen = "{\"events\":[", kClose = "]}";
    // The wrapper takes 13 bytes, so a limit of 40 leaves room for 27. With lines of 12 bytes
    // including the newline, the 27 bytes read hold two whole lines; the body is then 11 + 11 + 1
    // + 11 + 2 = 36 bytes and the batch ends 24 bytes after begin.
    const std::size_t room =
        maxBytes > kOpen.size() + kClose.size() ? maxBytes - kOpen.size() - kClose.size() : 0;
    const std::string data = ReadRange(readFd_, begin, std::min(end, begin + std::max<std::size_t>(room, 1)));
    Batch batch;
    batch.generation = generation_;
    batch.begin = begin;
    batch.body = kOpen;
    std::size_t at = 0;
    while (batch.events < maxEvents) {
        const std::size_t newline = data.find('\n', at);
        // A line cut off by the size limit has no newline in data, so it stays for the next batch.
        if (newline == std::string::npos) break;
        // Commas take the place of the newlines between lines, so joining them never makes the
        // body longer than the bytes read plus the wrapper.
        if (batch.events > 0) batch.body += ',';
        batch.body.append(data, at, newline - at);
        ++batch.events;
        at = newline + 1;
    }
    if (batch.events == 0) {
        // A line longer than a whole batch (the sink refuses such lines, so only a damaged file has
        // one): it is passed over rather than holding up the queue for ever.
        const std::string rest = ReadRange(readFd_, begin, end);
        const std::size_t newline = rest.find('\n');
        Log::Error("upload: a queued line of " + std::to_string(newline) +
                   " bytes is larger than a batch; dropped");
        ack_ = begin + newline + 1;
        --pending_;
        WriteAck();
        return Next(maxEvents, maxBytes);
    }
    batch.body += kClose;
    // Only the batch records how far it reaches; ack_ stays put until Remove, so a batch that was
    // not taken is handed out again.
    batch.end = begin + at;
    return batch;
}

void UploadQueue::Remove(const Batch& batch) {
    // Comparing begin as well makes a second Remove of the same batch do nothing, as ack_ has
    // moved on by then.
    if (batch.generation != generation_ || batch.begin != ack_.load()) return;
    ack_ = batch.end;
    // The minimum keeps the unsigned count from wrapping round: Append raises end_ before
    // pending_, so a line can be sent before it is counted.
    pending_ -= std::min(pending_.load(), batch.events);
    WriteAck();
    Maintain();
}

// The cap looks at waiting bytes and the other limit at acknowledged ones. With the defaults,
// 5242881 waiting bytes make Compact drop events, whereas 1048576 acknowledged bytes only make it
// copy what waits.
void UploadQueue::Maintain() {
    const bool full = pendingBytes() > limits_.capBytes;
    if (full || ack_.load() >= limits_.compactAfterBytes) Compact(full);
}

// The generation is stored with the offset because an offset means something only in its own file;
// "3 4096" says that the first 4096 bytes of generation 3 are done.
void UploadQueue::WriteAck() {
    const fs::path file = directory_ / "queue.ack";
    try {
        store::ReplaceFile(file, std::to_string(generation_) + " " + std::to_string(ack_.load()) + "\n");
        store::SyncWrittenFile(file);
    } catch (const std::exception& e) {
        // Not fatal: the lines are sent again and the collector keeps each once.
        Log::Error(std::string("upload: ") + e.what());
    }
}

void UploadQueue::Compact(bool applyCap) {
    // Bytes below snapshot are whole lines that later appends leave alone, so they can be read
    // without the lock.
    const std::size_t begin = ack_.load(), snapshot = end_.load();
    std::string kept = ReadRange(readFd_, begin, snapshot);
    std::size_t keptEvents = pending_.load();
    if (applyCap) {
        // Sessions in the order of their first line; the oldest go whole, the running one last, until
        // the queue is back to four fifths of its cap (so a full queue is not compacted at every event).
        struct Line {
            std::size_t at, size;
            std::string_view session;
        };
        std::vector<Line> lines;
        for (std::size_t at = 0; at < kept.size();) {
            const std::size_t newline = kept.find('\n', at);
            lines.push_back(
                {at, newline + 1 - at, LineSession(std::string_view(kept).substr(at, newline - at))});
            at = newline + 1;
        }
        std::vector<std::string_view> order;
        for (const Line& line : lines)
            if (line.session != session_ &&
                std::find(order.begin(), order.end(), line.session) == order.end())
                order.push_back(line.session);
        std::size_t total = kept.size(), dropped = 0;
        // The default cap of 5242880 bytes gives a target of 4194304. If sessions 1, 2 and the
        // running 3 hold 3, 2.5 and 0.5 MiB, dropping session 1 leaves 3 MiB and the loop stops
        // there.
        const std::size_t target = limits_.capBytes / 5 * 4;
        std::vector<bool> drop(lines.size(), false);
        for (std::string_view session : order) {
            if (total <= target) break;
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (lines[i].session == session) {
                    drop[i] = true;
                    total -= lines[i].size;
                    ++dropped;
                }
        }
        // Still above the target here means that only the running session is left, so its oldest
        // lines go one at a time.
        for (std::size_t i = 0; i < lines.size() && total > target; ++i)
            if (!drop[i]) {
                drop[i] = true;
                total -= lines[i].size;
                ++dropped;
            }
        std::string rest;
        rest.reserve(total);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!drop[i]) rest.append(kept, lines[i].at, lines[i].size);
        // The session views in lines and order point into kept, so it must stay unchanged until
        // the sessions have been compared, and they must not be used after this swap.
        kept.swap(rest);
        keptEvents = lines.size() - dropped;
        if (dropped > 0 && !std::exchange(capReported_, true))
            Log::Message("upload: the queue in " + directory_.string() + " passed its cap of " +
                         std::to_string(limits_.capBytes) + " bytes; dropped its " + std::to_string(dropped) +
                         " oldest events, whole sessions first (said once a run)");
    }
    const fs::path next = FileOf(generation_ + 1);
    const fs::path temp = fs::path(next) += ".tmp";
    try {
        // The bulk is written and flushed while the game goes on appending; only what it appended
        // meanwhile is copied under the lock.
        store::ReplaceFile(temp, kept);
        // From here until the block ends appends wait, so no line can reach the old file after its
        // tail has been copied.
        std::lock_guard lock(appendMutex_);
        const std::string added = ReadRange(readFd_, snapshot, end_.load());
        const int fd = ::open(temp.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0) Fail("cannot open", temp);
        const bool written = WriteAll(fd, added);
        ::close(fd);
        if (!written) Fail("cannot write", temp);
        // Up to this point the old file is untouched and a failure costs only the temporary one.
        // The tail has to be in place before the rename, because at a restart the highest
        // generation wins and the others are deleted.
        if (::rename(temp.c_str(), next.c_str()) != 0) Fail("cannot rename " + temp.string() + " to", next);
        const std::uint64_t old = generation_;
        ++generation_;
        Open();
        // The new file starts with the first waiting line, so the acknowledged offset returns to
        // 0: 300 kept bytes and 120 added ones give an end of 420.
        end_ = kept.size() + added.size();
        ack_ = 0;
        pending_ = keptEvents + std::size_t(std::count(added.begin(), added.end(), '\n'));
        std::error_code ignored;
        // A failure can be ignored, because the constructor removes older generations at the next
        // start.
        fs::remove(FileOf(old), ignored);
    } catch (const std::exception& e) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        Log::Error(std::string("upload: compaction failed, the queue stays as it was: ") + e.what());
        return;
    }
    // A kill before this write does no harm to the position: queue.ack still names the old
    // generation, so the constructor ignores it and starts at 0, which is right for the new file.
    WriteAck();
    store::SyncWrittenFile(next);
}

} // namespace platform::upload
