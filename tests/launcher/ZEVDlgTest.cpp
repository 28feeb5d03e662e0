// The launcher's dialog without a display: its options, the Options window, the autostart entry
// and the tray menu.
#include "launcher/ZEVDlg.h"

#include "launcher/ZEVApp.h"
#include "options/Profile.h"
#include "platform/Autostart.h"
#include "platform/HotKeyEdit.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace lintaro {
namespace {

// The path contains a space, so the autostart entry has to quote it in its Exec line.
constexpr char kLauncherPath[] = "/opt/Lintaro Tools/zev";

// Gives an empty string when no entry file exists.
QString EntryText() {
    QFile file(AutostartEntryPath("Lintaro"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The autostart entry is removed both before and after each test, so one left by another test or
// an earlier run is never counted.
class ZEVDlgTest : public testing::Test {
protected:
    void SetUp() override { QFile::remove(AutostartEntryPath("Lintaro")); }
    void TearDown() override { QFile::remove(AutostartEntryPath("Lintaro")); }

    // Options as a previous run left them.
    void store(const std::string& group, const std::string& name, const std::string& value) {
        m_profile.writeString("Options/CGeneral", "m_sStr", "Str");
        m_profile.writeString("Options/" + group, name, value);
    }
    std::string stored(const std::string& group, const std::string& name) const {
        return m_profile.readString("Options/" + group, name).value_or("<none>");
    }

    HotKeyEdit* showField(CZEVDlg& dialog) {
        return dialog.findChild<HotKeyEdit*>("showLintaroKey");
    }
    HotKeyEdit* clipboardField(CZEVDlg& dialog) {
        return dialog.findChild<HotKeyEdit*>("formatClipboardKey");
    }
    QCheckBox* startBox(CZEVDlg& dialog) {
        return dialog.findChild<QCheckBox*>("startWithStartUp");
    }
    // Finds a button by its exact text and gives nullptr when there is none, so tests ASSERT_NE
    // before using it.
    QPushButton* button(CZEVDlg& dialog, const QString& text) {
        for (QPushButton* candidate : dialog.findChildren<QPushButton*>())
            if (candidate->text() == text) return candidate;
        return nullptr;
    }

    MemoryProfile m_profile;
};

// The profile starts empty, so every value checked is a default the dialog chose.
TEST_F(ZEVDlgTest, FirstStartStoresTheLauncherDefaults) {
    {
        CZEVDlg dialog(m_profile, kLauncherPath);
        const COptions& options = dialog.options();
        EXPECT_EQ(options.capitalisation.m_nBindVars, 2);
        EXPECT_EQ(options.capitalisation.m_nComments, 1);
        EXPECT_EQ(options.capitalisation.m_nKeywords, 0) << "the rest are the formatter's";
        EXPECT_EQ(options.commas.m_nStackedWrappedLength, 50);
        EXPECT_TRUE(options.general.m_bStartWithStartUp);
        EXPECT_EQ(options.general.m_nHkShowZEV, 0);
        EXPECT_EQ(options.general.m_nHkFormatClipboard, 0);
        // The defaults are in the profile while the dialog still exists, not only once it is
        // destroyed.
        EXPECT_EQ(stored("CCapitalisation", "m_nBindVars"), "2") << "written in full at once";
        EXPECT_EQ(stored("CCapitalisation", "m_nComments"), "1");
    }
    EXPECT_EQ(stored("CGeneral", "m_sStr"), "Str");
}

TEST_F(ZEVDlgTest, StaysHiddenUntilOptionsAndHasTheOptionsWindowsTexts) {
    CZEVDlg dialog(m_profile, kLauncherPath);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool)) << "no taskbar button";
    EXPECT_EQ(dialog.windowTitle(), "Options");
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    // The exact list and order of the labels is checked, so an extra label fails the test.
    EXPECT_EQ(labels, (QStringList{"Show Lintaro", "Format Clipboard"}));
    ASSERT_EQ(dialog.findChildren<QGroupBox*>().size(), 1);
    EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), "Hot Keys");
    EXPECT_EQ(startBox(dialog)->text(), "Start at log-on");
    ASSERT_NE(button(dialog, "OK"), nullptr);
    EXPECT_TRUE(button(dialog, "OK")->isDefault());
    ASSERT_NE(button(dialog, "Cancel"), nullptr);

    dialog.OnOptions();
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ZEVDlgTest, FieldsShowTheStoredValues) {
    // The stored value is 838 plus 65536. The field keeps only bits 0 to 15 and shows 838.
    store("CGeneral", "m_nHkShowZEV", std::to_string(838 + 65536));
    store("CGeneral", "m_nHkFormatClipboard", std::to_string(0x0347));
    store("CGeneral", "m_bStartWithStartUp", "0");
    CZEVDlg dialog(m_profile, kLauncherPath);
    EXPECT_EQ(showField(dialog)->hotKey(), 838) << "bits 0-15 only";
    EXPECT_EQ(showField(dialog)->keySequence(), QKeySequence("Ctrl+Shift+F"));
    EXPECT_EQ(clipboardField(dialog)->hotKey(), 0x0347);
    EXPECT_FALSE(startBox(dialog)->isChecked());
}

TEST_F(ZEVDlgTest, OkStoresTheFieldsAndHidesAndTheValuesAreSavedAtTheEnd) {
    {
        CZEVDlg dialog(m_profile, kLauncherPath);
        dialog.OnOptions();
        // Key clicks go straight to each field, so the combinations are typed without an X server.
        QTest::keyClick(showField(dialog), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(clipboardField(dialog), Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
        QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.options().general.m_nHkShowZEV, 838);
        // Ctrl+Alt+G is expected to be held as 0x0647.
        EXPECT_EQ(dialog.options().general.m_nHkFormatClipboard, 0x0647);
        // The "0" is the default written at the first start; the typed value is not stored until
        // the dialog ends.
        EXPECT_EQ(stored("CGeneral", "m_nHkShowZEV"), "0") << "nothing is written before the end";
    }
    EXPECT_EQ(stored("CGeneral", "m_nHkShowZEV"), "838");
    EXPECT_EQ(stored("CGeneral", "m_nHkFormatClipboard"), std::to_string(0x0647));
}

TEST_F(ZEVDlgTest, CancelKeepsTheOptionsAndTheFieldsKeepWhatWasTyped) {
    store("CGeneral", "m_nHkShowZEV", "838");
    store("CGeneral", "m_bStartWithStartUp", "1");
    CZEVDlg dialog(m_profile, kLauncherPath);
    dialog.OnOptions();
    QTest::keyClick(showField(dialog), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    // Clicking the box clears it, because the stored option was on.
    QTest::mouseClick(startBox(dialog), Qt::LeftButton);
    QTest::mouseClick(button(dialog, "Cancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.options().general.m_nHkShowZEV, 838);
    EXPECT_TRUE(dialog.options().general.m_bStartWithStartUp);
    // Cancel does not remove the autostart entry, since the option was never applied.
    EXPECT_FALSE(EntryText().isEmpty()) << "the entry follows only an applied option";

    dialog.OnOptions();
    // Opening the dialog again shows the typed text and the cleared box, not the stored options.
    EXPECT_EQ(showField(dialog)->keySequence(), QKeySequence("Ctrl+Alt+K")) << "not refilled";
    EXPECT_FALSE(startBox(dialog)->isChecked());
}

TEST_F(ZEVDlgTest, ClosingOrEscapeOnlyHides) {
    CZEVDlg dialog(m_profile, kLauncherPath);
    dialog.OnOptions();
    // close() may report false; either way the dialog must end up hidden.
    EXPECT_TRUE(dialog.close() || !dialog.isVisible());
    EXPECT_FALSE(dialog.isVisible());
    dialog.OnOptions();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    dialog.OnOptions();
    EXPECT_TRUE(dialog.isVisible()) << "the dialog lives on";
}

TEST_F(ZEVDlgTest, AutostartEntryFollowsTheOptionAtStartAndAfterOk) {
    CZEVDlg dialog(m_profile, kLauncherPath);
    // With no option stored, the entry exists from the start, with the quoted launcher path.
    EXPECT_TRUE(EntryText().contains("\nExec=\"/opt/Lintaro Tools/zev\"\n")) << "on by default";

    dialog.OnOptions();
    // Each click flips the box, so the first OK applies "off" and the second applies "on" again.
    QTest::mouseClick(startBox(dialog), Qt::LeftButton);
    QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
    EXPECT_FALSE(dialog.options().general.m_bStartWithStartUp);
    EXPECT_FALSE(QFile::exists(AutostartEntryPath("Lintaro")));

    dialog.OnOptions();
    QTest::mouseClick(startBox(dialog), Qt::LeftButton);
    QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
    EXPECT_TRUE(EntryText().contains("\nExec=\"/opt/Lintaro Tools/zev\"\n"));
}

TEST_F(ZEVDlgTest, EveryStartBringsTheEntryInLine) {
    ASSERT_TRUE(SetAutostartEntry("Lintaro", "/old/place/zev", true));
    { CZEVDlg moved(m_profile, kLauncherPath); }
    EXPECT_TRUE(EntryText().contains("Exec=\"/opt/Lintaro Tools/zev\"")) << "the path follows";

    store("CGeneral", "m_bStartWithStartUp", "0");
    { CZEVDlg off(m_profile, kLauncherPath); }
    EXPECT_FALSE(QFile::exists(AutostartEntryPath("Lintaro")));
}

TEST_F(ZEVDlgTest, TrayMenuHasTheCommandsWithImagesAndLintaroAsDefault) {
    CZEVDlg dialog(m_profile, kLauncherPath);
    QMenu* menu = dialog.trayMenu();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? "-" : action->text());
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
        }
    }
    EXPECT_EQ(texts, (QStringList{"&Lintaro", "Format &Clipboard", "-", "&Options", "&Help", "-",
                                  "&Exit"}));
    // The first action, the formatter command, is the menu's default.
    EXPECT_EQ(menu->defaultAction(), menu->actions().first()) << "drawn bold";
    EXPECT_EQ(dialog.tray().icon().toolTip(), "Lintaro");
    EXPECT_EQ(dialog.tray().icon().contextMenu(), menu);
}

// These tests run without a tray, so the icon stays hidden while the menu actions still work.
TEST_F(ZEVDlgTest, WithoutATrayTheLauncherRunsOnWithoutIcon) {
    CZEVDlg dialog(m_profile, kLauncherPath);
    EXPECT_FALSE(dialog.tray().IsShown());
    // Index 3 is Options, as in the menu order checked above.
    dialog.trayMenu()->actions().at(3)->trigger();
    EXPECT_TRUE(dialog.isVisible()) << "the Options command still works";
}

// One command line and whether it should count as a close request; the name becomes the test's
// name.
struct CommandLineCase {
    const char* name;
    QStringList arguments;
    bool closeRequest;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.name;
}

// The first argument is the program name. Arguments starting with '/' or '-' are skipped, and only
// the first remaining word is compared, case and all, with "Close".
const CommandLineCase kCommandLines[] = {
    {"NoParameter", {"zev"}, false},
    {"Close", {"zev", "Close"}, true},
    {"LowerCaseIsNot", {"zev", "close"}, false},
    {"UpperCaseIsNot", {"zev", "CLOSE"}, false},
    {"SwitchesAreSkipped", {"zev", "/quiet", "-x", "Close"}, true},
    {"OnlyFirstPlainCounts", {"zev", "Other", "Close"}, false},
    {"SwitchNamedCloseIsNot", {"zev", "/Close"}, false},
};

class CloseRequest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CloseRequest, IsTheFirstPlainParameterExactlyClose) {
    EXPECT_EQ(CZEVApp::IsCloseRequest(GetParam().arguments), GetParam().closeRequest);
}

// The lambda turns each case's name into the generated test's name.
INSTANTIATE_TEST_SUITE_P(ZEVApp, CloseRequest, testing::ValuesIn(kCommandLines),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lintaro
