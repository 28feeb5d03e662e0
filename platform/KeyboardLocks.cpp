// The lock indicators through the X keyboard extension.
#include "KeyboardLocks.h"

#include "X11Connection.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace lintaro {

namespace {

// Whether the keyboard's indicator of that name is lit; the indicators are named, not numbered,
// by the keyboard description.
bool IndicatorLit(Display* display, const char* name) {
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) return false;
    Bool lit = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &lit, nullptr, nullptr)) return false;
    return lit;
}

} // namespace

std::optional<KeyboardLocks> CurrentKeyboardLocks() {
    Display* display = X11Display();
    if (!display) return std::nullopt;
    return KeyboardLocks{.capsLock = IndicatorLit(display, "Caps Lock"),
                         .numLock = IndicatorLit(display, "Num Lock"),
                         .scrollLock = IndicatorLit(display, "Scroll Lock")};
}

} // namespace lintaro
