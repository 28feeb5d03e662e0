// The data folder after the XDG rules, and where shipped files are found.
#include "platform/AppFolders.h"
#include "ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace lintaro {
namespace {

using testing_support::ChildProcess;

// Each test rewrites HOME and XDG_DATA_HOME for the whole process, so SetUp saves both and
// TearDown puts them back for later tests.
class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // Every path a test uses lies under this temporary folder, which is removed together with
        // the fixture.
        ASSERT_TRUE(m_root.isValid());
        m_savedHome = qgetenv("HOME");
        m_savedDataHome = qgetenv("XDG_DATA_HOME");
    }
    void TearDown() override {
        qputenv("HOME", m_savedHome);
        qputenv("XDG_DATA_HOME", m_savedDataHome);
    }
    QString root(const QString& name) const { return m_root.filePath(name); }

    QTemporaryDir m_root;
    QByteArray m_savedHome, m_savedDataHome;
};

TEST_F(DataFolderTest, UnderXdgDataHomeCreatedOnRequest) {
    // Neither data nor deeper exists yet, so the isDir check shows DataFolder also makes the
    // missing parent folders.
    qputenv("XDG_DATA_HOME", root("data/deeper").toLocal8Bit());
    const QString folder = DataFolder();
    EXPECT_EQ(folder, root("data/deeper/Lintaro"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(DataFolderTest, DefaultsToTheHomeFolder) {
    qputenv("HOME", root("home").toLocal8Bit());
    // An empty value and a relative value are both passed over in favour of HOME/.local/share.
    // Under the XDG rules, only an absolute XDG_DATA_HOME counts.
    for (const char* dataHome : {"", "relative/ignored"}) {
        SCOPED_TRACE(dataHome);
        qputenv("XDG_DATA_HOME", dataHome);
        EXPECT_EQ(DataFolder(), root("home/.local/share/Lintaro"));
        EXPECT_TRUE(QFileInfo(root("home/.local/share/Lintaro")).isDir());
    }
}

// The folder is deleted between the two calls, so finding it again shows that every call creates
// it, not only the first.
TEST_F(DataFolderTest, EveryRequestCreatesItAgain) {
    qputenv("XDG_DATA_HOME", root("data").toLocal8Bit());
    const QString folder = DataFolder();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(DataFolder(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// A plain file already holds the folder's path. DataFolder must still return that path and leave
// the file as a file.
TEST_F(DataFolderTest, AFileInTheWayIsLeftAndThePathStillGiven) {
    qputenv("XDG_DATA_HOME", root("data").toLocal8Bit());
    ASSERT_TRUE(QDir().mkpath(root("data")));
    QFile blocker(root("data/Lintaro"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();
    EXPECT_EQ(DataFolder(), root("data/Lintaro"));
    EXPECT_TRUE(QFileInfo(root("data/Lintaro")).isFile());
}

// The variable ends in a slash, yet the expected path has a single separator between data and
// Lintaro.
TEST_F(DataFolderTest, NoTrailingSlash) {
    qputenv("XDG_DATA_HOME", (root("data") + "/").toLocal8Bit());
    EXPECT_EQ(DataFolder(), root("data/Lintaro"));
}

// The probe, copied into an installed layout <prefix>/bin, says where it finds each name.
class ShippedFileTest : public testing::Test {
protected:
    // Builds the installed layout: the probe copied into prefix/bin, beside an empty
    // prefix/share/lintaro. Files are then looked up relative to where the probe runs.
    void SetUp() override {
        ASSERT_TRUE(m_prefix.isValid());
        ASSERT_TRUE(QDir().mkpath(m_prefix.filePath("bin")));
        ASSERT_TRUE(QDir().mkpath(m_prefix.filePath("share/lintaro")));
        m_probe = m_prefix.filePath("bin/probe");
        ASSERT_TRUE(QFile::copy(LINTARO_PLATFORM_PROBE, m_probe));
    }
    // Opening for writing creates an empty file, which closes when it leaves scope. The content
    // never matters, only where the file sits.
    void put(const QString& relative) const {
        QFile file(m_prefix.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Runs the probe with "shipped" and the name and returns its first output line: the path it
    // found, or empty.
    std::string shipped(const char* name) const {
        ChildProcess probe(m_probe.toStdString(), {"shipped", name});
        return probe.readLine();
    }
    // cleanPath normalises the joined path so it compares equal to the path the probe prints.
    std::string at(const QString& relative) const {
        return QDir::cleanPath(m_prefix.filePath(relative)).toStdString();
    }

    QTemporaryDir m_prefix;
    QString m_probe;
};

// kel_edit.ini exists in both folders and the copy in bin wins. The cfg exists only in share.
// Lintaro.html is nowhere, so the result is empty.
TEST_F(ShippedFileTest, BesideTheProgramFirstThenTheSharedFolder) {
    put("bin/kel_edit.ini");
    put("share/lintaro/kel_edit.ini");
    put("share/lintaro/kel_sqledit.cfg");
    EXPECT_EQ(shipped("kel_edit.ini"), at("bin/kel_edit.ini"));
    EXPECT_EQ(shipped("kel_sqledit.cfg"), at("share/lintaro/kel_sqledit.cfg"));
    EXPECT_EQ(shipped("Lintaro.html"), "");
}

// A folder in bin carrying the file's name does not end the search, which goes on to the shared
// folder.
TEST_F(ShippedFileTest, AFolderOfThatNameIsNoFile) {
    ASSERT_TRUE(QDir().mkpath(m_prefix.filePath("bin/kel_edit.ini")));
    put("share/lintaro/kel_edit.ini");
    EXPECT_EQ(shipped("kel_edit.ini"), at("share/lintaro/kel_edit.ini"));
}

// The clipboard holder and its like: beside the program in the build, in libexec/lintaro when
// installed; only a program that can be run counts.
TEST_F(ShippedFileTest, HelpersBesideTheProgramFirstThenTheLibexecFolder) {
    ASSERT_TRUE(QDir().mkpath(m_prefix.filePath("libexec/lintaro")));
    // put leaves a file without the execute bit. Only helpers marked executable get owner read,
    // write and execute.
    const auto helper = [&](const QString& relative, bool executable) {
        put(relative);
        if (executable)
            QFile::setPermissions(m_prefix.filePath(relative),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    helper("bin/beside", true);
    helper("libexec/lintaro/beside", true);
    helper("libexec/lintaro/installed", true);
    helper("bin/plain", false);
    helper("libexec/lintaro/plain", true);
    helper("libexec/lintaro/unrunnable", false);
    // plain exists in bin but cannot run there, so the runnable copy in libexec is chosen.
    // unrunnable exists only without the execute bit, so it is reported like missing.
    const std::pair<const char*, std::string> cases[] = {
        {"beside", at("bin/beside")},
        {"installed", at("libexec/lintaro/installed")},
        {"plain", at("libexec/lintaro/plain")},
        {"unrunnable", ""},
        {"missing", ""},
    };
    for (const auto& [name, expected] : cases) {
        ChildProcess probe(m_probe.toStdString(), {"helper", name});
        EXPECT_EQ(probe.readLine(), expected) << name;
    }
}

} // namespace
} // namespace lintaro
