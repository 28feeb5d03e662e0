// Other programs' windows over XCB: every request is checked, so a window that vanishes while
// we look at it is skipped quietly.
#include "ForeignWindows.h"

#include <QByteArray>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <xcb/xcb.h>

namespace lintaro {

namespace {

// Replies and errors of xcb are malloc'ed.
struct FreeDeleter {
    void operator()(void* p) const { free(p); }
};
// Replies and errors from xcb must be released with free(), not delete, and this alias does that
// on every path out, including early returns.
template <typename T> using XcbPtr = std::unique_ptr<T, FreeDeleter>;

// With only_if_exists false, the server creates the atom if no client has named it yet, so
// XCB_ATOM_NONE comes back only when no reply arrives at all.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, false, static_cast<uint16_t>(strlen(name)), name);
    XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window,
                                      xcb_atom_t property, xcb_atom_t type) {
    // 64 KiB of 32-bit units: more than any title or client list.
    return xcb_get_property(connection, false, window, property, type, 0, 16384);
}

XcbPtr<xcb_get_property_reply_t> Reply(xcb_connection_t* connection,
                                       xcb_get_property_cookie_t cookie) {
    // A window that vanished between the request and now yields a BadWindow error and no reply;
    // the error is freed here and the caller just sees nothing, which is how vanished windows are
    // skipped.
    xcb_generic_error_t* error = nullptr;
    XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, &error));
    free(error);
    // The server answers type NONE when the window has no such property, so that case is folded
    // into "no reply" for every caller.
    if (!reply || reply->type == XCB_ATOM_NONE) return nullptr;
    return reply;
}

// xcb_get_property_value_length already counts bytes, not format units, so the whole value is
// copied whatever its format.
QByteArray Bytes(const xcb_get_property_reply_t& reply) {
    return QByteArray(static_cast<const char*>(xcb_get_property_value(&reply)),
                      xcb_get_property_value_length(&reply));
}

// Nothing when no window manager keeps the list.
std::optional<std::vector<xcb_window_t>> ClientList(xcb_connection_t* connection,
                                                    xcb_window_t root) {
    const auto reply =
        Reply(connection,
              AskProperty(connection, root, Atom(connection, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW));
    // Only format 32 holds window ids; the byte length divided by 4 gives their count, e.g. 12
    // bytes are 3 windows.
    if (!reply || reply->format != 32) return std::nullopt;
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return std::vector<xcb_window_t>(windows,
                                     windows + xcb_get_property_value_length(reply.get()) / 4);
}

std::vector<xcb_window_t> ViewableChildren(xcb_connection_t* connection, xcb_window_t root) {
    XcbPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // Every attributes request goes out before any reply is awaited, so the children cost one
    // round trip rather than one each.
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    for (int i = 0; i < count; ++i)
        cookies.push_back(xcb_get_window_attributes(connection, children[i]));
    std::vector<xcb_window_t> viewable;
    for (int i = 0; i < count; ++i) {
        xcb_generic_error_t* error = nullptr;
        XcbPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, cookies[i], &error));
        free(error);
        // Override-redirect windows are menus and tooltips that no window manager handles, so they
        // are left out along with unmapped ones.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            !attributes->override_redirect)
            viewable.push_back(children[i]);
    }
    return viewable;
}

} // namespace

std::vector<TopLevelWindow> ListTopLevelWindows() {
    xcb_connection_t* connection = X11XcbConnection();
    if (!connection) return {};
    const auto root = static_cast<xcb_window_t>(X11RootWindow());
    std::optional<std::vector<xcb_window_t>> clients = ClientList(connection, root);
    const std::vector<xcb_window_t> windows =
        clients ? std::move(*clients) : ViewableChildren(connection, root);

    const xcb_atom_t pidAtom = Atom(connection, "_NET_WM_PID");
    const xcb_atom_t nameAtom = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8Atom = Atom(connection, "UTF8_STRING");
    // Three property requests per window, all sent up front and collected afterwards in the same
    // order, so asked[i] always belongs to windows[i].
    struct Asked {
        xcb_get_property_cookie_t pid, netName, name;
    };
    std::vector<Asked> asked;
    for (xcb_window_t window : windows)
        asked.push_back({AskProperty(connection, window, pidAtom, XCB_ATOM_CARDINAL),
                         AskProperty(connection, window, nameAtom, utf8Atom),
                         AskProperty(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY)});

    std::vector<TopLevelWindow> result;
    for (size_t i = 0; i < windows.size(); ++i) {
        TopLevelWindow entry;
        entry.id = windows[i];
        // The pid is trusted only as a format-32 value of at least 4 bytes; otherwise it stays 0.
        if (const auto pid = Reply(connection, asked[i].pid);
            pid && pid->format == 32 && xcb_get_property_value_length(pid.get()) >= 4)
            entry.pid = *static_cast<const uint32_t*>(xcb_get_property_value(pid.get()));
        const auto netName = Reply(connection, asked[i].netName);
        const auto name = Reply(connection, asked[i].name);
        // _NET_WM_NAME wins; WM_NAME is decoded as UTF-8 when its type says so, otherwise as
        // Latin-1.
        if (netName)
            entry.title = QString::fromUtf8(Bytes(*netName));
        else if (name && name->type == utf8Atom)
            entry.title = QString::fromUtf8(Bytes(*name));
        else if (name)
            entry.title = QString::fromLatin1(Bytes(*name));
        result.push_back(std::move(entry));
    }
    return result;
}

bool BringWindowUp(X11Window window) {
    xcb_connection_t* connection = X11XcbConnection();
    if (!connection) return false;
    const auto target = static_cast<xcb_window_t>(window);
    // xcb_request_check waits for the server's answer, so each checked request below is a full
    // round trip.
    auto succeeded = [connection](xcb_void_cookie_t cookie) {
        XcbPtr<xcb_generic_error_t> error(xcb_request_check(connection, cookie));
        return !error;
    };
    // Only the map decides the result: BadWindow here means the window is gone, while failures of
    // the later steps are ignored.
    if (!succeeded(xcb_map_window_checked(connection, target))) return false;
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    succeeded(
        xcb_configure_window_checked(connection, target, XCB_CONFIG_WINDOW_STACK_MODE, &above));

    // Source 2 says the request comes from a pager-like tool acting for the user, which window
    // managers honour without their focus-stealing checks.
    xcb_client_message_event_t activate = {};
    activate.response_type = XCB_CLIENT_MESSAGE;
    activate.format = 32;
    activate.window = target;
    activate.type = Atom(connection, "_NET_ACTIVE_WINDOW");
    activate.data.data32[0] = 2;
    // XCB_CURRENT_TIME is 0, meaning no timestamp of a user action is given.
    activate.data.data32[1] = XCB_CURRENT_TIME;
    // The message goes to the root with both substructure masks, the form in which a window
    // manager receives _NET_ACTIVE_WINDOW requests.
    succeeded(xcb_send_event_checked(connection, false, static_cast<xcb_window_t>(X11RootWindow()),
                                     XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                                         XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                     reinterpret_cast<const char*>(&activate)));

    // Without a window manager nobody else moves the focus. Under one the window may not be
    // viewable yet, and this fails harmlessly while the manager does the work.
    succeeded(
        xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, target, XCB_CURRENT_TIME));
    // True once the window was mapped, whether or not the window manager then activated it.
    return true;
}

bool BringUpWindowOf(qint64 pid, const QString& titlePart) {
    for (const TopLevelWindow& window : ListTopLevelWindows())
        if (window.pid == pid && window.title.contains(titlePart)) return BringWindowUp(window.id);
    return false;
}

} // namespace lintaro
