// The single-instance marker: held by one process at a time, freed when its holder ends.
#include "platform/SingleInstance.h"
#include "ChildProcess.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lintaro {
namespace {

using testing_support::ChildProcess;

// Each test gets a runtime folder of its own, so markers of the user's real programs never meet
// the tests' markers.
class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_runtime.isValid());
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        m_savedTmp = qgetenv("TMPDIR");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }
    void TearDown() override {
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        if (m_savedTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_savedTmp);
    }

    static std::unique_ptr<ChildProcess> holder(const char* marker) {
        return std::make_unique<ChildProcess>(LINTARO_PLATFORM_PROBE,
                                              std::vector<std::string>{"hold", marker});
    }

    QTemporaryDir m_runtime;
    QByteArray m_savedRuntime;
    QByteArray m_savedTmp;
};

TEST_F(SingleInstanceTest, FirstHolderWinsUntilItLetsGo) {
    auto first = std::make_unique<SingleInstance>("LINTARO");
    EXPECT_TRUE(first->acquired());
    EXPECT_FALSE(SingleInstance("LINTARO").acquired());
    first.reset();
    EXPECT_TRUE(SingleInstance("LINTARO").acquired());
}

TEST_F(SingleInstanceTest, MarkersAreIndependent) {
    SingleInstance formatter("LINTARO");
    SingleInstance launcher("ZEV_LINTARO");
    EXPECT_TRUE(formatter.acquired());
    EXPECT_TRUE(launcher.acquired());
}

TEST_F(SingleInstanceTest, AnotherProcessHoldingTheMarkerKeepsUsOut) {
    auto other = holder("LINTARO");
    ASSERT_EQ(other->readLine(), "acquired");
    EXPECT_FALSE(SingleInstance("LINTARO").acquired());
    EXPECT_TRUE(SingleInstance("ZEV_LINTARO").acquired());
    other->finish();
    EXPECT_TRUE(SingleInstance("LINTARO").acquired());
}

TEST_F(SingleInstanceTest, AHolderThatCrashesFreesTheMarker) {
    auto other = holder("ZEV_LINTARO");
    ASSERT_EQ(other->readLine(), "acquired");
    ::kill(other->pid(), SIGKILL);
    const int status = other->wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(SingleInstance("ZEV_LINTARO").acquired());
}

TEST_F(SingleInstanceTest, TheSecondProcessIsTurnedAway) {
    SingleInstance mine("LINTARO");
    ASSERT_TRUE(mine.acquired());
    auto other = holder("LINTARO");
    EXPECT_EQ(other->readLine(), "busy");
}

// A launcher starts the formatter while holding its own marker: the child must not keep it.
TEST_F(SingleInstanceTest, ProgramsWeStartDoNotInheritTheMarker) {
    auto mine = std::make_unique<SingleInstance>("ZEV_LINTARO");
    ASSERT_TRUE(mine->acquired());
    ChildProcess child(LINTARO_PLATFORM_PROBE, {"wait"});
    ASSERT_EQ(child.readLine(), "ready");
    mine.reset();
    EXPECT_TRUE(SingleInstance("ZEV_LINTARO").acquired());
}

TEST_F(SingleInstanceTest, LockFileLivesInTheRuntimeFolder) {
    EXPECT_EQ(SingleInstance::LockFilePath("LINTARO"), m_runtime.path() + "/LINTARO.lock");
}

TEST_F(SingleInstanceTest, WithoutRuntimeFolderAPrivateTempFolderIsUsed) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    const QString folder = tmp.path() + QStringLiteral("/lintaro-%1").arg(::getuid());
    EXPECT_EQ(SingleInstance::LockFilePath("LINTARO"), folder + "/LINTARO.lock");
    struct stat info;
    ASSERT_EQ(::stat(folder.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    auto first = std::make_unique<SingleInstance>("LINTARO");
    EXPECT_TRUE(first->acquired());
    EXPECT_FALSE(SingleInstance("LINTARO").acquired());
}

// Someone else could hold or replace a lock file in a folder that others can enter: such a
// folder is not used, and the program starts as if it held the marker.
TEST_F(SingleInstanceTest, AFolderOthersCanEnterIsNotTrusted) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    const QString folder = tmp.path() + QStringLiteral("/lintaro-%1").arg(::getuid());
    ASSERT_EQ(::mkdir(folder.toLocal8Bit().constData(), 0777), 0);
    ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), 0777), 0);
    EXPECT_TRUE(SingleInstance::LockFilePath("LINTARO").isEmpty());
    EXPECT_TRUE(SingleInstance("LINTARO").acquired());
}

} // namespace
} // namespace lintaro
