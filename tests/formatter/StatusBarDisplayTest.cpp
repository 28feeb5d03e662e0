// The status bar's lock panes on an X display: they follow the keyboard's Caps Lock, Num Lock and
// Scroll Lock as keys are pressed.
#include "DesktopTesting.h"
#include "FormatterTesting.h"
#include "document/LintaroDoc.h"
#include "formatter/MainFrame.h"
#include "options/Profile.h"
#include "platform/X11Connection.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace lintaro {
namespace {

using test::PressKeys;
using test::WaitFor;

struct LockRow {
    const char* key;  // as xdotool names it
    const char* pane; // the pane's name
    const char* text; // what it shows while the lock is on
};

TEST(StatusBarDisplayTest, LockPanesFollowTheKeyboard) {
    MemoryProfile profile;
    test::ScriptedDialogs dialogs;
    CLintaroDoc document(&profile);
    CMainFrame frame(document, dialogs);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    const LockRow rows[] = {
        {"Caps_Lock", "capsLock", "CAP"},
        {"Num_Lock", "numLock", "NUM"},
    };
    for (const LockRow& row : rows) {
        SCOPED_TRACE(row.key);
        QLabel* pane = frame.statusBar()->findChild<QLabel*>(row.pane);
        ASSERT_NE(pane, nullptr);
        const QString before = pane->text();
        const QString toggled = before.isEmpty() ? row.text : QString();
        PressKeys(row.key);
        EXPECT_TRUE(WaitFor([&] { return pane->text() == toggled; }, 5000))
            << pane->text().toStdString();
        PressKeys(row.key);
        EXPECT_TRUE(WaitFor([&] { return pane->text() == before; }, 5000))
            << pane->text().toStdString();
    }
}

// The X server's keyboard leaves the Scroll Lock light to programs: it is lit here as a program
// would, and the pane shows it when the window next looks, at a lock key.
TEST(StatusBarDisplayTest, TheScrollLockPaneShowsItsLight) {
    MemoryProfile profile;
    test::ScriptedDialogs dialogs;
    CLintaroDoc document(&profile);
    CMainFrame frame(document, dialogs);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QLabel* pane = frame.statusBar()->findChild<QLabel*>("scrollLock");
    ASSERT_NE(pane, nullptr);
    Display* display = X11Display();
    ASSERT_NE(display, nullptr);
    const Atom light = XInternAtom(display, "Scroll Lock", False);

    for (const bool lit : {true, false}) {
        SCOPED_TRACE(lit);
        ASSERT_TRUE(XkbSetNamedIndicator(display, light, True, lit, False, nullptr));
        XSync(display, False);
        PressKeys("Scroll_Lock");
        EXPECT_TRUE(WaitFor([&] { return pane->text() == (lit ? "SCRL" : ""); }, 5000))
            << pane->text().toStdString();
    }
}

} // namespace
} // namespace lintaro
