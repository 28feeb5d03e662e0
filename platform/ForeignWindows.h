// Top-level windows of all programs on the X11 display: listing them and bringing one up.
#pragma once

#include "X11Connection.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace lintaro {

struct TopLevelWindow {
    X11Window id = 0;
    qint64 pid = 0; // _NET_WM_PID, 0 when the window does not say
    QString title;  // _NET_WM_NAME, else WM_NAME
};

// The window manager's client list (_NET_CLIENT_LIST), which also holds minimised windows; with
// no window manager the viewable children of the root, as every program also keeps unmapped
// helper windows there. Empty without a display.
std::vector<TopLevelWindow> ListTopLevelWindows();

// Maps, raises and activates the window, which also restores it from minimised: the window
// manager is asked through _NET_ACTIVE_WINDOW, and without one the focus is set directly. False
// without a display or when the window no longer exists.
bool BringWindowUp(X11Window window);

// Brings up the first top-level window of the process whose title contains titlePart (letter
// case counts): how a running program is shown again. False when the process has no such window.
bool BringUpWindowOf(qint64 pid, const QString& titlePart);

} // namespace lintaro
