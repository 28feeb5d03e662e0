// Clipboard text through QClipboard, and the X11 hand-over.
#include "Clipboard.h"

#include "X11Connection.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <X11/Xlib.h>

namespace lintaro {

namespace {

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
