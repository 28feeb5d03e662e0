// Helpers of the formatter tests.
#include "FormatterTesting.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace lintaro::test {

// Keeps only the text, dropping the parent and the icon, so a test compares the messages shown, in
// their order, by their words alone.
void ScriptedDialogs::ShowMessage(QWidget*, QMessageBox::Icon, const QString& text) {
    messages.append(text);
}

// Notes the filter for the test to check and answers with fileToOpen, set by the test before the
// dialog is asked.
QString ScriptedDialogs::AskFileToOpen(QWidget*, const QString&, const QString& filter) {
    filterShown = filter;
    return fileToOpen;
}

QString ScriptedDialogs::AskFileToSave(QWidget*, const QString& proposed, const QString& filter,
                                       const QString&) {
    // The proposed name and the filter are kept for the test to check; the default suffix is
    // dropped.
    offeredName = proposed;
    filterShown = filter;
    return fileToSave;
}

QString ScriptedDialogs::AskText(QWidget*, const QString&, const QString&,
                                 const QString& proposed) {
    textOffered = proposed;
    return textToGive;
}

// The question is kept before answering, so a test sees every question asked, whatever confirm
// answers.
bool ScriptedDialogs::Confirm(QWidget*, const QString& text) {
    questions.append(text);
    return confirm;
}

// The menu title must match exactly, ampersand included, and top items without a menu are passed
// over; an item matches on its text before any tab, so "&Open...\tCtrl+O" matches "&Open...".
QAction* MenuAction(QMainWindow& window, const QString& menu, const QString& item) {
    for (QAction* top : window.menuBar()->actions()) {
        if (top->text() != menu || !top->menu()) continue;
        for (QAction* action : top->menu()->actions())
            if (action->text().section(u'\t', 0, 0) == item) return action;
    }
    return nullptr;
}

} // namespace lintaro::test
