// System-wide hot keys through passive key grabs on the X11 root window.
#include "GlobalHotKeys.h"

#include "HotKeyCode.h"
#include "X11Connection.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdlib>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace lintaro {

namespace {

// Num Lock is Mod2 on every common keymap; with Caps Lock that gives four grabs per combination.
constexpr uint16_t kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
constexpr uint16_t kCoreModifiers =
    ShiftMask | ControlMask | Mod1Mask | Mod3Mask | Mod4Mask | Mod5Mask;

void Ungrab(xcb_connection_t* connection, uint8_t keycode, uint16_t modifiers) {
    for (uint16_t variant : kLockVariants)
        xcb_ungrab_key(connection, keycode, X11RootWindow(), modifiers | variant);
    xcb_flush(connection);
}

// A grab that another client holds fails with BadAccess; the checked request reports that here
// instead of as an X error that Qt would print.
bool GrabChecked(xcb_connection_t* connection, uint8_t keycode, uint16_t modifiers) {
    const xcb_void_cookie_t cookie =
        xcb_grab_key_checked(connection, false, X11RootWindow(), modifiers, keycode,
                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_generic_error_t* error = xcb_request_check(connection, cookie);
    free(error);
    return !error;
}

} // namespace

GlobalHotKeys::GlobalHotKeys(QObject* parent) : QObject(parent) {
    if (!X11XcbConnection()) return;
    m_filter = std::make_unique<KeyFilter>(*this);
    QCoreApplication::instance()->installNativeEventFilter(m_filter.get());
}

GlobalHotKeys::~GlobalHotKeys() {
    while (!m_grabs.empty())
        unregisterHotKey(m_grabs.begin()->first);
    if (m_filter && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_filter.get());
}

bool GlobalHotKeys::registerHotKey(int id, int32_t value) {
    unregisterHotKey(id);
    xcb_connection_t* connection = X11XcbConnection();
    const std::optional<X11HotKey> hotKey = HotKeyToX11(value);
    if (!connection || !m_filter || !hotKey) return false;
    const KeyCode keycode = XKeysymToKeycode(X11Display(), hotKey->keysym);
    if (keycode == 0) return false;
    const Grab grab{static_cast<uint8_t>(keycode), static_cast<uint16_t>(hotKey->modifiers)};
    // One combination serves one identifier, as a second registration of a taken key fails.
    for (const auto& [other, taken] : m_grabs)
        if (taken.keycode == grab.keycode && taken.modifiers == grab.modifiers) return false;
    if (!GrabChecked(connection, grab.keycode, grab.modifiers)) return false;
    // A lock variant taken by someone else only costs that variant.
    for (uint16_t variant : kLockVariants)
        if (variant) GrabChecked(connection, grab.keycode, grab.modifiers | variant);
    m_grabs[id] = grab;
    return true;
}

void GlobalHotKeys::unregisterHotKey(int id) {
    const auto found = m_grabs.find(id);
    if (found == m_grabs.end()) return;
    if (xcb_connection_t* connection = X11XcbConnection())
        Ungrab(connection, found->second.keycode, found->second.modifiers);
    m_grabs.erase(found);
}

bool GlobalHotKeys::onKeyPress(uint32_t window, uint8_t keycode, uint16_t state) {
    if (window != X11RootWindow()) return false;
    const uint16_t modifiers = state & kCoreModifiers;
    for (const auto& [id, grab] : m_grabs) {
        if (grab.keycode != keycode || grab.modifiers != modifiers) continue;
        // Reported from the event loop, not from inside Qt's event dispatch.
        QMetaObject::invokeMethod(
            this, [this, id = id] { emit activated(id); }, Qt::QueuedConnection);
        return true;
    }
    return false;
}

bool GlobalHotKeys::KeyFilter::nativeEventFilter(const QByteArray& eventType, void* message,
                                                 qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS) return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    return m_owner.onKeyPress(press->event, press->detail, press->state);
}

} // namespace lintaro
