// CLabel: a static text that can draw its text straight onto whatever is behind it, as the about
// box's version line does on the box's own background.
#pragma once

#include <QLabel>

namespace lintaro {

class CLabel : public QLabel {
    Q_OBJECT
public:
    // How the text stands in the label, as static texts place it.
    enum class TextStyle {
        Left,           // left, words wrapped
        Center,         // centred, words wrapped
        Right,          // right, words wrapped
        LeftNoWordWrap, // left, one line per line of text
    };

    explicit CLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // Transparent: no background, the text drawn over the parent's.
    void SetTransparent(bool transparent);
    bool IsTransparent() const { return m_transparent; }
    void SetTextStyle(TextStyle style, bool centreVertically = false);
    void SetTextColor(const QColor& color);

    // The drawing flags for a text in a style: words wrapped unless the style says otherwise,
    // tabs expanded when the text holds one; centred vertically, the text is centred and on one
    // line unless it holds a line break.
    static int DrawFlags(TextStyle style, bool centreVertically, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_textColor;
    TextStyle m_style = TextStyle::Left;
    bool m_centreVertically = false;
    bool m_transparent = false;
};

} // namespace lintaro
