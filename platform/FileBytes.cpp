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

    const size_t slash = target.rfind('/');
    std::string temporary =
        target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".XXXXXX";

    TerminationSignalsBlocked blocked;
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Failure(errno);
    KeepOwner(fd, original);
    FileResult result = WriteAllBytes(fd, bytes);
    // The mode last: a set-group-ID bit would not survive the change of owner.
    if (result.ok && ::fchmod(fd, original.st_mode & 07777) != 0) result = Failure(errno);
    if (result.ok && ::fsync(fd) != 0) result = Failure(errno);
    if (::close(fd) != 0 && result.ok) result = Failure(errno);
    if (result.ok && ::rename(temporary.c_str(), target.c_str()) != 0) result = Failure(errno);
    if (!result.ok) ::unlink(temporary.c_str());
    return result;
}

} // namespace lintaro
