// Stored hot key values: what they show as, what they grab on X11, and what a pressed
// combination stores.
#include "platform/HotKeyCode.h"

#include <QKeySequence>

#include <gtest/gtest.h>

#include <X11/X.h>
#include <X11/keysym.h>

namespace lintaro {
namespace {

// Checks stored hot key values against three conversions: the key sequence each value shows, the
// X11 keysym and modifier mask it grabs, and the value stored again after a round trip through a
// Qt key combination. A value keeps a virtual key in its low byte and HOTKEYF flags in the byte
// above it, so 838 is 0x0346, with flags 0x03 for Ctrl+Shift and key 0x46 for F. Pressed Qt
// combinations are checked on their own, and a sweep covers each virtual key from 0x30 to 0x87. A
// keysym of 0 in a case marks a value that must grab nothing.
constexpr uint32_t kNoGrab = 0; // the value grabs nothing

// A stored value, the combination it shows, the X11 grab it makes, and the value that
// pressing that combination stores again (the control adds HOTKEYF_EXT to extended keys only).
struct StoredCase {
    const char* name;
    int32_t value;
    const char* shown;
    uint32_t keysym;
    uint32_t x11Modifiers;
    // Differs from value where the round trip adds or drops HOTKEYF_EXT, as 0x0224 coming back as
    // 0x0A24.
    int32_t storedAgain;
};

// The rows fix the flag bits: 0x01 Shift, 0x02 Ctrl, 0x04 Alt, 0x08 extended. Only the low 16 bits
// count, so 838 + 65536 acts as 838 and 0x7FFF0000 as no key; -1 keeps 0xFFFF, key 0xFF under
// every flag, which shows and grabs nothing.
const StoredCase kStoredCases[] = {
    {"CtrlShiftF", 838, "Ctrl+Shift+F", XK_f, ControlMask | ShiftMask, 838},
    {"None", 0, "", kNoGrab, 0, 0},
    {"AltShiftIsFlags5", 0x0541, "Alt+Shift+A", XK_a, Mod1Mask | ShiftMask, 0x0541},
    {"CtrlAltIsFlags6", 0x0641, "Ctrl+Alt+A", XK_a, ControlMask | Mod1Mask, 0x0641},
    {"AllThree", 0x0746, "Ctrl+Alt+Shift+F", XK_f, ControlMask | Mod1Mask | ShiftMask, 0x0746},
    {"KeyWithoutModifiers", 0x007B, "F12", XK_F12, 0, 0x007B},
    {"F24", 0x0287, "Ctrl+F24", XK_F24, ControlMask, 0x0287},
    {"ExtOnPlainKeyIgnored", 0x0A46, "Ctrl+F", XK_f, ControlMask, 0x0246},
    {"ExtendedHome", 0x0A24, "Ctrl+Home", XK_Home, ControlMask, 0x0A24},
    {"HomeWithoutExt", 0x0224, "Ctrl+Home", XK_Home, ControlMask, 0x0A24},
    {"ArrowGetsExt", 0x0125, "Shift+Left", XK_Left, ShiftMask, 0x0925},
    {"PageDown", 0x0822, "PgDown", XK_Next, 0, 0x0822},
    {"Delete", 0x062E, "Ctrl+Alt+Del", XK_Delete, ControlMask | Mod1Mask, 0x0E2E},
    {"Above65535LowBits", 838 + 65536, "Ctrl+Shift+F", XK_f, ControlMask | ShiftMask, 838},
    {"HighBitsOnlyIsNone", 0x7FFF0000, "", kNoGrab, 0, 0},
    {"MinusOneIsUnknownKey", -1, "", kNoGrab, 0, 0},
    {"UnknownVirtualKey", 0x0207, "", kNoGrab, 0, 0},
    {"Digit", 0x0331, "Ctrl+Shift+1", XK_1, ControlMask | ShiftMask, 0x0331},
    {"Space", 0x0420, "Alt+Space", XK_space, Mod1Mask, 0x0420},
    {"NumpadDigit", 0x0261, "Ctrl+Num+1", XK_KP_1, ControlMask, 0x0261},
    {"NumpadDivideIsExt", 0x086F, "Num+/", XK_KP_Divide, 0, 0x086F},
    {"NumpadAdd", 0x026B, "Ctrl+Num++", XK_KP_Add, ControlMask, 0x026B},
    {"KeypadEnterIsExt", 0x080D, "Num+Enter", XK_Return, 0, 0x080D},
    {"Return", 0x020D, "Ctrl+Return", XK_Return, ControlMask, 0x020D},
    {"Semicolon", 0x02BA, "Ctrl+;", XK_semicolon, ControlMask, 0x02BA},
    {"Equals", 0x02BB, "Ctrl+=", XK_equal, ControlMask, 0x02BB},
    {"Grave", 0x02C0, "Ctrl+`", XK_grave, ControlMask, 0x02C0},
    {"Backslash", 0x02DC, "Ctrl+\\", XK_backslash, ControlMask, 0x02DC},
    {"Apostrophe", 0x02DE, "Ctrl+'", XK_apostrophe, ControlMask, 0x02DE},
    {"Pause", 0x0213, "Ctrl+Pause", XK_Pause, ControlMask, 0x0213},
};

// Names the case in failure output instead of dumping its fields.
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredValue : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredValue, ShowsGrabsAndStoresAgain) {
    const StoredCase& c = GetParam();
    const QKeySequence shown = HotKeyToKeySequence(c.value);
    EXPECT_EQ(shown.toString(QKeySequence::PortableText).toStdString(), c.shown);

    const std::optional<X11HotKey> grab = HotKeyToX11(c.value);
    // A keysym of 0 means no grab is expected, so the optional must be empty.
    if (c.keysym == kNoGrab) {
        EXPECT_FALSE(grab.has_value());
    } else {
        // ASSERT rather than EXPECT, since the lines below dereference the optional.
        ASSERT_TRUE(grab.has_value());
        EXPECT_EQ(grab->keysym, c.keysym);
        EXPECT_EQ(grab->modifiers, c.x11Modifiers);
    }

    // The round trip drops HOTKEYF_EXT from plain keys such as F and adds it to navigation keys:
    // 0x062E (Ctrl+Alt+Del) returns as 0x0E2E.
    EXPECT_EQ(HotKeyFromKeyCombination(HotKeyToKeyCombination(c.value)), c.storedAgain);
}

// The lambda names each instance after its case's name.
INSTANTIATE_TEST_SUITE_P(HotKeyCode, StoredValue, testing::ValuesIn(kStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A combination as Qt reports a key press, and the value the hot key field stores for it.
struct PressedCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
    int32_t stored;
};

// kNone has the flags type because it stands alone as a field; the single modifiers below combine
// with | into that type.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifier kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifier kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifier kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifier kMeta = Qt::MetaModifier;
constexpr Qt::KeyboardModifier kKeypad = Qt::KeypadModifier;

// A shifted symbol stores the key that types it: Ctrl+Shift+! gives key 0x31 and Ctrl+Shift+Plus
// the equals key 0xBB. Plus without Shift or the keypad has no key and stores 0. The keypad
// modifier drops HOTKEYF_EXT from Home but adds it to Enter, and Meta is left out of the flags.
const PressedCase kPressedCases[] = {
    {"CtrlShiftF", kCtrl | kShift, Qt::Key_F, 838},
    {"ShiftedDigitIsItsKey", kCtrl | kShift, Qt::Key_Exclam, 0x0331},
    {"ShiftedPunctuation", kAlt | kShift, Qt::Key_Question, 0x05BF},
    {"ShiftedPlusIsEqualsKey", kCtrl | kShift, Qt::Key_Plus, 0x03BB},
    {"UnshiftedPlusHasNoKey", kCtrl, Qt::Key_Plus, 0},
    {"KeypadPlus", kCtrl | kKeypad, Qt::Key_Plus, 0x026B},
    {"ShiftTabArrivesAsBacktab", kShift, Qt::Key_Backtab, 0x0109},
    {"KeypadHomeWithoutExt", kKeypad, Qt::Key_Home, 0x0024},
    {"NavigationHomeWithExt", kNone, Qt::Key_Home, 0x0824},
    {"KeypadEnterWithExt", kKeypad, Qt::Key_Enter, 0x080D},
    {"EnterWithoutKeypad", kNone, Qt::Key_Enter, 0x000D},
    {"MetaIsDropped", kMeta | kCtrl, Qt::Key_F, 0x0246},
    {"KeyWithoutVirtualKey", kCtrl, Qt::Key_VolumeUp, 0},
    {"LetterOutsideAsciiNone", kCtrl, Qt::Key_Eacute, 0},
    {"UnknownKey", kNone, Qt::Key_unknown, 0},
    {"F1", kNone, Qt::Key_F1, 0x0070},
    {"KeypadDecimal", kKeypad, Qt::Key_Period, 0x006E},
};

void PrintTo(const PressedCase& c, std::ostream* os) {
    *os << c.name;
}

class PressedCombination : public testing::TestWithParam<PressedCase> {};

TEST_P(PressedCombination, StoresTheControlsValue) {
    const PressedCase& c = GetParam();
    EXPECT_EQ(HotKeyFromKeyCombination(QKeyCombination(c.modifiers, c.key)), c.stored);
}

INSTANTIATE_TEST_SUITE_P(HotKeyCode, PressedCombination, testing::ValuesIn(kPressedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HotKeyCode, EveryLetterDigitAndFunctionKeyGoesBothWays) {
    for (int32_t vk = 0x30; vk <= 0x87; ++vk) {
        // Digits 0x30-0x39, letters 0x41-0x5A, keypad keys 0x60-0x6F, function keys from 0x70, and
        // 0x5D; the gaps 0x3A-0x40 and 0x5B-0x5F apart from 0x5D must show nothing.
        const bool known = (vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A) ||
                           (vk >= 0x60 && vk <= 0x6F) || vk >= 0x70 || vk == 0x5D;
        // The Ctrl flag 0x02 in the high byte: vk 0x46 gives 0x0246.
        const int32_t value = (HOTKEYF_CONTROL << 8) | vk;
        if (!known) {
            EXPECT_EQ(HotKeyToKeySequence(value), QKeySequence()) << vk;
            continue;
        }
        const int32_t again = HotKeyFromKeyCombination(HotKeyToKeyCombination(value));
        // The mask removes the HOTKEYF_EXT the round trip may add: keypad divide 0x026F comes back
        // as 0x0A6F and compares as 0x026F.
        EXPECT_EQ(again & ~(HOTKEYF_EXT << 8), value) << vk;
        EXPECT_TRUE(HotKeyToX11(value).has_value()) << vk;
    }
}

} // namespace
} // namespace lintaro
