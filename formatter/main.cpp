// The formatter program.
#include "LintaroApp.h"
#include "UserDialogs.h"
#include "platform/TerminationSignals.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Desktops match the window to the installed lintaro.desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("lintaro"));
    // "lintaro Close", the end of the session and Ctrl+C close the window as Exit does, so that
    // the options and the window's layout are kept; dialogs in front of it close first. Caught
    // before the window shows, a request that comes at once waits for the event loop.
    const lintaro::TerminationSignals closeRequests([] { QApplication::closeAllWindows(); });
    lintaro::UserDialogs dialogs;
    lintaro::CLintaroApp formatter(QApplication::arguments().mid(1), dialogs);
    if (!formatter.InitInstance()) return 0;
    return QApplication::exec();
}
