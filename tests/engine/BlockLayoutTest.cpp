// Scripts and PL/SQL units laid out as blocks, as a document of behaviour: input, options, and
// the text a full format gives. The statements inside keep the single-statement layout, counted
// from the column where each begins.
#include "EngineTest.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

// Option tweaks, named for what they change from the defaults.
void IndentTwoLeftAligned(COptions& o) {
    // Indent of 2 per level, with clause words left-aligned and padded to a common column. In the
    // worked example SELECT starts at 2 and INTO gets three blanks after it, so l_sal starts at 9
    // just like salary.
    o.plsql.m_nIndent = 2;
    o.alignment.m_bRight = false;
}
// Drops every blank line instead of keeping one of a run.
void BlankLinesRemoved(COptions& o) { o.general.m_bKeepBlankLines = false; }
// With the block layout off, the script case comes out exactly as under the defaults, one of its
// two blank lines kept.
void BlocksOnly(COptions& o) { o.plsql.m_bBlockLayout = false; } // blank lines still kept
// A right margin of 40 leaves no room for the parameter list on the header line, so it breaks into
// one parameter per line, closed by ") RETURN" at the margin.
void NarrowMargin(COptions& o) { o.commas.m_nRightMargin = 40; }

// Under the defaults each block level indents 3, and clause words are right-aligned on a
// statement's first word. SELECT occupies columns 3 to 8, so INTO starts at 5 and WHERE at 4.
// ELSIF, ELSE, EXCEPTION and END stay at the level of what they belong to. The header's parameter
// list stays on one line because it fits.
constexpr char kWorkedExample[] =
    "create or replace procedure raise_salary(p_id in number, p_pct in number) is\n"
    "l_sal number; begin select salary into l_sal from employees where employee_id = p_id;\n"
    "if l_sal > 10000 then update employees set salary = salary * 2 where employee_id = p_id; elsif l_sal > 5000 then\n"
    "for r in 1 .. 3 loop l_sal := l_sal + r; end loop; else null; end if;\n"
    "exception when no_data_found then l_sal := 0; when others then raise; end raise_salary;\n"
    "/";

// The cursor's query is laid out from the column where its SELECT begins, 19. FROM and WHERE end
// where SELECT ends, and the leading comma of the second column sits one past it, at 25.
// Left-aligned with indent 2, SELECT begins at 18 and FROM starts there too. Labels come out upper
// case, and the minus in -20001 is set apart from the number.
constexpr char kLoopsLabelsAndCase[] =
    "declare l_total number := 0; cursor c_emp is select employee_id, salary from employees where department_id = 10;\n"
    "begin <<outer>> for r in c_emp loop exit outer when r.salary is null; l_total := l_total + r.salary; end loop outer;\n"
    "while l_total > 100 loop l_total := l_total / 2; end loop; loop l_total := l_total - 1; exit when l_total < 10; end loop;\n"
    "case l_total when 1 then null; when 2 then l_total := 3; else raise_application_error(-20001, 'x'); end case;\n"
    "end;\n"
    "/";

// The specification's declarations and the body's subprograms indent one level, and the line
// comment keeps a line of its own at that level. INSERT's INTO and VALUES are right-aligned on
// INSERT. Left-aligned, all three start in one column and emp lines up with (p_name). A parameter
// list gets a blank before its parenthesis.
constexpr char kPackage[] =
    "create or replace package emp_api as\n"
    "  -- the public interface\n"
    "  g_limit constant number := 10;\n"
    "  procedure hire(p_name in varchar2);\n"
    "  function salary_of(p_id in number) return number;\n"
    "end emp_api;\n"
    "/\n"
    "create or replace package body emp_api as\n"
    "  procedure hire(p_name in varchar2) is begin insert into emp(name) values (p_name); end hire;\n"
    "  function salary_of(p_id in number) return number is l_sal number;\n"
    "  begin select sal into l_sal from emp where id = p_id; return l_sal; end salary_of;\n"
    "begin null; end emp_api;\n"
    "/";

// Under the defaults the two blank lines in a row are kept as one, and BlankLinesRemoved drops
// that one too. The block comment's second line keeps its own leading blanks instead of being
// re-indented, and the end-of-line comment stays after its statement.
constexpr char kCommentsAndBlankLines[] =
    "begin\n"
    "  -- first step\n"
    "  x := 1; -- at the end\n"
    "  /* a block\n"
    "     comment */\n"
    "  y := 2;\n"
    "\n"
    "\n"
    "  z := 3;\n"
    "end;\n"
    "/";

// A script without blocks keeps its statements at the margin, one per line, so "delete from t;
// commit;" splits in two. Of the two blank lines, one is kept before the comment.
constexpr char kScript[] =
    "update t set a = 1;\n"
    "\n"
    "\n"
    "-- next\n"
    "delete from t; commit;";

// Each case gives an input, an option tweak, and the whole text a full format must produce. Some
// inputs run under two tweaks to show what each option changes. A long IF condition continues one
// level deeper at AND and OR. SQL*Plus lines such as set and show pass through as typed, and words
// such as trigger, before and member keep the case they were typed in.
const LayoutCase kBlockCases[] = {
    {"WorkedExample", kWorkedExample, NoTweak,
     "CREATE OR REPLACE PROCEDURE raise_salary (p_id IN NUMBER, p_pct IN NUMBER) IS\n"
     "   l_sal NUMBER;\n"
     "BEGIN\n"
     "   SELECT salary\n"
     "     INTO l_sal\n"
     "     FROM employees\n"
     "    WHERE employee_id = p_id;\n"
     "   IF l_sal > 10000 THEN\n"
     "      UPDATE employees\n"
     "         SET salary = salary * 2\n"
     "       WHERE employee_id = p_id;\n"
     "   ELSIF l_sal > 5000 THEN\n"
     "      FOR r IN 1 .. 3 LOOP\n"
     "         l_sal := l_sal + r;\n"
     "      END LOOP;\n"
     "   ELSE\n"
     "      NULL;\n"
     "   END IF;\n"
     "EXCEPTION\n"
     "   WHEN no_data_found THEN\n"
     "      l_sal := 0;\n"
     "   WHEN OTHERS THEN\n"
     "      raise;\n"
     "END raise_salary;\n"
     "/"},
    {"WorkedExampleIndentTwoLeftAligned", kWorkedExample, IndentTwoLeftAligned,
     "CREATE OR REPLACE PROCEDURE raise_salary (p_id IN NUMBER, p_pct IN NUMBER) IS\n"
     "  l_sal NUMBER;\n"
     "BEGIN\n"
     "  SELECT salary\n"
     "  INTO   l_sal\n"
     "  FROM   employees\n"
     "  WHERE  employee_id = p_id;\n"
     "  IF l_sal > 10000 THEN\n"
     "    UPDATE employees\n"
     "    SET    salary = salary * 2\n"
     "    WHERE  employee_id = p_id;\n"
     "  ELSIF l_sal > 5000 THEN\n"
     "    FOR r IN 1 .. 3 LOOP\n"
     "      l_sal := l_sal + r;\n"
     "    END LOOP;\n"
     "  ELSE\n"
     "    NULL;\n"
     "  END IF;\n"
     "EXCEPTION\n"
     "  WHEN no_data_found THEN\n"
     "    l_sal := 0;\n"
     "  WHEN OTHERS THEN\n"
     "    raise;\n"
     "END raise_salary;\n"
     "/"},
    {"AnonymousBlockWithLoopsLabelsAndCase", kLoopsLabelsAndCase, NoTweak,
     "DECLARE\n"
     "   l_total NUMBER := 0;\n"
     "   cursor c_emp IS SELECT employee_id\n"
     "                         ,salary\n"
     "                     FROM employees\n"
     "                    WHERE department_id = 10;\n"
     "BEGIN\n"
     "   <<OUTER>>\n"
     "   FOR r IN c_emp LOOP\n"
     "      EXIT OUTER WHEN r.salary IS NULL;\n"
     "      l_total := l_total + r.salary;\n"
     "   END LOOP OUTER;\n"
     "   WHILE l_total > 100 LOOP\n"
     "      l_total := l_total / 2;\n"
     "   END LOOP;\n"
     "   LOOP\n"
     "      l_total := l_total - 1;\n"
     "      EXIT WHEN l_total < 10;\n"
     "   END LOOP;\n"
     "   CASE l_total\n"
     "      WHEN 1 THEN\n"
     "         NULL;\n"
     "      WHEN 2 THEN\n"
     "         l_total := 3;\n"
     "      ELSE\n"
     "         raise_application_error (- 20001, 'x');\n"
     "   END CASE;\n"
     "END;\n"
     "/"},
    {"LoopsIndentTwoLeftAligned", kLoopsLabelsAndCase, IndentTwoLeftAligned,
     "DECLARE\n"
     "  l_total NUMBER := 0;\n"
     "  cursor c_emp IS SELECT employee_id\n"
     "                        ,salary\n"
     "                  FROM   employees\n"
     "                  WHERE  department_id = 10;\n"
     "BEGIN\n"
     "  <<OUTER>>\n"
     "  FOR r IN c_emp LOOP\n"
     "    EXIT OUTER WHEN r.salary IS NULL;\n"
     "    l_total := l_total + r.salary;\n"
     "  END LOOP OUTER;\n"
     "  WHILE l_total > 100 LOOP\n"
     "    l_total := l_total / 2;\n"
     "  END LOOP;\n"
     "  LOOP\n"
     "    l_total := l_total - 1;\n"
     "    EXIT WHEN l_total < 10;\n"
     "  END LOOP;\n"
     "  CASE l_total\n"
     "    WHEN 1 THEN\n"
     "      NULL;\n"
     "    WHEN 2 THEN\n"
     "      l_total := 3;\n"
     "    ELSE\n"
     "      raise_application_error (- 20001, 'x');\n"
     "  END CASE;\n"
     "END;\n"
     "/"},
    {"PackageSpecificationAndBody", kPackage, NoTweak,
     "CREATE OR REPLACE PACKAGE emp_api AS\n"
     "   -- the public interface\n"
     "   g_limit constant NUMBER := 10;\n"
     "   PROCEDURE hire (p_name IN VARCHAR2);\n"
     "   FUNCTION salary_of (p_id IN NUMBER) RETURN NUMBER;\n"
     "END emp_api;\n"
     "/\n"
     "CREATE OR REPLACE PACKAGE BODY emp_api AS\n"
     "   PROCEDURE hire (p_name IN VARCHAR2) IS\n"
     "   BEGIN\n"
     "      INSERT\n"
     "        INTO emp (name)\n"
     "      VALUES (p_name);\n"
     "   END hire;\n"
     "   FUNCTION salary_of (p_id IN NUMBER) RETURN NUMBER IS\n"
     "      l_sal NUMBER;\n"
     "   BEGIN\n"
     "      SELECT sal\n"
     "        INTO l_sal\n"
     "        FROM emp\n"
     "       WHERE id = p_id;\n"
     "      RETURN l_sal;\n"
     "   END salary_of;\n"
     "BEGIN\n"
     "   NULL;\n"
     "END emp_api;\n"
     "/"},
    {"PackageIndentTwoLeftAligned", kPackage, IndentTwoLeftAligned,
     "CREATE OR REPLACE PACKAGE emp_api AS\n"
     "  -- the public interface\n"
     "  g_limit constant NUMBER := 10;\n"
     "  PROCEDURE hire (p_name IN VARCHAR2);\n"
     "  FUNCTION salary_of (p_id IN NUMBER) RETURN NUMBER;\n"
     "END emp_api;\n"
     "/\n"
     "CREATE OR REPLACE PACKAGE BODY emp_api AS\n"
     "  PROCEDURE hire (p_name IN VARCHAR2) IS\n"
     "  BEGIN\n"
     "    INSERT\n"
     "    INTO   emp (name)\n"
     "    VALUES (p_name);\n"
     "  END hire;\n"
     "  FUNCTION salary_of (p_id IN NUMBER) RETURN NUMBER IS\n"
     "    l_sal NUMBER;\n"
     "  BEGIN\n"
     "    SELECT sal\n"
     "    INTO   l_sal\n"
     "    FROM   emp\n"
     "    WHERE  id = p_id;\n"
     "    RETURN l_sal;\n"
     "  END salary_of;\n"
     "BEGIN\n"
     "  NULL;\n"
     "END emp_api;\n"
     "/"},
    {"TriggerAndTypeBody",
     "create or replace trigger emp_bir before insert or update on emp for each row when (new.sal > 0)\n"
     "begin if inserting then :new.id := emp_seq.nextval; end if; end;\n"
     "/\n"
     "create or replace type body point as member function len return number is begin return sqrt(x*x + y*y); end; static function origin return point is begin return point(0, 0); end; end;\n"
     "/",
     NoTweak,
     "CREATE OR REPLACE trigger emp_bir\n"
     "   before INSERT OR UPDATE ON emp\n"
     "   FOR each ROW\n"
     "   WHEN (new.sal > 0)\n"
     "BEGIN\n"
     "   IF inserting THEN\n"
     "      :new.id := emp_seq.nextval;\n"
     "   END IF;\n"
     "END;\n"
     "/\n"
     "CREATE OR REPLACE TYPE BODY point AS\n"
     "   member FUNCTION len RETURN NUMBER IS\n"
     "   BEGIN\n"
     "      RETURN SQRT (x * x + y * y);\n"
     "   END;\n"
     "   static FUNCTION origin RETURN point IS\n"
     "   BEGIN\n"
     "      RETURN point (0, 0);\n"
     "   END;\n"
     "END;\n"
     "/"},
    {"ConditionalCompilationForallCursorsGoto",
     "begin\n"
     "  $if dbms_db_version.ver_le_11 $then null; $else execute immediate 'select 1 from dual' into l_n; $end\n"
     "  forall i in 1 .. l_ids.count delete from emp where id = l_ids(i);\n"
     "  open c for select * from emp; fetch c bulk collect into l_rows limit 100; close c;\n"
     "  for r in (select id, name from emp where dept = 10) loop dbms_output.put_line(r.name); end loop;\n"
     "  goto the_end; <<the_end>> return;\n"
     "end;\n"
     "/",
     NoTweak,
     "BEGIN\n"
     "   $if dbms_db_version.ver_le_11 $then\n"
     "      NULL;\n"
     "   $else\n"
     "      EXECUTE IMMEDIATE 'select 1 from dual'\n"
     "       INTO l_n;\n"
     "   $end\n"
     "   FORALL i IN 1 .. l_ids.COUNT\n"
     "      DELETE\n"
     "        FROM emp\n"
     "       WHERE id = l_ids (i);\n"
     "   OPEN c FOR SELECT *\n"
     "                FROM emp;\n"
     "   fetch c BULK COLLECT INTO l_rows LIMIT 100;\n"
     "   close c;\n"
     "   FOR r IN (SELECT id\n"
     "                   ,name\n"
     "               FROM emp\n"
     "              WHERE dept = 10) LOOP\n"
     "      dbms_output.put_line (r.name);\n"
     "   END LOOP;\n"
     "   goto the_end;\n"
     "   <<the_end>>\n"
     "   RETURN;\n"
     "END;\n"
     "/"},
    {"CommentsKeepTheirPlacesBlankLinesOneKept", kCommentsAndBlankLines, NoTweak,
     "BEGIN\n"
     "   -- first step\n"
     "   x := 1; -- at the end\n"
     "   /* a block\n"
     "     comment */\n"
     "   y := 2;\n"
     "\n"
     "   z := 3;\n"
     "END;\n"
     "/"},
    {"BlankLinesRemoved", kCommentsAndBlankLines, BlankLinesRemoved,
     "BEGIN\n"
     "   -- first step\n"
     "   x := 1; -- at the end\n"
     "   /* a block\n"
     "     comment */\n"
     "   y := 2;\n"
     "   z := 3;\n"
     "END;\n"
     "/"},
    {"LongParameterListOneParameterALine",
     "create or replace function f(p_first in varchar2, p_second in number default 0) return number is begin return 0; end;\n"
     "/",
     NarrowMargin,
     "CREATE OR REPLACE FUNCTION f (\n"
     "   p_first IN VARCHAR2,\n"
     "   p_second IN NUMBER DEFAULT 0\n"
     ") RETURN NUMBER IS\n"
     "BEGIN\n"
     "   RETURN 0;\n"
     "END;\n"
     "/"},
    {"ParameterListThatFitsStaysOnTheHeader",
     "create or replace function f(p_first in varchar2) return number is begin return 0; end;\n"
     "/",
     NoTweak,
     "CREATE OR REPLACE FUNCTION f (p_first IN VARCHAR2) RETURN NUMBER IS\n"
     "BEGIN\n"
     "   RETURN 0;\n"
     "END;\n"
     "/"},
    {"ScriptStatementsAtTheMarginOneBlankLineKept", kScript, NoTweak,
     "UPDATE t\n"
     "   SET a = 1;\n"
     "\n"
     "-- next\n"
     "DELETE\n"
     "  FROM t;\n"
     "COMMIT;"},
    {"ScriptBlankLinesKeptWithoutBlocks", kScript, BlocksOnly,
     "UPDATE t\n"
     "   SET a = 1;\n"
     "\n"
     "-- next\n"
     "DELETE\n"
     "  FROM t;\n"
     "COMMIT;"},
    {"BlankLineKeptBeforeCommentsAfterTheLastStatement",
     "commit;\n\n\n-- done\n/* really */", NoTweak,
     "COMMIT;\n"
     "\n"
     "-- done\n"
     "/* really */"},
    {"FlatLayoutIsTheSingleStatementLayout",
     "begin if a > 0 then b := 1; end if; end;\n"
     "/",
     FlatLayout,
     "BEGIN IF a > 0 THEN b := 1;\n"
     "END IF;\n"
     "END;\n"
     "/"},
    {"NestedBlockAndExceptionHandlers",
     "begin declare x number; begin x := 1; exception when zero_divide then null; end; exception when others then rollback; raise; end;\n"
     "/",
     NoTweak,
     "BEGIN\n"
     "   DECLARE\n"
     "      x NUMBER;\n"
     "   BEGIN\n"
     "      x := 1;\n"
     "   EXCEPTION\n"
     "      WHEN zero_divide THEN\n"
     "         NULL;\n"
     "   END;\n"
     "EXCEPTION\n"
     "   WHEN OTHERS THEN\n"
     "      rollback;\n"
     "      raise;\n"
     "END;\n"
     "/"},
    {"LongConditionContinuesOneLevelDeeper",
     "begin if aaaaaaaaaaaaaaaa > 1 and bbbbbbbbbbbbbbbbbbbb < 2 or ccccccccccccccccccc = 3 then null; end if; end;\n"
     "/",
     NoTweak,
     "BEGIN\n"
     "   IF aaaaaaaaaaaaaaaa > 1\n"
     "      AND bbbbbbbbbbbbbbbbbbbb < 2\n"
     "      OR ccccccccccccccccccc = 3 THEN\n"
     "      NULL;\n"
     "   END IF;\n"
     "END;\n"
     "/"},
    {"SqlPlusLinesStayAsTheyAre",
     "set serveroutput on\n"
     "begin dbms_output.put_line(1); end;\n"
     "/\n"
     "show errors",
     NoTweak,
     "set serveroutput on\n"
     "BEGIN\n"
     "   dbms_output.put_line (1);\n"
     "END;\n"
     "/\n"
     "show errors"},
};

// Runs every block case through the shared layout test, each named by its first field.
INSTANTIATE_TEST_SUITE_P(Blocks, LayoutTable, ::testing::ValuesIn(kBlockCases), Name);

} // namespace
} // namespace lintaro::test
