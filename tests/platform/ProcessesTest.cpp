// The user's processes from /proc: names, lookup ignoring case, and closing one.
#include "platform/Processes.h"
#include "ChildProcess.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lintaro {
namespace {

using testing_support::ChildProcess;
using namespace std::chrono_literals;

// The probe under a name of the test's choosing, started and waiting.
class NamedProbe {
public:
    // Tests process listing, lookup by name and closing against copies of the probe program
    // started under chosen names. NamedProbe copies the probe into its own temporary folder under
    // the given name, lets the owner run it and starts it. It returns only after the probe prints
    // ready, so the process already runs under that name when a test looks it up. Members are
    // destroyed in reverse order, so the child handle goes before its folder. The tests then use
    // ListProcesses, FindProcess with an optional pid to search past, and CloseProcess with a
    // timeout, and check how the child ended.
    explicit NamedProbe(const QString& name, const char* mode = "wait") {
        m_path = m_folder.path() + "/" + name;
        if (!QFile::copy(LINTARO_PLATFORM_PROBE, m_path))
            throw std::runtime_error("cannot copy the probe");
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
        m_process =
            std::make_unique<ChildProcess>(m_path.toStdString(), std::vector<std::string>{mode});
        if (m_process->readLine() != "ready") throw std::runtime_error("probe did not start");
    }
    ChildProcess& process() { return *m_process; }
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_folder;
    QString m_path;
    std::unique_ptr<ChildProcess> m_process;
};

TEST(ProcessesTest, ListsThisProcessByItsExecutableNameInPidOrder) {
    const std::vector<ProcessEntry> processes = ListProcesses();
    EXPECT_TRUE(
        std::is_sorted(processes.begin(), processes.end(),
                       [](const ProcessEntry& a, const ProcessEntry& b) { return a.pid < b.pid; }));
    const auto self = std::find_if(processes.begin(), processes.end(),
                                   [](const ProcessEntry& p) { return p.pid == ::getpid(); });
    ASSERT_NE(self, processes.end());
    EXPECT_EQ(self->executableName, "platform_tests");
}

TEST(ProcessesTest, ListsOnlyTheUsersOwnProcesses) {
    for (const ProcessEntry& process : ListProcesses()) {
        struct stat info;
        // stat fails for a process that ended after the listing, and that process is skipped
        // rather than failed.
        const QByteArray folder = "/proc/" + QByteArray::number(process.pid);
        if (::stat(folder.constData(), &info) == 0) {
            EXPECT_EQ(info.st_uid, ::getuid());
        }
    }
    // pid 1 belongs to root, so only a run as another user can expect it absent.
    if (::getuid() != 0) {
        const std::vector<ProcessEntry> processes = ListProcesses();
        EXPECT_TRUE(std::none_of(processes.begin(), processes.end(),
                                 [](const ProcessEntry& p) { return p.pid == 1; }));
    }
}

TEST(ProcessesTest, FindsAProcessByNameIgnoringCase) {
    NamedProbe probe("LinTaro-Probe");
    const qint64 pid = probe.process().pid();
    for (const char* asked : {"LinTaro-Probe", "lintaro-probe", "LINTARO-PROBE"}) {
        SCOPED_TRACE(asked);
        EXPECT_EQ(FindProcess(asked), pid);
    }
    // The whole name must match, not a prefix. A second argument finds only a match after that
    // pid, and the single probe has none.
    EXPECT_EQ(FindProcess("lintaro-prob"), std::nullopt);
    EXPECT_EQ(FindProcess("lintaro-probe", pid), std::nullopt);
}

TEST(ProcessesTest, FindsTheFirstOfSeveralInPidOrder) {
    NamedProbe first("lintaro-twin");
    NamedProbe second("lintaro-twin");
    const qint64 low = std::min<qint64>(first.process().pid(), second.process().pid());
    const qint64 high = std::max<qint64>(first.process().pid(), second.process().pid());
    EXPECT_EQ(FindProcess("lintaro-twin"), low);
    // Searching past the lower pid yields the higher one.
    EXPECT_EQ(FindProcess("lintaro-twin", low), high);
}

// A program rebuilt or removed while it runs keeps its name.
TEST(ProcessesTest, AnExecutableRemovedSinceItStartedKeepsItsName) {
    NamedProbe probe("lintaro-gone");
    ASSERT_TRUE(QFile::remove(probe.path()));
    EXPECT_EQ(FindProcess("lintaro-gone"), probe.process().pid());
}

TEST(ProcessesTest, AProcessThatEndedIsNotFoundWhileNotYetReaped) {
    NamedProbe probe("lintaro-zombie");
    const pid_t pid = probe.process().pid();
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    // Until this test waits for it, the ended child stays in /proc marked Z.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    bool ended = false;
    // Polls up to 200 times at 10 ms, about two seconds, for the state letter Z after the closing
    // parenthesis of the name.
    for (int tries = 0; tries < 200 && !ended; ++tries) {
        if (stat.open(QIODevice::ReadOnly)) {
            ended = stat.readAll().contains(") Z ");
            stat.close();
        }
        if (!ended) ::usleep(10000);
    }
    ASSERT_TRUE(ended);
    EXPECT_FALSE(FindProcess("lintaro-zombie").has_value());
    // Reaps the child so it leaves /proc.
    probe.process().wait();
}

// The process is asked, and has ended by the time the request returns.
TEST(ProcessesTest, CloseAsksTheProcessToEndAndWaitsForIt) {
    NamedProbe probe("lintaro-victim");
    // The timeout only bounds the wait. In this mode the probe keeps SIGTERM's default action and
    // ends by that signal, as the status shows.
    ASSERT_TRUE(CloseProcess(probe.process().pid(), 30s));
    EXPECT_FALSE(FindProcess("lintaro-victim").has_value());
    const int status = probe.process().wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST(ProcessesTest, AProcessThatDoesNotEndWhenAskedIsEndedByForce) {
    NamedProbe probe("lintaro-stubborn", "stubborn");
    // The stubborn probe ignores SIGTERM, so after 200 ms only SIGKILL can end it.
    ASSERT_TRUE(CloseProcess(probe.process().pid(), 200ms));
    const int status = probe.process().wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(ProcessesTest, CloseFailsWithoutAProcess) {
    // 0 and -1 name no single process. kill would take them as this process group and as every
    // process the user may signal, so both must fail.
    EXPECT_FALSE(CloseProcess(0, 1s));
    EXPECT_FALSE(CloseProcess(-1, 1s));
    pid_t gone;
    {
        NamedProbe probe("lintaro-ended");
        gone = probe.process().pid();
        probe.process().finish();
    }
    // The pid of a probe that has ended must also give false.
    EXPECT_FALSE(CloseProcess(gone, 1s));
}

} // namespace
} // namespace lintaro
