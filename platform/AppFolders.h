// Where the formatter keeps its files: the per-user data folder, and the folder it was started
// from.
#pragma once

#include <QString>

namespace lintaro {

// $XDG_DATA_HOME/Lintaro, or ~/.local/share/Lintaro when that is unset or not absolute; no
// trailing slash. Each call creates the folder (and the ones above it) when it is missing; a
// failure to create it is not reported. Empty when the user has no home folder to put it in.
QString DataFolder();

// The folder of the running program's executable.
QString ProgramFolder();

// A file shipped with the program (such as "kel_edit.ini"): beside the executable, else in the
// installed share/lintaro folder next to the executable's bin folder. Empty when neither has it.
QString ShippedFile(const QString& name);

// A helper program the programs run (such as "lintaro-clipboard"): beside the executable, as in
// the build, else in the installed libexec/lintaro folder next to the executable's bin folder.
// Empty when neither has it.
QString HelperProgram(const QString& name);

} // namespace lintaro
