// The questions and messages the formatter puts to the user, in one place so that tests can
// answer them instead of a person.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace lintaro {

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A message box with an OK button, titled with the program's name.
    virtual void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text);
    // The file to open, or empty when the user cancelled.
    virtual QString AskFileToOpen(QWidget* parent, const QString& folder, const QString& filter);
    // The file to save to, proposed is the path offered first; empty when the user cancelled.
    virtual QString AskFileToSave(QWidget* parent, const QString& proposed, const QString& filter,
                                  const QString& defaultSuffix);
    // A line of text, proposed filled in; a null string when the user cancelled.
    virtual QString AskText(QWidget* parent, const QString& title, const QString& label,
                            const QString& proposed);
    // A question answered with Yes or No.
    virtual bool Confirm(QWidget* parent, const QString& text);
};

} // namespace lintaro
