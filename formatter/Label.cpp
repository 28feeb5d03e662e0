// The label control.
#include "Label.h"

#include <QPainter>

namespace lintaro {

// The text colour starts as the palette's window-text colour, so a transparent label draws in the
// same colour an opaque one would; the style call then sets the matching alignment and wrapping.
CLabel::CLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent), m_textColor(palette().color(QPalette::WindowText)) {
    SetTextStyle(TextStyle::Left);
}

void CLabel::SetTransparent(bool transparent) {
    m_transparent = transparent;
    // Without background filling, the parent's background shows through wherever the text is not
    // drawn.
    setAutoFillBackground(!transparent);
    update();
}

void CLabel::SetTextStyle(TextStyle style, bool centreVertically) {
    m_style = style;
    m_centreVertically = centreVertically;
    // The label's own layout follows the same rules, so that its size hint fits what it draws.
    const int flags = DrawFlags(style, centreVertically, text());
    // QLabel takes only the alignment bits; the tab and single-line flags matter only to drawText
    // in paintEvent.
    setAlignment(Qt::Alignment(flags & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)));
    setWordWrap(flags & Qt::TextWordWrap);
    update();
}

void CLabel::SetTextColor(const QColor& color) {
    m_textColor = color;
    update();
}

int CLabel::DrawFlags(TextStyle style, bool centreVertically, const QString& text) {
    int flags = Qt::AlignTop;
    switch (style) {
    case TextStyle::Center:
        flags |= Qt::AlignHCenter | Qt::TextWordWrap;
        break;
    case TextStyle::Right:
        flags |= Qt::AlignRight | Qt::TextWordWrap;
        break;
    case TextStyle::LeftNoWordWrap:
        flags |= Qt::AlignLeft;
        break;
    case TextStyle::Left:
        flags |= Qt::AlignLeft | Qt::TextWordWrap;
        break;
    }
    if (text.contains(u'\t')) flags |= Qt::TextExpandTabs;
    // Centring drops the style's alignment and wrapping: "a\tb" gives
    // HCenter|VCenter|SingleLine|ExpandTabs, while "a\r\nb" gives HCenter|Top and keeps both
    // lines.
    if (centreVertically) {
        const int tabs = flags & Qt::TextExpandTabs;
        flags = text.contains(QStringLiteral("\r\n"))
                    ? Qt::AlignHCenter | Qt::AlignTop
                    : Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
        flags |= tabs;
    }
    return flags;
}

void CLabel::paintEvent(QPaintEvent* event) {
    if (!m_transparent) {
        QLabel::paintEvent(event);
        return;
    }
    // The transparent path draws only the text, never a background, and uses the flags worked out
    // from the current text.
    QPainter painter(this);
    painter.setPen(m_textColor);
    painter.setFont(font());
    painter.drawText(contentsRect(), DrawFlags(m_style, m_centreVertically, text()), text());
}

} // namespace lintaro
