// The reference rules themselves: chunking quirks, SQL*Plus lines, the Oracle lexer, and what the
// checkers accept and catch.
#include "support/OptionProbes.h"
#include "support/OracleLexer.h"
#include "support/SqlOracle.h"
#include "support/TextCodec.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

// Chunks as "kind:text" items joined by " | ", kinds abbreviated.
std::string Show(std::u16string_view text) {
    std::string shown;
    for (const Chunk& chunk : SplitChunks(text)) {
        // The names are picked by the chunk's kind used as an index, so their order must follow
        // the order of the kinds: code, block comment, line comment, string literal, quoted name,
        // SQL*Plus line.
        static const char* const kShort[] = {"code", "block", "line", "str", "name", "plus"};
        // The separator goes in before every item but the first, so a text that makes a single
        // chunk shows as just "kind:text".
        if (!shown.empty()) shown += " | ";
        // The chunk's UTF-16 text is turned into UTF-8 so the whole line can be compared with the
        // narrow expected strings of the table.
        shown += std::string(kShort[static_cast<int>(chunk.kind)]) + ":" + ToUtf8(chunk.text);
    }
    return shown;
}

// One row: the text to split, and the Show string it must give, with both its boundaries and its
// kinds.
struct ChunkCase {
    const char16_t* input;
    const char* chunks;
};

const ChunkCase kChunkCases[] = {
    {u"SELECT a,b FROM t", "code:SELECT a,b FROM t"},
    {u"'it''s'", "str:'it''s'"},
    {u"''", "str:''"},
    {u"'abc'd", "str:'abc' | code:d"},
    {u"''''x", "str:'''' | code:x"},
    {u"'''x", "str:'''x"},
    {u"x = 'open", "code:x =  | str:'open"},
    {u"-- note\nx", "line:-- note\n | code:x"},
    {u"a --c", "code:a  | line:--c"},
    {u"a--b", "code:a | line:--b"},
    {u"/* a /* b */ c */", "block:/* a /* b */ | code: c */"},
    {u"/*/x", "block:/*/x"},
    {u"/**/x", "block:/**/ | code:x"},
    {u"*/*", "code:* | block:/*"},
    {u"/* open", "block:/* open"},
    {u"\"a\"\"b\"", "name:\"a\" | name:\"b\""},
    {u"\"x -- 'y /*\"z", "name:\"x -- 'y /*\" | code:z"},
    {u"\"open", "name:\"open"},
    {u"'a'--x", "str:'a' | line:--x"},
    {u"'a'-\n-b", "str:'a' | code:-\n-b"},
    {u"x/'y'", "code:x/ | str:'y'"},
    {u"-'x'-", "code:- | str:'x' | code:-"},
    {u"'a'/*c*/", "str:'a' | block:/*c*/"},
    {u"'-- not a comment'", "str:'-- not a comment'"},
    {u"/* 'x */'y'", "block:/* 'x */ | str:'y'"},
    // Oracle's q-quotes and national literals are one literal, prefix and all.
    {u"q'[it's]' x", "str:q'[it's]' | code: x"},
    {u"Q'{a}b}'", "str:Q'{a}b}'"},
    {u"q'(x)'q'<y>'", "str:q'(x)' | str:q'<y>'"},
    {u"q'!a'b!'", "str:q'!a'b!'"},
    {u"nq'(x)'NQ'#y#'", "str:nq'(x)' | str:NQ'#y#'"},
    {u"Nq'[a\n\nb]'", "str:Nq'[a\n\nb]'"},
    {u"q'[]''", "str:q'[]' | str:'"},
    {u"q'[open", "str:q'[open"},
    {u"N'abc' n'it''s'", "str:N'abc' | code:  | str:n'it''s'"},
    {u"'a'q'[b]'", "str:'a' | str:q'[b]'"},
    {u"(q'[b]')", "code:( | str:q'[b]' | code:)"},
    {u"\"x\"q'[y]'", "name:\"x\" | str:q'[y]'"},
    // A prefix must start a word.
    {u"xq'a' q 'b'", "code:xq | str:'a' | code: q  | str:'b'"},
    {u"an'x'", "code:an | str:'x'"},
    {u"1n'x'", "code:1n | str:'x'"},
    // After anything that cannot be part of a name it does.
    {u"]n'x'", "code:] | str:n'x'"},
    {u"?q'[x]'", "code:? | str:q'[x]'"},
    // After a colon the letter is a bind variable's name.
    {u":n'x'", "code::n | str:'x'"},
};

// Failure messages show the row as its quoted input. These rows have no name, so the suite below
// takes gtest's numbered names.
void PrintTo(const ChunkCase& row, std::ostream* out) {
    *out << Quote(row.input);
}

// The fixture holds no state of its own; each test reads only its row through GetParam.
class Chunking : public ::testing::TestWithParam<ChunkCase> {};

// The whole Show string is compared, so a changed boundary or a changed kind fails the row, and
// the quoted input says which row it was.
TEST_P(Chunking, FollowsTheTokenizerRules) {
    EXPECT_EQ(Show(GetParam().input), GetParam().chunks) << Quote(GetParam().input);
}

INSTANTIATE_TEST_SUITE_P(Oracle, Chunking, ::testing::ValuesIn(kChunkCases));

// One row of a checker table. name becomes the test's name, options is text for ApplyOptions (an
// empty text keeps the defaults), and accepted is the verdict the checker must give when output is
// taken as the formatting of input.
struct CheckCase {
    const char* name;
    const char16_t* input;
    const char16_t* output;
    const char* options;
    bool accepted;
};

// Rows print as their name, which is also the name the suites give each test.
void PrintTo(const CheckCase& row, std::ostream* out) {
    *out << row.name;
}

// CheckFormatted lets layout whitespace and the case of words change. Literals, quoted names, the
// q prefix and SQL*Plus lines must keep their text, case and indentation. The output must not make
// a SQL*Plus line out of code: in «commit; exit» EXIT may not begin a line, where SQL*Plus would
// run it. A «-» that ends a line must still end it, and one inside a line must not come to end
// one. Characters must not join into a comment, as «- -1» does in «--1». With m_bRemoveComments
// set, comments must go and hints stay, unless m_bDontRemoveHints is 0.
const CheckCase kFormatCases[] = {
    {"LayoutAndCaseMayChange", u"select a,b\n from t", u"SELECT a\n     , b\n  FROM t", "", true},
    {"LiteralCaseMustStay", u"select 'Abc' from t", u"SELECT 'ABC' FROM t", "", false},
    {"LiteralSpacesMustStay", u"select 'a  b' from t", u"SELECT 'a b' FROM t", "", false},
    {"QuotedNameSpacesMustStay", u"select \"a  b\" x", u"SELECT \"A b\" x", "", false},
    {"QuotedNameCaseMustStay", u"select \"My Col\" x", u"SELECT \"my col\" x", "", false},
    {"QLiteralStaysWhole", u"select q'[It's]' from t", u"SELECT q'[It's]'\n  FROM t", "", true},
    {"QLiteralPrefixIsLiteral", u"select q'[It's]' from t", u"SELECT Q'[It's]' FROM t", "", false},
    {"SqlPlusLineVerbatim", u"rem It's\nselect a from t;\n  /",
     u"rem It's\nSELECT a\n  FROM t;\n  /", "", true},
    {"SqlPlusLineMustKeepCase", u"rem It's\nselect a from t", u"REM It's\nSELECT a FROM t", "",
     false},
    {"SqlPlusLineMustKeepIndentation", u"  prompt x\nselect 1 from dual",
     u"prompt x\nSELECT 1 FROM dual", "", false},
    {"CodeMustNotBecomeACommandLine", u"commit; exit", u"COMMIT;\nEXIT", "", false},
    {"CodeMustNotBecomeASlashLine", u"select a\n / b from t", u"SELECT a\n/\nb FROM t", "", false},
    {"ContinuationMinusStaysAtLineEnd", u"select a -\n b from t", u"SELECT a -\n       b\n  FROM t",
     "", true},
    {"ContinuationMinusMustEndItsLine", u"select a -\n b from t", u"SELECT a - b FROM t", "",
     false},
    {"MinusMustNotEndALineOfItsOwn", u"select a - b from t", u"SELECT a -\n b FROM t", "", false},
    {"MinusBeforeACommentIsNoContinuation", u"select a - -- c\n b", u"SELECT a -\n b",
     "CComments.m_bRemoveComments=1", false},
    {"WordMustNotVanish", u"select a, b from t", u"SELECT a, FROM t", "", false},
    {"GluedMinusesMakeAComment", u"select 1 - -1 from t", u"SELECT 1 --1 FROM t", "", false},
    {"GluedSlashStarMakesAComment", u"a / * b", u"a /* b", "", false},
    {"CommentKeptWithoutRemoval", u"a /* c */ b", u"a b", "", false},
    {"CommentSpacingMayChange", u"x /* c  d */ y", u"x\n/* c d */\ny", "", true},
    {"CommentRemoved", u"x /* c */ y -- z\n", u"x y", "CComments.m_bRemoveComments=1", true},
    {"CommentMustGoWhenRemoved", u"x /* c */ y", u"x /* c */ y", "CComments.m_bRemoveComments=1",
     false},
    {"HintKept", u"select /*+ full(t) */ a", u"SELECT /*+ FULL(t) */ a",
     "CComments.m_bRemoveComments=1", true},
    {"HintRemovedToo", u"select /*+ full(t) */ a", u"SELECT a",
     "CComments.m_bRemoveComments=1, CComments.m_bDontRemoveHints=0", true},
    {"LineCommentBecomingBlockIsCaught", u"a -- c\nb", u"a /* c */ b", "", false},
    // Each comment that keeps a line from reading as a command goes where the layout's line needs
    // it no more, the others staying: the last «a» is inside the block once «BEGIN» begins a line.
    {"CommandGuardsGoEachOnItsOwn", u"a--\n;bEGIN;\na--", u"a--\n;\nBEGIN\n   ;\n   a",
     "CComments.m_bRemoveComments=1", true},
    {"CommandGuardGoesButNotWhatItGuards", u"a--\n;bEGIN;\na--", u"a--\n;\nBEGIN\n   ;",
     "CComments.m_bRemoveComments=1", false},
};

class FormatChecker : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FormatChecker, AcceptsOnlyLayoutAndCaseChanges) {
    COptions options;
    // Options start from the defaults on every run, so a row's text only needs the members it
    // changes.
    ApplyOptions(options, GetParam().options);
    const std::optional<std::string> failure =
        CheckFormatted(GetParam().input, GetParam().output, options);
    // Only whether a failure came back counts, not its wording. The message printed is the
    // failure, or «accepted» when a rejection was expected and none came.
    EXPECT_EQ(!failure.has_value(), GetParam().accepted) << failure.value_or("accepted");
}

// Rows are named by their name field, so each name must be unique within its table and keep to
// gtest's rule of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Oracle, FormatChecker, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// CheckCapitalised lets letter case change, and lets the indentation shared by the counted lines
// be cut and replaced by the margin. m_nLeftMargin=-1 and a detected margin keep that indentation
// instead. Lines inside literals, SQL*Plus lines and blank comment lines are not counted and are
// left as they are. With a tab size of 4, «  x» and a tab before y share two columns, so the tab's
// other two columns become two spaces before Y. With size 0 the tab is worth nothing, « x» and a
// tab then « y» share one column, and the cut takes both the tab and the space.
const CheckCase kCapitaliseCases[] = {
    {"CaseOnly", u"select Emp from T", u"SELECT emp FROM t", "", true},
    {"CommonIndentationGoes", u"  select 1\n  from dual", u"SELECT 1\nFROM dual", "", true},
    {"CommonIndentationMustGo", u"  select 1\n  from dual", u"  SELECT 1\n  FROM dual", "", false},
    {"MarginGoesOnEveryLine", u"select 1\n\nfrom t", u"  SELECT 1\n  \n  FROM t",
     "CGeneral.m_nLeftMargin=2", true},
    {"KeptIndentation", u"  select 1\n    from t", u"  SELECT 1\n    FROM t",
     "CGeneral.m_nLeftMargin=-1", true},
    {"AutoDetectedMargin", u"    select a\n      from t", u"    SELECT a\n      FROM t",
     "CGeneral.m_bAutoDetectLeftMargin=1", true},
    {"LiteralLinesAreLeftAlone", u"  x = 'a\n b'\n  y", u"x = 'a\n b'\ny", "", true},
    {"LiteralCaseMustStay", u"select 'Abc'", u"SELECT 'ABC'", "", false},
    {"LengthMustStay", u"select  a", u"SELECT a", "", false},
    {"LeadingTabsMayGoEitherWay", u"\tselect 1\n\t\tfrom t", u"SELECT 1\n\tFROM t", "", true},
    {"LeadingTabsMustNotTakeText", u"\tselect 1\n\t\tfrom t", u"ELECT 1\nFROM t", "", false},
    {"TabPastTheCutLeavesSpaces", u"  x\n\ty", u"X\n  Y", "CGeneral.m_nTabSize=4", true},
    {"TabPastTheCutMustLeaveSpaces", u"  x\n\ty", u"X\nY", "CGeneral.m_nTabSize=4", false},
    {"ZeroWidthTabsGoWithTheCut", u" x\n\t y", u"X\nY", "CGeneral.m_nTabSize=0", true},
    {"QuotedNameCaseMustStay", u"select \"My\" from t", u"SELECT \"MY\" FROM t", "", false},
    {"QLiteralCaseMustStay", u"select q'[Ab]' from t", u"SELECT Q'[AB]' FROM t", "", false},
    {"SqlPlusLinesTakeNoMargin", u"prompt x\nselect 1", u"prompt x\n  SELECT 1",
     "CGeneral.m_nLeftMargin=2", true},
    {"SqlPlusLinesMustKeepCase", u"prompt x\nselect 1", u"PROMPT X\nSELECT 1", "", false},
    {"SqlPlusLinesAreNotCounted", u"prompt x\n  select 1", u"prompt x\nSELECT 1", "", true},
    {"BlankCommentLinesAreNotCounted", u"  /* a\n\n  b */ x", u"/* A\n\nB */ X", "", true},
    {"AutoDetectedMarginKeepsTheIndentation", u"  x\n", u"  X\n",
     "CGeneral.m_bAutoDetectLeftMargin=1", true},
    {"NoSpacesAfterTheFinalLineFeed", u"x\n", u"  X\n  ", "CGeneral.m_nLeftMargin=2", false},
    {"TextWithoutALineToMeasureStaysAsItIs", u"prompt x\n\n", u"prompt x\n  \n",
     "CGeneral.m_nLeftMargin=2", false},
};

class CapitaliseChecker : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CapitaliseChecker, AcceptsOnlyCaseAndMarginChanges) {
    COptions options;
    ApplyOptions(options, GetParam().options);
    const std::optional<std::string> failure =
        CheckCapitalised(GetParam().input, GetParam().output, options);
    // The verdict follows the same rule as the format checker: no failure text means the output
    // was accepted.
    EXPECT_EQ(!failure.has_value(), GetParam().accepted) << failure.value_or("accepted");
}

INSTANTIATE_TEST_SUITE_P(Oracle, CapitaliseChecker, ::testing::ValuesIn(kCapitaliseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Line kinds as one letter each: C code, L inside a literal, M inside a block comment, S SQL*Plus.
std::string Kinds(std::u16string_view text) {
    // Each entry of ReadScript's lines gives one letter, so the string is as long as the script
    // has lines. «  /  \n» gives two letters, and the empty line after the final line feed counts
    // as code.
    std::string kinds;
    for (ScriptLineKind kind : ReadScript(text).lines)
        kinds += "CLMS"[static_cast<int>(kind)];
    return kinds;
}

// One row: a name, the script text, and the expected letter for each of its lines.
struct ScriptCase {
    const char* name;
    const char16_t* input;
    const char* kinds;
};

void PrintTo(const ScriptCase& row, std::ostream* out) {
    *out << row.name;
}

// SQL*Plus reads a line as its own command only between statements; inside a statement, SET, START
// WITH and CONNECT BY are SQL. A PL/SQL unit or anonymous block runs on through semicolons until a
// line of «/» or «.». So a «show errors» before the «/» is code and the one after it is a command,
// while CREATE TABLE ends at its semicolon. A trailing «-» carries a command on to the next line,
// until a blank line ends it. A command word must stand alone or before a blank or a character it
// allows: «executed» and «l_x;» are code, while «L2» and «del*» are commands.
const ScriptCase kScriptCases[] = {
    {"CommandsBetweenStatements", u"rem it's\nselect 1\nfrom dual;\nprompt done\n/\n.", "SCCSSS"},
    {"SetInsideAStatementIsSql", u"update t\nset a = 1;\nset echo off", "CCS"},
    {"StartAndConnectInsideAQuery",
     u"select a from t\nstart with x = 1\nconnect by y;\nconnect u/p", "CCCS"},
    {"PlsqlUnitEndsOnlyAtSlash",
     u"create or replace\nprocedure p is\nbegin\nnull;\nend;\nshow errors\n/\nshow errors",
     "CCCCCCSS"},
    {"PlsqlBlockEndsAtDot", u"declare\n x number;\nbegin\n null;\nend;\n.\nexit", "CCCCCSS"},
    {"EditionableUnit", u"create editionable type t as object (a int);\nshow errors\n/", "CCS"},
    {"CreateTableEndsAtSemicolon", u"create table t (a int);\nshow errors", "CS"},
    {"ContinuedCommand", u"exec p( -\n 1, -\n 2)\nrem a -\nselect 1 from dual;", "SSSSC"},
    {"BlankLineEndsAContinuation", u"exec p -\n\nx", "SSC"},
    {"AtSignsAndSetTransaction", u"@@other.sql\n@ x\nSET TRANSACTION READ ONLY;", "SSC"},
    {"SetRoleAndConstraintsAreSql", u"set role all;\nset constraint c deferred;\nset x", "CCS"},
    {"CommentAfterTheSemicolon", u"select 1 from dual; -- done\nexit", "CS"},
    {"SemicolonInALiteral", u"select 'a;'\nexit", "CC"},
    {"CommandWordMustEndAtABlank", u"executed\nexit;", "CC"},
    {"SlashWithBlanks", u"  /  \n", "SC"},
    {"LiteralAndCommentLines", u"x := 'a\nprompt b\n';\n/* c\n\n/\n*/ y", "CLLCMMM"},
    {"QLiteralLines", u"x := q'[a\n/\n]';", "CLL"},
    {"ApostropheInACommandOpensNothing", u"prompt it's\nselect 'b\n' from dual;", "SCL"},
    {"HostShortcutsAndBufferCommands",
     u"select 1 from dual;\n! rm x\nset termout on\n$ del y\nl\nc/a/b/\n;\n? set", "CSSSSSSS"},
    {"ShortestAbbreviations", u"timi start t\npassw\nreph off\nattr t.a off\nhist\npa x;",
     "SSSSSC"},
    {"OneLetterWordsInsideAStatement", u"select\na\nfrom t\nwhere\nl = 1;\nr", "CCCCCS"},
    {"WhatMayFollowACommandWord", u"l_x;\nL2\ndel*\nc.x = 1\na=b;", "CSSSC"},
    {"SqlBesideCommandWords", u"delete from t;\nsavepoint s;\ndel\nsave s", "CCSS"},
};

class ScriptLines : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptLines, FollowSqlPlus) {
    EXPECT_EQ(Kinds(GetParam().input), GetParam().kinds) << Quote(GetParam().input);
}

INSTANTIATE_TEST_SUITE_P(Oracle, ScriptLines, ::testing::ValuesIn(kScriptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only ReadScript's chunks set SQL*Plus lines apart. Each such line is one chunk without its line
// feed, and the line feed begins the code chunk after it. The literal in «x 'y'» is still a chunk
// of its own. Quote puts «» around the text and writes \n for a line feed. Every item, the last
// one too, ends with a blank.
TEST(ScriptChunks, SqlPlusLinesAreChunksOfTheirOwn) {
    std::string shown;
    for (const Chunk& chunk : ReadScript(u"rem it's\nx 'y'\n/\n").chunks)
        shown += std::string(ChunkKindName(chunk.kind)) + ":" + Quote(chunk.text) + " ";
    EXPECT_EQ(shown, "SQL*Plus line:«rem it's» code:«\\nx » string literal:«'y'» code:«\\n» "
                     "SQL*Plus line:«/» code:«\\n» ");
}

// Lexemes as "kind:text" items, kinds abbreviated.
std::string Lexemes(std::u16string_view text) {
    // The names are indexed by lexeme kind, so their order must follow the kinds: word, number,
    // string, quoted name, block comment, line comment, bind variable, operator, SQL*Plus line.
    static const char* const kShort[] = {"w",    "num",  "str", "name", "block",
                                         "line", "bind", "op",  "plus"};
    std::string shown;
    for (const Lexeme& lexeme : LexOracleScript(text)) {
        // Items are parted by a single blank, though a lexeme's own text may hold blanks, as a
        // quoted name or a comment does.
        if (!shown.empty()) shown += " ";
        shown += std::string(kShort[static_cast<int>(lexeme.kind)]) + ":" + ToUtf8(lexeme.text);
    }
    return shown;
}

struct LexCase {
    const char* name;
    const char16_t* input;
    const char* lexemes;
};

void PrintTo(const LexCase& row, std::ostream* out) {
    *out << row.name;
}

// For numbers, «1..10» is 1, the range «..» and 10, not «1.» and «.10». An exponent needs digits,
// so «1e» is 1 and the word e, and in «1e-» the minus is left as an operator. A single f or d ends
// a number, as in «3f», but «5x» is 5 and x. Compound operators are read only when their
// characters touch, so «< =» stays two. A bind variable takes the colon and one name, «:new», and
// the dot and a after it stay apart. Quoted names never double their quotes, unlike literals.
const LexCase kLexCases[] = {
    {"WordsAndDots", u"select a.b,\"C d\" from t@l",
     "w:select w:a op:. w:b op:, name:\"C d\" w:from w:t op:@ w:l"},
    {"Numbers", u"1..10 .5 1.e-5 2.5E+10 .5e-3 3f 4D 1e 5x 1e-",
     "num:1 op:.. num:10 num:.5 num:1.e-5 num:2.5E+10 num:.5e-3 num:3f num:4D num:1 w:e num:5 w:x "
     "num:1 w:e op:-"},
    {"Strings", u"'it''s' q'[a'b]' Q'{x}' nq'(y)' NQ'<z>' N'n' n'm' q'!c!'",
     "str:'it''s' str:q'[a'b]' str:Q'{x}' str:nq'(y)' str:NQ'<z>' str:N'n' str:n'm' str:q'!c!'"},
    {"PrefixInsideAWord", u"xq'a' an'b'", "w:xq str:'a' w:an str:'b'"},
    {"UnclosedForms", u"q'[open", "str:q'[open"},
    {"QuotedNamesDoNotDoubleQuotes", u"\"a\"\"b\"", "name:\"a\" name:\"b\""},
    {"Operators", u"a:=b||c=>d<=e>=f<>g!=h^=i~=j**k<<l>>m",
     "w:a op::= w:b op:|| w:c op:=> w:d op:<= w:e op:>= w:f op:<> w:g op:!= w:h op:^= w:i op:~= "
     "w:j op:** w:k op:<< w:l op:>> w:m"},
    {"SpacedOperatorsStayApart", u"x < = y : z", "w:x op:< op:= w:y op:: w:z"},
    {"BindVariables", u":x :1 :new.a", "bind::x bind::1 bind::new op:. w:a"},
    {"Comments", u"a/*/ b */c--d\ne /*+ h */",
     "w:a block:/*/ b */ w:c line:--d w:e block:/*+ h */"},
    {"SqlPlusLines", u"rem it's\nselect 1 from dual;\n/\nprompt x",
     "plus:rem it's w:select num:1 w:from w:dual op:; plus:/ plus:prompt x"},
    {"CommandsInsideAUnitAreCode", u"begin null; end;\nshow errors\n/\nshow errors",
     "w:begin w:null op:; w:end op:; w:show w:errors plus:/ plus:show errors"},
};

class OracleLexemes : public ::testing::TestWithParam<LexCase> {};

TEST_P(OracleLexemes, AsOracleReadsThem) {
    EXPECT_EQ(Lexemes(GetParam().input), GetParam().lexemes) << Quote(GetParam().input);
}

INSTANTIATE_TEST_SUITE_P(Oracle, OracleLexemes, ::testing::ValuesIn(kLexCases),
                         [](const auto& info) { return std::string(info.param.name); });

const CheckCase kLexemeCases[] = {
    {"LayoutAndCase", u"select a,b from t", u"SELECT a\n     , b\n  FROM t", "", true},
    {"RangeSplit", u"for i in 1..10 loop", u"FOR i IN 1. .10 LOOP", "", false},
    {"MinusesBecomeAComment", u"a - -1", u"a --1", "", false},
    {"ExponentSplit", u"x := 1e-5", u"x := 1e - 5", "", false},
    {"PrefixCutOff", u"x := q'[a]'", u"x := q '[a]'", "", false},
    {"QuotedNameCase", u"select \"A\" from t", u"SELECT \"a\" FROM t", "", false},
    {"CommentSpacingAndCase", u"x /* note  it */ y", u"X\n/* NOTE it */\nY", "", true},
    {"CommentLinesMustStay", u"a /* one\n\ntwo */ b", u"A /* one\ntwo */ B", "", false},
    {"HintMustStayAHint", u"select /*+ full(t) */ a", u"SELECT /* + full(t) */ a", "", false},
    {"ComparisonJoinedByRule", u"where a < = b", u"WHERE a <= b", "", true},
    {"BindJoinedByRule", u"where a = : x", u"WHERE a = :x", "", true},
    {"BindJoinedWithANumberRunIntoAName", u"where a = : 7x", u"WHERE a = :7x", "", true},
    {"BindJoinedAcrossASpace", u"where a = : 7 x", u"WHERE a = :7x", "", false},
    {"JoinAcrossACommentRefused", u"where a = : /* c */ x", u"WHERE a = :x",
     "CComments.m_bRemoveComments=1", false},
    {"CompoundSplit", u"where a <= b", u"WHERE a < = b", "", false},
    // Three or more comparison characters together are no operator: only their order counts.
    {"ComparisonRunPairedFromTheLeft", u"where a !!= b", u"WHERE a !! = b", "", true},
    {"ComparisonRunPairedMidway", u"x !!!!=!! y", u"X !! !! =! ! Y", "", true},
    {"ComparisonRunReordered", u"where a !!= b", u"WHERE a != ! b", "", false},
    {"ComparisonRunLosesACharacter", u"where a !!= b", u"WHERE a !! b", "", false},
    {"CommentsRemoved", u"x /* c */ y -- d\n", u"X Y", "CComments.m_bRemoveComments=1", true},
    {"HintKept", u"x /*+ h */ y", u"X Y", "CComments.m_bRemoveComments=1", false},
    {"HintRemovedToo", u"x /*+ h */ y", u"X Y",
     "CComments.m_bRemoveComments=1, CComments.m_bDontRemoveHints=0", true},
    {"OracleCommentRunsToItsClose", u"x /*/ y */ z", u"X y */ Z", "CComments.m_bRemoveComments=1",
     false},
    {"SqlPlusLineCase", u"rem x\nselect 1 from dual;", u"REM x\nSELECT 1 FROM dual;", "", false},
    {"SqlPlusLineOrder", u"select 1 from dual;\nprompt a\nprompt b",
     u"SELECT 1 FROM dual;\nprompt b\nprompt a", "", false},
    {"CommandGuardsGoEachOnItsOwn", u"a--\n;bEGIN;\na--", u"a--\n;\nBEGIN\n   ;\n   a",
     "CComments.m_bRemoveComments=1", true},
    {"CommandGuardGoesButNotWhatItGuards", u"a--\n;bEGIN;\na--", u"a--\n;\nBEGIN\n   ;",
     "CComments.m_bRemoveComments=1", false},
};

class LexemeComparison : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LexemeComparison, AcceptsOnlyWhatOracleReadsAlike) {
    COptions options;
    ApplyOptions(options, GetParam().options);
    const std::optional<std::string> failure =
        CompareLexemes(GetParam().input, GetParam().output, options);
    EXPECT_EQ(!failure.has_value(), GetParam().accepted) << failure.value_or("accepted");
}

INSTANTIATE_TEST_SUITE_P(Oracle, LexemeComparison, ::testing::ValuesIn(kLexemeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The 12 matches the input's ten code lexemes, with «<» and «=» counted apart, plus its two
// SQL*Plus lines, «rem x» and «/». The one join is «< =» written as «<=».
TEST(LexemeTally, CountsLexemesSqlPlusLinesAndJoins) {
    LexemeTally tally;
    // CompareLexemes fills the tally when it is given a pointer to one. EXPECT_FALSE holds only
    // when no failure came back.
    EXPECT_FALSE(CompareLexemes(u"rem x\nselect a from t where b < = 1;\n/",
                                u"rem x\nSELECT a FROM t WHERE b <= 1;\n/", COptions(), &tally));
    EXPECT_EQ(tally.lexemes, 12u);
    EXPECT_EQ(tally.sqlPlusLines, 2u);
    EXPECT_EQ(tally.joins, 1u);
}

TEST(OracleMessage, NamesThePlaceOfTheFirstDifference) {
    const std::optional<std::string> failure =
        CheckFormatted(u"select a,\n  'Abc' from t", u"SELECT a, 'ABC' FROM t", COptions());
    // The ASSERT stops the test before *failure could read an empty optional.
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("line 2, column 5"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("string literal «'Abc'»"), std::string::npos) << *failure;
}

TEST(OptionText, RoundTripsThroughChangedOptions) {
    COptions options;
    // ApplyOptions reads comma-separated «Class.member=value» items, and blanks after the commas
    // are allowed.
    ApplyOptions(options, "CParentheses.m_nSpace=3, CComments.m_bRemoveComments=1, "
                          "CCommas.m_nRightMargin=-5");
    // ChangedOptions lists only the members that differ from the defaults, in an order of its own.
    // Here CCommas comes out before CComments, although CComments was set first.
    EXPECT_EQ(ChangedOptions(options), "CParentheses.m_nSpace=3, CCommas.m_nRightMargin=-5, "
                                       "CComments.m_bRemoveComments=1");
    // An unknown member and a value that is not a number both throw std::invalid_argument.
    EXPECT_THROW(ApplyOptions(options, "CParentheses.m_nNope=1"), std::invalid_argument);
    EXPECT_THROW(ApplyOptions(options, "CParentheses.m_nSpace=x"), std::invalid_argument);
}

} // namespace
} // namespace lintaro::test
