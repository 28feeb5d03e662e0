// The formatter program as processes: one per user, a second start ends, "Close" ends the first.
#include "DesktopTesting.h"
#include "formatter/LintaroApp.h"
#include "platform/Processes.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace lintaro {
namespace {

using test::Child;
using test::WaitFor;

// The formatters here run offscreen with the test's own settings and runtime folder.
class FormatterProcessTest : public testing::Test {
protected:
    void SetUp() override {
        // The close request ends the user's first formatter: never one the developer has open.
        if (FindProcess(CLintaroApp::kExecutableName, QCoreApplication::applicationPid()))
            GTEST_SKIP() << "a formatter of this user runs outside the test";
    }

    static std::unique_ptr<Child> start(const QStringList& parameters) {
        return std::make_unique<Child>(LINTARO_FORMATTER, parameters);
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

    static std::unique_ptr<Child> startFirst() {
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
};

TEST_F(FormatterProcessTest, ASecondStartEndsAndLeavesTheFirstAlone) {
    auto first = startFirst();
    auto second = start({});
    expectQuietEnd(*second);
    EXPECT_TRUE(first->running());
}

TEST_F(FormatterProcessTest, CloseEndsTheRunningFormatter) {
    auto first = startFirst();
    auto closer = start({"Close"});
    expectQuietEnd(*closer);
    ASSERT_TRUE(first->waitForEnd());
    EXPECT_EQ(first->process().exitStatus(), QProcess::CrashExit); // ended by SIGTERM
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

} // namespace
} // namespace lintaro
