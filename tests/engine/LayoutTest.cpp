// The layout engine as a document of behaviour: input, options, and the text a full format gives.
#include "EngineTest.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

// Option tweaks, named for what they change from the defaults.
void LeftAligned(COptions& o) { o.alignment.m_bRight = false; }
// Stores n as the parentheses spacing. The Driver rows show what each value gives: 0 writes f(a,
// b), 2 writes f( a, b ), 3 writes f ( a, b ), and the untweaked default writes f (a, b).
OptionTweak ParenSpacing(int n) {
    // The lambda captures n by value, so the returned tweak still carries the number after
    // ParenSpacing has returned and can sit in a case table.
    return [n](COptions& o) { o.parentheses.m_nSpace = n; };
}
// Sets the comma style of the SELECT column list. With 0 the comma follows an item (a, then b on
// the next line). With 2 it starts the next line with a space after it (, b). Values outside that
// range act like the nearest end: 9 lays out as 2, and -4 lays out as 0.
OptionTweak SelectComma(int n) {
    return [n](COptions& o) { o.select.m_nColumnListComma = n; };
}
// Sets the comma style of a stacked list inside parentheses. With 1 each later line starts with
// the comma. With 2 a space also follows each comma and the opening parenthesis, as in x IN (
// aaaaaaaaaa.
OptionTweak ListComma(int n) {
    return [n](COptions& o) { o.commas.m_nListComma = n; };
}
// Sets the spacing around the commas of a list kept on one line: 1 writes a ,b and 3 writes a , b.
// A value of 0 falls back to the 1 layout, as WrappedSpacingOutOfRangeTakesNearest expects.
OptionTweak WrappedComma(int n) {
    return [n](COptions& o) { o.commas.m_nSpace = n; };
}
// Runs a before b on the same options, so where both change one field, b's value is the one left.
OptionTweak Both(OptionTweak a, OptionTweak b) {
    return [a, b](COptions& o) {
        // The order matters only when a and b touch the same field; every Both in the tables
        // combines tweaks of different fields.
        a(o);
        b(o);
    };
}
// Keeps the SELECT column list on one line (SELECT a, b) instead of stacking each item under the
// first. SecondCaseTakesItsColumnAfresh relies on it so the second CASE starts on the same line as
// the first.
void WrappedSelectList(COptions& o) { o.select.m_bSelectColumnListStyle = true; }
void RemoveComments(COptions& o) { o.comments.m_bRemoveComments = true; }

// One test body is shared by every LayoutCase table below. GetParam yields the row of the current
// instantiation, and the streamed input tells which row failed when the full format and the
// expected text differ.
TEST_P(LayoutTable, FullFormat) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(FormatText(c.input, c.tweak), c.expected) << "input: " << c.input;
}

// ---- The driver, parentheses and the finishing step ----

const LayoutCase kDriverCases[] = {
    {"PlainTokensOneSpaceApart", "x+y * z", NoTweak, "x + y * z"},
    {"QualifiedNamesKeepTheirDots", "t . c, a.b", ParenSpacing(0), "t.c, a.b"},
    {"CallDefaultSpacing", "f(a,b)", NoTweak, "f (a, b)"},
    {"CallCompact", "f(a,b)", ParenSpacing(0), "f(a, b)"},
    {"CallSpaceInside", "f(a,b)", ParenSpacing(2), "f( a, b )"},
    {"CallSpaceBeforeAndInside", "f(a,b)", ParenSpacing(3), "f ( a, b )"},
    {"NestedGroupSpaceInside", "f((a))", ParenSpacing(2), "f( ( a ) )"},
    {"WrappedCommaSpaceBefore", "f(a,b)", WrappedComma(1), "f (a ,b)"},
    {"WrappedCommaSpaceBeforeAndAfter", "f(a,b)", WrappedComma(3), "f (a , b)"},
    {"ShortListStaysWrapped", "x in (1, 2, 3)", NoTweak, "x IN (1, 2, 3)"},
    {"GroupOf49CharactersWrapped", "x in (aaaaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbbbbbbb)", NoTweak,
     "x IN (aaaaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbbbbbbb)"},
    {"GroupOf50CharactersStacked", "x in (aaaaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbbbbbbbb)", NoTweak,
     "x IN (aaaaaaaaaaaaaaaaaaaaaa,\n       bbbbbbbbbbbbbbbbbbbbbbbbbb)"},
    {"GroupAtColumn99Wrapped", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx in (a, b)", NoTweak, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx IN (a, b)"},
    {"GroupAtColumn100Stacked", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx in (a, b)", NoTweak,
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx IN (a,\n"
     "                                                                                                       b)"},
    {"StackedListLaterItemsOneRight", "x in (aaaaaaaaaa, bbbbbbbbbb, cccccccccc, dddddddddd, eeeeeeeeee)", NoTweak,
     "x IN (aaaaaaaaaa,\n       bbbbbbbbbb,\n       cccccccccc,\n       dddddddddd,\n       eeeeeeeeee)"},
    {"StackedListCompactLinesUp", "x in (aaaaaaaaaa, bbbbbbbbbb, cccccccccc, dddddddddd, eeeeeeeeee)",
     ParenSpacing(0),
     "x IN(aaaaaaaaaa,\n     bbbbbbbbbb,\n     cccccccccc,\n     dddddddddd,\n     eeeeeeeeee)"},
    {"StackedListBeforeComma", "x in (aaaaaaaaaa, bbbbbbbbbb, cccccccccc, dddddddddd, eeeeeeeeee)", ListComma(1),
     "x IN (aaaaaaaaaa\n      ,bbbbbbbbbb\n      ,cccccccccc\n      ,dddddddddd\n      ,eeeeeeeeee)"},
    {"StackedListBeforeCommaWithSpace", "x in (aaaaaaaaaa, bbbbbbbbbb, cccccccccc, dddddddddd, eeeeeeeeee)",
     ListComma(2),
     "x IN ( aaaaaaaaaa\n      , bbbbbbbbbb\n      , cccccccccc\n      , dddddddddd\n      , eeeeeeeeee)"},
    {"StackedListBeforeCommaWithSpaceCompact",
     "x in (aaaaaaaaaa, bbbbbbbbbb, cccccccccc, dddddddddd, eeeeeeeeee)", Both(ListComma(2), ParenSpacing(0)),
     "x IN( aaaaaaaaaa\n    , bbbbbbbbbb\n    , cccccccccc\n    , dddddddddd\n    , eeeeeeeeee)"},
    {"ListCommaCorrectionMovesOnlyCommaLines",
     "x in (aaaaaaaaaa, bbbbbbbbbb, cccccccccc, dddddddddd, eeeeeeeeee)",
     Both(ListComma(1), [](COptions& o) { o.commas.m_nListCommaCorrection = 2; }),
     "x IN (aaaaaaaaaa\n        ,bbbbbbbbbb\n        ,cccccccccc\n        ,dddddddddd\n        ,eeeeeeeeee)"},
    {"UnclosedParenthesisKeepsEveryToken", "select f(a, (b from t", NoTweak, "SELECT f (a, (b FROM t"},
    {"UnmatchedCloseKeepsTheRestOnItsLine", "a) b\nc", NoTweak, "a) b c"},
    {"CloseFirstKeepsEverything", ") select a\nfrom t", NoTweak, ") SELECT a FROM t"},
    {"CommentsRemovedAfterUnmatchedClose", ") a /* x */ b -- y\nc", RemoveComments, ") a b c"},
    {"HintsKeptAfterUnmatchedClose", ") a /*+ x */ b", RemoveComments, ") a /*+ x */ b"},
    {"CloseSpacedInside", "x) y", ParenSpacing(3), "x ) y"},
    {"EmptyInputEmptyOutput", "   \n  ", NoTweak, ""},
    {"ParenthesisedFirstItemCountsOnce", "select (a) + b, c from t", NoTweak,
     "SELECT (a) + b\n      ,c\n  FROM t"},
};

// Registers each driver row as its own FullFormat test under the Driver prefix, with Name as the
// name generator gtest calls per row. The rows named for 49 and 50 characters, and for columns 99
// and 100, mark where a group on one line turns into a stacked one. Stacked items after x IN ( put
// the first item at column 6 and the rest at column 7, while ParenSpacing(0) lines them all up at
// column 5.
INSTANTIATE_TEST_SUITE_P(Driver, LayoutTable, ::testing::ValuesIn(kDriverCases), Name);

// ---- Clause keywords and statement alignment ----

const LayoutCase kClauseCases[] = {
    {"SelectWhereAnd", "select a from t where x = 1 and y = 2", NoTweak,
     "SELECT a\n  FROM t\n WHERE x = 1\n   AND y = 2"},
    {"SelectWhereAndLeft", "select a from t where x = 1 and y = 2", LeftAligned,
     "SELECT a\nFROM   t\nWHERE  x = 1\nAND    y = 2"},
    {"Insert", "insert into t (a) values (1)", NoTweak, "INSERT\n  INTO t (a)\nVALUES (1)"},
    {"InsertLeft", "insert into t (a) values (1)", LeftAligned, "INSERT\nINTO   t (a)\nVALUES (1)"},
    {"Update", "update t set a = 1 where b = 2", NoTweak, "UPDATE t\n   SET a = 1\n WHERE b = 2"},
    {"Delete", "delete from t where b = 2", NoTweak, "DELETE\n  FROM t\n WHERE b = 2"},
    {"BetweenAndEndsUnderBetween", "select a from t where x between 1 and 2 and y = 3", NoTweak,
     "SELECT a\n  FROM t\n WHERE x BETWEEN 1\n             AND 2\n   AND y = 3"},
    {"JoinKeywordsStartLines", "select a from t1 left outer join t2 on t1.x = t2.x join t3 on t3.y = t1.y",
     NoTweak,
     "SELECT a\n  FROM t1\n  LEFT\n OUTER JOIN t2\n    ON t1.x = t2.x JOIN t3\n    ON t3.y = t1.y"},
    {"LongKeywordStartsAtColumnZero", "select a from t intersect select b from u", NoTweak,
     "SELECT a\n  FROM t\nINTERSECT\nSELECT b\n  FROM u"},
    {"UnionLeft", "select a from t union all select b from u", LeftAligned,
     "SELECT a\nFROM   t\nUNION ALL\nSELECT b\nFROM   u"},
    {"SecondStatementAtTheMargin", "select 1 from dual; update t set a = 1;", NoTweak,
     "SELECT 1\n  FROM dual;\nUPDATE t\n   SET a = 1;"},
    {"SecondStatementLeft", "select 1 from dual; update t set a = 1;", LeftAligned,
     "SELECT 1\nFROM   dual;\nUPDATE t\nSET    a = 1;"},
    {"ForUpdateStaysOnLine", "select a from t for update", NoTweak, "SELECT a\n  FROM t FOR UPDATE"},
    {"ViewTakesColumnFromItsSelect", "create view v as select a from t", NoTweak,
     "CREATE view v AS SELECT a\n                   FROM t"},
    {"Merge", "merge into t using s on (t.a = s.a) when matched then update set b = 1", NoTweak,
     "MERGE\n  INTO t USING s\n    ON (t.a = s.a)\n  WHEN matched THEN UPDATE\n   SET b = 1"},
    {"OrderBy", "select a from t where a = 1 order by b", NoTweak,
     "SELECT a\n  FROM t\n WHERE a = 1\n ORDER BY b"},
    {"With", "with q as (select 1 from dual) select * from q", NoTweak,
     "  WITH  q\n    AS (SELECT 1\n          FROM dual)\nSELECT *\n  FROM q"},
    {"WithLeft", "with q as (select 1 from dual) select * from q", LeftAligned,
     "WITH    q\nAS     (SELECT 1\n        FROM   dual)\nSELECT *\nFROM   q"},
    {"WithWithoutNewLineBeforeAs", "with q as (select 1 from dual) select * from q",
     [](COptions& o) { o.select.m_bNewLineBeforeAsKeyword = false; },
     "  WITH  q AS (SELECT 1\n                FROM dual)\nSELECT *\n  FROM q"},
    {"WithTwoItems", "with a as (select 1 from dual), b as (select 2 from dual) select * from a, b", NoTweak,
     "  WITH  a\n    AS (SELECT 1\n          FROM dual)\n      , b\n    AS (SELECT 2\n          FROM dual)\n"
     "SELECT *\n  FROM a\n      ,b"},
    {"SetOperatorBetweenGroups", "(select a from t) union (select b from u)", NoTweak,
     "(SELECT a\n   FROM t)\nUNION (SELECT b\n         FROM u)"},
    {"ConnectBy", "select a from t start with x = 1 connect by prior a = b", NoTweak,
     "SELECT a\n  FROM t\n START WITH x = 1\n       CONNECT BY PRIOR a = b"},
    {"ConnectByLeft", "select a from t start with x = 1 connect by prior a = b", LeftAligned,
     "SELECT a\nFROM   t\nSTART  WITH x = 1\n       CONNECT BY PRIOR a = b"},
    {"BulkCollectIntoBreaksSelectList", "select a bulk collect into b from t", NoTweak,
     "SELECT a\n  BULK COLLECT\n  INTO b\n  FROM t"},
    {"AndInSelectListFilledUnderLeft", "select a and b from t", LeftAligned, "SELECT a AND    b\nFROM   t"},
    {"ConditionInParenthesesBreaksAtLevelColumn", "select x from t where (a = 1 or b = 2)", NoTweak,
     "SELECT x\n  FROM t\n WHERE (a = 1\n         OR b = 2)"},
    {"AnalyticOrderByInsideGroup", "select row_number() over (order by a) from t", NoTweak,
     "SELECT ROW_NUMBER () OVER (ORDER BY a)\n  FROM t"},
    {"SelectInsidePlsqlBlock", "begin select a into b from t; end;", NoTweak,
     "BEGIN\n   SELECT a\n     INTO b\n     FROM t;\nEND;"},
    {"GroupByHaving", "select a, count(*) from t group by a having count(*) > 1", NoTweak,
     "SELECT a\n      ,COUNT (*)\n  FROM t\n GROUP BY a\nHAVING COUNT (*) > 1"},
};

// Under right alignment, clause keywords end where SELECT ends, so FROM gets two spaces before it
// and AND three. LeftAligned starts them at column 0 and pads each to seven characters (FROM plus
// three spaces). A keyword longer than SELECT, such as INTERSECT, starts at column 0 on its own
// line.
INSTANTIATE_TEST_SUITE_P(Clauses, LayoutTable, ::testing::ValuesIn(kClauseCases), Name);

// ---- Lists and commas ----

const LayoutCase kListCases[] = {
    {"SelectAndFromListsStacked", "select a, b from t1, t2", NoTweak,
     "SELECT a\n      ,b\n  FROM t1\n      ,t2"},
    {"SelectAfterComma", "select a, b from t1, t2", SelectComma(0),
     "SELECT a,\n       b\n  FROM t1\n      ,t2"},
    {"SelectBeforeCommaWithSpace", "select a, b from t1, t2", SelectComma(2),
     "SELECT  a\n      , b\n  FROM t1\n      ,t2"},
    {"SelectCorrectionMovesFirstItemAndCommas", "select a, b from t",
     [](COptions& o) { o.select.m_nAlignColumnListCorrection = 2; }, "SELECT   a\n        ,b\n  FROM t"},
    {"SelectWrapped", "select a, b from t", WrappedSelectList, "SELECT a, b\n  FROM t"},
    {"SelectWrappedSpaceBefore", "select a, b from t", Both(WrappedSelectList, WrappedComma(1)),
     "SELECT a ,b\n  FROM t"},
    {"DistinctAligned", "select distinct a, b from t",
     [](COptions& o) { o.select.m_bAlignColumnsAfterDistinct = true; },
     "SELECT DISTINCT a\n               ,b\n  FROM t"},
    {"DistinctNotAligned", "select distinct a, b from t", NoTweak, "SELECT DISTINCT a\n      ,b\n  FROM t"},
    {"DistinctBeforeCommaWithSpace", "select distinct a, b from t", SelectComma(2),
     "SELECT  DISTINCT a\n      , b\n  FROM t"},
    {"FromAfterComma", "select a from t1, t2", [](COptions& o) { o.select.m_nFromListComma = 0; },
     "SELECT a\n  FROM t1,\n       t2"},
    {"FromWrapped", "select a from t1, t2", [](COptions& o) { o.select.m_bFromClauseStyle = true; },
     "SELECT a\n  FROM t1, t2"},
    {"GroupByStacked", "select a from t group by a, b", NoTweak,
     "SELECT a\n  FROM t\n GROUP BY a\n         ,b"},
    {"GroupByBeforeCommaWithSpace", "select a from t group by a, b",
     [](COptions& o) { o.select.m_nGroupByListComma = 2; },
     "SELECT a\n  FROM t\n GROUP BY  a\n         , b"},
    {"OrderByWrapped", "select a from t order by a, b desc",
     [](COptions& o) { o.select.m_bOrderByClauseStyle = true; },
     "SELECT a\n  FROM t\n ORDER BY a, b DESC"},
    {"OrderByCorrection", "select a from t order by a, b",
     [](COptions& o) { o.select.m_nAlignOrderByListCorrection = 1; },
     "SELECT a\n  FROM t\n ORDER BY  a\n          ,b"},
    {"WithListAfterComma", "with a as (select 1 from dual), b as (select 2 from dual) select 1 from a",
     [](COptions& o) { o.select.m_nWithListComma = 0; },
     "  WITH a\n    AS (SELECT 1\n          FROM dual),\n       b\n    AS (SELECT 2\n          FROM dual)\n"
     "SELECT 1\n  FROM a"},
    {"ConcatenationBreaksAtSelectItemColumn", "select a || b || c from t", NoTweak,
     "SELECT a\n       || b\n       || c\n  FROM t"},
    {"ConcatenationBreaksAtLevelColumn", "x := a || b;", NoTweak, "x := a\n  || b;"},
    {"UpdateSetListStackedOnLevelColumn", "update t set a = 1, b = 2", NoTweak,
     "UPDATE t\n   SET a = 1,\n b = 2"},
    {"UpdateSetListCompactStaysOnLine", "update t set a = 1, b = 2", ParenSpacing(0),
     "UPDATE t\n   SET a = 1, b = 2"},
    {"UpdateSetListSpaceInsideStaysOnLine", "update t set a = 1, b = 2", ParenSpacing(2),
     "UPDATE t\n   SET a = 1, b = 2"},
    {"CommaStyleOutOfRangeTakesNearest", "select a, b from t", SelectComma(9),
     "SELECT  a\n      , b\n  FROM t"},
    {"CommaStyleNegativeTakesNearest", "select a, b from t", SelectComma(-4),
     "SELECT a,\n       b\n  FROM t"},
    {"WrappedSpacingOutOfRangeTakesNearest", "f(a,b,c)", WrappedComma(0), "f (a ,b ,c)"},
};

// Under the defaults each later item starts a line with its comma at column 6, so b lands at
// column 7 under a. A column-list correction of 2 moves both, putting a at column 9 and the comma
// at column 8. The UPDATE SET rows show the same list staying on one line once ParenSpacing is 0
// or 2.
INSTANTIATE_TEST_SUITE_P(Lists, LayoutTable, ::testing::ValuesIn(kListCases), Name);

// ---- CASE expressions ----

const LayoutCase kCaseCases[] = {
    {"CaseDefaults", "select case when a = 1 then 'x' else 'y' end from t", NoTweak,
     "SELECT CASE\n         WHEN a = 1\n         THEN 'x'\n         ELSE 'y'\n       END\n  FROM t"},
    {"WhenThenSameLine", "select case when a = 1 then 'x' else 'y' end from t",
     [](COptions& o) { o.caseExpr.m_bCaseWhenThenInSameLine = true; },
     "SELECT CASE\n         WHEN a = 1 THEN 'x'\n         ELSE 'y'\n       END\n  FROM t"},
    {"ThenIndentedFromWhen", "select case when a = 1 then 'x' end from t",
     [](COptions& o) { o.caseExpr.m_nIdentThenFromWhen = 2; },
     "SELECT CASE\n         WHEN a = 1\n           THEN 'x'\n       END\n  FROM t"},
    {"NegativeIndentDropsOnlyItsOwnRun", "select case when a = 1 then 'x' end from t",
     [](COptions& o) {
         // With -3, WHEN lands at column 7, directly under CASE rather than left of it, where the
         // default puts it at column 9.
         o.caseExpr.m_nIdentCaseFromSwitch = -3;
         // THEN is still placed from WHEN, one column right at column 8, so the negative value
         // moved only the WHEN run.
         o.caseExpr.m_nIdentThenFromWhen = 1;
     },
     "SELECT CASE\n       WHEN a = 1\n        THEN 'x'\n       END\n  FROM t"},
    {"AndInsideCaseStaysOnLine", "select case when a = 1 and b = 2 then 1 end from t", NoTweak,
     "SELECT CASE\n         WHEN a = 1 AND b = 2\n         THEN 1\n       END\n  FROM t"},
    {"SecondCaseTakesItsColumnAfresh", "select case when a then 1 end c1, case when b then 2 end c2 from t",
     WrappedSelectList,
     "SELECT CASE\n         WHEN a\n         THEN 1\n       END c1, CASE\n                 WHEN b\n"
     "                 THEN 2\n               END c2\n  FROM t"},
    {"NestedCaseWithoutParentheses",
     "select case when a then case when b then 1 else 2 end else 3 end from t", NoTweak,
     "SELECT CASE\n         WHEN a\n         THEN CASE\n         WHEN b\n         THEN 1\n         ELSE 2\n"
     "       END ELSE 3 END\n  FROM t"},
    {"CaseInParenthesesHasItsOwnLevel", "select (case when a then 1 end) from t", NoTweak,
     "SELECT (CASE\n          WHEN a\n          THEN 1\n        END)\n  FROM t"},
    {"EndWithoutCaseIsAWord", "begin null; end;", NoTweak, "BEGIN\n   NULL;\nEND;"},
};

// By default WHEN, THEN and ELSE sit two columns right of CASE (column 9 after SELECT CASE at
// column 7) and END sits under CASE. A CASE nested without parentheses reuses the outer column.
// One inside parentheses measures from its own column, one further right.
INSTANTIATE_TEST_SUITE_P(Case, LayoutTable, ::testing::ValuesIn(kCaseCases), Name);

// ---- Comments ----

const LayoutCase kCommentCases[] = {
    {"LineCommentStaysAfterItsItem", "select a -- note\n, b from t", NoTweak,
     "SELECT a -- note\n      ,b\n  FROM t"},
    {"CommentAloneOnItsLine", "select a,\n/* c */\nb from t", NoTweak,
     "SELECT a\n      ,\n       /* c */\n       b\n  FROM t"},
    {"CommentFirstHasNoSeparatorBefore", "/* c */ select 1 from dual", NoTweak,
     "/* c */ SELECT 1\n          FROM dual"},
    {"RemovedWithItsSeparators", "select a /* x */ from t", RemoveComments, "SELECT a\n  FROM t"},
    {"HintKeptWhenRemoving", "select /*+ full(t) */ a from t", RemoveComments,
     "SELECT /*+ full(t) */        a\n  FROM t"},
    {"HintRemovedWhenAsked", "select /*+ full(t) */ a from t",
     [](COptions& o) {
         // Both flags are set because with m_bRemoveComments alone the hint survives, as
         // HintKeptWhenRemoving expects.
         o.comments.m_bRemoveComments = true;
         o.comments.m_bDontRemoveHints = false;
     },
     "SELECT a\n  FROM t"},
    {"LineHintKept", "select a --+ rule\nfrom t", RemoveComments, "SELECT a --+ rule\n  FROM t"},
    {"LineCommentRemoved", "select a -- note\nfrom t", RemoveComments, "SELECT a\n  FROM t"},
    {"NewLineBeforeComment", "select a /* c */ from t",
     [](COptions& o) { o.comments.m_bCommentsOnNewLineBefore = true; },
     "SELECT a\n       /* c */\n  FROM t"},
    {"NewLineAfterComment", "x /* c */ y",
     [](COptions& o) { o.comments.m_bCommentsOnNewLineAfter = true; }, "x /* c */\n  y"},
    {"NotLikeInput", "x\n/* c */\ny",
     [](COptions& o) { o.comments.m_bCommentsOnNewLineLikeInInputSQL = false; }, "x /* c */   y"},
    {"CommentOnOwnLineAtLevelColumn", "x\n/* c */\ny", NoTweak, "x\n /* c */\n  y"},
    {"LikeInputWithoutColumnStaysOnLine", "x\n/* c */\ny", ParenSpacing(0), "x /* c */\n y"},
    {"BlockCommentKeepsItsLines", "select a /* one\n   two */ from t", NoTweak,
     "SELECT a /* one\n   two */\n  FROM t"},
};

INSTANTIATE_TEST_SUITE_P(Comments, LayoutTable, ::testing::ValuesIn(kCommentCases), Name);

// ---- The engine's own text, before the left margin ----

// A statement begins at the margin, whatever space the rules put before its first token.
TEST(LayoutText, StatementBeginsAtTheMargin) {
    // ParenSpacing(3) would put a space before the opening parenthesis, but at the start of a
    // statement that space is not written, so 2 and 3 both give ( a ).
    EXPECT_EQ(LayoutOnly("(a)", ParenSpacing(2)), "( a )");
    EXPECT_EQ(LayoutOnly("(a)", ParenSpacing(3)), "( a )");
    EXPECT_EQ(LayoutOnly("(a)", NoTweak), "(a)");
    // The same holds for an unmatched closing parenthesis first in the text: the space
    // ParenSpacing(3) puts before ) is dropped.
    EXPECT_EQ(LayoutOnly(") x", ParenSpacing(3)), ") x");
    // After the ; the second statement starts a new line at column 0, whatever spacing list-comma
    // style 2 adds elsewhere.
    EXPECT_EQ(LayoutOnly("x; y", [](COptions& o) { o.commas.m_nListComma = 2; }), "x;\ny");
}

// The spaces the rules write after a token (a comment's column, the line after a ";") never end
// a line.
TEST(LayoutText, LinesEndWithoutLayoutSpaces) {
    // The text ends right at the final ;, though the rules write spaces after it for a following
    // line.
    EXPECT_EQ(LayoutOnly("select 1 from dual;"), "SELECT 1\n  FROM dual;");
    // A line comment that ends the text is followed by nothing, not by the spaces for its column.
    EXPECT_EQ(LayoutOnly("select a -- c"), "SELECT a -- c");
    EXPECT_EQ(LayoutOnly("select a /* c */ from t"), "SELECT a /* c */\n  FROM t");
}

// ---- Depth ----

TEST(LayoutDepth, ModerateNestingLaidOutByTheRules) {
    // At 150 levels with default spacing, no space goes between nested parentheses and nothing is
    // stacked, so the output must equal the input character for character.
    const std::string nested = std::string(150, '(') + "1" + std::string(150, ')');
    EXPECT_EQ(FormatText(nested), nested);
}

// The text without its spaces and line feeds, in upper case: what a layout must keep.
std::string TokensOnly(const std::string& text) {
    // Spaces and line feeds are dropped and every other character is upper-cased. A layout that
    // only moves blanks and upper-cases words therefore gives the same string as its input.
    std::string kept;
    // The unsigned char cast keeps characters with the high bit set out of the negative values
    // std::toupper does not accept.
    for (char c : text)
        if (c != ' ' && c != '\n')
            kept += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return kept;
}

// Each input is 10000 parentheses deep: balanced around 1, left unclosed after a select list, or
// 10000 unmatched closes before y. The test ends only if FormatText returns for each, and then
// every non-blank character must come back.
TEST(LayoutDepth, DeepNestingKeepsEveryTokenAndFinishes) {
    for (const std::string& input :
         {std::string(10000, '(') + "1" + std::string(10000, ')') + " x",
          "select " + std::string(10000, '(') + "a, b", std::string(10000, ')') + " y"})
        EXPECT_EQ(TokensOnly(FormatText(input)), TokensOnly(input));
}

// The input is 255 characters: 7 for select, 11 per group, 1 for the number, 20 closes and 7 for
// from t. The 500000 bound leaves ample room for spacing but fails if spaces multiply with nesting
// depth.
TEST(LayoutDepth, CommentsInGroupsOnOneLineDoNotMultiplyTheLine) {
    // The list-length and right-margin limits out of reach keep every group on the line; the
    // spaces after each comment reach the column of the comment before, and the next group lines
    // up after them. The twenty comments' runs would write three million spaces.
    std::string input = "select ";
    // Each pass opens one more f( without closing it, so the comment written in pass i sits i + 1
    // groups deep.
    for (int i = 0; i < 20; ++i)
        input += "f(a /*c*/, ";
    // These twenty closing parentheses close every group the loop opened, so the statement is
    // balanced before from t.
    input += "1" + std::string(20, ')') + " from t";
    const std::string out = FormatText(input, [](COptions& o) {
        // Margins this large keep every group on one line, so the comment columns pile up along a
        // single line instead of restarting on new ones.
        o.commas.m_nRightMargin = 100000;
        o.commas.m_nStackedWrappedLength = 100000;
        // With this off, a comment does not take a line of its own, so each stays inside its group
        // on the one line.
        o.comments.m_bCommentsOnNewLineLikeInInputSQL = false;
    });
    // Bounds the size instead of fixing the exact text, since only the growth is at stake here.
    EXPECT_LT(out.size(), 500000u);
    EXPECT_EQ(TokensOnly(out), TokensOnly(input));
}

// ---- Whole statements ----

struct GoldenCase {
    // Also becomes the test's name once dashes turn into underscores, so it must be unique within
    // kGoldenCases.
    const char* name;  // the result is golden/<name>.expected.sql
    // Several rows may share one input formatted under different tweaks, as query and plsql-block
    // do.
    const char* input; // golden/<input>.sql
    OptionTweak tweak;
};

// A fixture with no members of its own; it exists so TEST_P and INSTANTIATE_TEST_SUITE_P have a
// GoldenCase-parameterised suite.
class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, MatchesExpectedFile) {
    // One folder holds both the input .sql files and the .expected.sql results.
    const std::string folder = std::string(LINTARO_GOLDEN_DIR) + "/";
    std::string expected = ReadFile(folder + GetParam().name + ".expected.sql");
    // Only one trailing line feed is removed. The empty check keeps back() from being called on an
    // empty string, which is undefined.
    if (!expected.empty() && expected.back() == '\n')
        expected.pop_back(); // the files end with a line feed; a full format does not
    EXPECT_EQ(FormatText(ReadFile(folder + GetParam().input + ".sql"), GetParam().tweak), expected);
}

// Each row pairs an expected file with an input and a tweak; query and plsql-block each appear
// twice, once per layout.
const GoldenCase kGoldenCases[] = {
    {"query", "query", NoTweak},
    {"query-left", "query", LeftAligned},
    {"merge", "merge", NoTweak},
    {"insert-select", "insert-select", NoTweak},
    {"update-subquery", "update-subquery", NoTweak},
    {"plsql-block", "plsql-block", NoTweak},
    {"plsql-block-flat", "plsql-block", FlatLayout},
};

// gtest accepts only letters, digits and underscores in parameter names, so the generator copies
// the row's name and swaps each - for _, turning query-left into query_left.
INSTANTIATE_TEST_SUITE_P(Statements, Golden, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace lintaro::test
