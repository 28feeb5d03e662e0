// Oracle and SQL*Plus forms that a full format must carry through with their meaning intact.
#include "EngineTest.h"

#include "engine/ScriptLines.h"
#include "engine/Tokenizer.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

// Each row of kTokenCases becomes one instance of this fixture, and the test body reaches that row
// through GetParam().
class OracleTokens : public ::testing::TestWithParam<TokenCase> {};

// ExpectTokens receives the whole row, so the name, the input and the expected token text always
// travel together.
TEST_P(OracleTokens, Tokens) { ExpectTokens(GetParam()); }

// Each expected string lists tokens as Kind[text], separated by blanks, with a line feed inside a
// token written as \n. An unclosed q-quote runs to the end of the text. A q or n joined to a
// preceding word starts no literal. A dot splits a number, so "2.5E+10" gives Word[2], Sep[.] and
// Word[5E+10]. A lone "e-5" splits into three tokens, yet after "1." it stays one word.
const TokenCase kTokenCases[] = {
    {"QuoteBrackets", "q'[it's]' x", "Str[q'[it's]'] Word[x]"},
    {"QuoteBracesInside", "Q'{a}b}'", "Str[Q'{a}b}']"},
    {"QuoteParenthesesAndAngles", "q'(x)' q'<y>'", "Str[q'(x)'] Str[q'<y>']"},
    {"QuoteOtherDelimiter", "q'!a'b!'", "Str[q'!a'b!']"},
    {"NationalQuote", "nq'(x)' NQ'#y#' Nq'[z]'", "Str[nq'(x)'] Str[NQ'#y#'] Str[Nq'[z]']"},
    {"QuoteSpansLines", "q'[a\n\nb]'", "Str[q'[a\\n\\nb]']"},
    {"QuoteUnclosed", "q'[open", "Str[q'[open]"},
    {"QuoteAfterLiteral", "'a'q'[b]'", "Str['a'] Str[q'[b]']"},
    {"QuoteAfterSeparator", "(q'[b]')", "Sep[(] Str[q'[b]'] Sep[)]"},
    {"NoQuoteInsideAWord", "xq'a' q 'b'", "Word[xq] Str['a'] Word[q] Str['b']"},
    {"NationalString", "N'abc' n'it''s'", "Str[N'abc'] Str[n'it''s']"},
    {"NoNationalInsideAWord", "an'x'", "Word[an] Str['x']"},
    {"SignedExponents", "1e-5 2.5E+10 .5e-3 1.e-5",
     "Word[1e-5] Word[2] Sep[.] Word[5E+10] Sep[.] Word[5e-3] Word[1] Sep[.] Word[e-5]"},
    {"NotExponents", "e-5 a1e-5 1e- x", "Word[e] Sep[-] Word[5] Word[a1e] Sep[-] Word[5] Word[1e] Sep[-] Word[x]"},
    {"Operators", "2**3 a^=b c ~= d ^ ~", "Word[2] Sep[**] Word[3] Word[a] Cmp[^=] Word[b] Word[c] Cmp[~=] Word[d] Word[^] Word[~]"},
};

// The lambda names each instance after its row, so every row name must be unique and made only of
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Oracle, OracleTokens, ::testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Traced over the input: the minus after "a" ends its line, but the one in "b - c" does not. The
// one before "  \r\n" still counts as last on its line despite the blanks and carriage return.
// "--" opens a line comment and gives no minus separator, so the marks read C, m, C, C.
TEST(OracleTokens, MinusEndingItsLineIsAContinuationMark) {
    TokenList tokens;
    Tokenize(U16("a -\nb - c -  \r\nd -- x\ne -"), tokens);
    std::string marks;
    // Only minus separators are counted; a continuation mark keeps the same separator test but
    // carries LineContinuation as its value.
    for (const CBaseToken& t : tokens.Items())
        if (t.isSeparator(u'-'))
            marks += t.value == LineContinuation ? 'C' : 'm';
    EXPECT_EQ(marks, "CmCC"); // the last «-» ends the text, and so its line
}

// ---- Line kinds ----

std::string Kinds(const std::string& text) {
    std::string out;
    // Each kind indexes the letter string, so the enum's values must run 0 to 3 in the order code,
    // literal, block comment, SQL*Plus line.
    for (LineKind kind : ClassifyLines(U16(text)))
        out += "CLMS"[static_cast<int>(kind)];
    return out;
}

TEST(ScriptLines, SqlPlusLinesBetweenStatements) {
    // Six lines give six letters. "rem it's" opens no literal, and the query's two lines are code.
    // "prompt done", "/" and "." after the semicolon are all command lines.
    EXPECT_EQ(Kinds("rem it's\nselect 1\nfrom dual;\nprompt done\n/\n."), "SCCSSS");
    // Inside a statement, SET and START are SQL.
    EXPECT_EQ(Kinds("update t\nset a = 1;\nset echo off"), "CCS");
    // START WITH and CONNECT BY inside the query stay code; only "connect u/p", after the
    // semicolon, is a command.
    EXPECT_EQ(Kinds("select a from t\nstart with x = 1\nconnect by y;\nconnect u/p"), "CCCS");
    // A PL/SQL unit ends only at "/" or ".", whatever its semicolons.
    EXPECT_EQ(Kinds("create or replace\nprocedure p is\nbegin\nnull;\nend;\nshow errors\n/\nshow errors"),
              "CCCCCCSS");
    // The block's "end;" does not close it, so "exit" only becomes a command after the "." line.
    EXPECT_EQ(Kinds("declare\n x number;\nbegin\n null;\nend;\n.\nexit"), "CCCCCSS");
    // A command goes on past a trailing "-"; a remark does not.
    EXPECT_EQ(Kinds("exec p( -\n 1, -\n 2)\nrem a -\nselect 1 from dual;"), "SSSSC");
    // A blank line ends a continued command: it stays with it, so the next line stays SQL.
    EXPECT_EQ(Kinds("exec p -\n\nselect 1 from dual;"), "SSC");
    // Both "@@" and "@" followed by a blank make a script line, while SET TRANSACTION at the start
    // of a statement stays SQL.
    EXPECT_EQ(Kinds("@@other.sql\n@ x\nSET TRANSACTION READ ONLY;"), "SSC");
}

TEST(ScriptLines, LinesInsideLiteralsAndComments) {
    // A line takes the kind of the place where it begins. "prompt b" starts inside the open
    // literal, and the "/" line starts inside the block comment, so neither of them ends anything.
    EXPECT_EQ(Kinds("x := 'a\nprompt b\n';\n/* c\n\n/\n*/ y"), "CLLCMMM");
    // The "/" inside a q-quoted literal belongs to the literal and does not end the statement.
    EXPECT_EQ(Kinds("x := q'[a\n/\n]';"), "CLL");
    // The apostrophe in a prompt line opens no literal, so the next line is code and only the line
    // after "'b" begins inside one.
    EXPECT_EQ(Kinds("prompt it's\nselect 'b\n' from dual;"), "SCL");
}

// ---- Full format ----

void RemoveComments(COptions& o) { o.comments.m_bRemoveComments = true; }

// Many options change together, so the expected outputs show literals and command lines passing
// through untouched while keyword case, name case, margin and clause layout all move.
void MostDifferent(COptions& o) {
    o.alignment.m_bRight = false;
    o.parentheses.m_nSpace = 3;
    o.commas.m_nSpace = 3;
    o.commas.m_nListComma = 2;
    o.commas.m_nStackedWrappedLength = 10;
    o.select.m_bSelectColumnListStyle = true;
    o.select.m_bFromClauseStyle = true;
    o.select.m_nWithListComma = 0;
    o.select.m_bNewLineBeforeAsKeyword = false;
    o.comments.m_bRemoveComments = true;
    o.caseExpr.m_bCaseWhenThenInSameLine = true;
    // Every capitalisation entry gets the same value through its untyped pointer, which holds only
    // while each entry stores an int32_t.
    for (COptions::COptElInfo& entry : o.capitalisation.entries)
        *static_cast<int32_t*>(entry.value) = 4;
    // The three spaces that lead each formatted SQL line in the expected outputs come from this
    // margin; the REM and Prompt lines get none.
    o.general.m_nLeftMargin = 3;
}

// One full-format row: the tweak is applied to the options before formatting, and expected is the
// whole output text.
struct FormatCase {
    const char* name;
    const char* input;
    OptionTweak tweak;
    const char* expected;
};

class OracleFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(OracleFormat, FullFormat) {
    const FormatCase& c = GetParam();
    // The input is added to a failure message next to the generated name.
    EXPECT_EQ(FormatText(c.input, c.tweak), c.expected) << "input: " << c.input;
}

// With a margin of 4 the query lines move right while "/" stays at column zero. A minus ending its
// line inside an INSERT comes out as "|| -" with a blank before it. ";/" becomes "; /" because a
// slash after a semicolon on the same line is no run mark. A comment right after a trailing minus
// is kept even when comments are removed.
const FormatCase kFormatCases[] = {
    {"QuotedLiterals", "select q'[it's  here]' , N'x' from dual", NoTweak,
     "SELECT q'[it's  here]'\n      ,N'x'\n  FROM dual"},
    {"QuotedLiteralsMostDifferent", "select q'[it's  here]' , N'x' from dual", MostDifferent,
     "   Select q'[it's  here]' , N'x'\n   From   Dual"},
    {"ExponentNumbers", "x := 1e-5 * 2.5E+10;", NoTweak, "x := 1e-5 * 2.5e+10;"},
    {"Operators", "if a ^= b and c ~= d then x := 2**3; end if;", NoTweak,
     "IF a ^= b\n   AND c ~= d THEN\n   x := 2 ** 3;\nEND IF;"},
    {"SlashStaysAloneAtColumnZero", "begin null; end;\n/\ncreate table t (a number);", NoTweak,
     "BEGIN\n   NULL;\nEND;\n/\nCREATE TABLE t (a NUMBER);"},
    {"SlashIgnoresTheMargin", "select 1 from dual\n/", [](COptions& o) { o.general.m_nLeftMargin = 4; },
     "    SELECT 1\n      FROM dual\n/"},
    {"DotLineStaysAlone", "comment on table t is 'x';\n.\ncomment on table u is 'y';", NoTweak,
     "comment\n ON TABLE t IS 'x';\n.\ncomment\n ON TABLE u IS 'y';"},
    {"CommandLinesCopiedAsTheyStand", "rem it's a test\nset define off\nselect a from t;\nprompt done\n", NoTweak,
     "rem it's a test\nset define off\nSELECT a\n  FROM t;\nprompt done"},
    {"CommandLinesMostDifferent", "REM Keep Me\nselect a from t;\nPrompt Done", MostDifferent,
     "REM Keep Me\n   Select A\n   From   T;\nPrompt Done"},
    {"StatementAfterCommandStartsAfresh", "select a from t;\nprompt x\nupdate t set a = 1;", NoTweak,
     "SELECT a\n  FROM t;\nprompt x\nUPDATE t\n   SET a = 1;"},
    {"CommandWithContinuation", "EXECUTE dbms_stats.gather( -\n  'OE', -\n  cascade => TRUE);\nselect 1 from dual;", NoTweak,
     "EXECUTE dbms_stats.gather( -\n  'OE', -\n  cascade => TRUE);\nSELECT 1\n  FROM dual;"},
    {"SetInsideUpdateIsSql", "update t\nset a = 1;", NoTweak, "UPDATE t\n   SET a = 1;"},
    {"QuotedNamesKeepTheirCase", "select \"MyCol\" from \"Tab\"", NoTweak, "SELECT \"MyCol\"\n  FROM \"Tab\""},
    {"ContinuationMinusEndsItsLine", "insert into t values ('a' ||-\n'b');", NoTweak,
     "INSERT\n  INTO t\nVALUES ('a'\n          || -\n           'b');"},
    {"MinusNeverEndsALineOfItsOwn", "select a - /* c */ b from t",
     [](COptions& o) { o.comments.m_bCommentsOnNewLineBefore = true; }, "SELECT a - /* c */        b\n  FROM t"},
    {"NoCommandLineAfterASemicolon", "commit; exit", NoTweak, "COMMIT; EXIT"},
    {"NoLoneSlashAfterASemicolon", ";/", NoTweak, "; /"},
    {"NoStatementRunsOverACommand", "grant x to y; create or replace package p is end;\ndesc t", NoTweak,
     "GRANT x TO y; CREATE OR REPLACE PACKAGE p IS\nEND;\ndesc t"},
    {"NoCommandWordGainsABlank", "EXECUTE-\nx", NoTweak, "EXECUTE-\n x"},
    {"DotsJoinAfterUnmatchedClose", "select a) from t where x = 1.5 and y in (1..2)", NoTweak,
     "SELECT a) FROM t WHERE x = 1.5 AND y IN ( 1..2 )"},
    {"SlashStarSlashOpensAComment", "select 1 /*/ , 2 */ from dual", RemoveComments,
     "SELECT 1\n  FROM dual"},
    {"CommentAfterMinusKeptWhenRemoving", "select a - /* c */\n/", RemoveComments,
     "SELECT a - /* c */\n/"},
    {"CommentGuardingACommandKept", "/* keep */ exit", RemoveComments, "/* keep */ EXIT"},
    {"CommentBeforeSetInsideAStatementRemoved", "update t\n/* c */ set a = 1;", RemoveComments,
     "UPDATE t\n   SET a = 1;"},
    {"NoOperatorJoinsAcrossASlash", ":\n/\nf", NoTweak, ":\n/\nf"},
    {"BlankLineEndsAContinuedCommand", "exec p -\n\nselect 1 from dual;", NoTweak,
     "exec p -\n\nSELECT 1\n  FROM dual;"},
    {"BlankLineInsideBlockCommentKept", "/* line one\n\nline three */\nselect 1 from dual", NoTweak,
     "/* line one\n\nline three */\nSELECT 1\n  FROM dual"},
};

// Named the same way as the token suite, so row names follow the same rules.
INSTANTIATE_TEST_SUITE_P(Oracle, OracleFormat, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OracleCapitalise, SqlPlusLinesAndQuotedNamesKeepTheirCase) {
    // Mode 1 only changes case and keeps the layout, so the query stays on one line, while the
    // remark, the quoted name and the q-literal keep their case.
    EXPECT_EQ(FormatText("rem Keep Me\nselect \"Mixed\", q'[Lit]' from t;\n/", NoTweak, 1),
              "rem Keep Me\nSELECT \"Mixed\", q'[Lit]' FROM t;\n/");
}

} // namespace
} // namespace lintaro::test
