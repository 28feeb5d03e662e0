// Clipboard text through QClipboard, the holder process that keeps it on X11, and the hand-over
// from this process where there is no holder.
#include "Clipboard.h"

#include "AppFolders.h"
#include "X11Connection.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

namespace lintaro {

namespace {

// The holder has the text on the clipboard within moments; this bounds a holder that hangs.
constexpr std::chrono::seconds kHolderLimit(5);

// Waits until fd is ready for events (POLLIN or POLLOUT) before the deadline.
bool ReadyBefore(int fd, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = poll(&entry, 1, static_cast<int>(deadline.remainingTime()));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

// Writes all of data to a stream socket before the deadline; no SIGPIPE when the reader is gone.
bool SendAll(int socket, const QByteArray& data, const QDeadlineTimer& deadline) {
    qsizetype sent = 0;
    while (sent < data.size()) {
        if (!ReadyBefore(socket, POLLOUT, deadline)) return false;
        const ssize_t count =
            send(socket, data.constData() + sent, static_cast<size_t>(data.size() - sent),
                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0 && errno != EINTR && errno != EAGAIN) return false;
        if (count > 0) sent += count;
    }
    return true;
}

// Waits until the other end of the pipe is closed by every process that had it.
bool ClosedBefore(int pipe, const QDeadlineTimer& deadline) {
    char buffer[256];
    for (;;) {
        if (!ReadyBefore(pipe, POLLIN, deadline)) return false;
        const ssize_t count = read(pipe, buffer, sizeof buffer);
        if (count == 0) return true;
        if (count < 0 && errno != EINTR) return false;
    }
}

// Runs the holder with the text on its standard input. True once it has ended well: the text is
// then on the clipboard, and the holder's own detached process keeps it. Its standard output
// tells when it is done: the holder ends and its detached process lets go of the stream.
bool RunHolder(const QString& program, const QByteArray& display, const QByteArray& text) {
    int input[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) return false;
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    QByteArray path = QFile::encodeName(program);
    QByteArray option("--display");
    QByteArray displayName = display;
    char* arguments[] = {path.data(), option.data(), displayName.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.constData(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[1]);
    close(output[1]);
    if (spawned != 0) {
        close(input[0]);
        close(output[0]);
        qWarning("%s: %s", path.constData(), std::strerror(spawned));
        return false;
    }
    const QDeadlineTimer deadline(kHolderLimit);
    bool done = SendAll(input[0], text, deadline);
    close(input[0]);
    done = done && ClosedBefore(output[0], deadline);
    close(output[0]);
    if (!done) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return done && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The freedesktop clipboard manager owns this selection; Qt hands it the clipboard when the
// application object is destroyed.
bool ClipboardManagerRuns(Display* display) {
    const Atom manager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
    return XGetSelectionOwner(display, manager) != None;
}

} // namespace

std::optional<QString> ClipboardText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return std::nullopt;
    QString text = data->text();
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0) text.truncate(zero);
    return text;
}

void SetClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void LeaveClipboardText(const QString& text) {
    if (Display* display = X11Display()) {
        const QString holder = HelperProgram(QLatin1String(kClipboardHolder));
        if (!holder.isEmpty() && RunHolder(holder, DisplayString(display), text.toUtf8())) return;
        qWarning("The clipboard's text is kept by this program until another program takes the "
                 "clipboard, %d seconds at most.",
                 static_cast<int>(kHandOverLimit.count()));
    }
    SetClipboardText(text);
    HandOverClipboard();
}

void HandOverClipboard(std::chrono::milliseconds maxWait) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    Display* display = X11Display();
    if (!display || !clipboard->ownsClipboard() || ClipboardManagerRuns(display)) return;
    QEventLoop loop;
    QObject::connect(clipboard, &QClipboard::dataChanged, &loop, [&] {
        if (!clipboard->ownsClipboard()) loop.quit();
    });
    QTimer::singleShot(maxWait, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace lintaro
