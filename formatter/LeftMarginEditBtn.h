// The toolbar's left-margin field. It takes digits only and always shows the margin it stores;
// it reports only what the user types, never the program's own showing of the stored margin.
#pragma once

#include <QLineEdit>

namespace lintaro {

class CLeftMarginEditBtn : public QLineEdit {
    Q_OBJECT
public:
    explicit CLeftMarginEditBtn(QWidget* parent = nullptr);

    // Shows the stored margin. A field the user has just emptied stays empty while it has the
    // focus, so that a new number can be typed; it shows the margin once editing ends.
    void ShowMargin(int margin);

signals:
    // The user changed the text, e.g. typed or deleted a digit: the margin it now shows, 0 for
    // an empty field.
    void marginEdited(int margin);

private:
    void takeEdit(const QString& text);

    int m_margin = 0;
};

} // namespace lintaro
