// Helpers of the formatter tests: dialogs answered by the test and menu commands found by their
// texts, beside the document's helpers.
#pragma once

#include "DocumentTesting.h"
#include "formatter/UserDialogs.h"

#include <QStringList>

class QAction;
class QMainWindow;

namespace lintaro::test {

// Answers the formatter's questions as the test says, and keeps every message it was shown.
class ScriptedDialogs : public UserDialogs {
public:
    void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text) override;
    QString AskFileToOpen(QWidget* parent, const QString& folder, const QString& filter) override;
    QString AskFileToSave(QWidget* parent, const QString& proposed, const QString& filter,
                          const QString& defaultSuffix) override;
    QString AskText(QWidget* parent, const QString& title, const QString& label,
                    const QString& proposed) override;
    bool Confirm(QWidget* parent, const QString& text) override;

    QStringList messages;
    QString fileToOpen;  // the answer to the open dialog; empty: cancelled
    QString fileToSave;  // the answer to the save dialog; empty: cancelled
    QString offeredName; // what the save dialog proposed
    QString filterShown; // the filter of the last file dialog
    QString textToGive;  // the answer to a text question; null: cancelled
    QString textOffered; // what the last text question proposed
    bool confirm = true; // the answer to a yes-or-no question
    QStringList questions;
};

// The action of a menu bar item, e.g. ("&Format", "Format"); null when there is none.
QAction* MenuAction(QMainWindow& window, const QString& menu, const QString& item);

} // namespace lintaro::test
