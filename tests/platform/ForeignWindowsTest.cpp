// Other programs' windows on a private X server, with and without a window manager.
#include "platform/ForeignWindows.h"

#include "DesktopTesting.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace lintaro {
namespace {

using test::ReadLines;
using test::WaitFor;

// Lists the windows anew on each call, so callers can poll it inside WaitFor; returns the first
// window of pid, or nothing.
std::optional<TopLevelWindow> WindowOf(qint64 pid) {
    for (const TopLevelWindow& window : ListTopLevelWindows())
        if (window.pid == pid) return window;
    return std::nullopt;
}

int WindowCount(qint64 pid) {
    int count = 0;
    // The bool adds 0 or 1.
    for (const TopLevelWindow& window : ListTopLevelWindows())
        count += window.pid == pid;
    return count;
}

// The test window program takes its title and log path from the environment; its log, in m_folder,
// records lines such as "active", "minimized" and "normal".
class ForeignWindowsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    // A program with one window titled title; its log tells how the window fares.
    std::unique_ptr<test::Child> startWindow(const QString& title, const QString& log) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LINTARO_TEST_TITLE", title);
        environment.insert("LINTARO_TEST_LOG", m_folder.filePath(log));
        auto child =
            std::make_unique<test::Child>(test::TestWindowProgram(), QStringList{}, environment);
        const qint64 pid = child->pid();
        // EXPECT, not ASSERT, because this function returns a value; on a timeout the child is
        // returned all the same.
        EXPECT_TRUE(WaitFor([pid] { return WindowOf(pid).has_value(); }));
        return child;
    }

    bool logged(const QString& log, const QString& line) {
        const QString path = m_folder.filePath(log);
        // Capturing by reference is fine because WaitFor polls synchronously; a match needs a
        // whole line equal to line.
        return WaitFor([&] { return ReadLines(path).contains(line); });
    }

    QTemporaryDir m_folder;
};

TEST_F(ForeignWindowsTest, WithoutWindowManagerViewableWindowsAreListedWithPidAndTitle) {
    // A non-ASCII title checks that titles are read as UTF-8.
    const QString title = QString::fromUtf8("Lintaro — Größe ✓");
    auto program = startWindow(title, "window.log");
    const std::optional<TopLevelWindow> window = WindowOf(program->pid());
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->title, title);
    EXPECT_NE(window->id, 0u);
    EXPECT_EQ(WindowCount(program->pid()), 1)
        << "the program's unmapped helper windows are left out";
    // This test process has no listed window of its own.
    EXPECT_EQ(WindowCount(QCoreApplication::applicationPid()), 0);
}

TEST_F(ForeignWindowsTest, WithoutWindowManagerBringingUpFocusesTheWindow) {
    auto first = startWindow("First", "first.log");
    auto second = startWindow("Second", "second.log");
    const X11Window firstWindow = WindowOf(first->pid())->id;
    // The second window was started last, so bringing up the first must move focus away from it;
    // the second is then brought back the same way.
    ASSERT_TRUE(BringWindowUp(firstWindow));
    EXPECT_TRUE(logged("first.log", "active"));
    EXPECT_EQ(test::FocusedWindow(), firstWindow);
    ASSERT_TRUE(BringWindowUp(WindowOf(second->pid())->id));
    EXPECT_TRUE(logged("second.log", "active"));
}

TEST_F(ForeignWindowsTest, UnderWindowManagerMinimisedClientIsListedAndRestored) {
    auto manager = test::StartWindowManager();
    auto program = startWindow("Lintaro", "window.log");
    const X11Window window = WindowOf(program->pid())->id;
    EXPECT_EQ(WindowOf(program->pid())->title, "Lintaro");

    // The log line shows that the client itself saw the minimised state before BringWindowUp is
    // tried.
    test::RunTool("xdotool", {"windowminimize", QString::number(window)});
    ASSERT_TRUE(logged("window.log", "minimized"));
    ASSERT_TRUE(WindowOf(program->pid()).has_value()) << "the client list keeps minimised windows";

    ASSERT_TRUE(BringWindowUp(window));
    EXPECT_TRUE(logged("window.log", "normal"));
    EXPECT_TRUE(logged("window.log", "active"));
    QString active;
    // Under a window manager, the window manager's active window is checked as well as the log.
    test::RunTool("xdotool", {"getactivewindow"}, &active);
    EXPECT_EQ(active.trimmed().toULong(), window);
}

// A process's window is found by a part of its title, letter case counting; other processes'
// windows with that title are not its own.
TEST_F(ForeignWindowsTest, AProcesssWindowIsBroughtUpByAPartOfItsTitle) {
    auto formatter = startWindow("query.sql - Lintaro", "formatter.log");
    auto other = startWindow("Lintaro", "other.log");
    // The other window is made active first, so a later "active" in formatter.log can come only
    // from BringUpWindowOf.
    ASSERT_TRUE(BringWindowUp(WindowOf(other->pid())->id));
    ASSERT_TRUE(logged("other.log", "active"));

    // Lower-case "lintaro" does not match, since letter case counts, and this process has no
    // window with the title.
    EXPECT_FALSE(BringUpWindowOf(formatter->pid(), "lintaro"));
    EXPECT_FALSE(BringUpWindowOf(QCoreApplication::applicationPid(), "Lintaro"));
    ASSERT_TRUE(BringUpWindowOf(formatter->pid(), "Lintaro"));
    EXPECT_TRUE(logged("formatter.log", "active"));
    EXPECT_EQ(test::FocusedWindow(), WindowOf(formatter->pid())->id);
}

TEST_F(ForeignWindowsTest, WindowThatIsGoneCannotBeBroughtUp) {
    auto program = startWindow("Lintaro", "window.log");
    const qint64 pid = program->pid();
    const X11Window window = WindowOf(pid)->id;
    // Destroying the Child ends the program; the old id is then stale and must be refused.
    program.reset();
    ASSERT_TRUE(WaitFor([pid] { return !WindowOf(pid); }));
    EXPECT_FALSE(BringWindowUp(window));
}

} // namespace
} // namespace lintaro
