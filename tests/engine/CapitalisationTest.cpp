// Letter case: the five modes, InitCap's word delimiters, and which entry governs which token.
#include "EngineTest.h"

#include "engine/Capitalisation.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

// One row of the mode table; mode is a plain int32_t so rows can also pass values outside the
// named modes.
struct CaseCase {
    const char* input;
    int32_t mode;
    const char* expected;
};

// The rows fix the rules: InitCap lowers every letter after the first character of the text. A
// leading digit counts as that first character, so "1abc" gets nothing raised. Spaces, quotes,
// periods, tabs, parentheses and line feeds start a new word for InitCapEachWord. Unknown modes
// such as 7 and -1 act as NoChange. Only ASCII letters change, so É and é pass through either way.
TEST(Capitalisation, Modes) {
    const CaseCase cases[] = {
        {"emp_Name", Uppercase, "EMP_NAME"},
        {"EMP_Name", Lowercase, "emp_name"},
        {"EMP_NAME", InitCap, "Emp_name"},
        {"emp.name", InitCap, "Emp.name"},
        {"emp.name", InitCapEachWord, "Emp.Name"},
        {"1abc", InitCap, "1abc"},
        {"  'x' abc", InitCap, "  'X' abc"},
        {"a\"b'c d\te(f", InitCapEachWord, "A\"B'C D\tE(F"},
        {"/* first line\nsecond line */", InitCapEachWord, "/* First Line\nSecond Line */"},
        {"MiXeD", NoChange, "MiXeD"},
        {"MiXeD", 7, "MiXeD"},
        {"MiXeD", -1, "MiXeD"},
        {"ÉTÉ éTé", Lowercase, "ÉtÉ été"},
        {"ÉTÉ éTé", Uppercase, "ÉTÉ éTé"},
    };
    for (const CaseCase& c : cases) {
        std::u16string text = U16(c.input);
        ApplyLetterCase(text, c.mode);
        // Streaming the input and mode names the failing row, since every row runs inside this one
        // test.
        EXPECT_EQ(U8(text), c.expected) << c.input << " mode " << c.mode;
    }
}

struct RunCase {
    const char* name;
    const char* input;
    OptionTweak tweak;
    const char* expected;
};

class CapitaliseRun : public ::testing::TestWithParam<RunCase> {};

// Mode 1 is the capitalise run, so the input's spacing and line breaks stay and only letter case
// changes, as LayoutKept shows.
TEST_P(CapitaliseRun, Output) {
    EXPECT_EQ(FormatText(GetParam().input, GetParam().tweak, 1), GetParam().expected);
}

// In Defaults, keywords and standard functions such as nvl go upper while other words (emp_name,
// myfunc, t) go lower; the next rows show other words going upper when their entry is 0.
const RunCase kRunCases[] = {
    {"Defaults", "select Emp_Name, nvl(x,0), MyFunc(y) from T",
     NoTweak, "SELECT emp_name, NVL(x,0), myfunc(y) FROM t"},
    {"LiteralNeverChanges", "select 'Abc' from dual",
     [](COptions& o) { o.capitalisation.m_nOther = 0; }, "SELECT 'Abc' FROM DUAL"},
    {"QuotedNameKeepsItsCase", "select \"MyCol\" from t",
     [](COptions& o) { o.capitalisation.m_nOther = 0; }, "SELECT \"MyCol\" FROM T"},
    {"DataTypesFunctionsBindVarsComments", "x Varchar2 := :Name /* Note */ -- Rest\n",
     [](COptions& o) {
         // Data types come out lower with 1 and both comment kinds upper with 0; the bind word
         // :Name comes out lower here as well.
         o.capitalisation.m_nDataTypes = 1;
         o.capitalisation.m_nComments = 0;
     },
     "x varchar2 := :name /* NOTE */ -- REST\n"},
    {"BindWordIsOtherInCapitaliseRun", ":Name",
     [](COptions& o) { o.capitalisation.m_nBindVars = 0; }, ":name"},
    {"LayoutKept", "select a,\n\t  b   from\r\n t -- c\n",
     NoTweak, "SELECT a,\n\t  b   FROM\r\n t -- c\n"},
};

// Each row's name becomes the test name's suffix, so names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Capitalisation, CapitaliseRun, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In a full format the bind-variable entry governs :Name, so 0 raises it, while the capitalise run
// above lowers it like an other word.
TEST(Capitalisation, BindVariablesInFullFormat) {
    EXPECT_EQ(FormatText("x = :Name", [](COptions& o) { o.capitalisation.m_nBindVars = 0; }), "x = :NAME");
}

} // namespace
} // namespace lintaro::test
