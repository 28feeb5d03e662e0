// A named marker that only one process of the user can hold at a time.
#pragma once

#include <QString>

namespace lintaro {

// Holds a lock file named after the marker with flock for the life of the object. The file lives
// in $XDG_RUNTIME_DIR, else in a folder of the user's own (mode 0700) in the temp folder. The
// kernel frees the lock when the process ends, so a crash never blocks the next start. A lock
// that cannot be made at all counts as acquired: a broken folder must not stop a program.
class SingleInstance {
public:
    explicit SingleInstance(const QString& marker); // "LINTARO", "ZEV_LINTARO"
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when no other process held the marker, so this one now holds it.
    bool acquired() const { return m_acquired; }

    // The lock file of a marker, or empty when there is no safe folder for it.
    static QString LockFilePath(const QString& marker);

private:
    int m_fd = -1;
    bool m_acquired = true;
};

} // namespace lintaro
