// The hot key field.
#include "HotKeyEdit.h"

#include "HotKeyCode.h"

#include <QKeyEvent>

namespace lintaro {

namespace {

// Presses of these keys alone are swallowed, so the field waits for the key that completes a
// combination; Key_unknown is treated the same way.
bool IsModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_unknown:
        return true;
    default:
        return false;
    }
}

} // namespace

HotKeyEdit::HotKeyEdit(QWidget* parent) : QKeySequenceEdit(parent) {
    setClearButtonEnabled(true);
    connect(this, &QKeySequenceEdit::keySequenceChanged, this, [this](const QKeySequence& keys) {
        // This handler only clears the value; values are set through setHotKey, and an emptied
        // field, as from the clear button, arrives here as an empty sequence.
        if (keys.isEmpty()) m_value = 0;
    });
}

void HotKeyEdit::setHotKey(int32_t value) {
    setKeySequence(HotKeyToKeySequence(value));
    // Assigned after setKeySequence, so the value survives even when an unshowable key gives an
    // empty sequence that the handler above may clear.
    m_value = value & 0xFFFF;
}

void HotKeyEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Meta and KeypadModifier do not count in these tests, so Enter on the keypad, which carries
    // KeypadModifier, still reaches the dialog; the full combination still goes to
    // HotKeyFromKeyCombination.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    event->accept();
    if (IsModifierKey(key)) return;
    if ((key == Qt::Key_Tab && !modifiers) ||
        (key == Qt::Key_Backtab && modifiers == Qt::ShiftModifier)) {
        focusNextPrevChild(key == Qt::Key_Tab);
        return;
    }
    if (!modifiers && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->ignore();
        return;
    }
    if (!modifiers && key == Qt::Key_Backspace) {
        setHotKey(0);
        return;
    }
    // A key without a virtual-key code leaves the field as it was.
    if (const int32_t value = HotKeyFromKeyCombination(event->keyCombination())) setHotKey(value);
}

void HotKeyEdit::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}

} // namespace lintaro
