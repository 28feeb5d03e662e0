// Another X11 client for the hot key tests: holds a key combination on the root window, or
// tells whether someone else holds it.
//
//   lintaro_test_key_grabber hold KEYSYM MODIFIERS   grabs, prints "grabbed", holds until killed
//   lintaro_test_key_grabber probe KEYSYM MODIFIERS  exit 0 when the combination is free, 3 when
//                                                    another client holds it
// KEYSYM is an X key symbol name ("f"), MODIFIERS an Xlib modifier mask in decimal. Exit 2 on a
// usage or display error.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool g_denied = false;

int OnError(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess) g_denied = true;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (strcmp(argv[1], "hold") != 0 && strcmp(argv[1], "probe") != 0)) {
        fprintf(stderr, "usage: %s hold|probe KEYSYM MODIFIERS\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    const KeySym keysym = XStringToKeysym(argv[2]);
    if (!display) return 2;
    if (keysym == NoSymbol) {
        XCloseDisplay(display);
        return 2;
    }
    const KeyCode keycode = XKeysymToKeycode(display, keysym);
    const auto modifiers = static_cast<unsigned>(strtoul(argv[3], nullptr, 10));
    const Window root = DefaultRootWindow(display);

    XSetErrorHandler(OnError);
    const bool probe = strcmp(argv[1], "probe") == 0;
    // A probe holds the server while it tries the grab: a program starting meanwhile that grabs
    // the combination would otherwise find the probe's grab in its way and go without it.
    if (probe) XGrabServer(display);
    XGrabKey(display, keycode, modifiers, root, False, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    if (probe) {
        if (!g_denied) XUngrabKey(display, keycode, modifiers, root);
        XUngrabServer(display);
        XSync(display, False);
    }
    // Closed before exit, so that a leak check of the sanitizer build keeps the exit status.
    if (probe || g_denied) {
        XCloseDisplay(display);
        return g_denied ? 3 : 0;
    }
    printf("grabbed\n");
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
