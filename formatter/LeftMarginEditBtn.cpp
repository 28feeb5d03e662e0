// The left-margin field.
#include "LeftMarginEditBtn.h"

#include "options/OptionCatalog.h"

#include <QRegularExpressionValidator>

namespace lintaro {

namespace {

int LargestMargin() {
    return Describe(OptionId::CGeneral_m_nLeftMargin).range.max;
}

} // namespace

CLeftMarginEditBtn::CLeftMarginEditBtn(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("leftMargin"));
    setAlignment(Qt::AlignRight);
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    // Digits only, no more than the largest margin has: a sign or a blank cannot be typed, so
    // the field never shows what it does not store.
    setMaxLength(static_cast<int>(QString::number(LargestMargin()).size()));
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    // textEdited comes from the keyboard and the user's editing only, never from setText.
    connect(this, &QLineEdit::textEdited, this, &CLeftMarginEditBtn::takeEdit);
    connect(this, &QLineEdit::editingFinished, this,
            [this] { setText(QString::number(m_margin)); });
}

// A number above the largest margin becomes the largest, and leading zeros go, both in sight.
void CLeftMarginEditBtn::takeEdit(const QString& text) {
    int margin = 0;
    for (const QChar digit : text)
        margin = std::min(margin * 10 + digit.digitValue(), LargestMargin());
    if (!text.isEmpty() && text != QString::number(margin)) setText(QString::number(margin));
    emit marginEdited(margin);
}

void CLeftMarginEditBtn::ShowMargin(int margin) {
    m_margin = margin;
    if (text().isEmpty() && margin == 0 && hasFocus()) return;
    if (text() != QString::number(margin)) setText(QString::number(margin));
}

} // namespace lintaro
