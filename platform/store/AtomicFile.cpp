#include "platform/store/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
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

void WriteDurably(const fs::path& path, std::string_view contents) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) Fail("cannot create", path);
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

void ReplaceFile(const fs::path& target, const fs::path& temp, std::string_view contents) {
    try {
        WriteDurably(temp, contents);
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

} // namespace platform::store
