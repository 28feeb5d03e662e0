// The XDG autostart entry: its place, its text and its upkeep.
#include "Autostart.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace lintaro {

QString AutostartFolder() {
    // XDG base directory rules ignore a relative $XDG_CONFIG_HOME.
    QString configuration = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(configuration)) configuration = QDir::homePath() + "/.config";
    return configuration + "/autostart";
}

QString AutostartEntryPath(const QString& name) {
    return AutostartFolder() + "/" + name + ".desktop";
}

QString DesktopExecValue(const QString& program) {
    // Inside the quotes these four take a backslash; a percent sign is doubled so that it is no
    // field code.
    QString quoted;
    for (QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        if (c == u'%') quoted += u'%';
        quoted += c;
    }
    quoted = u'"' + quoted + u'"';
    // The value is a string first: its own escapes are undone before the quoting is read.
    QString value;
    for (QChar c : quoted) {
        if (c == u'\\')
            value += QStringLiteral("\\\\");
        else if (c == u'\n')
            value += QStringLiteral("\\n");
        else if (c == u'\t')
            value += QStringLiteral("\\t");
        else if (c == u'\r')
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}

bool SetAutostartEntry(const QString& name, const QString& program, bool enabled) {
    const QString path = AutostartEntryPath(name);
    if (!enabled) return !QFile::exists(path) || QFile::remove(path);

    const QByteArray text = QStringLiteral("[Desktop Entry]\n"
                                           "Type=Application\n"
                                           "Name=%1\n"
                                           "Exec=%2\n"
                                           "Terminal=false\n")
                                .arg(name, DesktopExecValue(program))
                                .toUtf8();
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == text) return true;
    current.close();
    if (!QDir().mkpath(AutostartFolder())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text);
    return file.commit();
}

} // namespace lintaro
