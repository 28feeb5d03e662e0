// The dialog that asks for a line to go to.
#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QSpinBox;

namespace lintaro {

class GoToLineDialog : public QDialog {
    Q_OBJECT
public:
    explicit GoToLineDialog(QWidget* parent = nullptr);

    // Asks for a line from 1 to lineCount, offering current; nothing when the user cancelled.
    std::optional<int> AskLine(int current, int lineCount);

    void SetLine(int line);
    int Line() const;

private:
    QLabel* m_label;
    QSpinBox* m_line;
};

} // namespace lintaro
