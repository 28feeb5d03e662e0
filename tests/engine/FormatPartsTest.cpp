// Formatting part of a text: formatter-off regions kept as they stand, and line ranges that
// format only the statements touching them.
#include "EngineTest.h"

#include "engine/FormatParts.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

// Tweak used by the row that checks blank lines around a region are dropped entirely.
void BlankLinesRemoved(COptions& o) {
    o.general.m_bKeepBlankLines = false;
}
// Tweak that shows where formatted code starts again after a region: at the four-column margin.
void MarginFour(COptions& o) {
    o.general.m_nLeftMargin = 4;
}

// One row for both tables; lines holds 1-based, inclusive line numbers, as the kScript line
// comments show.
struct PartsCase {
    const char* name;
    const char* input;
    std::vector<LineRange> lines; // empty: the whole text
    OptionTweak tweak;
    FormatMode mode;
    const char* expected;
};

// gtest prints a parameter through this overload; printing only the name keeps the std::function
// tweak out of failure messages.
void PrintTo(const PartsCase& row, std::ostream* out) {
    *out << row.name;
}

// Unlike FormatText, the options start from their defaults here with no syntax switch; an empty
// lines list is passed as nullptr so the whole text is formatted.
std::string FormatParts(const PartsCase& row) {
    COptions options;
    row.tweak(options);
    return U8(FormatSqlParts(U16(row.input), row.mode, options,
                             row.lines.empty() ? nullptr : &row.lines));
}

// Shorthands for the mode column of the tables.
constexpr FormatMode kFormat = FormatMode::Format;
constexpr FormatMode kCapitalise = FormatMode::Capitalise;

// The rows fix how directives are found. A directive may be in any letter case, may carry text
// after a colon, and needs only spaces between its words. "offset" and "formatoff" are not
// directives, and neither is a directive inside a string literal or an unclosed block comment. An
// "on" with no open region is an ordinary comment. With blank lines kept, the blank lines around a
// region shrink to one; with them removed, none stay.
const PartsCase kOffRegions[] = {
    // name, input, lines, options, mode, expected
    {"OffToOn",
     "select a from t;\n"
     "-- lintaro-format off\n"
     "select   b,\n"
     "         c   from u;\n"
     "-- lintaro-format on\n"
     "select d from v;\n",
     {},
     NoTweak,
     kFormat,
     "SELECT a\n"
     "  FROM t;\n"
     "-- lintaro-format off\n"
     "select   b,\n"
     "         c   from u;\n"
     "-- lintaro-format on\n"
     "SELECT d\n"
     "  FROM v;"},
    {"OffToTheEndOfTheText",
     "select a from t;\n-- lintaro-format off\nselect   b from u;  \n\n",
     {},
     NoTweak,
     kFormat,
     "SELECT a\n  FROM t;\n-- lintaro-format off\nselect   b from u;  \n\n"},
    {"OffFromTheFirstLine",
     "-- lintaro-format off\nselect   b from u;\n-- lintaro-format on\nselect a from t;",
     {},
     NoTweak,
     kFormat,
     "-- lintaro-format off\nselect   b from u;\n-- lintaro-format on\nSELECT a\n  FROM t;"},
    // An indented directive keeps its indentation: the region begins with its line.
    {"IndentedDirective",
     "select a from t;\n   -- lintaro-format off\n   select b from u;\n   -- lintaro-format on\n",
     {},
     NoTweak,
     kFormat,
     "SELECT a\n  FROM t;\n   -- lintaro-format off\n   select b from u;\n   -- lintaro-format on"},
    // Block comments, on the lines of code: the code around them is formatted up to them.
    {"BlockCommentsOnCodeLines",
     "select a from t; /* lintaro-format off */ select   b from u;\n"
     "select c  from w; /* lintaro-format on */ select d from v;",
     {},
     NoTweak,
     kFormat,
     "SELECT a\n  FROM t; /* lintaro-format off */ select   b from u;\n"
     "select c  from w; /* lintaro-format on */ SELECT d\n  FROM v;"},
    {"AnyLetterCaseAndAReason",
     "select a from t;\n-- LINTARO-FORMAT Off: aligned by hand\nselect   b from u;\n"
     "--lintaro-format   on\nselect c from v;",
     {},
     NoTweak,
     kFormat,
     "SELECT a\n  FROM t;\n-- LINTARO-FORMAT Off: aligned by hand\nselect   b from u;\n"
     "--lintaro-format   on\nSELECT c\n  FROM v;"},
    // Only comments that say exactly this are directives.
    {"NotDirectives",
     "select '-- lintaro-format off' a from t;\n-- lintaro-format offset\n"
     "-- lintaro-formatoff\n/* lintaro-format off\nselect b from u;",
     {},
     NoTweak,
     kFormat,
     "SELECT '-- lintaro-format off' a\n  FROM t;\n-- lintaro-format offset\n"
     "-- lintaro-formatoff\n/* lintaro-format off\nselect b from u;"},
    {"OnWithoutOffIsAComment",
     "select a from t; -- lintaro-format on\nselect b from u;",
     {},
     NoTweak,
     kFormat,
     "SELECT a\n  FROM t; -- lintaro-format on\nSELECT b\n  FROM u;"},
    // A second "off" inside a region is part of it; the first "on" ends it.
    {"OffInsideARegion",
     "-- lintaro-format off\nselect 1 from dual;\n-- lintaro-format off\nselect 2  from dual;\n"
     "-- lintaro-format on\nselect 3 from dual;\n-- lintaro-format on\nselect 4 from dual;",
     {},
     NoTweak,
     kFormat,
     "-- lintaro-format off\nselect 1 from dual;\n-- lintaro-format off\nselect 2  from dual;\n"
     "-- lintaro-format on\nSELECT 3\n  FROM dual;\n-- lintaro-format on\nSELECT 4\n  FROM dual;"},
    // Blank lines between code and a region: one stays while blank lines are kept.
    {"BlankLinesAroundARegion",
     "select a from t;\n\n\n-- lintaro-format off\nx\n-- lintaro-format on\n\n\nselect b from u;",
     {},
     NoTweak,
     kFormat,
     "SELECT a\n  FROM t;\n\n-- lintaro-format off\nx\n-- lintaro-format on\n\nSELECT b\n  FROM "
     "u;"},
    {"BlankLinesAroundARegionRemoved",
     "select a from t;\n\n\n-- lintaro-format off\nx\n-- lintaro-format on\n\n\nselect b from u;",
     {},
     BlankLinesRemoved,
     kFormat,
     "SELECT a\n  FROM t;\n-- lintaro-format off\nx\n-- lintaro-format on\nSELECT b\n  FROM u;"},
    {"TwoRegionsWithBlankLinesBetween",
     "-- lintaro-format off\nx\n-- lintaro-format on\n\n\n\n-- lintaro-format off\ny\n",
     {},
     NoTweak,
     kFormat,
     "-- lintaro-format off\nx\n-- lintaro-format on\n\n-- lintaro-format off\ny\n"},
    // The code after a region starts afresh, at the margin.
    {"MarginAfterARegion",
     "select a from t;\n-- lintaro-format off\nx\n-- lintaro-format on\n      select b from u;",
     {},
     MarginFour,
     kFormat,
     "    SELECT a\n      FROM t;\n-- lintaro-format off\nx\n-- lintaro-format on\n"
     "    SELECT b\n      FROM u;"},
    // A region inside a statement: each piece of the statement is laid out alone.
    {"RegionInsideAStatement",
     "select a,\n-- lintaro-format off\n  b   +   c,\n-- lintaro-format on\nd from t;",
     {},
     NoTweak,
     kFormat,
     "SELECT a\n      ,\n-- lintaro-format off\n  b   +   c,\n-- lintaro-format on\nd FROM t;"},
    // SQL*Plus lines and literals hide what looks like a directive.
    {"DirectiveOnASqlPlusLine",
     "prompt -- lintaro-format off\nselect a from t;",
     {},
     NoTweak,
     kFormat,
     "prompt -- lintaro-format off\nSELECT a\n  FROM t;"},
    {"CapitaliseKeepsTheLineBreaks",
     "select a\nfrom t;\n\n\n-- lintaro-format off\nselect b from u;\n-- lintaro-format on\n\n"
     "select c\n   from v;",
     {},
     NoTweak,
     kCapitalise,
     "SELECT a\nFROM t;\n\n\n-- lintaro-format off\nselect b from u;\n-- lintaro-format on\n\n"
     "SELECT c\n   FROM v;"},
};

// Fixture for the formatter-off table; each row is one instance.
class OffRegions : public ::testing::TestWithParam<PartsCase> {};

// Besides matching the expected text, formatting the output a second time must change nothing, so
// formatted code and kept regions are both stable.
TEST_P(OffRegions, StayAsTheyStand) {
    const PartsCase& row = GetParam();
    const std::string once = FormatParts(row);
    EXPECT_EQ(once, row.expected);
    PartsCase again = row;
    // once stays alive to the end of the test, so the pointer into it stays valid for the second
    // run.
    again.input = once.c_str();
    EXPECT_EQ(FormatParts(again), once) << "a second run changed the text";
}

INSTANTIATE_TEST_SUITE_P(FormatParts, OffRegions, ::testing::ValuesIn(kOffRegions),
                         [](const auto& info) { return std::string(info.param.name); });

// A script of single statements, one spread over two lines, one after a blank line, and one
// indented.
constexpr char kScript[] = "select a from t;\n"    // 1
                           "select b\n"            // 2
                           "from u;\n"             // 3
                           "\n"                    // 4
                           "   select c from v;\n" // 5
                           "select d from w;";     // 6

// A PL/SQL block between two plain statements, closed by a "/" line.
constexpr char kBlock[] = "select a from t;\n"                      // 1
                          "begin\n"                                 // 2
                          "x := 1; if x > 0 then y := 2; end if;\n" // 3
                          "end;\n"                                  // 4
                          "/\n"                                     // 5
                          "select b from u;\n";                     // 6

// The rows fix the rules. A range that touches any line of a statement formats the whole
// statement, and a blank line alone formats nothing. Ranges may come in any order. A range wholly
// past the end changes nothing, while one running past the end formats what it covers. Touching
// one line of a block formats the whole block and leaves its "/" and the lines after it alone. In
// capitalise mode the touched statement keeps its line and only its case changes.
const PartsCase kLineRanges[] = {
    // name, input, lines, options, mode, expected
    {"AStatementsFirstLine",
     kScript,
     {{2, 2}},
     NoTweak,
     kFormat,
     "select a from t;\nSELECT b\n  FROM u;\n\n   select c from v;\nselect d from w;"},
    {"AStatementsLastLine",
     kScript,
     {{3, 3}},
     NoTweak,
     kFormat,
     "select a from t;\nSELECT b\n  FROM u;\n\n   select c from v;\nselect d from w;"},
    {"ABlankLineAlone", kScript, {{4, 4}}, NoTweak, kFormat, kScript},
    {"ABlankLineAndAnIndentedStatement",
     kScript,
     {{4, 5}},
     NoTweak,
     kFormat,
     "select a from t;\nselect b\nfrom u;\n\nSELECT c\n  FROM v;\nselect d from w;"},
    {"TwoRanges",
     kScript,
     {{6, 6}, {1, 1}},
     NoTweak,
     kFormat,
     "SELECT a\n  FROM t;\nselect b\nfrom u;\n\n   select c from v;\nSELECT d\n  FROM w;"},
    // Ranges that meet are formatted as one text, as one range over them both.
    {"RangesThatMeet",
     kScript,
     {{1, 1}, {2, 2}},
     NoTweak,
     kFormat,
     "SELECT a\n  FROM t;\nSELECT b\n  FROM u;\n\n   select c from v;\nselect d from w;"},
    {"PastTheEnd", kScript, {{7, 9}}, NoTweak, kFormat, kScript},
    {"RunningPastTheEnd",
     kScript,
     {{6, 99}},
     NoTweak,
     kFormat,
     "select a from t;\nselect b\nfrom u;\n\n   select c from v;\nSELECT d\n  FROM w;"},
    // A PL/SQL block is one statement up to its "/".
    {"InsideABlock",
     kBlock,
     {{3, 3}},
     NoTweak,
     kFormat,
     "select a from t;\nBEGIN\n   x := 1;\n   IF x > 0 THEN\n      y := 2;\n   END IF;\n"
     "END;\n/\nselect b from u;\n"},
    // Two statements on a line both touch it.
    {"StatementsSharingALine",
     "select a from t; select b\nfrom u;\nselect c from v;",
     {{1, 1}},
     NoTweak,
     kFormat,
     "SELECT a\n  FROM t;\nSELECT b\n  FROM u;\nselect c from v;"},
    {"CapitaliseALine",
     kScript,
     {{5, 5}},
     NoTweak,
     kCapitalise,
     "select a from t;\nselect b\nfrom u;\n\nSELECT c FROM v;\nselect d from w;"},
    // A region inside the lines stays.
    {"ARegionInsideTheLines",
     "select a from t;\n-- lintaro-format off\nselect   b from u;\n-- lintaro-format on\n"
     "select c from v;",
     {{1, 5}},
     NoTweak,
     kFormat,
     "SELECT a\n  FROM t;\n-- lintaro-format off\nselect   b from u;\n-- lintaro-format on\n"
     "SELECT c\n  FROM v;"},
    {"LinesInsideARegion",
     "select a from t;\n-- lintaro-format off\nselect   b from u;\n-- lintaro-format on\n"
     "select c from v;",
     {{3, 3}},
     NoTweak,
     kFormat,
     "select a from t;\n-- lintaro-format off\nselect   b from u;\n-- lintaro-format on\n"
     "select c from v;"},
};

// Fixture for the line-range table; unlike OffRegions it checks one run only.
class LineRanges : public ::testing::TestWithParam<PartsCase> {};

TEST_P(LineRanges, FormatOnlyTheStatementsTouchingThem) {
    EXPECT_EQ(FormatParts(GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(FormatParts, LineRanges, ::testing::ValuesIn(kLineRanges),
                         [](const auto& info) { return std::string(info.param.name); });

// With no regions and no lines, the result must equal FormatSql's text exactly; the rows include
// empty input and a directive hidden in a literal.
TEST(FormatParts, WithoutRegionsOrLinesItIsFormatSql) {
    COptions options;
    for (const char* input :
         {"select a from t", "", "\n\n  select '-- lintaro-format off' from t\n"}) {
        EXPECT_EQ(FormatSqlParts(U16(input), kFormat, options),
                  FormatSql(U16(input), kFormat, options).text)
            << input;
    }
}

// Both regions show where a region begins: at the directive comment itself when code comes before
// it on the line, and at the start of the line, indent included, when the comment opens its line.
// The first region ends with the "on" directive's text, before its line feed. The second region
// never closes, so it runs to the end of the text. A directive inside a literal yields no region.
TEST(FormatParts, FindsTheRegionsAsTheFormatterReadsComments) {
    const std::u16string text = u"select a from t; /* lintaro-format off */ x\n"
                                u"  -- lintaro-format on\n"
                                u"  -- lintaro-format off\n"
                                u"y";
    const std::vector<TextSpan> regions = FindFormatterOffRegions(text);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(text.substr(regions[0].begin, regions[0].end - regions[0].begin),
              u"/* lintaro-format off */ x\n  -- lintaro-format on");
    EXPECT_EQ(text.substr(regions[1].begin), u"  -- lintaro-format off\ny");
    EXPECT_EQ(regions[1].end, text.size());
    EXPECT_TRUE(FindFormatterOffRegions(u"select '/* lintaro-format off */' from t").empty());
}

} // namespace
} // namespace lintaro::test
