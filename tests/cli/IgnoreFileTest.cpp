// .lintaroignore patterns read as gitignore reads its own.
#include "IgnoreFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lintaro::test {
namespace {

// One row of the glob table: a pattern, a path tried against it, and whether GlobMatches should
// report a match.
struct GlobCase {
    const char* pattern;
    const char* path;
    bool matches;
};

// The rows cover plain names, "?" and "*" that never cross a "/", bracket classes with "!" or "^"
// negation and a leading "]" taken as a member, backslash escapes, and "**" that spans folders
// only as a whole segment; the empty path matches "*" and "" but not "a*".
const GlobCase kGlobs[] = {
    // pattern, path, matches
    {"a.sql", "a.sql", true},
    {"a.sql", "b.sql", false},
    {"*.sql", "query.sql", true},
    {"*.sql", "dir/query.sql", false}, // "*" stays within a name
    {"q?ery.sql", "query.sql", true},
    {"q?ery.sql", "qery.sql", false},
    {"a?b", "a/b", false},
    {"[abc].sql", "b.sql", true},
    {"[abc].sql", "d.sql", false},
    {"[a-c].sql", "c.sql", true},
    {"[!a-c].sql", "c.sql", false},
    {"[^a-c].sql", "d.sql", true},
    {"[]].sql", "].sql", true},
    {"[a", "[a", true}, // no closing "]": the "[" stands for itself
    {"\\*.sql", "*.sql", true},
    {"\\*.sql", "a.sql", false},
    {"**/gen", "gen", true},
    {"**/gen", "a/b/gen", true},
    {"gen/**", "gen/a/b.sql", true},
    {"gen/**", "gen", false},
    {"a/**/b", "a/b", true},
    {"a/**/b", "a/x/y/b", true},
    {"a/**/b", "a/xb", false},
    {"a**b", "a/b", false}, // "**" inside a name is "*"
    {"a**b", "axyb", true},
    {"*", "", true},
    {"", "", true},
    {"a*", "", false},
};

// EXPECT_EQ does not stop the loop, so every failing row is reported, each named by the streamed
// pattern and path.
TEST(GlobMatches, Table) {
    for (const GlobCase& row : kGlobs)
        EXPECT_EQ(GlobMatches(row.pattern, row.path), row.matches)
            << row.pattern << " against " << row.path;
}

// One ignore-file scenario: the file's full text, a path relative to the folder that holds the
// file, and whether that path is a folder.
struct RuleCase {
    const char* name;
    const char* file;
    const char* path;
    bool folder;
    // nullopt when no line of the file matches, false when the last matching line is a "!"
    // negation, true when the path is ignored.
    std::optional<bool> ignored;
};

// gtest prints a parameter through PrintTo; printing only the name keeps failure messages to one
// word.
void PrintTo(const RuleCase& row, std::ostream* out) {
    *out << row.name;
}

const RuleCase kRules[] = {
    // name, the ignore file, path from its folder, is a folder, what it says
    {"NameAtAnyDepth", "gen.sql\n", "a/b/gen.sql", false, true},
    {"NoMatch", "gen.sql\n", "a/b/other.sql", false, std::nullopt},
    {"AnchoredByALeadingSlash", "/gen.sql\n", "a/gen.sql", false, std::nullopt},
    {"AnchoredAtTheTop", "/gen.sql\n", "gen.sql", false, true},
    {"AnchoredByASlashInside", "a/gen.sql\n", "b/a/gen.sql", false, std::nullopt},
    {"FolderOnlyOnAFile", "build/\n", "build", false, std::nullopt},
    {"FolderOnlyOnAFolder", "build/\n", "src/build", true, true},
    {"CommentsAndBlankLines", "# gen.sql\n\n   \n", "gen.sql", false, std::nullopt},
    {"EscapedHash", "\\#x.sql\n", "#x.sql", false, true},
    {"NegationTakesBack", "*.sql\n!keep.sql\n", "keep.sql", false, false},
    {"LastMatchWins", "!keep.sql\n*.sql\n", "keep.sql", false, true},
    {"EscapedBang", "\\!x.sql\n", "!x.sql", false, true},
    {"TrailingBlanksGo", "gen.sql  \t\n", "gen.sql", false, true},
    {"EscapedTrailingBlank", "gen\\ \n", "gen ", false, true},
    {"CrLfLines", "gen.sql\r\nold/\r\n", "old", true, true},
    {"DoubleStarFolders", "**/vendor/**\n", "x/vendor/a.sql", false, true},
};

class Rules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(Rules, SayWhatGitignoreSays) {
    const RuleCase& row = GetParam();
    // The folder flag is what lets a "build/" pattern apply: FolderOnlyOnAFile and
    // FolderOnlyOnAFolder differ only in it.
    EXPECT_EQ(IgnoreRules::FromText(row.file).Ignores(row.path, row.folder), row.ignored);
}

// Each row's name becomes the test's name, so names must be distinct and valid as gtest test
// names.
INSTANTIATE_TEST_SUITE_P(IgnoreFile, Rules, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lintaro::test
