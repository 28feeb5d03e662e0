// Helpers of the desktop tests.
#include "DesktopTesting.h"

#include <QFile>
#include <QSystemTrayIcon>
#include <QTest>

#include <csignal>

namespace lintaro::test {

bool WaitFor(const std::function<bool()>& done, int milliseconds) {
    // Keeps processing events while polling, and returns done()'s last result, so it is false on
    // timeout.
    return QTest::qWaitFor(done, milliseconds);
}

int RunTool(const QString& program, const QStringList& arguments, QString* output) {
    QProcess process;
    process.start(program, arguments);
    // Waits at most 30 s; a program that does not start, does not end in time or crashes gives -1,
    // and standard output is read only once it has ended.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) return -1;
    if (output) *output = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitCode();
}

Child::Child(const QString& program, const QStringList& arguments,
             const QProcessEnvironment& environment)
    : m_process(std::make_unique<QProcess>()) {
    m_process->setProcessEnvironment(environment);
    // Standard error goes straight to the test's own, and standard output stays readable through
    // process().
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // As from a terminal or a desktop session, whatever the test runner ignores.
    m_process->setChildProcessModifier([] {
        for (int signal : {SIGTERM, SIGHUP, SIGINT})
            ::signal(signal, SIG_DFL);
    });
    m_process->start(program, arguments);
    // Blocks until the program runs so that pid() is valid as soon as the constructor returns; its
    // result is not checked.
    m_process->waitForStarted();
}

Child::~Child() {
    if (m_process->state() == QProcess::NotRunning) return;
    // Asks politely first, then uses SIGKILL after 5 s, waiting at most another 5 s.
    m_process->terminate();
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

bool Child::waitForEnd(int milliseconds) {
    return WaitFor([this] { return m_process->state() == QProcess::NotRunning; }, milliseconds);
}

void PressKeys(const QString& keys) {
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

bool IsCombinationHeld(const QString& keysym, unsigned modifiers) {
    // A probe exit status of 3 means held; anything else, including -1 from RunTool, counts as not
    // held.
    return RunTool(KeyGrabberProgram(),
                   {QStringLiteral("probe"), keysym, QString::number(modifiers)}) == 3;
}

std::unique_ptr<Child> StartWindowManager() {
    auto manager = std::make_unique<Child>(QStringLiteral("openbox"),
                                           QStringList{QStringLiteral("--sm-disable")});
    // Polls until the root window names a supporting window manager, which xprop prints as a
    // "window id"; a timeout is ignored and the manager is returned anyway.
    WaitFor([] {
        QString output;
        RunTool(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, &output);
        return output.contains(QStringLiteral("window id"));
    });
    return manager;
}

std::unique_ptr<Child> StartTray() {
    auto tray = std::make_unique<Child>(QStringLiteral("trayer"),
                                        QStringList{"--edge", "bottom", "--align", "right",
                                                    "--widthtype", "pixel", "--width", "200",
                                                    "--height", "32", "--SetDockType", "true"});
    // As above, a timeout is ignored.
    WaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); });
    return tray;
}

QStringList ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // The final line feed leaves one empty element, which is dropped, so "a\nb\n" gives {"a", "b"}
    // and an empty file gives {"", } reduced to {}.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

unsigned long FocusedWindow() {
    QString output;
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}, &output);
    // Non-numeric or empty output gives 0.
    return output.trimmed().toULong();
}

void EndProcess(qint64 pid) {
    // Ids of 0 or below are skipped, since kill would then signal a process group or every process
    // the user may signal.
    if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGKILL);
}

QString TestWindowProgram() {
    // QStringLiteral needs a string literal, so the macro must be defined as one at compile time.
    return QStringLiteral(LINTARO_TEST_WINDOW);
}
QString KeyGrabberProgram() {
    return QStringLiteral(LINTARO_TEST_KEY_GRABBER);
}

} // namespace lintaro::test
