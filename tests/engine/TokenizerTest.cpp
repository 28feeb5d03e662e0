// The tokenizer: what the chunks and words of a text are, and where each token begins.
#include "EngineTest.h"

#include "engine/Tokenizer.h"
#include "support/ReadingCheck.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

// Each row of kTokenCases becomes one instance of this suite, and ExpectTokens checks the tokens
// of the row's input against the row's expectation.
class TokenizerTable : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenizerTable, Tokens) { ExpectTokens(GetParam()); }

const TokenCase kTokenCases[] = {
    {"WordsAndSeparator", "SELECT a,b FROM t", "Word[SELECT] Word[a] Sep[,] Word[b] Word[FROM] Word[t]"},
    {"EachSeparatorAlone", "x>=1", "Word[x] Sep[>] Sep[=] Word[1]"},
    {"EmptyInput", "", ""},
    {"DoubledApostrophes", "'it''s'", "Str['it''s']"},
    {"EmptyLiteral", "''", "Str['']"},
    {"LiteralFollowedByWord", "'abc'd", "Str['abc'] Word[d]"},
    {"LiteralBetweenWords", "x'a'y", "Word[x] Str['a'] Word[y]"},
    {"UnclosedLiteral", "'never closed", "Str['never closed]"},
    {"LiteralKeepsWhiteSpace", "'a\r\n\tb'", "Str['a\r\\n\tb']"},
    {"LineComment", "-- note\nx", "Comment1[-- note\\n] Word[x]"},
    {"LineCommentAtEnd", "x -- note", "Word[x] Comment1[-- note]"},
    {"LineCommentAfterWord", "a--b", "Word[a] Comment1[--b]"},
    {"LineCommentAfterLiteral", "'a'--c", "Str['a'] Comment1[--c]"},
    {"BlockCommentsDoNotNest", "/* a /* b */ c */", "Comment0[/* a /* b */] Word[c] Sep[*] Sep[/]"},
    {"SlashStarSlashOpensOnly", "/*/ x */ y", "Comment0[/*/ x */] Word[y]"},
    {"HintIsABlockComment", "/*+ FULL(t) */", "Comment0[/*+ FULL(t) */]"},
    {"UnclosedBlockComment", "a /* open", "Word[a] Comment0[/* open]"},
    {"SeparatorRunOpensComment", ",.()-+=<>|/*;:!", "Sep[,] Sep[.] Sep[(] Sep[)] Sep[-] Sep[+] Sep[=] Sep[<] Sep[>] Sep[|] Comment0[/*;:!]"},
    {"QuotedNameHoldsEverything", "\"a--b'c/*\" x", "Quoted[\"a--b'c/*\"] Word[x]"},
    {"DoubledQuoteIsTwoNames", "\"a\"\"b\"", "Quoted[\"a\"] Quoted[\"b\"]"},
    {"UnclosedQuotedName", "\"abc", "Quoted[\"abc]"},
    {"BindAndAssignStaySplit", ":x :=", "Sep[:] Word[x] Sep[:] Sep[=]"},
    {"NumbersSplitAtSeparators", "1.5 -5 1e10", "Word[1] Sep[.] Word[5] Sep[-] Word[5] Word[1e10]"},
    {"OuterJoinMarker", "t.col(+)", "Word[t] Sep[.] Word[col] Sep[(] Sep[+] Sep[)]"},
    {"WhiteSpaceLeavesNoTrace", "a\r\n\tb", "Word[a] Word[b]"},
    {"OtherCharactersBelongToWords", "naïve#$@x [y]?%&z", "Word[naïve#$@x] Word[[y]?%&z]"},
};

// The row's name becomes the test's name, so names must stay unique and be made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tokenizer, TokenizerTable, ::testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tokenizer, PositionIsLineAndOffsetOfFirstCharacter) {
    TokenList tokens;
    Tokenize(U16("select a,\n  'x' -- c\n\"q\" /*z*/ w"), tokens);
    struct Where {
        const char* text;
        int line;
        int offset;
    };
    const Where expected[] = {{"select", 1, 0}, {"a", 1, 7},         {",", 1, 8},
                              {"'x'", 2, 12},   {"-- c\n", 2, 16},   {"\"q\"", 3, 21},
                              {"/*z*/", 3, 25}, {"w", 3, 31}};
    // Asserting the count first keeps the loop from reading past the end of expected.
    ASSERT_EQ(tokens.size(), std::size(expected));
    for (size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(U8(tokens[i].text), expected[i].text);
        EXPECT_EQ(tokens[i].position.line, expected[i].line) << expected[i].text;
        EXPECT_EQ(tokens[i].position.offset, expected[i].offset) << expected[i].text;
    }
}

// The closing apostrophe sits at 4, so d must be at 5 and e at 7; counting that apostrophe twice
// would shift both by one.
TEST(Tokenizer, CharacterThatEndsALiteralIsCountedOnce) {
    TokenList tokens;
    Tokenize(U16("'abc'd e"), tokens);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].position.offset, 5);
    EXPECT_EQ(tokens[2].position.offset, 7);
}

// A script is read and tokenized in one pass; it must give what reading its lines and then
// tokenizing it with the SQL*Plus lines blanked gives.
struct ScriptCase {
    const char* name;
    const char* script;
};

// GoogleTest prints a parameter through this overload, so a failure names the row instead of
// printing the whole script.
void PrintTo(const ScriptCase& row, std::ostream* out) { *out << row.name; }

class OnePassReading : public ::testing::TestWithParam<ScriptCase> {};

// A result of std::nullopt means both readings agree; any other result is shown in the failure
// message.
TEST_P(OnePassReading, IsReadingThenTokenizingTheBlankedScript) {
    EXPECT_EQ(CompareOnePassReading(U16(GetParam().script)), std::nullopt);
}

// The rows put an apostrophe in a prompt line, a lone slash line inside a literal and a comment, a
// command continued by a trailing hyphen, a command word inside an unfinished statement, carriage
// returns and indented lines; each must read the same both ways.
const ScriptCase kScriptCases[] = {
    {"Empty", ""},
    {"NoSqlPlusLine", "select a, 'b' -- c\nfrom t /* d */;"},
    {"ApostropheInPromptOpensNoLiteral", "prompt it's\nselect 'a\nb' from dual;\n"},
    {"CommandsBetweenStatements", "set define off\nselect 1 from t;\nrem note -- x\nselect 2 from t;"},
    {"SlashEndsABlock", "begin\n  null;\nend;\n/\n@file.sql\nselect 'x' from dual;"},
    {"ContinuedCommand", "set pages 0 -\n  lines 80\n\nselect 1 from t;"},
    {"SqlPlusLineLast", "select 1 from t;\nexit"},
    {"SlashInsideLiteralOrComment", "select '\n/\n' from t;\n/* x\n/\n*/ select 1 from t;\n/"},
    {"CommandInsideStatementIsSql", "update t\nset a = 1;\ndesc t"},
    {"CarriageReturns", "select 1 from t;\r\n/\r\nprompt x\r\n"},
    {"IndentedAndTabbed", "  \tselect 1\n\t from t;\n   /   \n\tremark done"},
};

// Both suites use the Tokenizer prefix; their full names still differ by the suite class.
INSTANTIATE_TEST_SUITE_P(Tokenizer, OnePassReading, ::testing::ValuesIn(kScriptCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lintaro::test
