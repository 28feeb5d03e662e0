// Access to the X11 display behind Qt.
#include "X11Connection.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

namespace lintaro {

Display* X11Display() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Both checks are needed: the offscreen platform still answers the native interface below,
    // with a null display.
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

xcb_connection_t* X11XcbConnection() {
    // Past this check a QGuiApplication on xcb exists and its X11 interface is known, so neither
    // is checked again.
    if (!X11Display()) return nullptr;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

X11Window X11RootWindow() {
    Display* display = X11Display();
    // DefaultRootWindow is an Xlib macro, which is why Xlib is included after the Qt header.
    return display ? DefaultRootWindow(display) : 0;
}

} // namespace lintaro
