// The launcher application.
#include "ZEVApp.h"

#include "ZEVDlg.h"

#include "platform/Processes.h"
#include "platform/SettingsProfile.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace lintaro {

namespace {

// Written by the signal handler, read in the event loop.
int g_terminationPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_terminationPipe[1], &byte, 1);
}

// SIGTERM (log-off, kill) and SIGINT end the launcher as Exit does, so the options are saved
// and the icon goes.
void QuitOnTermination(QApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_terminationPipe) != 0) return;
    auto* notifier = new QSocketNotifier(g_terminationPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

constexpr char kMarker[] = "ZEV_LINTARO";
constexpr char kApplication[] = "ZEV";
constexpr char kFormatterExecutable[] = "lintaro";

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
    return pid && TerminateProcess(*pid);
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
    QuitOnTermination(app);
    SettingsProfile profile{QLatin1String(kApplication)};
    CZEVDlg dialog(profile, QCoreApplication::applicationFilePath());
    return app.exec();
}

} // namespace lintaro
