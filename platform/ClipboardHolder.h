// A text offered as the X11 clipboard by a process of its own, on Xlib alone: no Qt and no
// threads, so that the process can fork to leave the program that started it.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <string>
#include <vector>

namespace lintaro {

class ClipboardHolder {
public:
    // utf8: the text to offer. The holder makes an unmapped window of its own on display.
    ClipboardHolder(Display* display, std::string utf8);
    ~ClipboardHolder();
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

    // Takes the clipboard; true once the X server names this holder its owner.
    bool Own();
    // Asks a running clipboard manager to keep a copy of the text; nothing without one.
    void AskManagerToSave();
    // Answers the requests for the text until another program owns the clipboard or the
    // clipboard manager has saved a copy, then finishes the transfers under way.
    void Serve();

private:
    // A text too large for one request, handed over in parts as the requestor reads them.
    struct Transfer {
        Window requestor;
        Atom property;
        Atom type;
        const std::string* data;
        std::size_t sent; // bytes written so far
    };

    void onEvent(const XEvent& event);
    void answer(const XSelectionRequestEvent& request);
    bool convert(const XSelectionRequestEvent& request, Atom property);
    void put(Window requestor, Atom property, Atom type, const std::string& data);
    void sendNextPart(const XPropertyEvent& event);
    void forgetTransfers(Window requestor);
    bool done() const;

    Display* m_display;
    Window m_window;
    std::string m_utf8;
    std::string m_latin1; // the text as ISO Latin-1, for the STRING target
    bool m_latin1Exact;   // whether m_latin1 holds every character of the text
    std::size_t m_partSize;
    Time m_ownedSince = CurrentTime;
    bool m_owner = false;
    bool m_saved = false;
    std::vector<Transfer> m_transfers;

    struct Atoms {
        Atom clipboard, targets, timestamp, text, utf8, plainUtf8, incr, manager, saveTargets,
            ownProperty;
    } m_atoms;
};

} // namespace lintaro
