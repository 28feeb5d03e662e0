// Processes read from /proc.
#include "Processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <sys/stat.h>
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

bool TerminateProcess(qint64 pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}

} // namespace lintaro
