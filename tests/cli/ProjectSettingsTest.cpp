// Project settings: the nearest .lintaro above each input, --stdin-filename and --print-settings.
#include "CommandTesting.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

const std::string kQuery = "select count(a) from t";
// The query under the defaults, with lowercase keywords, and with no space before parentheses.
const std::string kDefaultLayout = "SELECT COUNT (a)\n  FROM t\n";
const std::string kLowercaseKeywords = "select COUNT (a)\n  from t\n";
const std::string kCompactParentheses = "SELECT COUNT(a)\n  FROM t\n";

const std::string kLowercaseFile = "[Options]\nCCapitalisation\\m_nKeywords=1\n";
const std::string kCompactFile = "[Options]\nCParentheses\\m_nSpace=0\n";

class ProjectSettingsTest : public FormatCommandTest {
protected:
    void SetUp() override {
        FormatCommandTest::SetUp();
        write(work() / "project" / ".lintaro", kLowercaseFile);
        write(work() / "project" / "sub" / ".lintaro", kCompactFile);
        for (const char* name :
             {"project/a.sql", "project/sub/b.sql", "project/sub/deeper/c.sql", "elsewhere/d.sql"})
            write(work() / name, kQuery);
        // The stored options differ from every other set.
        write(storeFile(), "[Options]\nCGeneral\\m_sStr=Str\nCCapitalisation\\m_nKeywords=2\n");
    }
    // Read as the desktop program reads it: what the store lacks is 0.
    std::string storedLayout() const { return "Select COUNT(A)\nFrom   T\n"; }
};

// The nearest file wins whole: what it does not set is the default, not the farther file's.
TEST_F(ProjectSettingsTest, TheNearestProjectFileAboveEachInputApplies) {
    const RunResult result =
        run({"project/a.sql", "project/sub/b.sql", "project/sub/deeper/c.sql", "elsewhere/d.sql"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              kLowercaseKeywords + kCompactParentheses + kCompactParentheses + storedLayout());
}

struct SourceCase {
    const char* name;
    std::vector<std::string> args; // before the file project/a.sql
    std::string expected;
};

void PrintTo(const SourceCase& row, std::ostream* out) {
    *out << row.name;
}

const SourceCase kSources[] = {
    // name, arguments, result
    {"ProjectFile", {}, kLowercaseKeywords},
    {"SetAppliesLast", {"-s", "CParentheses.m_nSpace=0"}, "select COUNT(a)\n  from t\n"},
    {"DefaultsIgnoreProjectFiles", {"--defaults"}, kDefaultLayout},
    {"SettingsIgnoreProjectFiles", {"--settings", "../compact.ini"}, kCompactParentheses},
    {"SettingsThenSet",
     {"--settings", "../compact.ini", "-s", "CCapitalisation.m_nKeywords=1"},
     "select COUNT(a)\n  from t\n"},
};

class OptionSource : public ProjectSettingsTest,
                     public ::testing::WithParamInterface<SourceCase> {};

TEST_P(OptionSource, Order) {
    write(work() / "compact.ini", kCompactFile);
    std::vector<std::string> args = GetParam().args;
    args.push_back("a.sql");
    const RunResult result = runIn(work() / "project", args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ProjectSettings, OptionSource, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectSettingsTest, StandardInputTakesTheProjectFileOfItsNameElseOfTheCurrentFolder) {
    EXPECT_EQ(run({"--stdin-filename", "project/sub/new.sql"}, kQuery).out, kCompactParentheses);
    EXPECT_EQ(run({"--stdin-filename=project/x.sql", "-"}, kQuery).out, kLowercaseKeywords);
    EXPECT_EQ(runIn(work() / "project" / "sub" / "deeper", {}, kQuery).out, kCompactParentheses);
    EXPECT_EQ(run({}, kQuery).out, storedLayout());

    // The name stands for standard input in messages and in --check's list.
    RunResult result = run({"--check", "--stdin-filename", "project/new.sql"}, kQuery);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "project/new.sql\n");
    result = run({"--stdin-filename", "project/new.sql"}, "\xFF\xFEs");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "lintaro-format: project/new.sql: UTF-16 text with an odd number of "
                          "bytes\n");
}

TEST_F(ProjectSettingsTest, PrintSettingsPrintsAProjectFileAndNamesItsSource) {
    RunResult result = run({"--print-settings", "project/sub/b.sql"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "lintaro-format: the settings of project/sub/b.sql come from " +
                              (work() / "project" / "sub" / ".lintaro").string() + "\n");
    EXPECT_TRUE(result.out.starts_with("[Options]\nCParentheses\\m_nSpace=0\n")) << result.out;
    EXPECT_NE(result.out.find("\nCCapitalisation\\m_nKeywords=0\n"), std::string::npos);
    EXPECT_NE(result.out.find("\nCCommas\\m_nRightMargin=100\n"), std::string::npos);
    EXPECT_EQ(result.out.find("m_sStr"), std::string::npos);

    // Saved as a project file, the printout formats as its source does.
    write(work() / "copy" / ".lintaro", result.out);
    write(work() / "copy" / "e.sql", kQuery);
    EXPECT_EQ(run({"copy/e.sql"}).out, kCompactParentheses);
    EXPECT_EQ(run({"--print-settings=copy/e.sql"}).out, result.out);

    // A folder, and the current folder.
    EXPECT_EQ(run({"--print-settings", "project/sub"}).out, result.out);
    result = runIn(work() / "project" / "sub", {"--print-settings"});
    EXPECT_EQ(result.err, "lintaro-format: the settings of the current folder come from " +
                              (work() / "project" / "sub" / ".lintaro").string() + "\n");

    result = run({"--print-settings", "--stdin-filename", "elsewhere/new.sql", "-s",
                  "CGeneral.m_nLeftMargin=2"});
    EXPECT_EQ(result.err, "lintaro-format: the settings of elsewhere/new.sql come from the "
                          "per-user store " +
                              storeFile().string() + ", then --set\n");
    EXPECT_NE(result.out.find("\nCCapitalisation\\m_nKeywords=2\n"), std::string::npos);
    EXPECT_NE(result.out.find("\nCGeneral\\m_nLeftMargin=2\n"), std::string::npos);

    fs::remove(storeFile());
    EXPECT_EQ(run({"--print-settings", "elsewhere"}).err,
              "lintaro-format: the settings of elsewhere come from the built-in defaults: no "
              ".lintaro above, no per-user store\n");
    EXPECT_EQ(run({"--print-settings", "--defaults"}).err,
              "lintaro-format: the settings of the current folder come from the built-in "
              "defaults\n");
}

// Each line of a project file that cannot be used is named once a run, as --settings names it.
TEST_F(ProjectSettingsTest, AProjectFilesProblemsAreNamedOnce) {
    write(work() / "project" / ".lintaro", kLowercaseFile + "CParentheses\\m_nSpace=9\n");
    write(work() / "project" / "e.sql", kQuery);
    const RunResult result = run({"project/a.sql", "project/e.sql"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "lintaro-format: " + (work() / "project" / ".lintaro").string() +
                              ":3: CParentheses\\m_nSpace=9: the value must be one of 0 "
                              "(Compact), 1 (Space before), 2 (Space inside), 3 (Space before "
                              "and inside); the default 1 is used\n");
    EXPECT_EQ(result.out, kLowercaseKeywords + kLowercaseKeywords);
}

// A project file that cannot be read leaves the inputs under it untouched: another file's options
// would give them another layout.
TEST_F(ProjectSettingsTest, AnUnreadableProjectFileLeavesItsInputsAlone) {
    fs::remove(work() / "project" / ".lintaro");
    fs::create_symlink(".lintaro", work() / "project" / ".lintaro"); // a loop
    const RunResult result = run({"-i", "project/a.sql", "project/sub/b.sql", "project/a.sql"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "lintaro-format: " + (work() / "project" / ".lintaro").string() +
                              ": Too many levels of symbolic links\n");
    EXPECT_EQ(read(work() / "project" / "a.sql"), kQuery);
    EXPECT_EQ(read(work() / "project" / "sub" / "b.sql"), kCompactParentheses);
}

} // namespace
} // namespace lintaro::test
