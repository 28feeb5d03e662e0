// The single-instance marker as a lock file held with flock.
#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lintaro {

namespace {

bool IsDirectory(const QByteArray& path) {
    struct stat info;
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A folder in the shared temp folder is only safe when it is a real folder of ours that nobody
// else can enter: otherwise another user could hold our marker or swap the file under us.
bool IsPrivateFolder(const QByteArray& path) {
    struct stat info;
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

QString LockFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && runtime.startsWith('/') && IsDirectory(runtime))
        return QFile::decodeName(runtime);
    const QByteArray folder =
        QFile::encodeName(QDir::tempPath() + QStringLiteral("/lintaro-%1").arg(::getuid()));
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) return QString();
    return IsPrivateFolder(folder) ? QFile::decodeName(folder) : QString();
}

} // namespace

QString SingleInstance::LockFilePath(const QString& marker) {
    const QString folder = LockFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + marker + ".lock";
}

SingleInstance::SingleInstance(const QString& marker) {
    const QString path = LockFilePath(marker);
    if (path.isEmpty()) return;
    // Close-on-exec: a program that this one starts must not inherit the marker.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) return;
    int result;
    do
        result = ::flock(m_fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0 && errno == EWOULDBLOCK) {
        m_acquired = false;
        ::close(m_fd);
        m_fd = -1;
    }
}

SingleInstance::~SingleInstance() {
    if (m_fd >= 0) ::close(m_fd);
}

} // namespace lintaro
