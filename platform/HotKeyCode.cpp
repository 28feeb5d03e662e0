// The virtual-key table behind the hot key conversions.
#include "HotKeyCode.h"

#include <array>
#include <utility>

#include <X11/X.h>
#include <X11/keysym.h>

namespace lintaro {

namespace {

// Masks one byte: the virtual-key code in bits 0-7, or, after the shift in Flags, the flags from
// bits 8-15.
constexpr int32_t kLowByte = 0xFF;

struct KeyRow {
    uint8_t vk;      // Windows virtual-key code
    Qt::Key key;     // what Qt reports for the key
    bool keypad;     // Qt reports it with KeypadModifier
    bool extended;   // the hot key control adds HOTKEYF_EXT
    uint32_t keysym; // the X11 symbol to grab
};

// Takes extended before keypad, unlike KeyRow's field order, so a row that is only extended needs
// one extra argument.
constexpr KeyRow Row(uint8_t vk, Qt::Key key, uint32_t keysym, bool extended = false,
                     bool keypad = false) {
    return {vk, key, keypad, extended, keysym};
}

// Every key we can show, store and grab. Where a code has two rows (Return), the first is the
// one that is grabbed; the second only tells the control's extended variant apart.
constexpr auto kKeys = [] {
    // 106 rows are put into 128 slots; the pair carries the count n, so lookups stop at the last
    // row put.
    std::array<KeyRow, 128> rows{};
    size_t n = 0;
    auto put = [&](KeyRow row) { rows[n++] = row; };
    put(Row(0x08, Qt::Key_Backspace, XK_BackSpace));
    put(Row(0x09, Qt::Key_Tab, XK_Tab));
    put(Row(0x0D, Qt::Key_Return, XK_Return));
    // Shares 0x0D with Return; FindByVirtualKey picks it only when HOTKEYF_EXT is set, and
    // FindByKey picks it only for Enter with KeypadModifier.
    put(Row(0x0D, Qt::Key_Enter, XK_KP_Enter, true, true));
    put(Row(0x13, Qt::Key_Pause, XK_Pause));
    put(Row(0x1B, Qt::Key_Escape, XK_Escape));
    put(Row(0x20, Qt::Key_Space, XK_space));
    put(Row(0x21, Qt::Key_PageUp, XK_Prior, true));
    put(Row(0x22, Qt::Key_PageDown, XK_Next, true));
    put(Row(0x23, Qt::Key_End, XK_End, true));
    put(Row(0x24, Qt::Key_Home, XK_Home, true));
    put(Row(0x25, Qt::Key_Left, XK_Left, true));
    put(Row(0x26, Qt::Key_Up, XK_Up, true));
    put(Row(0x27, Qt::Key_Right, XK_Right, true));
    put(Row(0x28, Qt::Key_Down, XK_Down, true));
    put(Row(0x2C, Qt::Key_Print, XK_Print));
    put(Row(0x2D, Qt::Key_Insert, XK_Insert, true));
    put(Row(0x2E, Qt::Key_Delete, XK_Delete, true));
    for (int i = 0; i <= 9; ++i)
        put(Row(uint8_t(0x30 + i), Qt::Key(Qt::Key_0 + i), XK_0 + i));
    for (int i = 0; i < 26; ++i)
        put(Row(uint8_t(0x41 + i), Qt::Key(Qt::Key_A + i), XK_a + i));
    put(Row(0x5D, Qt::Key_Menu, XK_Menu, true));
    // These are the same Qt keys as the top-row digits, and only the keypad flag tells them apart
    // in FindByKey, so keypad 5 gives 0x65 and the top-row 5 gives 0x35.
    for (int i = 0; i <= 9; ++i)
        put(Row(uint8_t(0x60 + i), Qt::Key(Qt::Key_0 + i), XK_KP_0 + i, false, true));
    put(Row(0x6A, Qt::Key_Asterisk, XK_KP_Multiply, false, true));
    put(Row(0x6B, Qt::Key_Plus, XK_KP_Add, false, true));
    put(Row(0x6C, Qt::Key_Comma, XK_KP_Separator, false, true));
    put(Row(0x6D, Qt::Key_Minus, XK_KP_Subtract, false, true));
    put(Row(0x6E, Qt::Key_Period, XK_KP_Decimal, false, true));
    put(Row(0x6F, Qt::Key_Slash, XK_KP_Divide, true, true));
    for (int i = 0; i < 24; ++i)
        put(Row(uint8_t(0x70 + i), Qt::Key(Qt::Key_F1 + i), XK_F1 + i));
    put(Row(0xBA, Qt::Key_Semicolon, XK_semicolon));
    put(Row(0xBB, Qt::Key_Equal, XK_equal));
    put(Row(0xBC, Qt::Key_Comma, XK_comma));
    put(Row(0xBD, Qt::Key_Minus, XK_minus));
    put(Row(0xBE, Qt::Key_Period, XK_period));
    put(Row(0xBF, Qt::Key_Slash, XK_slash));
    put(Row(0xC0, Qt::Key_QuoteLeft, XK_grave));
    put(Row(0xDB, Qt::Key_BracketLeft, XK_bracketleft));
    put(Row(0xDC, Qt::Key_Backslash, XK_backslash));
    put(Row(0xDD, Qt::Key_BracketRight, XK_bracketright));
    put(Row(0xDE, Qt::Key_Apostrophe, XK_apostrophe));
    return std::pair{rows, n};
}();

// What Qt reports for a key pressed with Shift on the US layout, and the key under it.
struct ShiftedSymbol {
    Qt::Key symbol;
    Qt::Key key;
};
// Used only when a combination with Shift finds no row of its own: Shift+8 arrives as Asterisk
// without KeypadModifier, misses the keypad row and becomes Key_8. Qt reports Shift+Tab as
// Backtab, hence its entry.
constexpr ShiftedSymbol kShiftedSymbols[] = {
    {Qt::Key_Exclam, Qt::Key_1},
    {Qt::Key_At, Qt::Key_2},
    {Qt::Key_NumberSign, Qt::Key_3},
    {Qt::Key_Dollar, Qt::Key_4},
    {Qt::Key_Percent, Qt::Key_5},
    {Qt::Key_AsciiCircum, Qt::Key_6},
    {Qt::Key_Ampersand, Qt::Key_7},
    {Qt::Key_Asterisk, Qt::Key_8},
    {Qt::Key_ParenLeft, Qt::Key_9},
    {Qt::Key_ParenRight, Qt::Key_0},
    {Qt::Key_Underscore, Qt::Key_Minus},
    {Qt::Key_Plus, Qt::Key_Equal},
    {Qt::Key_Colon, Qt::Key_Semicolon},
    {Qt::Key_QuoteDbl, Qt::Key_Apostrophe},
    {Qt::Key_Less, Qt::Key_Comma},
    {Qt::Key_Greater, Qt::Key_Period},
    {Qt::Key_Question, Qt::Key_Slash},
    {Qt::Key_AsciiTilde, Qt::Key_QuoteLeft},
    {Qt::Key_BraceLeft, Qt::Key_BracketLeft},
    {Qt::Key_BraceRight, Qt::Key_BracketRight},
    {Qt::Key_Bar, Qt::Key_Backslash},
    {Qt::Key_Backtab, Qt::Key_Tab},
};

// The keys of the navigation block also sit on the keypad, where Num Lock off turns the digits
// into them; the control stores those without HOTKEYF_EXT.
bool IsNavigationKey(Qt::Key key) {
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

// Prefers the row whose extended flag matches, else the first row with that code, so 0x21 without
// HOTKEYF_EXT still finds Page Up, whose row is extended. Null when no row has the code, as for 0.
const KeyRow* FindByVirtualKey(int32_t vk, bool extended) {
    const auto& [rows, count] = kKeys;
    const KeyRow* first = nullptr;
    for (size_t i = 0; i < count; ++i) {
        if (rows[i].vk != vk) continue;
        if (!first) first = &rows[i];
        if (rows[i].extended == extended) return &rows[i];
    }
    return first;
}

// Both the key and the keypad flag must match; the first such row wins.
const KeyRow* FindByKey(Qt::Key key, bool keypad) {
    const auto& [rows, count] = kKeys;
    for (size_t i = 0; i < count; ++i)
        if (rows[i].key == key && rows[i].keypad == keypad) return &rows[i];
    return nullptr;
}

// For 838 (0x346) this gives 0x03, Shift and Control, while value & kLowByte gives 0x46, the F
// key.
int32_t Flags(int32_t value) {
    return (value >> 8) & kLowByte;
}

} // namespace

QKeyCombination HotKeyToKeyCombination(int32_t value) {
    const int32_t flags = Flags(value);
    // Bits above 15 are dropped by both masks.
    const KeyRow* row = FindByVirtualKey(value & kLowByte, flags & HOTKEYF_EXT);
    if (!row) return QKeyCombination(Qt::Key(0));
    Qt::KeyboardModifiers modifiers;
    if (flags & HOTKEYF_SHIFT) modifiers |= Qt::ShiftModifier;
    if (flags & HOTKEYF_CONTROL) modifiers |= Qt::ControlModifier;
    if (flags & HOTKEYF_ALT) modifiers |= Qt::AltModifier;
    // The keypad modifier comes from the row, not the flags, so a keypad digit such as 0x65 always
    // comes back with KeypadModifier.
    if (row->keypad) modifiers |= Qt::KeypadModifier;
    return QKeyCombination(modifiers, row->key);
}

QKeySequence HotKeyToKeySequence(int32_t value) {
    const QKeyCombination combination = HotKeyToKeyCombination(value);
    // An unmatched value comes back as key 0, which becomes an empty sequence rather than a
    // sequence holding key 0.
    return combination.key() ? QKeySequence(combination) : QKeySequence();
}

int32_t HotKeyFromKeyCombination(QKeyCombination combination) {
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    const bool keypad = modifiers & Qt::KeypadModifier;
    Qt::Key key = combination.key();
    // The lookups run in turn until one finds a row: first the key as reported, then the keypad
    // navigation, Enter and Shift fallbacks below.
    const KeyRow* row = FindByKey(key, keypad);
    bool extended = row && row->extended;
    // With Num Lock off, keypad 9 arrives as PageUp with KeypadModifier; no row matches that, so
    // the PageUp row is used and the key is stored as 0x21 without HOTKEYF_EXT, unlike the Page Up
    // key of the navigation block.
    if (!row && keypad && IsNavigationKey(key)) {
        row = FindByKey(key, false);
        extended = false;
    }
    // Reached only for Enter without KeypadModifier, which the Enter row requires; it is stored as
    // Return, 0x0D.
    if (!row && key == Qt::Key_Enter) {
        row = FindByKey(Qt::Key_Return, false);
        extended = keypad;
    }
    // Shift stays in the flags, so Shift+1, reported as Exclam, gives (0x01 << 8) | 0x31 = 305.
    if (!row && (modifiers & Qt::ShiftModifier)) {
        for (const ShiftedSymbol& shifted : kShiftedSymbols) {
            if (shifted.symbol != key) continue;
            row = FindByKey(shifted.key, false);
            break;
        }
        extended = row && row->extended;
    }
    // Meta has no flag and is never looked at, so Meta+F gives the same value as F, 70.
    if (!row) return 0;
    int32_t flags = extended ? HOTKEYF_EXT : 0;
    if (modifiers & Qt::ShiftModifier) flags |= HOTKEYF_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= HOTKEYF_CONTROL;
    if (modifiers & Qt::AltModifier) flags |= HOTKEYF_ALT;
    // For Ctrl+Shift+F, flags 0x03 shifted to 0x300 and or-ed with 0x46 give 838.
    return (flags << 8) | row->vk;
}

std::optional<X11HotKey> HotKeyToX11(int32_t value) {
    // Looks up the non-extended row, so 0x0D grabs XK_Return whether or not HOTKEYF_EXT is set,
    // while a code that has only an extended row falls back to that row.
    const KeyRow* row = FindByVirtualKey(value & kLowByte, false);
    if (!row) return std::nullopt;
    const int32_t flags = Flags(value);
    X11HotKey hotKey{row->keysym, 0};
    if (flags & HOTKEYF_SHIFT) hotKey.modifiers |= ShiftMask;
    if (flags & HOTKEYF_CONTROL) hotKey.modifiers |= ControlMask;
    if (flags & HOTKEYF_ALT) hotKey.modifiers |= Mod1Mask;
    return hotKey;
}

} // namespace lintaro
