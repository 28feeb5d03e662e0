// Every SQL*Plus command, in every spelling SQL*Plus takes, is carried through as a command line;
// the SQL statements that begin with like words stay SQL.
#include "EngineTest.h"

#include "engine/ScriptLines.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

// One letter per line: C code, L inside a literal, M inside a block comment, S SQL*Plus.
std::string Kinds(const std::string& text) {
    std::string out;
    for (LineKind kind : ClassifyLines(U16(text)))
        out += "CLMS"[static_cast<int>(kind)];
    return out;
}

// A statement before and after the line, each formatted as it is on its own.
constexpr const char* kBefore = "select a from t;\n";
// kAfter begins with its own line feed, so a command line placed before it needs none.
constexpr const char* kAfter = "\nupdate t set a = 1;";
constexpr const char* kBeforeFormatted = "SELECT a\n  FROM t;\n";
// The formatted halves keep those line feeds. The expected text is therefore the two formatted
// statements with the command line between them, unchanged.
constexpr const char* kAfterFormatted = "\nUPDATE t\n   SET a = 1;";

// One command-line row: a test name and the single line under test.
struct CommandCase {
    const char* name;
    const char* line;
};

// gtest prints a parameter through a PrintTo found by argument-dependent lookup, so failure
// messages show the row's name rather than its raw bytes.
void PrintTo(const CommandCase& row, std::ostream* out) {
    *out << row.name;
}

class SqlPlusCommandLine : public ::testing::TestWithParam<CommandCase> {};

// Four checks run for each command. The line is classed S between two statements. It survives a
// full format character for character, both between the statements and at the very start of the
// text. MayBeSqlPlusLine accepts it on its own.
TEST_P(SqlPlusCommandLine, IsCarriedThroughBetweenStatements) {
    const std::string line = GetParam().line;
    // "CSC": the query before is code, the command is S, and the UPDATE after it is code again, so
    // the command does not swallow the statement that follows.
    EXPECT_EQ(Kinds(kBefore + line + kAfter), "CSC");
    EXPECT_EQ(FormatText(kBefore + line + kAfter),
              std::string(kBeforeFormatted) + line + kAfterFormatted);
    // Here the command is the text's first line, so it must be found with no statement end before
    // it.
    EXPECT_EQ(FormatText(line + kAfter), line + kAfterFormatted);
    EXPECT_TRUE(MayBeSqlPlusLine(U16(line)));
}

// Each command in its shortest spelling, a middle one and its whole word, as scripts write them.
const CommandCase kCommandLines[] = {
    {"HostShortcutBang", "! rm params.sql.tmp"},
    {"HostShortcutBangNoBlank", "!ls -l"},
    {"HostShortcutDollar", "$ del params.sql.tmp"},
    {"HostShortest", "ho ls"},
    {"HostMiddle", "HOS ls"},
    {"Host", "host sqlldr u/p control=x.ctl"},
    {"NestedScript", "@@install_step2.sql"},
    {"Script", "@install"},
    {"StartShortest", "sta setup.sql"},
    {"StartMiddle", "STAR setup.sql"},
    {"TimingShortest", "timi start load"},
    {"TimingMiddle", "timin show"},
    {"Timing", "TIMING stop"},
    {"Startup", "startup mount"},
    {"Shutdown", "SHUTDOWN IMMEDIATE"},
    {"Store", "store set env.sql replace"},
    {"SaveShortest", "sav q.sql"},
    {"Save", "save q.sql rep"},
    {"Get", "get q.sql nolist"},
    {"RunShortest", "r"},
    {"RunMiddle", "ru"},
    {"Run", "RUN"},
    {"ListShortest", "l"},
    {"ListLineNumberWithoutBlank", "L2"},
    {"ListCurrentLineWithoutBlank", "l*"},
    {"ListRange", "list 1 3"},
    {"InputShortest", "i"},
    {"InputMiddle", "in where x = 1"},
    {"Input", "INPUT order by a"},
    {"AppendShortest", "a  , b"},
    {"Append", "append ;;"},
    {"ChangeShortest", "c/old/new/"},
    {"ChangeOtherSeparator", "C !a!b"},
    {"Change", "change /x/y"},
    {"Del", "del"},
    {"DelLineNumber", "DEL 3"},
    {"DelWithoutBlank", "del*"},
    {"EditShortest", "ed"},
    {"Edit", "edit q.sql"},
    {"PasswordShortest", "passw"},
    {"Password", "password scott"},
    {"Recover", "recover database until cancel"},
    {"RepheaderShortest", "reph page center 'Report'"},
    {"Repheader", "REPHEADER OFF"},
    {"RepfooterShortest", "repf off"},
    {"Repfooter", "repfooter page center 'End'"},
    {"AttributeShortest", "attr emp_type.name format a20"},
    {"Attribute", "ATTRIBUTE emp_type.name off"},
    {"ArchiveLog", "archive log list"},
    {"Copy", "copy from u/p@db create t using select * from t"},
    {"XQuery", "xquery for $i in ora:view(\"t\") return $i"},
    {"Help", "help index"},
    {"HelpShortcut", "? set"},
    {"ClearShortest", "cl scr"},
    {"Clear", "CLEAR BREAKS"},
    {"ComputeShortest", "comp sum of sal on deptno"},
    {"Compute", "compute count of id on report"},
    {"BreakShortest", "bre on deptno skip 1"},
    {"Break", "break on report"},
    {"TtitleShortest", "tti off"},
    {"Ttitle", "ttitle center 'Staff'"},
    {"BtitleShortest", "bti off"},
    {"Btitle", "BTITLE left 'end'"},
    {"PrintShortest", "pri n"},
    {"Print", "print"},
    {"PauseShortest", "pau Press Enter"},
    {"Pause", "pause"},
    {"HistoryShortest", "hist"},
    {"History", "history 2 run"},
    {"Oerr", "oerr ora 1033"},
    {"Ping", "ping"},
    {"Argument", "argument 1 prompt 'Schema:' default scott"},
    {"PromptMiddle", "prom Done"},
    {"SpoolMiddle", "spoo off"},
    {"DefineMiddle", "defi x = 1"},
    {"UndefineMiddle", "undefi x"},
    {"ExecuteMiddle", "execu p"},
    {"ColumnMiddle", "colu name format a10"},
    {"DescribeMiddle", "descr emp"},
    {"DisconnectMiddle", "disco"},
    {"ConnectMiddle", "conne u/p@db"},
    {"VariableMiddle", "varia n number"},
    {"ShowShortest", "sho errors"},
    {"AcceptMiddle", "acce x prompt 'x: '"},
    {"LoneSemicolonListsTheBuffer", ";"},
    {"Indented", "   set termout on"},
};

// The generated names come from each row's name, so a new row needs a unique name of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(SqlPlus, SqlPlusCommandLine, ::testing::ValuesIn(kCommandLines),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows here are words SQL*Plus would not take as a command, or SQL statements that begin with
// command-like words; each must stay code.
class NotACommandLine : public ::testing::TestWithParam<CommandCase> {};

TEST_P(NotACommandLine, BeginsAStatement) {
    // The row's line and the UPDATE after it must both be code, so the word never turns its line
    // into a command.
    EXPECT_EQ(Kinds(kBefore + std::string(GetParam().line) + kAfter), "CCC");
    // MayBeSqlPlusLine must also reject the line when it stands alone.
    EXPECT_FALSE(MayBeSqlPlusLine(U16(GetParam().line)));
}

// Words shorter than a command's abbreviation, longer than its word or joined to what follows,
// and the SQL statements whose first words look like commands.
const CommandCase kNotCommands[] = {
    {"PauseTooShort", "pa x;"},
    {"TimingTooShort", "tim x;"},
    {"PasswordTooShort", "pass x;"},
    {"AttributeTooShort", "att x;"},
    {"HistoryTooShort", "his;"},
    {"RepheaderTooShort", "rep x;"},
    {"ComputeTooShort", "com x;"},
    {"SaveTooShort", "sa x;"},
    {"EditTooShort", "e x;"},
    {"HostTooShort", "h;"},
    {"ShutdownHasNoAbbreviation", "shut;"},
    {"RecoverHasNoAbbreviation", "reco;"},
    {"HelpHasNoAbbreviation", "hel;"},
    {"ExitHasNoAbbreviation", "exi;"},
    {"CopyTooLong", "copyx;"},
    {"RunTooLong", "runs;"},
    {"ListJoinedToAWord", "l_x;"},
    {"AppendJoinedToAnOperator", "a=b;"},
    {"InputJoinedToADigit", "i2;"},
    {"SemicolonWithMore", "; x"},
    {"Delete", "delete from t where a = 1;"},
    {"Savepoint", "savepoint before_load;"},
    {"Call", "call p();"},
    {"Lock", "lock table t in share mode;"},
    {"Rename", "rename a to b;"},
    {"Revoke", "revoke select on t from u;"},
    {"Comment", "comment on table t is 'x';"},
    {"Commit", "commit;"},
    {"Create", "create table c (a number);"},
    {"Insert", "insert into t values (1);"},
    {"Alter", "alter session set nls_date_format = 'YYYY';"},
    {"Analyze", "analyze table t compute statistics;"},
    {"Audit", "audit select on t;"},
    {"Explain", "explain plan for select 1 from dual;"},
    {"Purge", "purge recyclebin;"},
    {"Truncate", "truncate table t;"},
    {"Grant", "grant select on t to u;"},
    {"SetTransaction", "set transaction read only;"},
    {"SetRole", "set role all;"},
};

INSTANTIATE_TEST_SUITE_P(SqlPlus, NotACommandLine, ::testing::ValuesIn(kNotCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// kinds holds one letter per line of input, in the same C, L, M, S lettering that Kinds produces.
struct KindsCase {
    const char* name;
    const char* input;
    const char* kinds;
};

void PrintTo(const KindsCase& row, std::ostream* out) {
    *out << row.name;
}

// Each row's expected letters mark which lines SQL*Plus would still take as a command once a
// statement has been closed.
class CommandWordsInStatements : public ::testing::TestWithParam<KindsCase> {};

TEST_P(CommandWordsInStatements, AreSql) {
    // In "DescColumnContinuesAStatement" the lone "desc" is the ORDER BY direction because the
    // query's ";" only comes on the next line. The "desc t" after that semicolon is a command.
    EXPECT_EQ(Kinds(GetParam().input), GetParam().kinds);
}

// Inside a statement SQL*Plus takes every line as SQL, one-letter words and DESC included; the
// statement's own ";" or "/" ends it, and the next line may be a command again.
const KindsCase kStatementCases[] = {
    {"OneLetterColumns", "select\na\n, c\nfrom t\nwhere\ni = 1\nand l = 2\nor r = 3;\nl",
     "CCCCCCCCS"},
    {"OneLetterLinesInAnUpdate", "update t set\nc = 1,\na = 2\nwhere r = 1;\nr", "CCCCS"},
    {"DescColumnContinuesAStatement", "select a\nfrom t\norder by a\ndesc\n;\ndesc t", "CCCCCS"},
    {"DelAndDescriptionColumns", "select\ndel,\ndesc\nfrom t;\ndel", "CCCCS"},
    {"OneLetterLinesInAUnit", "begin\nc := 1;\na := c;\nend;\n/\nc/1/2/", "CCCCSS"},
    {"HostShortcutsInsideAUnit", "begin\n$if true $then null; $end\nend;\n/", "CCCS"},
    // A query that declares a function runs on over the function's ";" up to its "/".
    {"OneLetterLinesInAWithFunction",
     "with\nfunction f return number is begin return 1;\nend;\nselect f from dual;\nl\n/\nl",
     "CCCCCSS"},
    {"WithSubqueryIsSql", "with\nq as (select 1 from dual) select * from q;\nl", "CCS"},
    {"AfterAContinuedHostCommand", "host sqlldr u/p -\n control=x.ctl\nselect 1 from dual;", "SSC"},
    {"BangContinues", "! cp a -\n  b\nl", "SSS"},
};

// Named by row, like the other suites in this file.
INSTANTIATE_TEST_SUITE_P(SqlPlus, CommandWordsInStatements, ::testing::ValuesIn(kStatementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// This FormatCase has no tweak field. It lives in this file's own anonymous namespace, so it does
// not clash with the struct of the same name in the Oracle tests.
struct FormatCase {
    const char* name;
    const char* input;
    const char* expected;
};

// Prints only the row's name in gtest failure messages, as the other PrintTo overloads do.
void PrintTo(const FormatCase& row, std::ostream* out) {
    *out << row.name;
}

class CommandsInAScript : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CommandsInAScript, FullFormat) {
    // FormatText gets the input alone, so every row formats with the same options and mode.
    EXPECT_EQ(FormatText(GetParam().input), GetParam().expected);
}

// In "BufferEditingAfterAStatement" every line after "/" is a buffer command and is copied as
// written. In "DescColumnInsideAStatement" the "desc" line joins the ORDER BY because the
// statement is still open. In "NoOneLetterCommandAfterASemicolon" the "l" shares a line with
// "commit;" and is not taken as a list command.
const FormatCase kScriptCases[] = {
    {"HostLineKeepsTheCommandAfterIt",
     "select 1 from dual;\n! rm params.sql.tmp\nset termout on\nselect 2 from dual;",
     "SELECT 1\n  FROM dual;\n! rm params.sql.tmp\nset termout on\nSELECT 2\n  FROM dual;"},
    {"WindowsHostLine", "$ del params.sql.tmp\nset termout on",
     "$ del params.sql.tmp\nset termout on"},
    {"OneLetterColumnsInsideAStatement", "select\na\n, c\nfrom t;\nl",
     "SELECT a\n      ,c\n  FROM t;\nl"},
    {"DescColumnInsideAStatement", "select a from t order by a\ndesc;\ndesc t",
     "SELECT a\n  FROM t\n ORDER BY a DESC;\ndesc t"},
    {"BufferEditingAfterAStatement",
     "select a from t\n/\nc/a/b/\nl\na  , c\ni where x = 1\nr\nsave q.sql\nget q.sql\ndel 2",
     "SELECT a\n  FROM t\n/\nc/a/b/\nl\na  , c\ni where x = 1\nr\nsave q.sql\nget q.sql\ndel 2"},
    {"NoOneLetterCommandAfterASemicolon", "commit; l", "COMMIT; l"},
    // «a + b * c» on a line of its own would append «+ b * c» to the buffer.
    {"NoAppendLineFromAnExpression", "a+b * c", "a+ b * c"},
};

// Named by row, so case names must stay unique.
INSTANTIATE_TEST_SUITE_P(SqlPlus, CommandsInAScript, ::testing::ValuesIn(kScriptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlPlusCommands, KeepTheirCaseWhenCapitalising) {
    // Mode 1 changes case only. The SELECT stays on its single line, while "l", "! Rm X" and
    // "C/a/b/" keep their case exactly as written.
    EXPECT_EQ(FormatText("l\n! Rm X\nselect a from t;\nC/a/b/", NoTweak, 1),
              "l\n! Rm X\nSELECT a FROM t;\nC/a/b/");
}

} // namespace
} // namespace lintaro::test
