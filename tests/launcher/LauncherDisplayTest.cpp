// The launcher program on a private X server: hot keys pressed as a user would, the formatter
// it starts or brings up, single instance, the close request, and its end.
#include "LauncherTesting.h"

#include "platform/ForeignWindows.h"
#include "platform/Processes.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <csignal>
#include <cstring>
#include <optional>

namespace lintaro::test {
namespace {

// The top-level window of a process, once it is on the screen.
std::optional<TopLevelWindow> WindowOf(qint64 pid) {
    // Returns the first window in the list whose pid matches. A process whose window is not mapped
    // yet gives nullopt, so callers poll this through WaitFor rather than calling it once.
    for (const TopLevelWindow& window : ListTopLevelWindows())
        if (window.pid == pid) return window;
    return std::nullopt;
}

// Asks xprop for the window's _NET_WM_STATE and counts the window as minimised when the hidden
// state is among the listed atoms. If the tool fails, the text stays empty and the answer is
// false.
bool IsMinimised(X11Window window) {
    QString state;
    RunTool("xprop", {"-id", QString::number(window), "_NET_WM_STATE"}, &state);
    return state.contains("_NET_WM_STATE_HIDDEN");
}

// Reads xdotool's answer as a decimal window id. When the tool fails or prints nothing, toULong
// gives 0, which is no window, so a comparison against a real id stays false and WaitFor keeps
// polling.
unsigned long ActiveWindow() {
    QString output;
    RunTool("xdotool", {"getactivewindow"}, &output);
    return output.trimmed().toULong();
}

using LauncherProgram = LauncherTest;

// Both combinations must be grabbed before any key is pressed; a press before the grab would reach
// no one, and the start counts would never rise.
TEST_F(LauncherProgram, HotKeysStartTheFormatterAndTheClipboardJob) {
    storeHotKeys(kCtrlShiftF, kCtrlShiftG);
    auto launcher = startLauncher(installLauncher());
    ASSERT_TRUE(WaitFor([] { return IsCombinationHeld("f", kCtrlShift); }));
    ASSERT_TRUE(WaitFor([] { return IsCombinationHeld("g", kCtrlShift); }));
    ASSERT_TRUE(noFormatterRuns());

    // The clipboard hot key logs a start that carries "/clipboard". It must not log a start
    // without it, so the show list stays empty.
    PressKeys("ctrl+shift+g");
    ASSERT_TRUE(WaitFor([this] { return clipboardStarts().size() == 1; }));
    EXPECT_TRUE(showStarts().isEmpty());
    // The clipboard job has ended, so the show command finds no formatter.
    ASSERT_TRUE(noFormatterRuns());

    PressKeys("ctrl+shift+f");
    ASSERT_TRUE(WaitFor([this] { return showStarts().size() == 1; }));
    // The pid from the "start <pid>" line of the first show start. Waiting for its window makes
    // sure the next press meets a formatter that is already on the screen.
    const qint64 formatter = showStarts().first();
    ASSERT_TRUE(WaitFor([formatter] { return WindowOf(formatter).has_value(); }));

    // The second show press has to find the running formatter instead of starting another one.
    PressKeys("ctrl+shift+f");
    EXPECT_TRUE(logged("active")) << "the running formatter is brought up";
    EXPECT_EQ(showStarts().size(), 1) << "and not started again";
    // A clipboard press beside an open formatter still adds a start, so the clipboard list grows
    // from one to two.
    PressKeys("ctrl+shift+g");
    EXPECT_TRUE(WaitFor([this] { return clipboardStarts().size() == 2; }))
        << "every clipboard job is a new process, also beside an open formatter";
}

// A separate grabber process takes Ctrl+Shift+F before the launcher exists, so the launcher's own
// grab of F cannot succeed. The test goes on only once the holder has written something, with a
// limit of 15 seconds.
TEST_F(LauncherProgram, CombinationHeldElsewhereStaysInactiveAndTheOtherHotKeyWorks) {
    Child holder(KeyGrabberProgram(), {"hold", "f", QString::number(kCtrlShift)});
    ASSERT_TRUE(holder.process().waitForReadyRead(15000));
    storeHotKeys(kCtrlShiftF, kCtrlShiftG);
    auto launcher = startLauncher(installLauncher());
    // Only G is awaited, because F stays with the holder.
    ASSERT_TRUE(WaitFor([] { return IsCombinationHeld("g", kCtrlShift); }));
    ASSERT_TRUE(noFormatterRuns());

    PressKeys("ctrl+shift+f");
    // The G press comes after the F press, so waiting for its clipboard start gives the F press
    // its chance to act first.
    PressKeys("ctrl+shift+g");
    ASSERT_TRUE(WaitFor([this] { return clipboardStarts().size() == 1; }));
    // For 1.5 seconds no show start may appear; here a false return from WaitFor is the pass.
    EXPECT_FALSE(WaitFor([this] { return !showStarts().isEmpty(); }, 1500));
    // Losing one combination must neither end the launcher nor disturb the process that holds it.
    EXPECT_TRUE(launcher->running());
    EXPECT_TRUE(holder.running());
}

// A window manager is started because minimising and restoring a window need one.
TEST_F(LauncherProgram, ShowRestoresAMinimisedFormatter) {
    auto manager = StartWindowManager();
    storeHotKeys(kCtrlShiftF, 0);
    const QString launcherPath = installLauncher();
    // The test starts this formatter itself, so the launcher can only find it, not start it. Its
    // pid is the one start line that should ever appear.
    auto formatter = startFormatter(path("bin/lintaro"));
    ASSERT_TRUE(WaitFor([&] { return WindowOf(formatter->pid()).has_value(); }));
    const X11Window window = WindowOf(formatter->pid())->id;
    // The log line "minimized" confirms that the formatter saw the change before the launcher
    // starts.
    RunTool("xdotool", {"windowminimize", QString::number(window)});
    ASSERT_TRUE(logged("minimized"));

    // The launcher starts only after the formatter is already minimised, so it meets that
    // formatter in that state.
    auto launcher = startLauncher(launcherPath);
    ASSERT_TRUE(WaitFor([] { return IsCombinationHeld("f", kCtrlShift); }));
    PressKeys("ctrl+shift+f");
    EXPECT_TRUE(logged("normal"));
    // The id taken before minimising must come back as the active window.
    EXPECT_TRUE(WaitFor([window] { return ActiveWindow() == window; }));
    EXPECT_EQ(showStarts(), QList<qint64>{formatter->pid()}) << "no second formatter";
}

// The formatter copy is named "LinTaro" and lives in a folder other than the launcher's, so only a
// name match that ignores case can find it.
TEST_F(LauncherProgram, FormatterIsFoundWhateverTheCaseOfItsName) {
    storeHotKeys(kCtrlShiftF, 0);
    const QString launcherPath = installLauncher();
    // installFormatter copies the window program rather than linking it, so the process list shows
    // the name "LinTaro".
    auto formatter = startFormatter(installFormatter("elsewhere", "LinTaro"));
    ASSERT_TRUE(WaitFor([&] { return WindowOf(formatter->pid()).has_value(); }));
    auto launcher = startLauncher(launcherPath);
    ASSERT_TRUE(WaitFor([] { return IsCombinationHeld("f", kCtrlShift); }));
    PressKeys("ctrl+shift+f");
    EXPECT_TRUE(logged("active"));
    // The only start is the test's own, so the press brought this formatter up and started
    // nothing.
    EXPECT_EQ(showStarts(), QList<qint64>{formatter->pid()});
}

// The formatter runs with its window titled "Untitled", so the launcher does not treat this window
// as the formatter's.
TEST_F(LauncherProgram, FormatterWithoutItsWindowIsNeitherShownNorStartedAgain) {
    storeHotKeys(kCtrlShiftF, kCtrlShiftG);
    const QString launcherPath = installLauncher();
    auto formatter = startFormatter(path("bin/lintaro"), "Untitled");
    ASSERT_TRUE(WaitFor([&] { return WindowOf(formatter->pid()).has_value(); }));
    auto launcher = startLauncher(launcherPath);
    // Only G is awaited here. The later G start is used as the point by which the F press has had
    // time to act.
    ASSERT_TRUE(WaitFor([] { return IsCombinationHeld("g", kCtrlShift); }));
    PressKeys("ctrl+shift+f");
    // G is pressed after F so that its clipboard start shows the launcher has handled keys past
    // the F press.
    PressKeys("ctrl+shift+g");
    ASSERT_TRUE(WaitFor([this] { return clipboardStarts().size() == 1; }));
    // For 1.5 seconds no "active" line may appear: the formatter is not brought up.
    EXPECT_FALSE(logged("active", 1500));
    // The log holds only the test's own start: nothing new was started either.
    EXPECT_EQ(showStarts(), QList<qint64>{formatter->pid()});
}

// The show hot key is stored as 0 and only the clipboard hot key as Ctrl+Shift+G, so the first
// launcher's grab is checked through G alone.
TEST_F(LauncherProgram, SecondLauncherEndsAtOnceAndTheFirstKeepsItsHotKeys) {
    storeHotKeys(0, kCtrlShiftG);
    const QString launcherPath = installLauncher();
    auto first = startLauncher(launcherPath);
    ASSERT_TRUE(WaitFor([] { return IsCombinationHeld("g", kCtrlShift); }));

    auto second = startLauncher(launcherPath);
    // The second instance must end without any help and report exit code 0.
    ASSERT_TRUE(second->waitForEnd());
    EXPECT_EQ(second->process().exitCode(), 0);
    EXPECT_TRUE(first->running());
    // A G press after the second launcher has ended still starts a job, so the first launcher kept
    // its grab.
    PressKeys("ctrl+shift+g");
    EXPECT_TRUE(WaitFor([this] { return clipboardStarts().size() == 1; }));
}

// The launcher writes its options store when it starts; the "m_sStr=Str" entry is the sign that it
// is up before any close request is sent.
TEST_F(LauncherProgram, CloseRequestEndsTheFormatterButNotTheLauncher) {
    const QString launcherPath = installLauncher();
    auto launcher = startLauncher(launcherPath);
    ASSERT_TRUE(WaitFor([this] { return storeText().contains("m_sStr=Str"); }));
    auto formatter = startFormatter(path("bin/lintaro"));

    // "close" in lower case is no close request, so this second launcher only ends as a second
    // instance would.
    auto lowerCase = startLauncher(launcherPath, {"close"});
    ASSERT_TRUE(lowerCase->waitForEnd());
    EXPECT_FALSE(formatter->waitForEnd(1000)) << "only the exact word is the close request";

    // The exact word "Close" makes this short-lived launcher end the formatter and then exit with
    // code 0.
    auto close = startLauncher(launcherPath, {"Close"});
    ASSERT_TRUE(close->waitForEnd());
    EXPECT_EQ(close->process().exitCode(), 0);
    EXPECT_TRUE(formatter->waitForEnd());
    // The close request reaches the formatter only; the first launcher keeps running.
    EXPECT_TRUE(launcher->running());
}

// Nothing writes the store in this test, so an empty store text proves the close request ends
// before the options are read.
TEST_F(LauncherProgram, CloseRequestWithoutALauncherEndsNothing) {
    const QString launcherPath = installLauncher();
    auto formatter = startFormatter(path("bin/lintaro"));
    auto close = startLauncher(launcherPath, {"Close"});
    ASSERT_TRUE(close->waitForEnd());
    EXPECT_FALSE(formatter->waitForEnd(1000));
    EXPECT_TRUE(storeText().isEmpty()) << "the request ends before the options are loaded";
}

// No options are stored before the start, so every value checked here is one the launcher wrote
// itself.
TEST_F(LauncherProgram, FirstStartWritesTheLaunchersDefaultsAndEndingWritesEveryOption) {
    auto launcher = startLauncher(installLauncher());
    ASSERT_TRUE(WaitFor([this] { return storeText().contains("m_sStr=Str"); }));
    QString text = storeText();
    // Entries appear in the file as "Group\name=value" lines, the form the substring checks rely
    // on.
    EXPECT_TRUE(text.contains("CCapitalisation\\m_nBindVars=2\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("CCapitalisation\\m_nComments=1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("CGeneral\\m_bStartWithStartUp=1\n")) << text.toStdString();

    // Changed behind the launcher's back: the launcher writes what it holds when it ends.
    QFile file(path("config/Trelvor Software/ZEV.conf"));
    // The file is overwritten with BindVars set to 7 while the launcher still holds 2 in memory.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.replace("m_nBindVars=2", "m_nBindVars=7").toUtf8());
    file.close();

    // On Unix, QProcess::terminate sends SIGTERM; the launcher then writes back its own 2 over the
    // 7.
    launcher->process().terminate();
    ASSERT_TRUE(launcher->waitForEnd());
    EXPECT_EQ(launcher->process().exitCode(), 0);
    text = storeText();
    EXPECT_TRUE(text.contains("CCapitalisation\\m_nBindVars=2\n")) << text.toStdString();
}

// The end of the session, the terminal going away and Ctrl+C each end the launcher as Exit does:
// its hot keys are freed and it writes what it holds.
TEST_F(LauncherProgram, TerminationSignalsEndTheLauncherAsExitDoes) {
    // Each signal gets a fresh launcher. The hot key and BindVars are stored again every round,
    // because the previous round's launcher wrote its own values when it ended.
    const QString launcherPath = installLauncher();
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // sigabbrev_np gives the signal's short name, so a failure shows which of the three
        // signals it came from.
        SCOPED_TRACE(sigabbrev_np(signal));
        storeHotKeys(kCtrlShiftF, 0);
        storeOption("CCapitalisation/m_nBindVars", "2");
        auto launcher = startLauncher(launcherPath);
        ASSERT_TRUE(WaitFor([] { return IsCombinationHeld("f", kCtrlShift); }));
        // Changed behind the launcher's back: the launcher writes what it holds when it ends.
        storeOption("CCapitalisation/m_nBindVars", "7");

        // kill delivers the signal straight to the launcher's pid; a return value other than 0
        // means the signal was never sent.
        ASSERT_EQ(::kill(static_cast<pid_t>(launcher->pid()), signal), 0);
        ASSERT_TRUE(launcher->waitForEnd());
        // A normal exit with code 0 means the launcher caught the signal and returned on its own;
        // being killed by the signal would count as a crash exit.
        EXPECT_EQ(launcher->process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(launcher->process().exitCode(), 0);
        const QString text = storeText();
        // The 2 held in memory replaced the 7 stored on disk, so the launcher wrote on this signal
        // as well.
        EXPECT_TRUE(text.contains("CCapitalisation\\m_nBindVars=2\n")) << text.toStdString();
        EXPECT_FALSE(IsCombinationHeld("f", kCtrlShift));
    }
}

// After the launcher ends, no client may still hold Ctrl+Shift+F.
TEST_F(LauncherProgram, EndingFreesTheHotKeys) {
    storeHotKeys(kCtrlShiftF, 0);
    auto launcher = startLauncher(installLauncher());
    ASSERT_TRUE(WaitFor([] { return IsCombinationHeld("f", kCtrlShift); }));
    launcher->process().terminate();
    ASSERT_TRUE(launcher->waitForEnd());
    EXPECT_FALSE(IsCombinationHeld("f", kCtrlShift));
}

// The launcher beside the real formatter, as they are built.
class WithFormatter : public LauncherTest {
protected:
    // Runs the launcher from its build location instead of a copy in the test folder, so the
    // formatter it starts is the built one.
    std::unique_ptr<Child> startBuiltLauncher() {
        return startLauncher(QStringLiteral(LINTARO_ZEV));
    }

    // The formatter's main window on this display, once there is one.
    std::optional<TopLevelWindow> formatterWindow() const {
        // A window counts only when its title contains the formatter's name and its owner, checked
        // in the process list, has the formatter's executable name. A pid of 0 gives no owner to
        // check, so such windows are skipped.
        for (const TopLevelWindow& window : ListTopLevelWindows())
            if (window.title.contains("Lintaro") && window.pid != 0) {
                for (const ProcessEntry& process : ListProcesses())
                    if (process.pid == window.pid && process.executableName == "lintaro")
                        return window;
            }
        return std::nullopt;
    }

    // The base TearDown ends only pids found in the log, so the formatter found through its window
    // is ended here first.
    void TearDown() override {
        if (const std::optional<TopLevelWindow> window = formatterWindow()) EndProcess(window->pid);
        LauncherTest::TearDown();
    }
};

TEST_F(WithFormatter, ShowStartsTheFormatterAndLaterBringsItBack) {
    auto manager = StartWindowManager();
    storeHotKeys(kCtrlShiftF, 0);
    auto launcher = startBuiltLauncher();
    ASSERT_TRUE(WaitFor([] { return IsCombinationHeld("f", kCtrlShift); }));
    ASSERT_TRUE(noFormatterRuns());

    PressKeys("ctrl+shift+f");
    // The built formatter gets up to 30 seconds to show its window.
    ASSERT_TRUE(WaitFor([this] { return formatterWindow().has_value(); }, 30000));
    const TopLevelWindow window = *formatterWindow();
    RunTool("xdotool", {"windowminimize", QString::number(window.id)});
    // The wait goes on until the window manager marks the window hidden, so the restore that
    // follows starts from a known state.
    ASSERT_TRUE(WaitFor([&] { return IsMinimised(window.id); }));

    PressKeys("ctrl+shift+f");
    // The window has to be both restored and active, as one condition that is polled together.
    EXPECT_TRUE(WaitFor([&] { return !IsMinimised(window.id) && ActiveWindow() == window.id; }));
    // Counts the processes whose executable name is exactly the formatter's; the second press must
    // not have added one.
    int formatters = 0;
    for (const ProcessEntry& process : ListProcesses())
        formatters += process.executableName == "lintaro";
    EXPECT_EQ(formatters, 1);
}

TEST_F(WithFormatter, ClipboardHotKeyFormatsTheSqlOnTheClipboard) {
    const QString sql = "select a, b from t where x = 1 and y in (select z from u)";
    QString expected;
    {
        // Runs the built formatting tool with --defaults on the SQL to get the text the clipboard
        // should end with, dropping one trailing newline if the tool adds it.
        QProcess format;
        format.start(QStringLiteral(LINTARO_FORMAT), {"--defaults"});
        format.write(sql.toUtf8());
        format.closeWriteChannel();
        ASSERT_TRUE(format.waitForFinished(30000));
        expected = QString::fromUtf8(format.readAllStandardOutput());
        if (expected.endsWith('\n')) expected.chop(1);
    }
    // If formatting left the text unchanged, the clipboard check below would pass without anything
    // being done.
    ASSERT_NE(expected, sql);

    storeHotKeys(0, kCtrlShiftG);
    auto launcher = startBuiltLauncher();
    ASSERT_TRUE(WaitFor([] { return IsCombinationHeld("g", kCtrlShift); }));
    // The test process puts the SQL on the clipboard itself and owns it until another client takes
    // it.
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(sql);

    PressKeys("ctrl+shift+g");
    // Losing ownership shows that some client has set new clipboard text.
    ASSERT_TRUE(WaitFor([&] { return !clipboard->ownsClipboard(); }, 30000));
    // The clipboard job ends at once; its text stays, kept by the clipboard holder.
    ASSERT_TRUE(noFormatterRuns());
    QString result;
    // Polls the clipboard and keeps the last text read, so the next check can show it when the
    // wait fails.
    EXPECT_TRUE(WaitFor([&] {
        result = clipboard->text();
        return result == expected;
    }));
    EXPECT_EQ(result.toStdString(), expected.toStdString());
    // Exactly one holder serves this display's clipboard.
    ASSERT_EQ(clipboardHolders().size(), 1);
    // Taking the clipboard back ends the holder.
    clipboard->setText("done");
    // The holder has to be gone once the test owns the clipboard again.
    EXPECT_TRUE(WaitFor([this] { return clipboardHolders().isEmpty(); }));
}

} // namespace
} // namespace lintaro::test
