#include "platform/store/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace platform::store {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path) {
    int error = errno;
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

// Closes on every way out of the scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // close() can report a deferred write error, so the write path checks it.
    int release() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

void WriteAll(int fd, std::string_view contents, const fs::path& path) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write", path);
        }
        contents.remove_prefix(std::size_t(written));
    }
}

// Names already taken (a planted file or link, a leftover) are skipped; this many in a row is an attack
// or a broken folder, not bad luck.
constexpr int kNameTries = 64;
// No write takes this long: a temporary file older than it is left over, whoever made it.
constexpr auto kStaleAge = std::chrono::minutes(10);

std::atomic<unsigned> tempCount{0};

fs::path TempName(const fs::path& target, unsigned n) {
    fs::path temp = target;
    temp += std::string(kTempMark) + std::to_string(::getpid()) + "-" + std::to_string(n);
    return temp;
}

// Creates a new temporary file beside `target` and returns its descriptor; `temp` gets its name.
int CreateTemp(const fs::path& target, fs::path& temp) {
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        temp = TempName(target, tempCount++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    Fail("cannot create", temp);
}

void WriteDurably(int fd, const fs::path& path, std::string_view contents) {
    FileDescriptor file(fd);
    WriteAll(file.get(), contents, path);
    if (::fsync(file.get()) != 0) Fail("cannot flush", path);
    if (file.release() != 0) Fail("cannot close", path);
}

void SyncFolder(const fs::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) Fail("cannot open folder", folder);
    if (::fsync(dir.get()) != 0) Fail("cannot flush folder", folder);
}

} // namespace

void ReplaceFile(const fs::path& target, std::string_view contents) {
    fs::path temp;
    const int fd = CreateTemp(target, temp);
    try {
        WriteDurably(fd, temp, contents);
        if (::rename(temp.c_str(), target.c_str()) != 0)
            Fail("cannot rename " + temp.string() + " to", target);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw;
    }
    fs::path folder = target.parent_path();
    SyncFolder(folder.empty() ? fs::path(".") : folder);
}

void CheckReplaceable(const fs::path& target) {
    std::error_code error;
    if (fs::is_directory(target, error)) {
        errno = EISDIR;
        Fail("cannot replace", target);
    }
    fs::path temp;
    ::close(CreateTemp(target, temp));
    fs::remove(temp, error);
}

namespace {

// The writer's process id in a temporary file's name, if it is one of ours.
std::optional<pid_t> WriterOf(const std::string& name, const std::string& prefix) {
    if (name.rfind(prefix, 0) != 0) return std::nullopt;
    const char* first = name.data() + prefix.size();
    const char* end = name.data() + name.size();
    pid_t pid = 0;
    const auto [ptr, ec] = std::from_chars(first, end, pid);
    if (ec != std::errc() || ptr == first || ptr == end || *ptr != '-' || pid <= 0) return std::nullopt;
    return pid;
}

bool Gone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool Old(const fs::path& file) {
    std::error_code error;
    const auto written = fs::last_write_time(file, error);
    return !error && fs::file_time_type::clock::now() - written > kStaleAge;
}

} // namespace

std::vector<StaleTemp> RemoveStaleTemps(const fs::path& target) {
    std::vector<StaleTemp> removed;
    const auto remove = [&](const fs::path& path) {
        std::error_code error;
        if (fs::remove(path, error) || error) removed.push_back({path, error});
    };
    fs::path shared = target;
    shared += ".tmp";
    remove(shared);

    const std::string prefix = target.filename().string() + std::string(kTempMark);
    fs::path folder = target.parent_path();
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::optional<pid_t> writer = WriterOf(it->path().filename().string(), prefix);
        if (writer && ((*writer != ::getpid() && Gone(*writer)) || Old(it->path()))) remove(it->path());
    }
    return removed;
}

} // namespace platform::store
