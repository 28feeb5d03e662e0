// The hot key field: a key sequence edit that holds one combination as a stored hot key value.
#pragma once

#include <QKeySequenceEdit>

#include <cstdint>

namespace lintaro {

// Takes the first complete combination pressed, any combination, also one without modifiers,
// and shows it at once. Tab and Shift+Tab move the focus, Escape and Enter reach the dialog, and
// Backspace or the clear button empty the field (value 0).
class HotKeyEdit : public QKeySequenceEdit {
    Q_OBJECT
public:
    explicit HotKeyEdit(QWidget* parent = nullptr);

    // The value as the hot key control holds it: bits 0-15 only, also for a key that cannot be
    // shown here, which is kept until the user presses another.
    int32_t hotKey() const { return m_value; }
    void setHotKey(int32_t value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    int32_t m_value = 0;
};

} // namespace lintaro
