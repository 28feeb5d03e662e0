// The user's running processes: listing, finding by executable name, and ending one.
#pragma once

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <optional>
#include <vector>

namespace lintaro {

struct ProcessEntry {
    qint64 pid;
    QString executableName; // base name of the executable file, e.g. "lintaro"
};

// The processes of the current user, in ascending pid order. The name is the base name of
// /proc/PID/exe, else (when the link cannot be read) the kernel's short command name.
std::vector<ProcessEntry> ListProcesses();

// The first of the user's processes, in pid order, whose executable name equals executableName
// ignoring case, and whose pid is not excludePid.
std::optional<qint64> FindProcess(const QString& executableName, qint64 excludePid = 0);

// Asks the process to end (SIGTERM), which lets it close in order, and waits up to patience for
// its end; one that still runs then is ended by force (SIGKILL). False when the process could not
// be signalled, e.g. because there is none.
bool CloseProcess(qint64 pid, std::chrono::milliseconds patience);

} // namespace lintaro
