// A clipboard manager for the tests, as desktops run one. It owns CLIPBOARD_MANAGER; when the
// program that owns the clipboard is about to end and asks it to save the clipboard
// (SAVE_TARGETS), it takes the clipboard's text and from then on offers that text itself.
// Prints "ready" once it runs and "saved" each time it took a text; runs until it is ended.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

struct Atoms {
    Atom manager, saveTargets, clipboard, utf8, targets, property;
};

// The program that asked for the save may be gone by the time it is answered, as a program that
// ends may well be: no reason for the manager to end.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

Bool IsNotifyFor(Display*, XEvent* event, XPointer window) {
    return event->type == SelectionNotify &&
           event->xselection.requestor == *reinterpret_cast<Window*>(window);
}

// Asks the clipboard's owner for its text and waits for the answer.
bool TakeText(Display* display, Window window, const Atoms& atoms, std::string& text) {
    XConvertSelection(display, atoms.clipboard, atoms.utf8, atoms.property, window, CurrentTime);
    XEvent event;
    XIfEvent(display, &event, IsNotifyFor, reinterpret_cast<XPointer>(&window));
    if (event.xselection.property == None) return false;
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, atoms.property, 0, LONG_MAX / 4, True, AnyPropertyType,
                           &type, &format, &count, &remaining, &data) != Success)
        return false;
    text.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    return true;
}

} // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 2;
    XSetErrorHandler(IgnoreError);
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    const Atoms atoms{atom("CLIPBOARD_MANAGER"), atom("SAVE_TARGETS"), atom("CLIPBOARD"),
                      atom("UTF8_STRING"),       atom("TARGETS"),      atom("LINTARO_SAVED")};
    XSetSelectionOwner(display, atoms.manager, window, CurrentTime);
    if (XGetSelectionOwner(display, atoms.manager) != window) return 3;
    std::puts("ready");
    std::fflush(stdout);

    std::string saved;
    bool owner = false;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear && event.xselectionclear.selection == atoms.clipboard)
            owner = false;
        if (event.type != SelectionRequest) continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        const Atom property = request.property != None ? request.property : request.target;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = display;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = None;
        if (request.selection == atoms.manager && request.target == atoms.saveTargets) {
            if (TakeText(display, window, atoms, saved)) {
                XSetSelectionOwner(display, atoms.clipboard, window, CurrentTime);
                owner = XGetSelectionOwner(display, atoms.clipboard) == window;
                reply.property = property;
                std::puts("saved");
                std::fflush(stdout);
            }
        } else if (request.selection == atoms.clipboard && owner) {
            if (request.target == atoms.targets) {
                const Atom offered[] = {atoms.targets, atoms.utf8};
                XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(offered), 2);
                reply.property = property;
            } else if (request.target == atoms.utf8) {
                XChangeProperty(display, request.requestor, property, atoms.utf8, 8,
                                PropModeReplace,
                                reinterpret_cast<const unsigned char*>(saved.data()),
                                static_cast<int>(saved.size()));
                reply.property = property;
            }
        }
        XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
        XFlush(display);
    }
}
