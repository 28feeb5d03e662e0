// The formatter program as processes on an X display: one per user, a second start ends, "Close"
// closes the first, and termination signals close it as Exit does, its options and layout kept.
#include "DesktopTesting.h"
#include "formatter/LintaroApp.h"
#include "platform/ForeignWindows.h"
#include "platform/Processes.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace lintaro {
namespace {

using test::Child;
using test::PressKeys;
using test::RunTool;
using test::WaitFor;

// The formatters here run with settings and data folders of the test's own.
class FormatterProcessTest : public testing::Test {
protected:
    void SetUp() override {
        // The close request ends the user's first formatter: never one the developer has open.
        if (FindProcess(CLintaroApp::kExecutableName, QCoreApplication::applicationPid()))
            GTEST_SKIP() << "a formatter of this user runs outside the test";
        ASSERT_TRUE(m_folder.isValid());
    }

    std::unique_ptr<Child> start(const QStringList& parameters) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", m_folder.filePath("config"));
        environment.insert("XDG_DATA_HOME", m_folder.filePath("data"));
        return std::make_unique<Child>(LINTARO_FORMATTER, parameters, environment);
    }

    // Whether the process has the single-instance lock file open, which it does from the
    // guard on until it ends.
    static bool holdsMarker(qint64 pid) {
        const QString lock = SingleInstance::LockFilePath(CLintaroApp::kInstanceMarker);
        const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QString& entry : descriptors.entryList(QDir::Files | QDir::System))
            if (QFile::symLinkTarget(descriptors.filePath(entry)) == lock) return true;
        return false;
    }

    std::unique_ptr<Child> startFirst() const {
        auto first = start({});
        const qint64 pid = first->pid();
        EXPECT_TRUE(WaitFor([pid] { return holdsMarker(pid); })) << "the first did not start";
        return first;
    }

    static void expectQuietEnd(Child& child) {
        ASSERT_TRUE(child.waitForEnd());
        EXPECT_EQ(child.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.process().exitCode(), 0);
    }

    // The settings of an earlier run of this version: the options' marker and a left margin of
    // 7, and none of the other options, which only saving them all at the end writes.
    void storePartialOptions() const {
        QDir().mkpath(m_folder.filePath("config/Trelvor Software"));
        QFile store(storePath());
        ASSERT_TRUE(store.open(QIODevice::WriteOnly));
        store.write("[General]\nAppNameVer=Lintaro v " LINTARO_VERSION "\n\n"
                    "[Options]\nCGeneral\\m_sStr=Str\nCGeneral\\m_nLeftMargin=7\n");
    }

    QString storePath() const { return m_folder.filePath("config/Trelvor Software/Lintaro.conf"); }

    QString storeText() const {
        QFile store(storePath());
        return store.open(QIODevice::ReadOnly) ? QString::fromUtf8(store.readAll()) : QString();
    }

    // The options and the window's layout as the formatter keeps them at its end, with the
    // status bar hidden.
    void expectKeptAtTheEnd() const {
        const QString text = storeText();
        EXPECT_TRUE(text.contains("CGeneral\\m_nLeftMargin=7\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("CCommas\\m_nListComma=")) << text.toStdString();
        EXPECT_TRUE(text.contains("Geometry=")) << text.toStdString();
        EXPECT_TRUE(text.contains("StatusBar=false\n")) << text.toStdString();
    }

    // The number of windows of the process on the screen, popup menus included.
    static int shownWindows(qint64 pid) {
        QString output;
        RunTool("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)}, &output);
        return static_cast<int>(output.split('\n', Qt::SkipEmptyParts).size());
    }

    // Chooses a menu item with the keyboard, as a user would, and returns once the formatter has
    // acted on it: the menu has opened and closed again.
    static void chooseFromMenu(qint64 pid, const QString& menuKeys, const QString& itemKey) {
        ASSERT_TRUE(WaitFor([pid] {
            for (const TopLevelWindow& window : ListTopLevelWindows())
                if (window.pid == pid) return true;
            return false;
        })) << "no window";
        X11Window window = 0;
        for (const TopLevelWindow& shown : ListTopLevelWindows())
            if (shown.pid == pid) window = shown.id;
        RunTool("xdotool", {"windowfocus", "--sync", QString::number(window)});
        const int windows = shownWindows(pid);
        PressKeys(menuKeys);
        ASSERT_TRUE(WaitFor([&] { return shownWindows(pid) > windows; })) << "no menu";
        PressKeys(itemKey);
        ASSERT_TRUE(WaitFor([&] { return shownWindows(pid) == windows; })) << "menu still open";
    }

    static void hideStatusBar(qint64 pid) { chooseFromMenu(pid, "alt+v", "s"); }

    // The process's window whose title carries the program's name, 0 while there is none.
    static X11Window mainWindow(qint64 pid) {
        for (const TopLevelWindow& window : ListTopLevelWindows())
            if (window.pid == pid && window.title.contains("Lintaro")) return window.id;
        return 0;
    }

    // The window the window manager calls active (_NET_ACTIVE_WINDOW).
    static X11Window activeWindow() {
        QString output;
        RunTool("xdotool", {"getactivewindow"}, &output);
        return output.trimmed().toULong();
    }

    static bool isMinimised(X11Window window) {
        QString state;
        RunTool("xprop", {"-id", QString::number(window), "_NET_WM_STATE"}, &state);
        return state.contains("_NET_WM_STATE_HIDDEN");
    }

    QTemporaryDir m_folder;
};

// A second start ends at once and brings the running formatter's window to the front, from
// behind another program's window and from minimised alike.
TEST_F(FormatterProcessTest, ASecondStartEndsAndBringsTheFirstToTheFront) {
    auto manager = test::StartWindowManager();
    auto first = startFirst();
    ASSERT_TRUE(WaitFor([&] { return mainWindow(first->pid()) != 0; })) << "no window";
    const X11Window window = mainWindow(first->pid());
    QProcessEnvironment otherTitle = QProcessEnvironment::systemEnvironment();
    otherTitle.insert("LINTARO_TEST_TITLE", "Another program");
    auto other = std::make_unique<Child>(test::TestWindowProgram(), QStringList{}, otherTitle);
    ASSERT_TRUE(WaitFor([&] { return activeWindow() != window && activeWindow() != 0; }));

    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "behind another window");
        if (minimised) {
            RunTool("xdotool", {"windowminimize", QString::number(window)});
            ASSERT_TRUE(WaitFor([&] { return isMinimised(window); }));
        } else {
            X11Window otherWindow = 0;
            for (const TopLevelWindow& shown : ListTopLevelWindows())
                if (shown.pid == other->pid()) otherWindow = shown.id;
            RunTool("xdotool", {"windowactivate", "--sync", QString::number(otherWindow)});
            ASSERT_NE(activeWindow(), window);
        }
        auto second = start({});
        expectQuietEnd(*second);
        EXPECT_TRUE(WaitFor([&] { return activeWindow() == window && !isMinimised(window); }))
            << "active: " << activeWindow() << ", the formatter's: " << window;
        EXPECT_TRUE(first->running());
    }
}

// The running formatter is asked to close and keeps its options and layout, as on Exit.
TEST_F(FormatterProcessTest, CloseClosesTheRunningFormatterWhichKeepsItsSettings) {
    storePartialOptions();
    auto first = startFirst();
    const qint64 pid = first->pid();
    hideStatusBar(pid);
    auto closer = start({"Close"});
    expectQuietEnd(*closer);
    // The close request returns once the formatter has ended.
    for (const ProcessEntry& process : ListProcesses())
        EXPECT_NE(process.pid, pid);
    expectQuietEnd(*first);
    expectKeptAtTheEnd();
}

TEST_F(FormatterProcessTest, CloseInOtherLetterCaseIsJustASecondStart) {
    auto first = startFirst();
    auto closer = start({"close"});
    expectQuietEnd(*closer);
    EXPECT_TRUE(first->running());
}

TEST_F(FormatterProcessTest, CloseWithoutARunningFormatterJustEnds) {
    auto closer = start({"Close"});
    expectQuietEnd(*closer);
}

TEST_F(FormatterProcessTest, AFileNameIsIgnoredAndTheFormatterStarts) {
    auto formatter = start({"/tmp/query.sql"});
    const qint64 pid = formatter->pid();
    EXPECT_TRUE(WaitFor([pid] { return holdsMarker(pid); }));
    EXPECT_TRUE(formatter->running());
}

// The end of the session, the terminal going away and Ctrl+C each close the formatter in order.
TEST_F(FormatterProcessTest, TerminationSignalsCloseTheFormatterWhichKeepsItsSettings) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sigabbrev_np(signal));
        QFile::remove(storePath());
        storePartialOptions();
        auto formatter = startFirst();
        hideStatusBar(formatter->pid());
        ASSERT_EQ(::kill(static_cast<pid_t>(formatter->pid()), signal), 0);
        expectQuietEnd(*formatter);
        expectKeptAtTheEnd();
    }
}

// A dialog in front of the window, waiting for an answer, does not hold the close up.
TEST_F(FormatterProcessTest, AnOpenDialogClosesWithTheFormatter) {
    storePartialOptions();
    auto formatter = startFirst();
    const qint64 pid = formatter->pid();
    hideStatusBar(pid);
    const int windows = shownWindows(pid);
    PressKeys("alt+h");
    PressKeys("a");
    ASSERT_TRUE(WaitFor([&] { return shownWindows(pid) == windows + 1; })) << "no about box";
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGTERM), 0);
    expectQuietEnd(*formatter);
    expectKeptAtTheEnd();
}

} // namespace
} // namespace lintaro
