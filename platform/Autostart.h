// Starting a program at log-on through an XDG autostart entry.
#pragma once

#include <QString>

namespace lintaro {

// The user's autostart folder: $XDG_CONFIG_HOME/autostart, by default ~/.config/autostart.
QString AutostartFolder();

// The entry "<name>.desktop" in that folder.
QString AutostartEntryPath(const QString& name);

// The Exec value that runs program without arguments: the path in double quotes with the
// characters that quoting, field codes and the string escapes give a meaning written so that
// the path comes back as it is.
QString DesktopExecValue(const QString& program);

// Brings the entry in line: when enabled, an entry named name that runs program (the file is
// replaced only when its text differs); otherwise no entry, a missing one being no error. False
// when the file could not be written or removed.
bool SetAutostartEntry(const QString& name, const QString& program, bool enabled);

} // namespace lintaro
