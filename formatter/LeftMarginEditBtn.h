// The toolbar's left-margin field. It reports only what the user types; the program's own
// showing of the stored margin is never taken as a new edit.
#pragma once

#include <QLineEdit>

namespace lintaro {

class CLeftMarginEditBtn : public QLineEdit {
    Q_OBJECT
public:
    explicit CLeftMarginEditBtn(QWidget* parent = nullptr);

    // Shows the stored margin. What the user typed stays while it already means that margin
    // (such as "" or "-" for 0, or "07" for 7), until the field loses the focus, so that typing
    // goes on undisturbed.
    void ShowMargin(int margin);

    // The margin a text asks for: its leading number (blanks and one sign allowed, 0 without
    // digits); 0 for anything above the option's largest margin, also for a negative number.
    static int MarginFromText(const QString& text);

signals:
    // The user changed the text, e.g. typed or deleted a character.
    void marginEdited(const QString& text);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_margin = 0;
};

} // namespace lintaro
