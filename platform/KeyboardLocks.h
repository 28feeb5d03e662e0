// The state of the keyboard's Caps Lock, Num Lock and Scroll Lock, as the status bar shows it.
#pragma once

#include <optional>

namespace lintaro {

struct KeyboardLocks {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};

// The lock indicators of the X11 keyboard; none without an X11 display.
std::optional<KeyboardLocks> CurrentKeyboardLocks();

} // namespace lintaro
