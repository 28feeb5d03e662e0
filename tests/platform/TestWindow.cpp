// A stand-in for a program with a top-level window, for the display tests: also stands in for
// the formatter when copied as "lintaro" beside a launcher.
//
// Its title is $LINTARO_TEST_TITLE, by default "Lintaro". Each line it appends to the file
// $LINTARO_TEST_LOG says what happened: "start <pid> <arguments>", then "active", "inactive",
// "minimized", "normal" as the window changes. With the argument "/clipboard" it ends at once
// without a window, as the formatter's clipboard job would.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

namespace {

void Log(const QString& line) {
    const QString path = qEnvironmentVariable("LINTARO_TEST_LOG");
    if (path.isEmpty()) return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) file.write((line + "\n").toUtf8());
}

class LoggingWindow : public QWidget {
protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::ActivationChange)
            Log(isActiveWindow() ? "active" : "inactive");
        else if (event->type() == QEvent::WindowStateChange)
            Log(isMinimized() ? "minimized" : "normal");
        QWidget::changeEvent(event);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    Log(QStringLiteral("start %1 %2").arg(app.applicationPid()).arg(arguments.join(' ')).trimmed());
    if (arguments.contains("/clipboard")) return 0;
    LoggingWindow window;
    const QString title = qEnvironmentVariable("LINTARO_TEST_TITLE");
    window.setWindowTitle(title.isEmpty() ? QStringLiteral("Lintaro") : title);
    window.resize(320, 200);
    window.show();
    return app.exec();
}
