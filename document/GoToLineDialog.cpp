// The go-to-line dialog.
#include "GoToLineDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lintaro {

// Builds the dialog once; AskLine sets its label, range and value anew on each call.
GoToLineDialog::GoToLineDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Go To Line"));
    m_label = new QLabel(this);
    m_line = new QSpinBox(this);
    m_line->setObjectName("line");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(m_label, m_line);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

std::optional<int> GoToLineDialog::AskLine(int current, int lineCount) {
    m_label->setText(tr("&Line number (1 - %1):").arg(lineCount));
    m_label->setBuddy(m_line);
    m_line->setRange(1, std::max(lineCount, 1));
    // The spin box brings a value outside the range into it, so a caret line past lineCount shows
    // as lineCount.
    SetLine(current);
    // With the number selected and focused, the first digit typed replaces the offered line.
    m_line->selectAll();
    m_line->setFocus();
    // exec blocks in its own event loop; any close but OK, Escape included, gives nothing.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return Line();
}

void GoToLineDialog::SetLine(int line) {
    m_line->setValue(line);
}

int GoToLineDialog::Line() const {
    return m_line->value();
}

} // namespace lintaro
