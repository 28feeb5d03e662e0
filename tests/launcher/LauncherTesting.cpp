// The launcher test fixture.
#include "LauncherTesting.h"

#include "platform/Clipboard.h"
#include "platform/Processes.h"
#include "platform/SettingsProfile.h"

#include <QDir>
#include <QFile>

namespace lintaro::test {

namespace {

// The variables that useEnvironmentHere sets in this process and TearDown puts back.
// QT_QPA_PLATFORM is set only for child processes, so it is not on this list.
const char* const kFolderVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                        "XDG_RUNTIME_DIR", "LINTARO_TEST_LOG"};

} // namespace

// The temporary folder must exist before any path() is used; each test gets its own home, config,
// data, runtime and bin folders.
void LauncherTest::SetUp() {
    ASSERT_TRUE(m_folder.isValid());
    for (const char* folder : {"home", "config", "data", "runtime", "bin"})
        ASSERT_TRUE(QDir().mkpath(path(folder)));
    // The runtime folder is limited to its owner, as the XDG base directory rules ask of
    // XDG_RUNTIME_DIR.
    QFile::setPermissions(path("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Saved before any test can call useEnvironmentHere, so TearDown can restore the values this
    // process had at the start.
    m_savedEnvironment = QProcessEnvironment::systemEnvironment();
}

void LauncherTest::TearDown() {
    // The launcher starts the formatter detached: end what it started, by the pids logged.
    for (qint64 pid : showStarts() + clipboardStarts())
        for (const ProcessEntry& process : ListProcesses())
            if (process.pid == pid &&
                process.executableName.compare("lintaro", Qt::CaseInsensitive) == 0)
                EndProcess(pid);
    // Holders are found by display, not through the log, and are ended the same way.
    for (qint64 pid : clipboardHolders())
        EndProcess(pid);
    // A variable that was missing before the test is unset again rather than set to an empty
    // value.
    for (const char* variable : kFolderVariables) {
        if (m_savedEnvironment.contains(variable))
            qputenv(variable, m_savedEnvironment.value(variable).toLocal8Bit());
        else
            qunsetenv(variable);
    }
}

// Child processes see this process's environment with the folder variables and the log path
// pointing into the temporary folder.
QProcessEnvironment LauncherTest::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", path("home"));
    environment.insert("XDG_CONFIG_HOME", path("config"));
    environment.insert("XDG_DATA_HOME", path("data"));
    environment.insert("XDG_RUNTIME_DIR", path("runtime"));
    environment.insert("LINTARO_TEST_LOG", path("formatter.log"));
    // The xcb platform makes children use the X server the tests run on.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    return environment;
}

// Only the variables in kFolderVariables are copied into this process; the platform setting stays
// as it is.
void LauncherTest::useEnvironmentHere() {
    const QProcessEnvironment wanted = environment();
    for (const char* variable : kFolderVariables)
        qputenv(variable, wanted.value(variable).toLocal8Bit());
}

// The key has the form "Group/name" and must contain a '/'. For example,
// "CCapitalisation/m_nBindVars" becomes the name m_nBindVars in group Options/CCapitalisation.
// Each call also writes m_sStr=Str, the entry that marks stored options.
void LauncherTest::storeOption(const QString& key, const QString& value) {
    SettingsProfile store(SettingsProfile::File{path("config/Trelvor Software/ZEV.conf")});
    store.writeString("Options/CGeneral", "m_sStr", "Str");
    const QStringList parts = key.split('/');
    store.writeString("Options/" + parts[0].toStdString(), parts[1].toStdString(),
                      value.toStdString());
}

// Both values are written even when they are 0. The show key is written first, then the clipboard
// key, each through storeOption.
void LauncherTest::storeHotKeys(int32_t show, int32_t clipboard) {
    storeOption("CGeneral/m_nHkShowZEV", QString::number(show));
    storeOption("CGeneral/m_nHkFormatClipboard", QString::number(clipboard));
}

// Gives an empty string when the file does not exist, which the close request test relies on to
// see that the options were never loaded.
QString LauncherTest::storeText() const {
    QFile file(path("config/Trelvor Software/ZEV.conf"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// QFile::copy does not overwrite, so installing the same name twice in one folder fails the
// EXPECT.
QString LauncherTest::installFormatter(const QString& folder, const QString& name) {
    QDir().mkpath(path(folder));
    const QString target = path(folder + "/" + name);
    // A copy, not a link: the process list names a process after the file it runs.
    EXPECT_TRUE(QFile::copy(TestWindowProgram(), target));
    return target;
}

// The formatter copy sits beside the launcher in bin under the name the launcher looks for.
QString LauncherTest::installLauncher() {
    const QString launcher = path("bin/zev");
    EXPECT_TRUE(QFile::copy(QStringLiteral(LINTARO_ZEV), launcher));
    installFormatter("bin", "lintaro");
    return launcher;
}

std::unique_ptr<Child> LauncherTest::startLauncher(const QString& launcher,
                                                   const QStringList& arguments) {
    return std::make_unique<Child>(launcher, arguments, environment());
}

// Returns only once the program has logged "start <pid>", so callers know it is running and
// logging. If that line does not come within 15 seconds, only the EXPECT fails.
std::unique_ptr<Child> LauncherTest::startFormatter(const QString& program, const QString& title) {
    QProcessEnvironment formatterEnvironment = environment();
    formatterEnvironment.insert("LINTARO_TEST_TITLE", title);
    auto formatter = std::make_unique<Child>(program, QStringList{}, formatterEnvironment);
    const QString started = QStringLiteral("start %1").arg(formatter->pid());
    EXPECT_TRUE(logged(started));
    return formatter;
}

QStringList LauncherTest::log() const {
    return ReadLines(path("formatter.log"));
}

// Splits each line at spaces. Only lines whose first word is "start" count, with the pid as the
// second word. For example, "start 4242 /clipboard" goes to the clipboard list and "start 4242" to
// the show list; a pid that does not parse becomes 0.
QList<qint64> LauncherTest::starts(bool clipboard) const {
    QList<qint64> pids;
    for (const QString& line : log()) {
        const QStringList words = line.split(' ');
        if (words.value(0) != "start") continue;
        if (words.contains("/clipboard") == clipboard) pids << words.value(1).toLongLong();
    }
    return pids;
}

QList<qint64> LauncherTest::showStarts() const {
    return starts(false);
}
QList<qint64> LauncherTest::clipboardStarts() const {
    return starts(true);
}

// Rereads the whole log on every poll and needs an exact line match; it returns false once the
// time is up.
bool LauncherTest::logged(const QString& line, int milliseconds) const {
    return WaitFor([&] { return log().contains(line); }, milliseconds);
}

// The holder names its display as its second argument.
QList<qint64> LauncherTest::clipboardHolders() const {
    // /proc cmdline separates arguments with NUL bytes, so index 2 is the second argument after
    // the program name and is compared with this test's DISPLAY. A process that ends before its
    // file can be opened is skipped.
    QList<qint64> pids;
    const QByteArray display = qgetenv("DISPLAY");
    for (const ProcessEntry& process : ListProcesses()) {
        if (process.executableName != QLatin1String(kClipboardHolder)) continue;
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(process.pid));
        if (commandLine.open(QIODevice::ReadOnly) &&
            commandLine.readAll().split('\0').value(2) == display)
            pids << process.pid;
    }
    return pids;
}

// Success needs FindProcess to stop finding the name within WaitFor's time. The failure text lists
// every process whose name matches in any case, with its command line.
testing::AssertionResult LauncherTest::noFormatterRuns() const {
    if (WaitFor([] { return !FindProcess("lintaro").has_value(); }))
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "processes named lintaro still run (another test's?):";
    for (const ProcessEntry& process : ListProcesses()) {
        if (process.executableName.compare("lintaro", Qt::CaseInsensitive) != 0) continue;
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(process.pid));
        commandLine.open(QIODevice::ReadOnly);
        failure << " " << process.pid << " "
                << commandLine.readAll().replace('\0', ' ').trimmed().toStdString();
    }
    return failure;
}

} // namespace lintaro::test
