// The message boxes and file dialogs of the formatter.
#include "UserDialogs.h"

#include <QFileDialog>
#include <QInputDialog>

namespace lintaro {

namespace {

// The title of every message box and question.
constexpr char kTitle[] = "Lintaro";

} // namespace

// Modal: returns once the user has closed the box.
void UserDialogs::ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, kTitle, text, QMessageBox::Ok, parent);
    // A path or a name in a message can be copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

QString UserDialogs::AskFileToOpen(QWidget* parent, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

QString UserDialogs::AskFileToSave(QWidget* parent, const QString& proposed, const QString& filter,
                                   const QString& defaultSuffix) {
    // The proposed path is given both as the starting place and as the selected file, so its name
    // fills the name field; the default suffix is added to a name typed without one.
    QFileDialog dialog(parent, QString(), proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(proposed);
    // Cancelling, or accepting with nothing selected, gives a null string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

QString UserDialogs::AskText(QWidget* parent, const QString& title, const QString& label,
                             const QString& proposed) {
    bool accepted = false;
    const QString text =
        QInputDialog::getText(parent, title, label, QLineEdit::Normal, proposed, &accepted);
    // A cancelled dialog gives a null string whatever the field held.
    return accepted ? text : QString();
}

bool UserDialogs::Confirm(QWidget* parent, const QString& text) {
    // Anything but Yes, closing the box included, counts as No.
    return QMessageBox::question(parent, kTitle, text) == QMessageBox::Yes;
}

} // namespace lintaro
