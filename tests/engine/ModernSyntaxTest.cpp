// The layout rules of current Oracle releases (CGeneral.m_bModernSyntax), as a document of
// behaviour: input, options, and the text a full format gives; each form also with the option
// off, where it keeps the first release's layout.
#include "EngineTest.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

// ---- Signs belong to their numbers ----

const LayoutCase kSignCases[] = {
    {"StatementStart", "select -1, +2 from dual", ModernSyntax,
     "SELECT -1\n      ,+2\n  FROM dual"},
    {"InCall", "select f(-3) from dual", ModernSyntax, "SELECT f (-3)\n  FROM dual"},
    {"AfterBinaryMinus", "select b - -2 from dual", ModernSyntax, "SELECT b - -2\n  FROM dual"},
    {"BinaryStaysApart", "select a-1, (a)-1, level-1, null-1 from dual", ModernSyntax,
     "SELECT a - 1\n      , (a) - 1\n      ,LEVEL - 1\n      ,NULL - 1\n  FROM dual"},
    {"AfterComparisonAndKeyword", "select a from t where a = -b and c in (-1, -2)", ModernSyntax,
     "SELECT a\n  FROM t\n WHERE a = -b\n   AND c IN (-1, -2)"},
    {"ErrorNumber", "begin raise_application_error(-20001, 'x'); end;", ModernSyntax,
     "BEGIN\n   raise_application_error (-20001, 'x');\nEND;"},
    {"AssignmentAndReturn", "begin x := -y; return -1; end;", ModernSyntax,
     "BEGIN\n   x := -y;\n   RETURN -1;\nEND;"},
    {"BindVariableAndQualifiedName", "select -:b, -t.c from t", ModernSyntax,
     "SELECT -:b\n      ,-t.c\n  FROM t"},
    // Two minus signs together would begin a comment; a group keeps its space.
    {"SignBeforeSignStaysApart", "select - -1, - (1) from dual", ModernSyntax,
     "SELECT - -1\n      ,- (1)\n  FROM dual"},
    {"ContinuationMarkStaysLast", "select a from t where x = -\n1", ModernSyntax,
     "SELECT a\n  FROM t\n WHERE x = -\n  1"},
    {"RemovedCommentBetween", "select + /*c*/ 1 from dual",
     [](COptions& o) {
         ModernSyntax(o);
         o.comments.m_bRemoveComments = true;
     },
     "SELECT +1\n  FROM dual"},
    {"FirstReleaseKeepsItsSpace", "select f(-3), b - -2 from dual", NoTweak,
     "SELECT f (- 3)\n      ,b - - 2\n  FROM dual"},
};

INSTANTIATE_TEST_SUITE_P(Signs, LayoutTable, ::testing::ValuesIn(kSignCases), Name);

} // namespace
} // namespace lintaro::test
