// The format pipeline and its left-margin text functions.
#include "EngineTest.h"
#include "options/OptionCatalog.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

namespace lintaro::test {
namespace {

class TextFuncTest : public ::testing::Test {
protected:
    COptions options;
    CTextFunc text{&options};

    std::string removeBlankLines(const std::string& s) {
        std::u16string t = U16(s);
        text.RemoveBlankLines(t);
        return U8(t);
    }
    std::string removeColumns(const std::string& s, int n) {
        std::u16string t = U16(s);
        text.RemoveColumns(t, n);
        return U8(t);
    }
    std::string applyLeftMargin(const std::string& s, int margin) {
        std::u16string t = U16(s);
        text.ApplyLeftMargin(margin, t);
        return U8(t);
    }
};

TEST_F(TextFuncTest, IsBlank) {
    EXPECT_TRUE(CTextFunc::IsBlank(u""));
    EXPECT_TRUE(CTextFunc::IsBlank(u" \t\r\n"));
    EXPECT_FALSE(CTextFunc::IsBlank(u"  x"));
}

TEST_F(TextFuncTest, RemoveBlankLines) {
    EXPECT_EQ(removeBlankLines("a\n  \n\t\r\nb\n"), "a\nb");
    EXPECT_EQ(removeBlankLines("  \n\nb\n  c"), "\nb\n  c");
    EXPECT_EQ(removeBlankLines("a\r\n b\r\n"), "a\r\n b\r");
    EXPECT_EQ(removeBlankLines(""), "");
    EXPECT_EQ(removeBlankLines("a\n\n\n"), "a");
    // A blank line inside a literal or a block comment is its own and stays.
    EXPECT_EQ(removeBlankLines("x = 'a\n\n  b'\n\n  \ny"), "x = 'a\n\n  b'\ny");
    EXPECT_EQ(removeBlankLines("/* c\n \n*/\n\nx\n\n"), "/* c\n \n*/\nx");
}

TEST_F(TextFuncTest, DetectLeftMargin) {
    EXPECT_EQ(text.DetectLeftMargin(u"    x\n      y"), 4);
    EXPECT_EQ(text.DetectLeftMargin(u"\t\tx"), 8);
    EXPECT_EQ(text.DetectLeftMargin(u"  \tx\n      y"), 6);
    // A blank line has no indentation to measure.
    EXPECT_EQ(text.DetectLeftMargin(u"  x\n"), 2);
    EXPECT_EQ(text.DetectLeftMargin(u"  x\n\n  y"), 2);
    EXPECT_EQ(text.DetectLeftMargin(u"  x\n \t\n  y"), 2);
    EXPECT_EQ(text.DetectLeftMargin(u"prompt x\n\n"), 0); // nothing to measure
    EXPECT_EQ(text.DetectLeftMargin(u""), 0);
    EXPECT_EQ(text.DetectLeftMargin(u"  \r\n  x"), 2);
    options.general.m_nTabSize = 2;
    EXPECT_EQ(text.DetectLeftMargin(u"\t\tx"), 4);
}

TEST_F(TextFuncTest, TabSizeOutsideSaneRangeIsHeldToIt) {
    options.general.m_nTabSize = 2147483647;
    EXPECT_EQ(text.DetectLeftMargin(u"\tx"), CTextFunc::kMaxLeftMargin);
    EXPECT_EQ(removeColumns("\tx\n  y", 2),
              std::string(CTextFunc::kMaxLeftMargin - 2, ' ') + "x\ny");
    options.general.m_nTabSize = -8;
    EXPECT_EQ(text.DetectLeftMargin(u"\t\tx\n  y"), 0);
}

TEST_F(TextFuncTest, RemoveColumnsTakesOnlySpacesAndTabs) {
    EXPECT_EQ(removeColumns("    x\n      y", 4), "x\n  y");
    EXPECT_EQ(removeColumns("\tx\n    y", 4), "x\ny");
    // A tab that reaches past the removed width leaves the spaces that remain of it.
    EXPECT_EQ(removeColumns("\tx\n  y", 2), "  x\ny");
    EXPECT_EQ(removeColumns(" \tx", 3), "  x");
    // Text is never removed, even on a line shorter than the width.
    EXPECT_EQ(removeColumns("ab\n    c\n", 4), "ab\nc\n");
    EXPECT_EQ(removeColumns("  a", 0), "  a");
}

TEST_F(TextFuncTest, ApplyLeftMargin) {
    EXPECT_EQ(applyLeftMargin("  x\n    y", 0), "x\n  y");
    EXPECT_EQ(applyLeftMargin("  x\n    y", 3), "   x\n     y");
    EXPECT_EQ(applyLeftMargin("  x\n    y", -1), "  x\n    y");
    // The final line feed ends the last line: no line of spaces follows it.
    EXPECT_EQ(applyLeftMargin("x\n", 2), "  x\n");
    EXPECT_EQ(applyLeftMargin("x\n\ny", 2), "  x\n  \n  y");
    // Blank lines do not count, so a second run takes off what the first put on.
    EXPECT_EQ(applyLeftMargin("  x\n  \n  y\n", 2), "  x\n  \n  y\n");
    // Without a line to measure nothing moves.
    EXPECT_EQ(applyLeftMargin("prompt x\n\n", 2), "prompt x\n\n");
    EXPECT_EQ(applyLeftMargin("x", -5), "x");
    EXPECT_EQ(applyLeftMargin("x", 1000000), std::string(CTextFunc::kMaxLeftMargin, ' ') + "x");
}

// A line that begins inside a string literal or quoted name belongs to it: it is never removed,
// counted, shortened or indented.
TEST_F(TextFuncTest, LinesInsideLiteralsKeepEveryCharacter) {
    const std::string script = "    x := 'a\n b\n\n  ';\n    y := \"q\n \" ";
    EXPECT_EQ(text.DetectLeftMargin(U16(script)), 4);
    EXPECT_EQ(applyLeftMargin(script, 0), "x := 'a\n b\n\n  ';\ny := \"q\n \" ");
    EXPECT_EQ(applyLeftMargin(script, 2), "  x := 'a\n b\n\n  ';\n  y := \"q\n \" ");
    EXPECT_EQ(removeBlankLines("x := 'a\n\n \n';\n\n"), "x := 'a\n\n \n';");
    // Comments are no literals: their lines move with the margin.
    EXPECT_EQ(applyLeftMargin("  /* a\n  b */", 0), "/* a\nb */");
}

struct PipelineCase {
    const char* name;
    const char* input;
    OptionTweak tweak;
    int mode;
    const char* expected;
};

class Pipeline : public ::testing::TestWithParam<PipelineCase> {};

TEST_P(Pipeline, Output) {
    const PipelineCase& c = GetParam();
    EXPECT_EQ(FormatText(c.input, c.tweak, c.mode), c.expected);
}

const PipelineCase kPipelineCases[] = {
    {"AutoDetectedMarginIndentsLayout", "    select a\n      from t",
     [](COptions& o) { o.general.m_bAutoDetectLeftMargin = true; }, 0,
     "    SELECT a\n      FROM t"},
    {"CommonIndentationGoes", "  select 1\n  from dual", NoTweak, 1, "SELECT 1\nFROM dual"},
    {"BlankLinesStayInCapitalise", "select 1\n\nfrom t",
     [](COptions& o) { o.general.m_nLeftMargin = 2; }, 1, "  SELECT 1\n  \n  FROM t"},
    {"MarginMinusOneKeepsIndentation", "  select 1",
     [](COptions& o) { o.general.m_nLeftMargin = -1; }, 1, "  SELECT 1"},
    {"FirstLineBlankIsNotMeasured", "\n    select 1\n    from t",
     [](COptions& o) { o.general.m_bAutoDetectLeftMargin = true; }, 1,
     "    \n    SELECT 1\n    FROM t"},
    {"FullFormatDropsBlankLinesAndLastLineFeed", "select a\n\n\nfrom t;\n\n", NoTweak, 0,
     "SELECT a\n  FROM t;"},
    {"TabsInCapitalise", "\tselect 1\n\t\tfrom t", NoTweak, 1, "SELECT 1\n\tFROM t"},
    {"LiteralLinesKeptInFullFormat", "begin\n  x := 'line one\n\n    line three';\nend;", NoTweak,
     0, "BEGIN\n   x := 'line one\n\n    line three';\nEND;"},
    {"LiteralLinesKeptInCapitalise", "  begin\n    x := 'a\n  b';\n  end;", NoTweak, 1,
     "BEGIN\n  x := 'a\n  b';\nEND;"},
};

INSTANTIATE_TEST_SUITE_P(Pipeline, Pipeline, ::testing::ValuesIn(kPipelineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The front door every program calls: input, mode and options in, the finished text out.
TEST(FormatSqlRun, FinishedTextAndTheMarginFound) {
    COptions options;
    options.general.m_nLeftMargin = 2;
    EXPECT_EQ(U8(FormatSql(u"select a from t", FormatMode::Format, options).text),
              "  SELECT a\n    FROM t");
    EXPECT_EQ(U8(FormatSql(u"select a\nfrom t", FormatMode::Capitalise, options).text),
              "  SELECT a\n  FROM t");
    EXPECT_FALSE(FormatSql(u"select 1", FormatMode::Format, options).detectedLeftMargin);
    options.general.m_bAutoDetectLeftMargin = true;
    const FormattedText detected = FormatSql(u"   select 1", FormatMode::Format, options);
    EXPECT_EQ(detected.detectedLeftMargin, 3);
    EXPECT_EQ(U8(detected.text), "   SELECT 1");
    EXPECT_TRUE(FormatSql(u"", FormatMode::Format, options).text.empty());
}

// A value outside its option's range, which only code can set now, formats as the value it is
// brought to, in both modes.
TEST(FormatSqlRun, ValuesOutsideTheirRangesFormatAsTheValuesTheyAreBroughtTo) {
    const std::u16string input = u"\t with w as (select 1 x from dual)\n"
                                 u"\t select distinct a, b, count(*) n, -- note\n"
                                 u"\t case when a > 1 then 'x' else 'y' end c, f(:Bind, 2)\n"
                                 u"\t from t, w where a in (1, 2, 3) group by a, b order by a, b";
    for (const OptionDescription& option : OptionDescriptions()) {
        if (option.kind != COptions::COptElementBase::Integer || !option.range.Bounded()) continue;
        const ValueRange& range = option.range;
        for (const int64_t outside :
             {int64_t(range.min) - 2, int64_t(range.max) + 1, int64_t(range.max) + 5,
              int64_t(INT32_MIN), int64_t(INT32_MAX)}) {
            if (outside < INT32_MIN || outside > INT32_MAX) continue;
            const int32_t value = static_cast<int32_t>(outside);
            if (range.Contains(value)) continue;
            SCOPED_TRACE(std::string(option.group) + "." + std::string(option.member) + "=" +
                         std::to_string(value));
            COptions options;
            *static_cast<int32_t*>(options.Entry(option.id).value) = value;
            const COptions inRange = ClampedToRanges(options);
            for (FormatMode mode : {FormatMode::Format, FormatMode::Capitalise})
                EXPECT_EQ(U8(FormatSql(input, mode, options).text),
                          U8(FormatSql(input, mode, inRange).text));
        }
    }
}

TEST(FormatSqlRun, FinishOutputAppliesTheMarginAndDropsBlankLines) {
    COptions options;
    options.general.m_nLeftMargin = 1;
    options.general.m_bKeepBlankLines = false;
    EXPECT_EQ(U8(FinishOutput(u"    x\n\n      y\n", options)), " x\n   y");
}

// Kept, a run of blank lines between two lines of text leaves one empty line; none stays after
// the last line.
TEST(FormatSqlRun, FinishOutputKeepsOneEmptyLineOfEachRunBetweenLines) {
    COptions options;
    options.general.m_nLeftMargin = 1;
    EXPECT_EQ(U8(FinishOutput(u"    x\n  \n\t\n      y\n\n", options)), " x\n\n   y");
    const std::u16string formatted =
        FormatSql(u"select 1 from dual;\n\n\ncommit;", FormatMode::Format, options).text;
    EXPECT_EQ(U8(formatted), " SELECT 1\n   FROM dual;\n\n COMMIT;");
    EXPECT_EQ(FinishOutput(formatted, options), formatted);
}

TEST(PipelineRun, AutoDetectStoresTheMargin) {
    CSQLParser parser;
    parser.Options().general.m_bAutoDetectLeftMargin = true;
    parser.SetInputText(u"      select 1\n\n    from t");
    parser.Format(0);
    EXPECT_EQ(parser.Options().general.m_nLeftMargin, 4);
}

TEST(PipelineRun, EmptyInputLeavesPreviousRun) {
    CSQLParser parser;
    parser.SetInputText(u"select 1");
    parser.Format(0);
    parser.SetInputText(u"");
    parser.Format(0);
    EXPECT_EQ(U8(parser.OutputText()), "SELECT 1");
    EXPECT_EQ(parser.Tokens().size(), 2u);
}

TEST(PipelineRun, UnknownModeDetectsMarginOnly) {
    CSQLParser parser;
    parser.Options().general.m_bAutoDetectLeftMargin = true;
    parser.SetInputText(u"   x");
    parser.Format(7);
    EXPECT_EQ(parser.Options().general.m_nLeftMargin, 3);
    EXPECT_TRUE(parser.OutputText().empty());
    EXPECT_TRUE(parser.Tokens().empty());
}

TEST(PipelineRun, SetResultReappliesMargin) {
    CSQLParser parser;
    parser.Options().general.m_nLeftMargin = 2;
    parser.SetResult(true, u"    x\n      y");
    EXPECT_EQ(U8(parser.OutputText()), "  x\n    y");
    parser.Options().general.m_nLeftMargin = 0;
    parser.SetResult(true, u"");
    EXPECT_EQ(U8(parser.OutputText()), "x\n  y");
}

TEST(PipelineRun, FreshParser) {
    CSQLParser parser;
    EXPECT_TRUE(parser.Tokens().empty());
    EXPECT_TRUE(parser.InputText().empty());
    EXPECT_TRUE(parser.OutputText().empty());
    EXPECT_EQ(U8(parser.NewlineText()), "\n");
}

} // namespace
} // namespace lintaro::test

namespace lintaro::test {
namespace {

// The desktop program formats on a worker thread while the next run may start on another: runs
// at once on several threads, each with options of its own, give what the same runs give one
// after another. Only the word tables are shared, and they are read only.
TEST(PipelineRun, RunsOnSeveralThreadsAtOnceGiveTheirOwnResults) {
    std::vector<std::u16string> inputs;
    for (const char* name : {"query", "merge", "insert-select", "update-subquery", "plsql-block"})
        inputs.push_back(U16(ReadFile(std::string(LINTARO_GOLDEN_DIR) + "/" + name + ".sql")));
    constexpr int kThreads = 4;
    std::vector<COptions> options(kThreads);
    for (int thread = 0; thread < kThreads; ++thread) {
        options[thread].alignment.m_bRight = thread % 2 == 0;
        options[thread].commas.m_nListComma = thread % 3;
        options[thread].capitalisation.m_nKeywords = thread % 2;
    }
    std::vector<std::vector<std::u16string>> expected(kThreads);
    for (int thread = 0; thread < kThreads; ++thread)
        for (const std::u16string& input : inputs)
            for (const FormatMode mode : {FormatMode::Format, FormatMode::Capitalise})
                expected[thread].push_back(FormatSql(input, mode, options[thread]).text);

    std::vector<std::vector<std::u16string>> results(kThreads);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
        threads.emplace_back([&, thread] {
            for (int round = 0; round < 20; ++round) {
                results[thread].clear();
                for (const std::u16string& input : inputs)
                    for (const FormatMode mode : {FormatMode::Format, FormatMode::Capitalise})
                        results[thread].push_back(FormatSql(input, mode, options[thread]).text);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int thread = 0; thread < kThreads; ++thread) {
        ASSERT_EQ(results[thread].size(), expected[thread].size());
        for (size_t run = 0; run < expected[thread].size(); ++run)
            EXPECT_EQ(U8(results[thread][run]), U8(expected[thread][run]))
                << "thread " << thread << ", run " << run;
    }
    EXPECT_NE(expected[0][0], expected[1][0]) << "the threads' options make a difference";
}

} // namespace
} // namespace lintaro::test
