// The launcher's dialog on a private X server with a window manager and a tray: the icon, its
// buttons and menu, Exit, and hot keys pressed into the Options window.
#include "LauncherTesting.h"

#include "launcher/ZEVDlg.h"
#include "platform/HotKeyEdit.h"
#include "platform/SettingsProfile.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

namespace lintaro::test {
namespace {

// xdotool moves the pointer to the point and clicks there. In X, button 1 is the left button and 3
// the right.
void Click(const QPoint& point, int button) {
    RunTool("xdotool", {"mousemove", QString::number(point.x()), QString::number(point.y()),
                        "click", QString::number(button)});
}

class LauncherTray : public LauncherTest {
protected:
    // The dialog runs inside this test process, so the environment is set here before the launcher
    // is installed. Every test in this class gets a window manager.
    void SetUp() override {
        LauncherTest::SetUp();
        useEnvironmentHere();
        m_manager = StartWindowManager();
        m_launcherPath = installLauncher();
    }

    // The dialog of a launcher whose formatter is the stand-in beside m_launcherPath.
    std::unique_ptr<CZEVDlg> makeDialog() {
        // The profile is a member so that it outlives the dialog, and a test can release it once
        // the dialog is gone.
        m_profile = std::make_unique<SettingsProfile>("ZEV");
        return std::make_unique<CZEVDlg>(*m_profile, m_launcherPath);
    }

    // Docked means the icon reports itself shown and has a real, non-empty place on the screen.
    static bool docked(const CZEVDlg& dialog) {
        return dialog.tray().IsShown() && dialog.tray().icon().geometry().isValid() &&
               !dialog.tray().icon().geometry().isEmpty();
    }

    // Where to click the icon: the tray moves a new icon into its place after docking it, so
    // the place counts once it holds still.
    static QPoint iconCentre(const CZEVDlg& dialog) {
        // Reads the geometry twice, 300 ms apart, and accepts it only when the icon is docked and
        // both readings are equal.
        QRect settled;
        WaitFor([&] {
            const QRect before = dialog.tray().icon().geometry();
            QTest::qWait(300);
            settled = dialog.tray().icon().geometry();
            return docked(dialog) && settled == before;
        });
        return settled.center();
    }

    std::unique_ptr<Child> m_manager;
    std::unique_ptr<SettingsProfile> m_profile;
    QString m_launcherPath;
};

// The dialog is created before any tray exists, so the icon has to dock later.
TEST_F(LauncherTray, IconDocksWhenATrayAppearsAndComesBackAfterItRestarts) {
    auto dialog = makeDialog();
    EXPECT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    EXPECT_FALSE(docked(*dialog));

    auto tray = StartTray();
    ASSERT_TRUE(WaitFor([&] { return docked(*dialog); }));
    ASSERT_TRUE(noFormatterRuns());
    Click(iconCentre(*dialog), 1);
    ASSERT_TRUE(WaitFor([this] { return showStarts().size() == 1; }))
        << "a left button press runs the show command";

    // Ending the tray has to be noticed by Qt before the new tray starts; otherwise the re-docking
    // would prove nothing.
    tray.reset();
    ASSERT_TRUE(WaitFor([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }));
    tray = StartTray();
    ASSERT_TRUE(WaitFor([&] { return docked(*dialog); }));
    Click(iconCentre(*dialog), 1);
    // After re-docking, the click brings up the formatter the first click started, and the start
    // count stays at one.
    EXPECT_TRUE(logged("active")) << "the icon is back and brings the formatter up";
    EXPECT_EQ(showStarts().size(), 1);
}

TEST_F(LauncherTray, RightButtonOpensTheMenuWhoseOptionsShowTheWindow) {
    auto tray = StartTray();
    auto dialog = makeDialog();
    ASSERT_TRUE(WaitFor([&] { return docked(*dialog); }));
    QMenu* menu = dialog->trayMenu();
    Click(iconCentre(*dialog), 3);
    ASSERT_TRUE(WaitFor([menu] { return menu->isVisible(); }));
    EXPECT_TRUE(showStarts().isEmpty()) << "no command without a choice";

    // Index 3 is Options: it follows the two commands and a separator.
    QAction* options = menu->actions().at(3);
    ASSERT_EQ(options->text(), "&Options");
    // Clicks the centre of the Options entry, in screen coordinates.
    Click(menu->mapToGlobal(menu->actionGeometry(options).center()), 1);
    EXPECT_TRUE(WaitFor([&] { return dialog->isVisible() && !menu->isVisible(); }));
}

TEST_F(LauncherTray, ExitTakesTheIconAwayFreesTheHotKeysAndSavesTheOptions) {
    storeHotKeys(kCtrlShiftF, 0);
    storeOption("CCapitalisation/m_nBindVars", "4");
    auto tray = StartTray();
    {
        auto dialog = makeDialog();
        ASSERT_TRUE(WaitFor([&] { return docked(*dialog); }));
        ASSERT_TRUE(IsCombinationHeld("f", kCtrlShift));
        // Exit is called directly instead of through the menu.
        dialog->OnExit();
        EXPECT_FALSE(dialog->tray().IsShown());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(IsCombinationHeld("f", kCtrlShift));
    }
    // The profile is released before the file is read, after the dialog has already been
    // destroyed.
    m_profile.reset();
    EXPECT_TRUE(storeText().contains("CGeneral\\m_nHkShowZEV=838\n")) << storeText().toStdString();
    EXPECT_TRUE(storeText().contains("CCapitalisation\\m_nBindVars=4\n"))
        << storeText().toStdString();
    // No CCase entry was stored before, so finding one shows that the whole option set was
    // written.
    EXPECT_TRUE(storeText().contains("CCase\\m_nIdentCaseFromSwitch="))
        << "every entry is written, also those the stored set lacked";
}

// Both combinations are registered by the dialog, yet a press of one of them in a focused field
// has to fill the field instead of running the command.
TEST_F(LauncherTray, RegisteredCombinationPressedInAHotKeyFieldFillsIt) {
    storeHotKeys(kCtrlShiftF, kCtrlShiftG);
    auto dialog = makeDialog();
    ASSERT_TRUE(IsCombinationHeld("g", kCtrlShift));
    dialog->OnOptions();
    auto* field = dialog->findChild<HotKeyEdit*>("showLintaroKey");
    // Focus is set only after the dialog is the active window; otherwise the key press would go to
    // another window.
    ASSERT_TRUE(WaitFor([&] { return dialog->isActiveWindow(); }));
    field->setFocus();

    PressKeys("ctrl+shift+g");
    EXPECT_TRUE(WaitFor([field] { return field->hotKey() == kCtrlShiftG; }));
    EXPECT_TRUE(clipboardStarts().isEmpty());

    // Hiding the dialog turns the field off, so the same press runs the clipboard command again.
    dialog->reject();
    PressKeys("ctrl+shift+g");
    EXPECT_TRUE(WaitFor([this] { return clipboardStarts().size() == 1; }))
        << "with the window hidden the hot key is a command again";
}

} // namespace
} // namespace lintaro::test
