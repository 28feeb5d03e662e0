// Helpers of the formatter tests.
#include "FormatterTesting.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <stdexcept>

namespace lintaro::test {

void ScriptedDialogs::ShowMessage(QWidget*, QMessageBox::Icon, const QString& text) {
    messages.append(text);
}

QString ScriptedDialogs::AskFileToOpen(QWidget*, const QString&, const QString& filter) {
    filterShown = filter;
    return fileToOpen;
}

QString ScriptedDialogs::AskFileToSave(QWidget*, const QString& proposed, const QString& filter,
                                       const QString&) {
    offeredName = proposed;
    filterShown = filter;
    return fileToSave;
}

QString ScriptedDialogs::AskText(QWidget*, const QString&, const QString&,
                                 const QString& proposed) {
    textOffered = proposed;
    return textToGive;
}

bool ScriptedDialogs::Confirm(QWidget*, const QString& text) {
    questions.append(text);
    return confirm;
}

QAction* MenuAction(QMainWindow& window, const QString& menu, const QString& item) {
    for (QAction* top : window.menuBar()->actions()) {
        if (top->text() != menu || !top->menu()) continue;
        for (QAction* action : top->menu()->actions())
            if (action->text().section(u'\t', 0, 0) == item) return action;
    }
    return nullptr;
}

TestFolder::TestFolder() {
    if (!m_folder.isValid()) throw std::runtime_error("no temporary folder");
}

QString TestFolder::write(const QString& name, const std::string& bytes) const {
    QDir().mkpath(QFileInfo(path(name)).absolutePath());
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write a test file");
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path(name);
}

std::string TestFolder::read(const QString& name) const {
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
}

} // namespace lintaro::test
