// Processes read from /proc.
#include "Processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace lintaro {

namespace {

bool IsOwnProcess(const QString& procFolder) {
    struct stat info;
    return ::stat(QFile::encodeName(procFolder).constData(), &info) == 0 &&
           info.st_uid == ::getuid();
}

// The kernel marks the link of an executable that was replaced or removed since the start.
QString ExecutableName(const QString& procFolder) {
    QString target = QFile::symLinkTarget(procFolder + QStringLiteral("/exe"));
    if (!target.isEmpty()) {
        static const QString deleted = QStringLiteral(" (deleted)");
        if (target.endsWith(deleted)) target.chop(deleted.size());
        return QFileInfo(target).fileName();
    }
    QFile comm(procFolder + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(comm.readAll()).trimmed();
}

// A process that has ended but is not yet reaped (state Z or X) is no longer running.
bool HasEnded(const QString& procFolder) {
    QFile stat(procFolder + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    // "pid (comm) state ...": the name may hold spaces and parentheses, the state follows the last.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size()) return true;
    const char state = line.at(close + 2);
    return state == 'Z' || state == 'X';
}

// A process to signal and wait for. Where the system gives a descriptor for the process, it is
// used, so that a process that ended meanwhile is never mistaken for a new one with its id.
class ProcessHandle {
public:
    explicit ProcessHandle(pid_t pid)
        : m_pid(pid), m_fd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))) {}
    ~ProcessHandle() {
        if (m_fd >= 0) ::close(m_fd);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    bool signal(int number) const {
        if (m_fd >= 0) return ::syscall(SYS_pidfd_send_signal, m_fd, number, nullptr, 0) == 0;
        return ::kill(m_pid, number) == 0;
    }

    // Whether the process ended (ended and not yet reaped counts) within limit.
    bool waitForEnd(std::chrono::milliseconds limit) const {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point deadline = Clock::now() + limit;
        const QString folder = QStringLiteral("/proc/%1").arg(m_pid);
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (m_fd >= 0) {
                pollfd ended = {m_fd, POLLIN, 0};
                const int ready =
                    ::poll(&ended, 1, static_cast<int>(std::max<qint64>(left.count(), 0)));
                if (ready > 0) return true;
                if (ready == 0 || errno != EINTR) return false;
                continue;
            }
            if (HasEnded(folder)) return true;
            if (left.count() <= 0) return false;
            ::usleep(20000);
        }
    }

private:
    pid_t m_pid;
    int m_fd; // -1 where the system has no process descriptors
};

} // namespace

std::vector<ProcessEntry> ListProcesses() {
    std::vector<ProcessEntry> processes;
    const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& name : names) {
        bool numeric = false;
        const qint64 pid = name.toLongLong(&numeric);
        if (!numeric || pid <= 0) continue;
        const QString folder = QStringLiteral("/proc/") + name;
        if (!IsOwnProcess(folder) || HasEnded(folder)) continue;
        // A process that ended meanwhile has no name left: it is not listed.
        QString executable = ExecutableName(folder);
        if (!executable.isEmpty()) processes.push_back({pid, std::move(executable)});
    }
    std::sort(processes.begin(), processes.end(),
              [](const ProcessEntry& a, const ProcessEntry& b) { return a.pid < b.pid; });
    return processes;
}

std::optional<qint64> FindProcess(const QString& executableName, qint64 excludePid) {
    for (const ProcessEntry& process : ListProcesses())
        if (process.pid != excludePid &&
            process.executableName.compare(executableName, Qt::CaseInsensitive) == 0)
            return process.pid;
    return std::nullopt;
}

bool CloseProcess(qint64 pid, std::chrono::milliseconds patience) {
    if (pid <= 0) return false;
    const ProcessHandle process(static_cast<pid_t>(pid));
    if (!process.signal(SIGTERM)) return false;
    if (!process.waitForEnd(patience)) process.signal(SIGKILL);
    return true;
}

} // namespace lintaro
