// The autostart entry: where it lives, how its Exec line quotes the program, and its upkeep.
#include "platform/Autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lintaro {
namespace {

// How a desktop environment reads an Exec value back into a program path: the string escapes
// first, then the quoting, then the doubled percent sign.
QString ReadExecValue(const QString& value) {
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            unescaped += value[i];
            continue;
        }
        const QChar next = value[++i];
        unescaped += next == u'n'   ? QChar(u'\n')
                     : next == u't' ? QChar(u'\t')
                     : next == u'r' ? QChar(u'\r')
                     : next == u's' ? QChar(u' ')
                                    : next;
    }
    // The value must be exactly one double-quoted argument. Anything else returns a marker that no
    // program path in the cases equals, so the comparison fails.
    if (unescaped.size() < 2 || !unescaped.startsWith(u'"') || !unescaped.endsWith(u'"'))
        return QStringLiteral("<not quoted>");
    QString path;
    // Second pass, between the quotes: a backslash keeps the next character, and %% becomes one %.
    // For DoubleQuote, "/opt/a\\"b/zev" first becomes "/opt/a\"b/zev" and then /opt/a"b/zev.
    for (qsizetype i = 1; i + 1 < unescaped.size(); ++i) {
        if (unescaped[i] == u'\\')
            ++i;
        else if (unescaped[i] == u'%' && unescaped[i + 1] == u'%')
            ++i;
        path += unescaped[i];
    }
    return path;
}

struct ExecCase {
    const char* name;
    const char* program;
    const char* exec;
};

// Each exec is the exact value DesktopExecValue must return, written raw. A backslash in the path
// is escaped twice, once for quoting and once as a string escape, so /opt/a\b becomes four
// backslashes. A percent sign is only doubled. A newline or tab is written as \n or \t.
const ExecCase kExecCases[] = {
    {"PlainPath", "/usr/bin/zev", R"("/usr/bin/zev")"},
    {"Space", "/opt/Lintaro Tools/zev", R"("/opt/Lintaro Tools/zev")"},
    {"DoubleQuote", "/opt/a\"b/zev", R"("/opt/a\\"b/zev")"},
    {"Backtick", "/opt/a`b/zev", R"("/opt/a\\`b/zev")"},
    {"Dollar", "/opt/$HOME/zev", R"("/opt/\\$HOME/zev")"},
    {"Backslash", "/opt/a\\b/zev", R"("/opt/a\\\\b/zev")"},
    {"Percent", "/opt/100%/zev", R"("/opt/100%%/zev")"},
    {"FieldCode", "/opt/%f/zev", R"("/opt/%%f/zev")"},
    {"Newline", "/opt/a\nb/zev", R"("/opt/a\nb/zev")"},
    {"Tab", "/opt/a\tb/zev", R"("/opt/a\tb/zev")"},
    {"NonAscii", "/home/jürgen/zev", R"("/home/jürgen/zev")"},
};

// gtest prints a parameter with PrintTo in failure messages. Printing only the case name keeps
// them short.
void PrintTo(const ExecCase& c, std::ostream* os) {
    *os << c.name;
}

class ExecValue : public testing::TestWithParam<ExecCase> {};

TEST_P(ExecValue, QuotesThePathSoItReadsBackUnchanged) {
    const ExecCase& c = GetParam();
    const QString program = QString::fromUtf8(c.program);
    const QString exec = DesktopExecValue(program);
    EXPECT_EQ(exec.toStdString(), c.exec);
    EXPECT_EQ(ReadExecValue(exec), program);
}

// Test names come from the case names, for example
// Autostart/ExecValue.QuotesThePathSoItReadsBackUnchanged/Space, so each name must be unique and a
// valid identifier.
INSTANTIATE_TEST_SUITE_P(Autostart, ExecValue, testing::ValuesIn(kExecCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Returns an empty string when the file cannot be opened, so a missing entry never equals an
// expected text.
QString FileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Each test gets its own configuration folder and puts the variables back afterwards.
class AutostartTest : public testing::Test {
protected:
    // The config folder does not exist yet, so SetAutostartEntry has to create config/autostart
    // itself.
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        m_savedHome = qgetenv("HOME");
        qputenv("XDG_CONFIG_HOME", m_folder.filePath("config").toLocal8Bit());
    }
    void TearDown() override {
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
        qputenv("HOME", m_savedHome);
    }

    QTemporaryDir m_folder;
    QByteArray m_savedConfig;
    QByteArray m_savedHome;
};

// An absolute XDG_CONFIG_HOME is used as given. A relative or unset value falls back to
// HOME/.config, the same way the data folder falls back.
TEST_F(AutostartTest, FolderFollowsTheBaseDirectoryRules) {
    EXPECT_EQ(AutostartFolder(), m_folder.filePath("config/autostart"));
    EXPECT_EQ(AutostartEntryPath("Lintaro"), m_folder.filePath("config/autostart/Lintaro.desktop"));
    qputenv("HOME", m_folder.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(AutostartFolder(), m_folder.filePath(".config/autostart"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(AutostartFolder(), m_folder.filePath(".config/autostart"));
}

TEST_F(AutostartTest, EntryIsWrittenRemovedAndWrittenAgain) {
    const QString path = AutostartEntryPath("Lintaro");
    // The whole file is compared, which fixes the key order, the quoting of Exec and the final
    // newline.
    ASSERT_TRUE(SetAutostartEntry("Lintaro", "/opt/Lintaro Tools/zev", true));
    EXPECT_EQ(FileText(path), "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=Lintaro\n"
                              "Exec=\"/opt/Lintaro Tools/zev\"\n"
                              "Terminal=false\n");

    ASSERT_TRUE(SetAutostartEntry("Lintaro", "/opt/Lintaro Tools/zev", false));
    EXPECT_FALSE(QFileInfo::exists(path));
    // Disabling when no entry exists still returns true, so turning the option off twice is not an
    // error.
    EXPECT_TRUE(SetAutostartEntry("Lintaro", "/opt/Lintaro Tools/zev", false))
        << "a missing entry is no error";

    ASSERT_TRUE(SetAutostartEntry("Lintaro", "/usr/local/bin/zev", true));
    EXPECT_TRUE(FileText(path).contains("\nExec=\"/usr/local/bin/zev\"\n"));
}

TEST_F(AutostartTest, MovedProgramUpdatesTheEntry) {
    ASSERT_TRUE(SetAutostartEntry("Lintaro", "/old/place/zev", true));
    ASSERT_TRUE(SetAutostartEntry("Lintaro", "/new/place/zev", true));
    const QString text = FileText(AutostartEntryPath("Lintaro"));
    EXPECT_TRUE(text.contains("Exec=\"/new/place/zev\"")) << text.toStdString();
    EXPECT_FALSE(text.contains("/old/place")) << text.toStdString();
}

// A plain file named config stands where the folder must go. Enabling returns false instead of
// throwing, while disabling still succeeds because there is nothing to remove.
TEST_F(AutostartTest, FolderThatCannotBeMadeIsReportedNotFatal) {
    QFile blocker(m_folder.filePath("config"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(SetAutostartEntry("Lintaro", "/usr/bin/zev", true));
    EXPECT_TRUE(SetAutostartEntry("Lintaro", "/usr/bin/zev", false));
}

} // namespace
} // namespace lintaro
