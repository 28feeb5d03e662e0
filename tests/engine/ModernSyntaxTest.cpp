// The layout rules of current Oracle releases (CGeneral.m_bModernSyntax), as a document of
// behaviour: input, options, and the text a full format gives; each form also with the option
// off, where it keeps the first release's layout.
#include "EngineTest.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

void ModernLeft(COptions& o) {
    ModernSyntax(o);
    o.alignment.m_bRight = false;
}
void FirstReleaseLeft(COptions& o) { o.alignment.m_bRight = false; }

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

// ---- Keywords of several words on one line ----

constexpr char kJoins[] = "select a, b from t left outer join u on u.id = t.id "
                          "full outer join w on w.id = t.id inner join x on x.id = t.id "
                          "where a = 1 group by a, b order by a, b";

const LayoutCase kSeveralWordCases[] = {
    {"JoinsRight", kJoins, ModernSyntax,
     "SELECT a\n      ,b\n  FROM t\n  LEFT OUTER JOIN u\n    ON u.id = t.id\n"
     "  FULL OUTER JOIN w\n    ON w.id = t.id\n INNER JOIN x\n    ON x.id = t.id\n"
     " WHERE a = 1\n GROUP BY a\n         ,b\n ORDER BY a\n         ,b"},
    {"JoinsLeft", kJoins, ModernLeft,
     "SELECT a\n      ,b\nFROM   t\nLEFT OUTER JOIN u\nON     u.id = t.id\n"
     "FULL OUTER JOIN w\nON     w.id = t.id\nINNER JOIN x\nON     x.id = t.id\n"
     "WHERE  a = 1\nGROUP BY a\n        ,b\nORDER BY a\n        ,b"},
    {"CommentBetweenWords", "select a from t right /* r */ outer join u on u.id = t.id",
     ModernSyntax, "SELECT a\n  FROM t\n RIGHT /* r */   OUTER JOIN u\n    ON u.id = t.id"},
    {"UnionAllLeft", "select a from t union all select a from u", ModernLeft,
     "SELECT a\nFROM   t\nUNION ALL\nSELECT a\nFROM   u"},
    {"FirstReleaseRight", "select a from t left outer join u on u.id = t.id order by a", NoTweak,
     "SELECT a\n  FROM t\n  LEFT\n OUTER JOIN u\n    ON u.id = t.id\n ORDER BY a"},
    {"FirstReleaseLeft", "select a from t left outer join u on u.id = t.id order by a",
     FirstReleaseLeft,
     "SELECT a\nFROM   t\nLEFT\nOUTER  JOIN u\nON     u.id = t.id\nORDER  BY a"},
};

INSTANTIATE_TEST_SUITE_P(SeveralWords, LayoutTable, ::testing::ValuesIn(kSeveralWordCases), Name);

} // namespace
} // namespace lintaro::test
