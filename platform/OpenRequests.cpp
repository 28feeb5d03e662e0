// Open requests through a watched folder.
#include "OpenRequests.h"

#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace lintaro {

namespace {

constexpr char kSuffix[] = ".path";

// The folder of the marker's requests, made when missing; empty when there is no safe place.
QString RequestFolder(const QString& marker) {
    const QString lock = SingleInstance::LockFilePath(marker);
    if (lock.isEmpty()) return QString();
    const QString folder = lock + QStringLiteral(".open");
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner |
                                                               QFile::ExeOwner))
        return QString();
    return folder;
}

// The requests waiting, oldest first: their names begin with the time they were made.
QStringList Waiting(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Name);
}

} // namespace

OpenRequests::OpenRequests(const QString& marker, std::function<void(const QString&)> open)
    : m_folder(RequestFolder(marker)), m_open(std::move(open)) {
    if (m_folder.isEmpty()) return;
    for (const QString& name : Waiting(m_folder))
        QFile::remove(m_folder + QLatin1Char('/') + name);
    m_watcher.addPath(m_folder);
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, [this] { take(); });
}

bool OpenRequests::Send(const QString& marker, const QString& path) {
    const QString folder = RequestFolder(marker);
    if (folder.isEmpty()) return false;
    // Zero-padded, so that names sort in the order the requests were made.
    const QString name = QStringLiteral("%1-%2%3")
                             .arg(QDateTime::currentMSecsSinceEpoch(), 15, 10, QLatin1Char('0'))
                             .arg(QCoreApplication::applicationPid())
                             .arg(QLatin1String(kSuffix));
    QSaveFile request(folder + QLatin1Char('/') + name);
    if (!request.open(QIODevice::WriteOnly)) return false;
    request.write(QFileInfo(path).absoluteFilePath().toUtf8());
    return request.commit();
}

void OpenRequests::take() {
    for (const QString& name : Waiting(m_folder)) {
        QFile request(m_folder + QLatin1Char('/') + name);
        if (!request.open(QIODevice::ReadOnly)) continue;
        const QString path = QString::fromUtf8(request.readAll());
        request.remove();
        if (!path.isEmpty()) m_open(path);
    }
}

} // namespace lintaro
