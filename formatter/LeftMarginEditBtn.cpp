// The left-margin field.
#include "LeftMarginEditBtn.h"

#include "options/OptionCatalog.h"

#include <QRegularExpressionValidator>

namespace lintaro {

CLeftMarginEditBtn::CLeftMarginEditBtn(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("leftMargin"));
    setAlignment(Qt::AlignRight);
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    // A number, perhaps with blanks and a sign before it; nothing else can be typed.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[ ]*[-+]?[0-9]*")), this));
    // textEdited comes from the keyboard and the user's editing only, never from setText.
    connect(this, &QLineEdit::textEdited, this, &CLeftMarginEditBtn::marginEdited);
}

int CLeftMarginEditBtn::MarginFromText(const QString& text) {
    const int32_t value = ParseLeadingInt(text.toStdString());
    const int32_t maximum = Describe(OptionId::CGeneral_m_nLeftMargin).range.max;
    return value < 0 || value > maximum ? 0 : value;
}

void CLeftMarginEditBtn::ShowMargin(int margin) {
    m_margin = margin;
    // setText clears the modified flag, which the user's editing sets.
    if (!isModified() || ParseLeadingInt(text().toStdString()) != margin)
        setText(QString::number(margin));
}

void CLeftMarginEditBtn::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    setText(QString::number(m_margin));
}

} // namespace lintaro
