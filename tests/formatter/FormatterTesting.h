// Helpers of the formatter tests: dialogs answered by the test, menu commands found by their
// texts, and files in a folder of the test's own.
#pragma once

#include "formatter/UserDialogs.h"

#include <QStringList>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <vector>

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

// A folder that goes with the test, with files written and read as bytes.
class TestFolder {
public:
    TestFolder();
    QString root() const { return m_folder.path(); }
    QString path(const QString& name) const { return m_folder.filePath(name); }
    // Writes the file, making the folders it needs.
    QString write(const QString& name, const std::string& bytes) const;
    std::string read(const QString& name) const;

private:
    QTemporaryDir m_folder;
};

} // namespace lintaro::test

// Test failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{' << texts.join(QLatin1String(", ")).toStdString() << '}';
}
