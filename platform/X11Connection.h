// Access to the X11 display behind Qt, only where there really is one.
#pragma once

// Xlib's macros (Bool, Status, None...) break Qt headers, so this header names its types without
// including it; files that need Xlib include it after every Qt header.
typedef struct _XDisplay Display;
typedef struct xcb_connection_t xcb_connection_t;

namespace lintaro {

using X11Window = unsigned long; // Xlib's Window

// The display of the running Qt GUI application when it runs on the xcb platform; null under
// offscreen, wayland or before a QGuiApplication exists. Under offscreen Qt still answers the
// native interface but with a null display, which must never be used.
Display* X11Display();

// The XCB connection under that display (Qt's own), or null without a display. Requests made
// through it with the *_checked calls report their errors to the caller instead of to Qt.
xcb_connection_t* X11XcbConnection();

// The root window of the default screen, or 0 without a display.
X11Window X11RootWindow();

} // namespace lintaro
