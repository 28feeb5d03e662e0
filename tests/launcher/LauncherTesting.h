// A launcher under test: its own home, configuration and runtime folders, its stored hot keys,
// and a stand-in formatter beside it whose log says what it was asked to do.
#pragma once

#include "DesktopTesting.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace lintaro::test {

// Xlib modifier masks, for asking whether a combination is held.
inline constexpr unsigned kShiftMask = 1;
inline constexpr unsigned kControlMask = 4;
inline constexpr unsigned kCtrlShift = kControlMask | kShiftMask;

inline constexpr int32_t kCtrlShiftF = 838;    // the show hot key of these tests
inline constexpr int32_t kCtrlShiftG = 0x0347; // the clipboard hot key

class LauncherTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the launcher and the programs it starts see: the folders of this test, and the log
    // of the stand-in formatter.
    QProcessEnvironment environment() const;
    // The same for this process, so that a launcher made in it uses the folders of this test.
    void useEnvironmentHere();

    // Options as a previous run of the launcher left them.
    void storeOption(const QString& key, const QString& value);
    void storeHotKeys(int32_t show, int32_t clipboard);
    QString storeText() const;

    // A copy of the launcher in a folder of its own, with the stand-in formatter beside it as
    // "lintaro" (or under another name).
    QString installLauncher();
    QString installFormatter(const QString& folder, const QString& name);

    std::unique_ptr<Child> startLauncher(const QString& launcher,
                                         const QStringList& arguments = {});
    // The stand-in formatter started by the test, with a window titled title.
    std::unique_ptr<Child> startFormatter(const QString& program, const QString& title = "Lintaro");

    // The lines of the stand-in's log, and the pids of the starts without and with "/clipboard".
    QStringList log() const;
    QList<qint64> showStarts() const;
    QList<qint64> clipboardStarts() const;
    bool logged(const QString& line, int milliseconds = 15000) const;

    // The clipboard holders that keep a text on this test's display.
    QList<qint64> clipboardHolders() const;

    // Waits until no process named "lintaro" is left, ended ones included: a search for the
    // formatter must find none. A failure names the processes that are left.
    testing::AssertionResult noFormatterRuns() const;

    QString path(const QString& name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;

private:
    QList<qint64> starts(bool clipboard) const;
    QProcessEnvironment m_savedEnvironment;
};

} // namespace lintaro::test
