// The clipboard holder: ownership, the targets it answers, and the INCR protocol for large texts.
#include "ClipboardHolder.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iterator>

#include <poll.h>

namespace lintaro {

namespace {

// Once the text has a new home, a requestor that stops reading a large text must not keep the
// holder alive: it ends when this long has passed without an event.
constexpr std::chrono::seconds kFinishLimit(5);

// The text as ISO Latin-1, which the STRING target is; a character beyond it becomes '?'.
std::string ToLatin1(const std::string& utf8, bool& exact) {
    std::string latin1;
    latin1.reserve(utf8.size());
    exact = true;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i++]);
        const int length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        int continued = 0;
        while (continued + 1 < length && i < utf8.size() &&
               (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) {
            ++i;
            ++continued;
        }
        if (lead < 0x80) {
            latin1 += static_cast<char>(lead);
        } else if ((lead == 0xC2 || lead == 0xC3) && continued == 1) {
            latin1 += static_cast<char>(((lead & 0x03) << 6) | (utf8[i - 1] & 0x3F));
        } else {
            latin1 += '?';
            exact = false;
        }
    }
    return latin1;
}

// Whether an event arrives within the limit.
bool EventWithin(Display* display, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + limit;
    while (XPending(display) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (poll(&connection, 1, static_cast<int>(left.count())) < 0 && errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

ClipboardHolder::ClipboardHolder(Display* display, std::string utf8)
    : m_display(display), m_utf8(std::move(utf8)) {
    m_latin1 = ToLatin1(m_utf8, m_latin1Exact);
    // A part must fit in one request: the server's limit counts 4-byte units, and the request's
    // own header needs room too.
    m_partSize = static_cast<std::size_t>(XMaxRequestSize(display)) * 4 - 256;
    auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    m_atoms = {atom("CLIPBOARD"),    atom("TARGETS"),
               atom("TIMESTAMP"),    atom("TEXT"),
               atom("UTF8_STRING"),  atom("text/plain;charset=utf-8"),
               atom("INCR"),         atom("CLIPBOARD_MANAGER"),
               atom("SAVE_TARGETS"), atom("LINTARO_CLIPBOARD")};
    m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, m_window, PropertyChangeMask);
}

ClipboardHolder::~ClipboardHolder() {
    XDestroyWindow(m_display, m_window);
    XFlush(m_display);
}

bool ClipboardHolder::Own() {
    // Ownership is taken with the server's time, not CurrentTime, so that requests can be told
    // apart from older ones: appending nothing to a property of our window reports that time.
    static const unsigned char nothing = 0;
    XChangeProperty(m_display, m_window, m_atoms.ownProperty, XA_STRING, 8, PropModeAppend,
                    &nothing, 0);
    XEvent event;
    XWindowEvent(m_display, m_window, PropertyChangeMask, &event);
    m_ownedSince = event.xproperty.time;
    XSetSelectionOwner(m_display, m_atoms.clipboard, m_window, m_ownedSince);
    m_owner = XGetSelectionOwner(m_display, m_atoms.clipboard) == m_window;
    return m_owner;
}

void ClipboardHolder::AskManagerToSave() {
    if (XGetSelectionOwner(m_display, m_atoms.manager) == None) return;
    const Atom kept[] = {m_atoms.utf8, m_atoms.plainUtf8, XA_STRING};
    XChangeProperty(m_display, m_window, m_atoms.ownProperty, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(kept), std::size(kept));
    XConvertSelection(m_display, m_atoms.manager, m_atoms.saveTargets, m_atoms.ownProperty,
                      m_window, m_ownedSince);
    XFlush(m_display);
}

void ClipboardHolder::Serve() {
    XFlush(m_display);
    while (!done()) {
        const bool ending = !m_owner || m_saved;
        if (ending && !EventWithin(m_display, kFinishLimit)) return;
        XEvent event;
        XNextEvent(m_display, &event);
        onEvent(event);
        XFlush(m_display);
    }
}

bool ClipboardHolder::done() const {
    return (!m_owner || m_saved) && m_transfers.empty();
}

void ClipboardHolder::onEvent(const XEvent& event) {
    switch (event.type) {
    case SelectionRequest:
        answer(event.xselectionrequest);
        break;
    case SelectionClear:
        if (event.xselectionclear.selection == m_atoms.clipboard) m_owner = false;
        break;
    case SelectionNotify:
        // The clipboard manager's answer: a property when it has saved the text, None when it
        // could not, in which case the text stays here.
        if (event.xselection.selection == m_atoms.manager &&
            event.xselection.target == m_atoms.saveTargets && event.xselection.property != None)
            m_saved = true;
        break;
    case PropertyNotify:
        sendNextPart(event.xproperty);
        break;
    case DestroyNotify:
        forgetTransfers(event.xdestroywindow.window);
        break;
    }
}

void ClipboardHolder::answer(const XSelectionRequestEvent& request) {
    // Requestors older than the conventions name no property: the answer goes into the target's.
    const Atom property = request.property != None ? request.property : request.target;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = m_display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    if (m_owner && request.selection == m_atoms.clipboard && convert(request, property))
        reply.property = property;
    XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
}

bool ClipboardHolder::convert(const XSelectionRequestEvent& request, Atom property) {
    const Atom target = request.target;
    if (target == m_atoms.targets) {
        const Atom offered[] = {m_atoms.targets,   m_atoms.timestamp, m_atoms.utf8,
                                m_atoms.plainUtf8, XA_STRING,         m_atoms.text};
        XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), std::size(offered));
    } else if (target == m_atoms.timestamp) {
        const long time = static_cast<long>(m_ownedSince);
        XChangeProperty(m_display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&time), 1);
    } else if (target == m_atoms.utf8 || target == m_atoms.plainUtf8) {
        put(request.requestor, property, target, m_utf8);
    } else if (target == XA_STRING) {
        put(request.requestor, property, XA_STRING, m_latin1);
    } else if (target == m_atoms.text) {
        // TEXT leaves the encoding to the owner: Latin-1 where it loses nothing, for the oldest
        // programs, else UTF-8.
        if (m_latin1Exact)
            put(request.requestor, property, XA_STRING, m_latin1);
        else
            put(request.requestor, property, m_atoms.utf8, m_utf8);
    } else {
        return false;
    }
    return true;
}

void ClipboardHolder::put(Window requestor, Atom property, Atom type, const std::string& data) {
    if (data.size() <= m_partSize) {
        XChangeProperty(m_display, requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<int>(data.size()));
        return;
    }
    // Too large for one request: the requestor deletes the property each time it has read a
    // part, which asks for the next one. Its window is watched from before the first part.
    XSelectInput(m_display, requestor, PropertyChangeMask | StructureNotifyMask);
    std::erase_if(m_transfers, [&](const Transfer& transfer) {
        return transfer.requestor == requestor && transfer.property == property;
    });
    const long size = static_cast<long>(data.size());
    XChangeProperty(m_display, requestor, property, m_atoms.incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    m_transfers.push_back({requestor, property, type, &data, 0});
}

void ClipboardHolder::sendNextPart(const XPropertyEvent& event) {
    if (event.state != PropertyDelete) return;
    const auto transfer =
        std::find_if(m_transfers.begin(), m_transfers.end(), [&](const Transfer& t) {
            return t.requestor == event.window && t.property == event.atom;
        });
    if (transfer == m_transfers.end()) return;
    const std::size_t size = std::min(m_partSize, transfer->data->size() - transfer->sent);
    XChangeProperty(m_display, transfer->requestor, transfer->property, transfer->type, 8,
                    PropModeReplace,
                    reinterpret_cast<const unsigned char*>(transfer->data->data() + transfer->sent),
                    static_cast<int>(size));
    transfer->sent += size;
    // An empty part after the last one ends the transfer.
    if (size == 0) {
        const Window requestor = transfer->requestor;
        m_transfers.erase(transfer);
        if (std::none_of(m_transfers.begin(), m_transfers.end(),
                         [&](const Transfer& t) { return t.requestor == requestor; }))
            XSelectInput(m_display, requestor, NoEventMask);
    }
}

void ClipboardHolder::forgetTransfers(Window requestor) {
    std::erase_if(m_transfers,
                  [&](const Transfer& transfer) { return transfer.requestor == requestor; });
}

} // namespace lintaro
