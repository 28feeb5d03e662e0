// The layout rules of current Oracle releases (CGeneral.m_bModernSyntax), as a document of
// behaviour: input, options, and the text a full format gives; each form also with the option
// off, where it keeps the first release's layout.
#include "EngineTest.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

// Modern syntax with left-aligned clause keywords. JoinsLeft shows LEFT OUTER JOIN, GROUP BY and
// ORDER BY each starting at column 0 under it.
void ModernLeft(COptions& o) {
    // ModernSyntax runs first, so the alignment set on the next line is the one kept even if
    // ModernSyntax also sets it.
    ModernSyntax(o);
    o.alignment.m_bRight = false;
}
// Left alignment without calling ModernSyntax. The rows using it expect LEFT and OUTER JOIN on
// separate lines, and ORDER padded like a single keyword, as in ORDER  BY a.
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
         // Once the comment is removed, the sign attaches to its number and the output is +1 with
         // no space between.
         ModernSyntax(o);
         o.comments.m_bRemoveComments = true;
     },
     "SELECT +1\n  FROM dual"},
    {"FirstReleaseKeepsItsSpace", "select f(-3), b - -2 from dual", NoTweak,
     "SELECT f (- 3)\n      ,b - - 2\n  FROM dual"},
};

// With modern syntax, a sign after an operator, a comma, a keyword or an opening parenthesis is
// written against its operand: f (-3), a = -b, RETURN -1. A minus after a name, a closing
// parenthesis, LEVEL or NULL stays a spaced binary operator. Without the option the first
// release's f (- 3) comes back.
INSTANTIATE_TEST_SUITE_P(Signs, LayoutTable, ::testing::ValuesIn(kSignCases), Name);

// ---- Keywords of several words on one line ----

constexpr char kJoins[] = "select a, b from t left outer join u on u.id = t.id "
                          "full outer join w on w.id = t.id inner join x on x.id = t.id "
                          "where a = 1 group by a, b order by a, b";

// The same join query is laid out under both alignments. On the right, each keyword's first word
// ends at column 6; on the left, each starts at column 0. GROUP BY and ORDER BY stay whole, and
// each later item's comma sits one column left of the first item, at column 9 on the right and 8
// on the left.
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

// CommentBetweenWords shows a block comment between RIGHT and OUTER leaving the pair on one line,
// with RIGHT still ending at column 6.
INSTANTIATE_TEST_SUITE_P(SeveralWords, LayoutTable, ::testing::ValuesIn(kSeveralWordCases), Name);

// ---- Clauses of current releases ----

const LayoutCase kClauseCases[] = {
    {"CrossAndNaturalJoins",
     "select a from t cross join u natural join v natural left join w join x on x.id = t.id",
     ModernSyntax,
     "SELECT a\n  FROM t\n CROSS JOIN u\nNATURAL JOIN v\nNATURAL LEFT JOIN w\n  JOIN x\n"
     "    ON x.id = t.id"},
    {"CrossAndNaturalJoinsLeft", "select a from t cross join u natural full join v", ModernLeft,
     "SELECT a\nFROM   t\nCROSS JOIN u\nNATURAL FULL JOIN v"},
    {"Apply", "select a from t cross apply (select b from u) c outer apply f(t.a) e",
     ModernSyntax,
     "SELECT a\n  FROM t\n CROSS APPLY (SELECT b\n                FROM u) c\n"
     " OUTER APPLY f (t.a) e"},
    {"Lateral", "select a from t, lateral (select b from u) l", ModernSyntax,
     "SELECT a\n  FROM t\n      ,LATERAL (SELECT b\n                  FROM u) l"},
    {"OffsetFetch", "select a from t order by a offset 10 rows fetch next 5 rows only",
     ModernSyntax, "SELECT a\n  FROM t\n ORDER BY a\nOFFSET 10 ROWS\n FETCH NEXT 5 ROWS ONLY"},
    {"FetchFirstPercentWithTies", "select a from t fetch first 10 percent rows with ties",
     ModernSyntax, "SELECT a\n  FROM t\n FETCH FIRST 10 PERCENT ROWS WITH TIES"},
    {"FetchStatementStaysWhole", "begin fetch c bulk collect into r limit 10; end;",
     ModernSyntax, "BEGIN\n   FETCH c BULK COLLECT INTO r LIMIT 10;\nEND;"},
    {"PivotAndUnpivot",
     "select * from t pivot (sum(x) for y in (1 as one)) where a = 1 union all "
     "select * from u unpivot (x for y in (a, b))",
     ModernSyntax,
     "SELECT *\n  FROM t\n PIVOT (SUM (x) FOR y IN (1 AS one))\n WHERE a = 1\n UNION ALL\n"
     "SELECT *\n  FROM u\nUNPIVOT (x FOR y IN (a, b))"},
    {"MatchRecognize", "select * from t match_recognize (partition by a order by b)",
     ModernSyntax,
     "SELECT *\n  FROM t\nMATCH_RECOGNIZE (PARTITION BY a\n                  ORDER BY b)"},
    {"MatchRecognizeSubclauses",
     "select * from t match_recognize (order by b measures first(x.b) as s, last(y.b) as e "
     "one row per match after match skip past last row pattern (x y+) define y as y.b > prev(y.b))",
     ModernSyntax,
     "SELECT *\n"
     "  FROM t\n"
     "MATCH_RECOGNIZE (ORDER BY b\n"
     "                  MEASURES FIRST (x.b) AS s,\n"
     "                           LAST (y.b) AS e\n"
     "                  one ROW per match\n"
     "                  AFTER match SKIP past LAST ROW\n"
     "                  pattern (x y +)\n"
     "                  define y AS y.b > prev (y.b))"},
    {"PatternAndDefineOutsideMatchRecognizeStayNames",
     "select pattern, define from t where subset = 1", ModernSyntax,
     "SELECT pattern\n      ,define\n  FROM t\n WHERE subset = 1"},
    {"Model", "select c from t model dimension by (c) measures (s) rules (s[1] = 1)",
     ModernSyntax,
     "SELECT c\n  FROM t\n MODEL DIMENSION BY (c) MEASURES (s) RULES (s[1] = 1)"},
    {"ModelAsColumnStaysAName", "select model, make from cars where model = 1", ModernSyntax,
     "SELECT MODEL\n      ,make\n  FROM cars\n WHERE MODEL = 1"},
    {"ForUpdate", "select a from t where b = 1 for update of a skip locked", ModernSyntax,
     "SELECT a\n  FROM t\n WHERE b = 1\n   FOR UPDATE OF a SKIP LOCKED"},
    {"ForUpdateWaitLeft", "select a from t for update wait 5", ModernLeft,
     "SELECT a\nFROM   t\nFOR UPDATE WAIT 5"},
    {"ForLoopStaysWhole", "begin for r in (select a from t) loop null; end loop; end;",
     ModernSyntax,
     "BEGIN\n   FOR r IN (SELECT a\n               FROM t) LOOP\n      NULL;\n   END LOOP;\nEND;"},
    {"ReturningInto", "update t set a = 1 where b = 2 returning a into :x", ModernSyntax,
     "UPDATE t\n   SET a = 1\n WHERE b = 2\nRETURNING a\n  INTO :x"},
    {"LogErrors", "insert into t (a) values (1) log errors into err$ ('x') reject limit 10",
     ModernSyntax,
     "INSERT\n  INTO t (a)\nVALUES (1)\n   LOG ERRORS INTO err$ ('x') REJECT LIMIT 10"},
    {"LogFunctionStaysACall", "select log(10, a) from t", ModernSyntax,
     "SELECT LOG (10, a)\n  FROM t"},
    {"WithFunction",
     "with function twice(n number) return number is begin return n * 2; end; "
     "q as (select 1 a from dual) select twice(a) from q",
     ModernSyntax,
     "  WITH\n"
     "   FUNCTION twice (n NUMBER) RETURN NUMBER IS\n"
     "   BEGIN\n"
     "      RETURN n * 2;\n"
     "   END;\n"
     "   q AS (SELECT 1 a\n"
     "           FROM dual)\n"
     "SELECT twice (a)\n"
     "  FROM q"},
    {"WithProceduresLeft",
     "with procedure p is begin null; end; function f return number is begin p; return 1; end; "
     "select f from dual",
     ModernLeft,
     "WITH\n"
     "   PROCEDURE p IS\n"
     "   BEGIN\n"
     "      NULL;\n"
     "   END;\n"
     "   FUNCTION f RETURN NUMBER IS\n"
     "   BEGIN\n"
     "      p;\n"
     "      RETURN 1;\n"
     "   END;\n"
     "SELECT f\n"
     "FROM   dual"},
    {"GroupingSetsRollupCube",
     "select a from t group by grouping sets ((a), ()), rollup (b), cube (c)", ModernSyntax,
     "SELECT a\n  FROM t\n GROUP BY GROUPING SETS ((a), ())\n         ,ROLLUP (b)\n"
     "         ,CUBE (c)"},
    {"ConnectByStartWith",
     "select a from t start with p is null connect by nocycle prior id = p order siblings by a",
     ModernSyntax,
     "SELECT a\n  FROM t\n START WITH p IS NULL\nCONNECT BY NOCYCLE PRIOR id = p\n"
     " ORDER SIBLINGS BY a"},
    {"FlashbackAsOf", "select a from t as of timestamp systimestamp where a = 1", ModernSyntax,
     "SELECT a\n  FROM t AS OF TIMESTAMP SYSTIMESTAMP\n WHERE a = 1"},
    {"FirstReleaseKeepsClausesInline",
     "select a from t cross join u start with p is null connect by prior id = p for update",
     NoTweak,
     "SELECT a\n  FROM t cross JOIN u\n START WITH p IS NULL\n       CONNECT BY PRIOR id = p "
     "FOR UPDATE"},
};

// This kClauseCases sits in its own anonymous namespace, apart from the table of the same name in
// LayoutTest.cpp. The CurrentClauses prefix keeps these test names apart from the Clauses ones on
// the same LayoutTable suite. OFFSET, NATURAL, MATCH_RECOGNIZE and UNPIVOT are longer than SELECT,
// so they start at column 0. Pattern and define used as columns stay lower-case names.
INSTANTIATE_TEST_SUITE_P(CurrentClauses, LayoutTable, ::testing::ValuesIn(kClauseCases), Name);

// ---- DDL ----

const LayoutCase kDdlCases[] = {
    {"UniqueIndex", "create unique index x on t (c)", ModernSyntax,
     "CREATE UNIQUE INDEX x ON t (c)"},
    {"BitmapIndexWithStorage", "create bitmap index bx on t (a, b) tablespace users",
     ModernSyntax, "CREATE BITMAP INDEX bx ON t (a, b) TABLESPACE users"},
    {"Sequence", "create sequence s start with 1 increment by -1 maxvalue 1000 nocache nocycle",
     ModernSyntax, "CREATE SEQUENCE s START WITH 1 INCREMENT BY -1 MAXVALUE 1000 NOCACHE NOCYCLE"},
    {"PublicSynonym", "create public synonym emp for hr.employees", ModernSyntax,
     "CREATE PUBLIC SYNONYM emp FOR hr.employees"},
    {"Grant", "grant select, update on t to u with grant option", ModernSyntax,
     "GRANT SELECT, UPDATE ON t TO u WITH GRANT OPTION"},
    {"GrantLeft", "grant select, insert on t to u", ModernLeft, "GRANT SELECT, INSERT ON t TO u"},
    {"Drop", "drop table t cascade constraints purge", ModernSyntax,
     "DROP TABLE t CASCADE CONSTRAINTS PURGE"},
    {"CommentOnColumn", "comment on column t.c is 'the c'", ModernSyntax,
     "COMMENT ON COLUMN t.c IS 'the c'"},
    {"CommentOnTable", "comment on table t is 'the t'", ModernLeft, "COMMENT ON TABLE t IS 'the t'"},
    {"AlterTableAdd", "alter table t add constraint t_pk primary key (id)", ModernSyntax,
     "ALTER TABLE t ADD CONSTRAINT t_pk PRIMARY KEY (id)"},
    {"AlterTableModify", "alter table t modify (c varchar2(10) not null)", ModernSyntax,
     "ALTER TABLE t MODIFY (c VARCHAR2 (10) NOT NULL)"},
    {"AlterTableDrop", "alter table t drop column c", ModernSyntax, "ALTER TABLE t DROP COLUMN c"},
    {"TooLongForTheMarginKeepsItsLines", "create unique index x on t (c)",
     [](COptions& o) {
         // The statement is 30 characters, over the margin of 20. The expected text breaks once
         // before ON, the split FirstReleaseBreaksBeforeOn also expects, and leaves the
         // 21-character first line as it is.
         ModernSyntax(o);
         o.commas.m_nRightMargin = 20;
     },
     "CREATE UNIQUE INDEX x\n ON t (c)"},
    {"CreateTable",
     "create table t (id number(10) not null, name varchar2(100 char) default 'x', "
     "constraint t_pk primary key (id), constraint t_fk foreign key (p) references p (id) "
     "on delete cascade) organization index",
     ModernSyntax,
     "CREATE TABLE t (id NUMBER (10) NOT NULL,\n"
     "                 name VARCHAR2 (100 CHAR) DEFAULT 'x',\n"
     "                 CONSTRAINT t_pk PRIMARY KEY (id),\n"
     "                 CONSTRAINT t_fk FOREIGN KEY (p) REFERENCES p (id) ON DELETE CASCADE)\n"
     "ORGANIZATION INDEX"},
    {"TableClausesThatFitStayOnTheListsLine", "create table t (id number) tablespace users",
     ModernSyntax, "CREATE TABLE t (id NUMBER) TABLESPACE users"},
    {"TableClausesALineEach",
     "create table t (id number, d date) organization index tablespace users pctfree 10 "
     "initrans 2 enable row movement no inmemory partition by range (d) "
     "(partition p1 values less than (maxvalue))",
     ModernSyntax,
     "CREATE TABLE t (id NUMBER,\n"
     "                 d DATE)\n"
     "ORGANIZATION INDEX\n"
     "TABLESPACE users\n"
     "PCTFREE 10 INITRANS 2\n"
     "ENABLE ROW movement no inmemory\n"
     "PARTITION BY range (d) (PARTITION p1 VALUES less than (MAXVALUE))"},
    {"TableClausesInABlockKeepItsColumn",
     "create global temporary table t (id number, d date) on commit preserve rows "
     "tablespace temp_tablespace_with_a_long_name",
     ModernLeft,
     "CREATE GLOBAL TEMPORARY TABLE t (id NUMBER,\n"
     "                                  d DATE)\n"
     "ON COMMIT PRESERVE ROWS\n"
     "TABLESPACE temp_tablespace_with_a_long_name"},
    {"CreateTableAsSelectIsAQuery", "create table t as select a from u", ModernSyntax,
     "CREATE TABLE t AS SELECT a\n                    FROM u"},
    {"View", "create or replace view v as select a, b from t where c = 1", ModernSyntax,
     "CREATE OR REPLACE VIEW v AS\nSELECT a\n      ,b\n  FROM t\n WHERE c = 1"},
    {"ViewLeft", "create view v (x) as select a from t", ModernLeft,
     "CREATE VIEW v (x) AS\nSELECT a\nFROM   t"},
    {"Procedure", "create or replace procedure p is begin null; end;", ModernSyntax,
     "CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n   NULL;\nEND;"},
    {"FirstReleaseBreaksBeforeOn", "create unique index x on t (c)", NoTweak,
     "CREATE unique INDEX x\n ON t (c)"},
};

// With modern syntax, a DDL statement that fits stays on one line with its keywords upper-cased. A
// CREATE TABLE column list stacks one column right of its first name (id at 16, the rest at 17).
// Table clauses after it each start a line at column 0 once they no longer fit on the list's line.
INSTANTIATE_TEST_SUITE_P(Ddl, LayoutTable, ::testing::ValuesIn(kDdlCases), Name);

} // namespace
} // namespace lintaro::test
