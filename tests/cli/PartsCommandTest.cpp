// Parts of a file from the command line: --lines, and formatter-off regions in files of any
// encoding and line ends.
#include "CommandTesting.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

using namespace std::string_literals;

const std::string kScript = "select a from t;\n"
                            "select b\n"
                            "from u;\n"
                            "select c from v;\n";

TEST_F(FormatCommandTest, LinesFormatOnlyTheStatementsTouchingThem) {
    write(file("script.sql"), kScript);
    RunResult result = run({"--lines", "3:3", file("script.sql")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "select a from t;\nSELECT b\n  FROM u;\nselect c from v;\n");

    result = run({"--lines=1:1", "--lines", "4:4", "-"}, kScript);
    EXPECT_EQ(result.out, "SELECT a\n  FROM t;\nselect b\nfrom u;\nSELECT c\n  FROM v;\n");

    result = run({"--check", "--lines", "2:2", file("script.sql")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, file("script.sql") + "\n");

    // The end of the file is outside the lines too: no line end comes after it.
    EXPECT_EQ(run({"--lines", "1:1"}, "select a from t;\nselect b from u;").out,
              "SELECT a\n  FROM t;\nselect b from u;");

    EXPECT_EQ(run({"-i", "--lines", "4:4", file("script.sql")}).status, 0);
    EXPECT_EQ(read(file("script.sql")),
              "select a from t;\nselect b\nfrom u;\nSELECT c\n  FROM v;\n");
}

// Lines are counted as the file's own line ends count them, and the lines kept keep their bytes.
TEST_F(FormatCommandTest, LinesKeepTheFilesEncodingAndLineEnds) {
    write(file("crlf.sql"), "select 'caf\xE9' from t;\r\nselect b\r\nfrom u;\r\n");
    EXPECT_EQ(run({"--lines", "3:3", file("crlf.sql")}).out,
              "select 'caf\xE9' from t;\r\nSELECT b\r\n  FROM u;\r\n");
    const std::string utf16 = "\xFF\xFEs\0e\0l\0e\0c\0t\0 \0a\0;\0\n\0s\0e\0l\0e\0c\0t\0 \0b\0"s;
    write(file("utf16.sql"), utf16);
    EXPECT_EQ(run({"--lines", "2:2", file("utf16.sql")}).out,
              "\xFF\xFEs\0e\0l\0e\0c\0t\0 \0a\0;\0\n\0S\0E\0L\0E\0C\0T\0 \0b\0"s);
}

struct BadLinesCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const BadLinesCase& row, std::ostream* out) {
    *out << row.name;
}

const BadLinesCase kBadLines[] = {
    // name, arguments, part of the message
    {"LineZero", {"--lines", "0:2", "a.sql"}, "--lines 0:2: expected A:B"},
    {"Backwards", {"--lines", "3:2", "a.sql"}, "--lines 3:2: expected A:B"},
    {"OneNumber", {"--lines", "3", "a.sql"}, "--lines 3: expected A:B"},
    {"NotNumbers", {"--lines", "a:b", "a.sql"}, "--lines a:b: expected A:B"},
    {"Signed", {"--lines", "+1:2", "a.sql"}, "--lines +1:2: expected A:B"},
    {"TwoFiles", {"--lines", "1:2", "a.sql", "b.sql"}, "part of one input, not of 2"},
    {"AFolder", {"--lines", "1:2", "folder"}, "part of one file, not a folder"},
};

class BadLines : public FormatCommandTest, public ::testing::WithParamInterface<BadLinesCase> {};

TEST_P(BadLines, AreAUsageError) {
    write(file("a.sql"), kScript);
    write(file("b.sql"), kScript);
    write(file("folder/c.sql"), kScript);
    const RunResult result = run(GetParam().args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(LineCount(result.err), 1u) << result.err;
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(FormatCommand, BadLines, ::testing::ValuesIn(kBadLines),
                         [](const auto& info) { return std::string(info.param.name); });

// A region is written back byte for byte in every form a file comes in, trailing blanks, tabs and
// carriage returns included.
TEST_F(FormatCommandTest, FormatterOffRegionsKeepTheirBytes) {
    const std::string region = "-- lintaro-format off\r\nselect   a ,\tb  \r\n  from t;\r\n"
                               "-- lintaro-format on";
    write(file("crlf.sql"), "select x from y;\r\n" + region + "\r\nselect z from w;");
    RunResult result = run({"-i", file("crlf.sql")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(read(file("crlf.sql")),
              "SELECT x\r\n  FROM y;\r\n" + region + "\r\nSELECT z\r\n  FROM w;\r\n");
    EXPECT_EQ(run({"--check", file("crlf.sql")}).status, 0);

    const std::string utf16 =
        "\xFF\xFE-\0-\0 \0l\0i\0n\0t\0a\0r\0o\0-\0f\0o\0r\0m\0a\0t\0 \0o\0f\0f\0"
        "\n\0s\0e\0l\0e\0c\0t\0 \0 \0\xAC\x20"s;
    write(file("utf16.sql"), utf16);
    result = run({file("utf16.sql")});
    EXPECT_EQ(result.out, utf16 + "\n\0"s);
}

} // namespace
} // namespace lintaro::test
