// The formatter program.
#include "LintaroApp.h"
#include "UserDialogs.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Desktops match the window to the installed lintaro.desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("lintaro"));
    lintaro::UserDialogs dialogs;
    lintaro::CLintaroApp formatter(QApplication::arguments().mid(1), dialogs);
    if (!formatter.InitInstance()) return 0;
    return QApplication::exec();
}
