// Reading and atomically replacing whole files with POSIX calls.
#include "FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lintaro {

namespace {

FileResult Failure(int error) {
    return {false, std::strerror(error)};
}

// Handing a file to another owner takes privileges; the group alone often works without them.
bool KeepOwner(int fd, const struct stat& original) {
    return ::fchown(fd, original.st_uid, original.st_gid) == 0 ||
           ::fchown(fd, static_cast<uid_t>(-1), original.st_gid) == 0;
}

// Holds back the signals that end a program from the terminal or the session while a file is
// being replaced: one that comes meanwhile takes effect once the new file is in place and no
// temporary file is left behind.
class TerminationSignalsBlocked {
public:
    TerminationSignalsBlocked() {
        sigset_t block;
        sigemptyset(&block);
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            sigaddset(&block, signal);
        sigprocmask(SIG_BLOCK, &block, &m_previous);
    }
    ~TerminationSignalsBlocked() { sigprocmask(SIG_SETMASK, &m_previous, nullptr); }
    TerminationSignalsBlocked(const TerminationSignalsBlocked&) = delete;
    TerminationSignalsBlocked& operator=(const TerminationSignalsBlocked&) = delete;

private:
    sigset_t m_previous;
};

// A name for a new file in the folder of target, hidden and after it, in mkostemp's form.
std::string TemporaryNameBeside(const std::string& target) {
    const size_t slash = target.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, start) + "." + target.substr(start) + ".XXXXXX";
}

// The permissions that the process takes away from new files. Read from the kernel, since
// asking umask() means changing it for a moment.
mode_t CurrentUmask() {
    std::string status;
    if (ReadFileBytes("/proc/self/status", status).ok) {
        const size_t line = status.find("\nUmask:");
        if (line != std::string::npos)
            return static_cast<mode_t>(std::strtoul(status.c_str() + line + 7, nullptr, 8));
    }
    return 022;
}

// Writes bytes to the new file fd at temporary, gives it mode and renames it to target. On
// failure the new file goes and target is left as it was.
FileResult PutInPlace(int fd, const std::string& temporary, const std::string& target,
                      std::string_view bytes, mode_t mode) {
    FileResult result = WriteAllBytes(fd, bytes);
    // The mode last: a set-group-ID bit would not survive a change of owner.
    if (result.ok && ::fchmod(fd, mode) != 0) result = Failure(errno);
    if (result.ok && ::fsync(fd) != 0) result = Failure(errno);
    if (::close(fd) != 0 && result.ok) result = Failure(errno);
    if (result.ok && ::rename(temporary.c_str(), target.c_str()) != 0) result = Failure(errno);
    if (!result.ok) ::unlink(temporary.c_str());
    return result;
}

} // namespace

FileResult ReadFileBytes(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Failure(errno);
    FileResult result = ReadAllBytes(fd, bytes);
    ::close(fd);
    return result;
}

FileResult ReadAllBytes(int fd, std::string& bytes) {
    // A file is read straight into room for its size, one byte more so that the end is seen at
    // once; a file that grows meanwhile, or a pipe, gets more room as it comes.
    struct stat status;
    const size_t expected = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
                                ? static_cast<size_t>(status.st_size)
                                : 0;
    bytes.resize(std::max<size_t>(expected + 1, 65536));
    size_t size = 0;
    for (;;) {
        if (size == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t count = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (count < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            bytes.clear();
            return Failure(error);
        }
        if (count == 0) break;
        size += static_cast<size_t>(count);
    }
    bytes.resize(size);
    return {};
}

FileResult WriteAllBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return Failure(errno);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

FileResult ReplaceFileBytes(const std::string& path, std::string_view bytes) {
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) return Failure(errno);
    const std::string target = resolved;
    struct stat original;
    if (::stat(target.c_str(), &original) != 0) return Failure(errno);
    // Renaming over a device, a pipe or a folder would replace it with a plain file.
    if (!S_ISREG(original.st_mode)) return {false, "not a regular file"};

    TerminationSignalsBlocked blocked;
    std::string temporary = TemporaryNameBeside(target);
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Failure(errno);
    KeepOwner(fd, original);
    return PutInPlace(fd, temporary, target, bytes, original.st_mode & 07777);
}

FileResult WriteFileBytes(const std::string& path, std::string_view bytes) {
    struct stat existing;
    if (::lstat(path.c_str(), &existing) == 0 || errno != ENOENT)
        return ReplaceFileBytes(path, bytes);

    TerminationSignalsBlocked blocked;
    std::string temporary = TemporaryNameBeside(path);
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Failure(errno);
    return PutInPlace(fd, temporary, path, bytes, 0666 & ~CurrentUmask());
}

} // namespace lintaro
