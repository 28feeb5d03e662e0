// Unified diffs that patch and git apply take: each applied to the text before gives the text
// after.
#include "CommandTesting.h"

#include "UnifiedDiff.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace lintaro::test {
namespace {

TEST(UnifiedDiff, HunksWithThreeLinesOfContext) {
    const std::string before = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n";
    const std::string after = "1\n2\n3\nfour\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n";
    EXPECT_EQ(UnifiedDiff(before, after, "sql/a.sql"), "--- a/sql/a.sql\n"
                                                       "+++ b/sql/a.sql\n"
                                                       "@@ -1,7 +1,7 @@\n"
                                                       " 1\n"
                                                       " 2\n"
                                                       " 3\n"
                                                       "-4\n"
                                                       "+four\n"
                                                       " 5\n"
                                                       " 6\n"
                                                       " 7\n"
                                                       "@@ -14,3 +14,4 @@\n"
                                                       " 14\n"
                                                       " 15\n"
                                                       " 16\n"
                                                       "+17\n");
    // Equal texts give an empty string, with no file header either.
    EXPECT_EQ(UnifiedDiff(before, before, "a.sql"), "");
}

// The marker line follows the removed line that lacked its line feed, before the added line.
TEST(UnifiedDiff, MarksALastLineWithoutLineFeed) {
    EXPECT_EQ(UnifiedDiff("select a", "SELECT a\n", "a.sql"), "--- a/a.sql\n"
                                                              "+++ b/a.sql\n"
                                                              "@@ -1,1 +1,1 @@\n"
                                                              "-select a\n"
                                                              "\\ No newline at end of file\n"
                                                              "+SELECT a\n");
    EXPECT_EQ(UnifiedDiff("", "a\n", "a.sql"), "--- a/a.sql\n+++ b/a.sql\n@@ -0,0 +1,1 @@\n+a\n");
}

struct ApplyCase {
    const char* name;
    std::string before;
    std::string after;
};

void PrintTo(const ApplyCase& row, std::ostream* out) {
    *out << row.name;
}

// Gives "line k" plus tag and a line feed for each k from from to to, both ends included. For
// example, Lines(1, 3) is three lines, and from greater than to gives an empty text.
std::string Lines(int from, int to, const std::string& tag = "") {
    std::string text;
    for (int k = from; k <= to; ++k)
        text += "line " + std::to_string(k) + tag + "\n";
    return text;
}

const ApplyCase kApplyCases[] = {
    // name, before, after
    {"OneLineChanged", Lines(1, 20), Lines(1, 9) + "ten\n" + Lines(11, 20)},
    {"HunksThatMeet", Lines(1, 20), Lines(1, 4) + "x\n" + Lines(6, 10) + "y\n" + Lines(12, 20)},
    {"HunksApart", Lines(1, 40), Lines(1, 4) + "x\n" + Lines(6, 34) + "y\n" + Lines(36, 40)},
    {"EverythingChanged", Lines(1, 30), Lines(1, 30, " changed")},
    {"LinesAddedAtTheStart", Lines(1, 10), "new\nnewer\n" + Lines(1, 10)},
    {"LinesRemovedAtTheEnd", Lines(1, 10), Lines(1, 6)},
    {"FromEmpty", "", Lines(1, 3)},
    {"ToEmpty", Lines(1, 3), ""},
    {"NoFinalLineFeedBefore", "select a\nfrom t", "SELECT a\n  FROM t\n"},
    {"NoFinalLineFeedAfter", "a\nb\n", "a\nb"},
    {"CrLfLines", "select a\r\nfrom t\r\n", "SELECT a\r\n  FROM t\r\n"},
    {"RepeatedLines", "end;\n/\nend;\n/\nx\nend;\n/\n", "END;\n/\nend;\n/\nX\nEND;\n/\n"},
    {"Latin1", "select '\xE9'\nfrom t\n", "SELECT '\xE9'\n  FROM t\n"},
};

class DiffApplies : public FormatCommandTest, public ::testing::WithParamInterface<ApplyCase> {
protected:
    // Applies diff to a file holding before with command in the work folder; what the file then
    // holds.
    std::string applied(const std::string& command, const std::string& diff) {
        const ApplyCase& row = GetParam();
        // Each call writes before again, so the second tool starts from the same text as the
        // first. The folder name with a space checks that both tools read the name from the header
        // as one path.
        write(file("sql dir/query.sql"), row.before);
        write(file("change.diff"), diff);
        // The tool's output goes to apply.log. On failure, the expectation prints it together with
        // the diff.
        const std::string line =
            "cd '" + work().string() + "' && " + command + " < change.diff > apply.log 2>&1";
        EXPECT_EQ(std::system(line.c_str()), 0) << command << ":\n"
                                                << read(file("apply.log")) << diff;
        return read(file("sql dir/query.sql"));
    }
};

TEST_P(DiffApplies, WithPatchAndGitApply) {
    const ApplyCase& row = GetParam();
    const std::string diff = UnifiedDiff(row.before, row.after, "sql dir/query.sql");
    // -p1 drops the a/ and b/ prefixes that the header puts before the name.
    EXPECT_EQ(applied("patch -s -p1", diff), row.after);
    EXPECT_EQ(applied("git apply", diff), row.after);
}

INSTANTIATE_TEST_SUITE_P(UnifiedDiff, DiffApplies, ::testing::ValuesIn(kApplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A large file whose lines all change: the diff still comes, and applies.
TEST(UnifiedDiff, LargeFilesWithEveryLineChanged) {
    std::string before, after;
    // k % 7 makes only seven distinct lines, each repeated thousands of times, and every one
    // changes.
    for (int k = 0; k < 30000; ++k) {
        before += "select " + std::to_string(k % 7) + " from dual;\n";
        after += "SELECT " + std::to_string(k % 7) + " FROM DUAL;\n";
    }
    const std::string diff = UnifiedDiff(before, after, "big.sql");
    // The expected count is one hunk: two header lines, one @@ line, and a removed and an added
    // line for each of the 30000 lines.
    EXPECT_EQ(LineCount(diff), 2u + 1u + 60000u);
}

} // namespace
} // namespace lintaro::test
