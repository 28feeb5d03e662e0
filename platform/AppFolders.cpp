// The data folder after the XDG rules, and the lookup of shipped files.
#include "AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <pwd.h>
#include <unistd.h>

namespace lintaro {

namespace {

constexpr char kProduct[] = "Lintaro";

// Tries $HOME first, then the password entry of the real user ID; a value that does not start with
// a slash is passed over, and empty comes back when neither is absolute.
QString HomeFolder() {
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/')) return QFile::decodeName(home);
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir && user->pw_dir[0] == '/' ? QFile::decodeName(user->pw_dir)
                                                          : QString();
}

// An empty result here reaches DataFolder, which then returns empty without creating anything.
QString DataHome() {
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    if (dataHome.startsWith('/')) return QFile::decodeName(dataHome);
    const QString home = HomeFolder();
    return home.isEmpty() ? QString() : home + QStringLiteral("/.local/share");
}

} // namespace

QString DataFolder() {
    const QString base = DataHome();
    if (base.isEmpty()) return QString();
    // cleanPath removes a doubled slash, so a base of "/data/" gives "/data/Lintaro".
    const QString folder = QDir::cleanPath(base + QLatin1Char('/') + kProduct);
    // The result of mkpath is not checked, so the path is returned even when the folder could not
    // be made.
    if (!QFileInfo(folder).isDir()) QDir().mkpath(folder);
    return folder;
}

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

QString ShippedFile(const QString& name) {
    const QString program = ProgramFolder();
    // The folder beside the executable wins over the installed copy; a program in /usr/bin looks
    // next in /usr/share/lintaro.
    for (const QString& candidate :
         {program + QLatin1Char('/') + name,
          QDir::cleanPath(program + QStringLiteral("/../share/lintaro/") + name)})
        if (QFileInfo(candidate).isFile()) return candidate;
    return QString();
}

QString HelperProgram(const QString& name) {
    const QString program = ProgramFolder();
    for (const QString& candidate :
         {program + QLatin1Char('/') + name,
          QDir::cleanPath(program + QStringLiteral("/../libexec/lintaro/") + name)}) {
        const QFileInfo file(candidate);
        // A file that lacks execute permission is skipped in favour of the next candidate.
        if (file.isFile() && file.isExecutable()) return candidate;
    }
    return QString();
}

} // namespace lintaro
