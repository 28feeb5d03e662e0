// Helpers of the desktop tests: waiting with the event loop running, child processes that end
// with the test, the X11 tools the display tests drive, and files written by test programs.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace lintaro::test {

// Runs the event loop until done() holds or the limit passes; gives done() at the end.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 15000);

// Runs a program to its end: its exit status, or -1 when it did not start or end.
int RunTool(const QString& program, const QStringList& arguments, QString* output = nullptr);

// A process started by a test and ended with it (SIGTERM, then SIGKILL). It starts with the
// default handling of SIGTERM, SIGHUP and SIGINT.
class Child {
public:
    Child(const QString& program, const QStringList& arguments,
          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    QProcess& process() { return *m_process; }
    qint64 pid() const { return m_process->processId(); }
    bool running() const { return m_process->state() == QProcess::Running; }
    // Waits for the end of the process: false when it still runs after the limit.
    bool waitForEnd(int milliseconds = 15000);

private:
    std::unique_ptr<QProcess> m_process;
};

// Presses a combination on the display the way a user would, e.g. "ctrl+shift+f".
void PressKeys(const QString& keys);

// Whether some client holds the combination (an X key symbol name and an Xlib modifier mask).
bool IsCombinationHeld(const QString& keysym, unsigned modifiers);

// A window manager (openbox), once it manages windows.
std::unique_ptr<Child> StartWindowManager();
// A notification-area host (trayer), once the tray is there.
std::unique_ptr<Child> StartTray();

// The lines of a text file, without line ends; none when it does not exist.
QStringList ReadLines(const QString& path);

// The id of the window that has the input focus, as xdotool reports it.
unsigned long FocusedWindow();

// Ends a process that a test caused to start but does not own, by its id.
void EndProcess(qint64 pid);

// Paths of the helper programs.
QString TestWindowProgram();
QString KeyGrabberProgram();

} // namespace lintaro::test
