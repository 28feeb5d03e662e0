// The launcher application.
#include "ZEVApp.h"

#include "ZEVDlg.h"

#include "platform/Processes.h"
#include "platform/SettingsProfile.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"

#include <QApplication>

namespace lintaro {

namespace {

constexpr char kMarker[] = "ZEV_LINTARO";
constexpr char kApplication[] = "ZEV";
constexpr char kFormatterExecutable[] = "lintaro";
// How long a formatter asked to close may take before it is ended by force.
constexpr std::chrono::seconds kClosePatience{5};

} // namespace

bool CZEVApp::IsCloseRequest(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.startsWith(u'/') || argument.startsWith(u'-')) continue;
        return argument == QLatin1String("Close");
    }
    return false;
}

bool CZEVApp::CloseFormatter() {
    const std::optional<qint64> pid =
        FindProcess(QLatin1String(kFormatterExecutable), QCoreApplication::applicationPid());
    return pid && CloseProcess(*pid, kClosePatience);
}

int CZEVApp::InitInstance(int& argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool closeRequest = IsCloseRequest(arguments);
    const SingleInstance instance{QLatin1String(kMarker)};
    if (!instance.acquired()) {
        // A launcher runs: a plain second start ends silently; the close request is for the
        // formatter, never for the running launcher.
        if (closeRequest) CloseFormatter();
        return 0;
    }
    if (closeRequest) return 0;

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // A close request, the end of the session and Ctrl+C end the launcher as Exit does: the
    // hot keys and the icon go, and the options are saved. Caught before the hot keys are taken,
    // a request that comes at once waits for the event loop, by when the dialog exists.
    CZEVDlg* launcher = nullptr;
    const TerminationSignals closeRequests([&launcher] { launcher->OnExit(); });
    SettingsProfile profile{QLatin1String(kApplication)};
    CZEVDlg dialog(profile, QCoreApplication::applicationFilePath());
    launcher = &dialog;
    return app.exec();
}

} // namespace lintaro
