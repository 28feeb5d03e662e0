// The launcher application: the single-instance check with its close request, then the life of
// the hidden dialog.
#pragma once

#include <QStringList>

namespace lintaro {

class CZEVApp {
public:
    // Runs the launcher to its end and gives the exit status. The instance check comes before
    // the GUI connection is made, so a second launcher or a close request ends at once, also
    // where no display can be reached.
    int InitInstance(int& argc, char** argv);

    // Whether the command line is the close request: its first parameter that is not a switch
    // (switches begin with '/' or '-') is exactly "Close".
    static bool IsCloseRequest(const QStringList& arguments);

    // The close request of a second launcher: asks the user's first formatter process that is
    // not this process to close, and waits for its end (a few seconds, then it is ended by
    // force). False when none was found or it could not be signalled.
    static bool CloseFormatter();
};

} // namespace lintaro
