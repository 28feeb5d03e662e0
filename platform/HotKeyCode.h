// Stored hot key values in the hot key control's encoding, and their Qt and X11 equivalents.
#pragma once

#include <QKeyCombination>
#include <QKeySequence>

#include <cstdint>
#include <optional>

namespace lintaro {

// A stored value holds the virtual-key code in bits 0-7 and these flags in bits 8-15; bits above
// 15 are ignored and 0 means no key. Ctrl+Shift+F is 838.
enum HotKeyFlag : int32_t {
    HOTKEYF_SHIFT = 0x01,
    HOTKEYF_CONTROL = 0x02,
    HOTKEYF_ALT = 0x04,
    HOTKEYF_EXT = 0x08, // an extended key (the navigation block, keypad Enter and Divide)
};

// The combination a stored value stands for; an empty combination for 0 or for a virtual key
// that has no counterpart here. The Windows key has no flag, so combinations never carry Meta.
QKeyCombination HotKeyToKeyCombination(int32_t value);
QKeySequence HotKeyToKeySequence(int32_t value);

// The stored value of a combination as the hot key control would write it, with HOTKEYF_EXT
// for extended keys; 0 when the key has no virtual-key code. Meta is dropped. A key that the
// US layout types with Shift (Shift+1 arrives as "!") counts as the key under it.
int32_t HotKeyFromKeyCombination(QKeyCombination combination);

// A combination to grab on X11: a key symbol and Xlib modifier masks (ShiftMask, ControlMask,
// Mod1Mask for Alt). HOTKEYF_EXT is dropped, so a value with it grabs the same combination.
struct X11HotKey {
    uint32_t keysym = 0;
    uint32_t modifiers = 0;
    bool operator==(const X11HotKey&) const = default;
};
std::optional<X11HotKey> HotKeyToX11(int32_t value);

} // namespace lintaro
