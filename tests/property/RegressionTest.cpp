// Inputs that once broke a property, with the options that showed it, each in the mode it names.
#include "PropertyRun.h"

#include "engine/SQLParser.h"
#include "support/OptionProbes.h"
#include "support/OracleLexer.h"
#include "support/SqlOracle.h"
#include "support/TextCodec.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

struct Regression {
    const char* name;
    RunMode mode;
    const char16_t* input;
    const char* options;
};

const Regression kRegressions[] = {
    // After a ")" that closes nothing, the rest of the statement is appended token by token and
    // comment removal no longer applies.
    {"BlockCommentAfterUnmatchedParenthesis", RunMode::Format,
     u"select a from t) /* note */ where b = 1", "CComments.m_bRemoveComments=1"},
    {"LineCommentAfterUnmatchedParenthesis", RunMode::Format, u")--",
     "CComments.m_bRemoveComments=1"},
    // A colon once took the token after it into a bind variable whatever its kind: a literal was
    // then cased as a bind variable, and a comment escaped removal. The colon now stays a
    // separator before a literal, quoted name or comment.
    {"LiteralAfterBindColonKeepsCase", RunMode::Format, u"select :'Abc' from t",
     "CCapitalisation.m_nBindVars=0"},
    {"QuotedNameAfterBindColonKeepsCase", RunMode::Format, u"select : \"Abc\" from t",
     "CCapitalisation.m_nBindVars=0"},
    {"CommentAfterBindColonRemoved", RunMode::Format, u"select a from t where b = : /* note */ 1",
     "CComments.m_bRemoveComments=1"},
    // Colons were joined in pairs, so that in "::a" the a lost the colon Oracle reads with it.
    {"BindVariableAfterARunOfColons", RunMode::Format, u"select b::c, x::::a from t", ""},
    // Comparison characters are joined in pairs from the left: in a run of three or more the
    // pairs may differ from Oracle's split, which is no operator either way.
    {"RunOfComparisonCharacters", RunMode::Format, u"select a from t where a !!= b", ""},
    // An operator character written apart from the one before it and together with the one after
    // it belongs to the operator Oracle reads with the one after it: ": =>" is : and =>.
    {"OperatorWrittenTogetherWithTheNext", RunMode::Format,
     u"select f(a : =>1, b < <=2, c | ||3, d = <>4) from t", ""},
    {"OperatorAfterAnotherCharacterWrittenTogether", RunMode::Format,
     u"select a |:||b, c !<=d, e :=>f from t", ""},
    {"NumberOrRangeAfterAColon", RunMode::Format, u"select a :.1, b :..c from t", ""},
    {"DecimalAfterAColon", RunMode::Format, u"select a : 2.5, b : 2.x, c :1..2, d :2.5 from t", ""},
    // Dots written apart were joined, making Oracle's range operator of two of them.
    {"DotsWrittenApart", RunMode::Format, u"select a . . b, c. .. d from t", ""},
    {"DotsApartAfterAnUnmatchedParenthesis", RunMode::Format, u"select a) . . b", ""},
    {"DotsWithARemovedCommentBetween", RunMode::Format, u"select a./* c */.b from t",
     "CComments.m_bRemoveComments=1"},
    // ...and a dot written apart from a number beside it, which would take it in: "3 .x" is not
    // "3." and x, nor "x. 5" x and ".5".
    {"NumberThenDotWrittenApart", RunMode::Format, u"select a from t where b > 3\n.x, 3 .. 5", ""},
    {"DotThenNumberWrittenApart", RunMode::Format, u"select x1 . 5, y. 6, z.7 from t", ""},
    {"NumberInAWordThenDotWrittenApart", RunMode::Format, u"select \f12 .x, y1 . z from t", ""},
    {"BindVariableThenDot", RunMode::Format, u"select x : 7\u001301.p from t", ""},
    // A colon joined to a dot by rule was taken for a bind variable's name, so a dot on the next
    // line joined it and made the range operator.
    {"ColonAndDotThenADotApart", RunMode::Format, u":.\n./", ""},
    {"ColonAndDotThenANumberApart", RunMode::Format, u"select a :. 5 from t", ""},
    // A dot was always let join a bind variable before it, but Oracle reads «:\111» (\1 is no
    // character of a name) as a colon, the \1 and the number 11, which a dot from the next line
    // turned into «11.». Whether the dot touched the name in the input decides now, also for a
    // colon joined to its name across a blank.
    {"BindVariableThenADotApart", RunMode::Format, u":\u000111\n.-", ""},
    {"BindVariableAcrossABlankThenADot", RunMode::Format, u"select : \u000111.x from t", ""},
    // A colon took in a number with a signed exponent written apart from it: «: 5e-3» became
    // «:5e-3», which Oracle reads as the bind variable :5e, a minus and 3.
    {"ColonBeforeANumberWithASignedExponent", RunMode::Format, u"select a : 5e-3, b :1e+2 from t",
     ""},
    // A letter written apart from the point of a number was joined to it: «0. d» became «0.d»,
    // which Oracle reads as a binary double.
    {"TypeLetterAfterTheDotOfANumber", RunMode::Format,
     u"select 0. d, 1. f, 2. e5, 3 . d, t1. d, 4.d from t", ""},
    // An apostrophe in a SQL*Plus line was taken for an open literal, so the line break before a
    // command word that the layout made could not be joined again.
    {"CommandWordAfterASqlPlusLineWithAnApostrophe", RunMode::Format,
     u"prompt it's\nselect a from t; commit; exit\n", ""},
    // A number with a signed exponent after a character Oracle does not take into names was
    // split at its sign: "@5e-3" became "@5e - 3".
    {"ExponentAfterAStrayCharacter", RunMode::Format, u"select a ** @5e-3, b5e-3 from t", ""},
    // A removed comment once left a command word alone on its line, which SQL*Plus then runs.
    {"CommentAfterACommandWord", RunMode::Format, u"select 1 from dual;\nREM/* note */\nexit--x\n",
     "CComments.m_bRemoveComments=1"},
    {"CommentAfterACommandWordRunIntoAParenthesis", RunMode::Format,
     u"select 1 from dual;\nsho(, a /* note */", "CComments.m_bRemoveComments=1"},
    // A removed comment once left a "/" alone on its line, which SQL*Plus runs as its own.
    {"CommentAfterALoneSlash", RunMode::Format, u" //* note */\nselect 1 from dual",
     "CComments.m_bRemoveComments=1"},
    {"CommentAfterALoneSlashInAFlatTail", RunMode::Format, u"a)\n/ -- note\n",
     "CComments.m_bRemoveComments=1"},
    {"CommentAfterALoneSlashBelowALineComment", RunMode::Format, u"a--b\n/ /* x\nb",
     "CComments.m_bRemoveComments=1"},
    {"LineCommentAfterALoneSlash", RunMode::Format, u"|\n/--\n'", "CComments.m_bRemoveComments=1"},
    {"CommentAfterALoneSlashBeforeACommentOverTheLineEnd", RunMode::Format, u"//**//*\n*/d",
     "CComments.m_bRemoveComments=1"},
    {"CommentBeforeALoneSlashAndACommentOverTheLineEnd", RunMode::Format, u"/**///*\n*/c",
     "CComments.m_bRemoveComments=1"},
    // A colon at the end of a line took the token below into a bind variable, which then seemed
    // to stand on the colon's line: the comment guarding a "/" below went, or one after «`/»
    // stayed as if it guarded a lone "/".
    // A "/" on a line that begins inside a comment was taken for no "/" line, but with that
    // comment removed the "/" could begin a line of the output, alone once the comment after it
    // went too.
    {"CommentAfterASlashOnALineBeginningInARemovedComment", RunMode::Format,
     u"/**//--\n/*\n*///*", "CComments.m_bRemoveComments=1"},
    {"CommentAfterASlashBelowAColon", RunMode::Format, u":\n//*", "CComments.m_bRemoveComments=1"},
    {"CommentAfterAWordAndASlashBelowAColon", RunMode::Format, u":\n`//*",
     "CComments.m_bRemoveComments=1"},
    // ...but a line that begins inside an earlier comment that stays (a hint) is no "/" line.
    {"CommentAfterASlashOnACommentsLastLine", RunMode::Format,
     u"a /*+ x\n*/ / /**/--b\n", "CComments.m_bRemoveComments=1"},
    // The first item's alignment spaces once came after a dot that began the item, parting it
    // from the dot or number it joins.
    {"FirstItemBeginningWithADot", RunMode::Format, u"select a from t order by ..... x, .5",
     "CSelect.m_nAlignOrderByListCorrection=3"},
    // A character that is neither a separator nor part of a name, such as "]", once hid the n of
    // an N'...' literal in a word before it; the layout then set the n apart from its literal.
    {"NationalLiteralAfterStrayCharacter", RunMode::Format, u"select a, ]n'text' from t", ""},
    {"QuoteLiteralAfterStrayCharacter", RunMode::Format, u"select a, ?q'[it's]' from t", ""},
    // ...but after a colon the letter names a bind variable, as Oracle reads it.
    {"BindVariableBeforeALiteral", RunMode::Format, u"select :n'x', :q'[y]' from t", ""},

    // Output that a second run with the same options changed.
    // A blank line counted as indentation 0, and the final line feed got the margin: the text
    // moved right on every run and gained a line of spaces.
    {"DetectedMarginOverABlankLine", RunMode::Capitalise, u"    select a\n\n    from t\n",
     "CGeneral.m_bAutoDetectLeftMargin=1"},
    {"MarginOverOnlyCommandLines", RunMode::Capitalise, u"Rem x\n\nSET ECHO ON\n",
     "CGeneral.m_nLeftMargin=4"},
    // An unterminated comment at the end took the spaces written after it.
    {"UnterminatedCommentAtTheEnd", RunMode::Format, u"x/*", ""},
    {"SpacesAfterACommentThatEndsTheText", RunMode::Format, u"select a -- c", ""},
    // A hint before a statement left the spaces of the statement before after it.
    {"HintBeforeInsert", RunMode::Format,
     u"select a from t; /*+ append */ insert into t values (1);", ""},
    // A comment after a ";" moved to a line of its own, then to another column.
    {"CommentAfterTheLastSemicolon", RunMode::Format, u"end loop;  --c1\nx := 1;", ""},
    {"CommentAfterAStackedComma", RunMode::Format,
     u"procedure p(a in varchar2 default 'USER', -- ALL, NLS\n b in number);", ""},
    // A removed comment left a space where it stood.
    {"RemovedCommentBeforeTheFirstToken", RunMode::Format, u"/* c */ drop table x;",
     "CComments.m_bRemoveComments=1"},
    {"RemovedCommentBeforeACall", RunMode::Format, u"e--\n(",
     "CComments.m_bRemoveComments=1,CCapitalisation.m_nOther=2"},
    {"RemovedCommentLengthensAGroup", RunMode::Format, u"(a,b)/* open comment",
     "CComments.m_bRemoveComments=1,CCommas.m_nListComma=2"},
    // A colon at a line end stays apart from the token below; joined on one line they became a
    // bind variable.
    {"ColonAtALineEnd", RunMode::Format, u"conditions:\n\nThe above", ""},
    {"ColonBeforeARemovedComment", RunMode::Format, u"b = : /* note */ 1",
     "CComments.m_bRemoveComments=1"},
    // The lines of a block comment moved with the margin on every run, and the code after them.
    {"BlockCommentUnderAMargin", RunMode::Format, u"/**\n * notes\n */\nselect a from t",
     "CGeneral.m_nLeftMargin=4"},
    {"CodeAfterABlockCommentUnderAMargin", RunMode::Format, u"/*\n*/select a from t",
     "CGeneral.m_nLeftMargin=100"},
    {"CommentWordsUnderAMargin", RunMode::Capitalise, u"/*\ne",
     "CCapitalisation.m_nComments=4,CGeneral.m_nLeftMargin=2"},
    // A comment kept to guard a SQL*Plus reading lost its guarding place in the output.
    {"GuardAfterADotBelowItsLine", RunMode::Format, u"<\n.--",
     "CComments.m_bRemoveComments=1,CComments.m_bCommentsOnNewLineBefore=1"},
    {"GuardBeforeACommandWord", RunMode::Format, u"select 1 from dual;\nREM/* note */\nexit--x\n",
     "CComments.m_bRemoveComments=1"},
    {"GuardedLineBrokenByAClause", RunMode::Format, u"/**/!left/*",
     "CComments.m_bRemoveComments=1"},
    {"GuardedCommandBeforeAClause", RunMode::Format, u"/**/start order \nt",
     "CComments.m_bRemoveComments=1"},
    // A removed comment between two characters of an operator let them join in a second run.
    {"RemovedCommentBetweenComparisons", RunMode::Format, u"a =/* y */= b",
     "CComments.m_bRemoveComments=1"},
    {"RemovedCommentBetweenPipes", RunMode::Format, u"a |/* y */| b",
     "CComments.m_bRemoveComments=1"},
    {"ColonAboveALoneDot", RunMode::Format, u"select a :\n.\tfrom t", ""},
    // A line that SQL*Plus would read as a command was joined to the line before it with one
    // blank, where a second run, finding them on one line, spaced them by its rules.
    {"CommandWordBelowAComment", RunMode::Format, u"/* c */\na-%b", ""},
    {"CommandWordAfterACommentThatEndsItsLine", RunMode::Format, u"/**/!",
     "CComments.m_bCommentsOnNewLineAfter=1"},
    {"CommandWordBeforeACharacterOfAWord", RunMode::Format, u"f;COnnect \u00e9", ""},
    {"CommandWordBeforeAQuote", RunMode::Format, u"set\"", ""},
    // A line comment's line feed counted in the length of an open group, which it lacks where it
    // ends the text: the second run laid the group out otherwise.
    {"LineCommentEndingAnOpenGroup", RunMode::Format,
     u"x(b 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' -- c\n", "CCommas.m_nListComma=2"},
    // A guarded line written as it stands ended at the end of its line, where an operator joined
    // from pieces went on below it: its second character was lost.
    {"GuardedLineEndingInAJoinedOperator", RunMode::Format, u"/* c */ c b>\n= 0",
     "CComments.m_bRemoveComments=1"},
    // A guarded line read up to the next token, which stood below a SQL*Plus line: it was written
    // twice.
    {"GuardedLineBeforeASlashLine", RunMode::Format, u"/**/?\n/\nx", "CComments.m_bRemoveComments=1"},
    // A comment that the code after it stays with must stand on that line: one written over two
    // lines, or one that comments end their lines after, left the code below it.
    {"CodeAfterACommentOverTwoLines", RunMode::Format, u"/*\n*/b", ""},
    {"CodeAfterACommentThatEndsItsLine", RunMode::Format, u"/**/'",
     "CComments.m_bCommentsOnNewLineAfter=1"},
    // A word written against a colon above it is a bind variable to a second run, and takes
    // the bind variables' letter case at once.
    {"WordJoinedToAColonTakesBindVariableCase", RunMode::Format,
     u"begin x := 1; end:\nshow errors\n/\n", "CCapitalisation.m_nBindVars=2"},
    // A line written as it stands that ends with a "-" ends there in the output too: the
    // layout's rule against breaking after a minus joined the next line to it.
    {"GuardedLineEndingInAMinus", RunMode::Format, u"/**/c-\nx", "CComments.m_bRemoveComments=1"},
    // A comment between a colon and a word on its line keeps them apart: removed, a second run
    // read the two as one bind variable.
    {"RemovedCommentBetweenAColonAndAWord", RunMode::Format, u"END:/**/d",
     "CComments.m_bRemoveComments=1"},
    // With the indentation kept, a statement's first line that its keyword's column indents
    // («  WITH») counted as the input's indentation on the next run, which the comment's lines
    // below it lost.
    {"IndentedFirstLineOverCommentLinesMarginKept", RunMode::Format, u"WitH/*\n  x",
     "CGeneral.m_nLeftMargin=-1"},
    {"IndentedFirstLineOverABlankCommentLine", RunMode::Format, u"WitH/*\n ",
     "CGeneral.m_nLeftMargin=-1"},
    // ...and under a margin, the layout's common indentation («  WITH») was measured with the
    // comment's lines too: taken off them, it pulled them left a little more on every run.
    {"IndentedFirstLineOverCommentLines", RunMode::Format, u"WITH/*\n   S", ""},
    {"IndentedFirstLineOverCommentLinesUnderAMargin", RunMode::Format, u"WitH/*\n  x",
     "CGeneral.m_nLeftMargin=3"},
    // Code kept on the line of a comment above it, lest SQL*Plus read «r» as its RUN command,
    // began a block line of its own there; a second run found it on the comment's line.
    {"CodeKeptOnTheLineOfACommentAboveIt", RunMode::Format, u"/**/\nr|",
     "CCommas.m_nListComma=2"},
    // Two comments that go, the second beginning where the first ends, left «c» alone on a line,
    // where SQL*Plus reads its CHANGE command; the line is written as it stands.
    {"CommandLetterAfterTwoRemovedComments", RunMode::Format, u"/*\n*//*\n*/c",
     "CComments.m_bRemoveComments=1"},
    // A command word kept on the line of a colon above it went a blank apart from the colon,
    // which a second run then joined to it.
    {"CommandWordBelowAColon", RunMode::Format, u"x :\nset define off- b from t;", ""},
    // A "-" that ends the text ends its line as one before a line feed does.
    {"MinusAtTheEndOfTheText", RunMode::Format, u"where 1 = 1\n(-\n", "CCommas.m_nListComma=2"},
    {"RemovedCommentAfterAColonOnItsOwnLine", RunMode::Format, u":/* x */e from t",
     "CComments.m_bRemoveComments=1,CComments.m_bCommentsOnNewLineBefore=1"},
    // A statement's first token lined up with list items that the first run's margin took away.
    {"FirstItemSpaceAtTheMargin", RunMode::Format, u"x/*\n /", "CCommas.m_nListComma=2"},
    // A "/" line that a comment guards, after an END whose line keeps its keywords, went onto
    // END's line, where the comment no longer guarded anything on a second run.
    {"GuardedSlashLineAfterEnd", RunMode::Format, u"END\n/--", "CComments.m_bRemoveComments=1"},
    // ...and the token after such a line went on it, as END's line took it: a second run, with
    // «/ x» no lone "/", let the comment go and took the "/" onto END's line.
    {"TokenAfterAGuardedSlashLineAfterEnd", RunMode::Format, u"END\n/**//\nx",
     "CComments.m_bRemoveComments=1"},
    // A comment kept lest «a» read as SQL*Plus's APPEND, on a line that begins between
    // statements, found itself inside the block that the layout began on a line of its own: a
    // second run let it go.
    // A block comment over lines was measured with the indentation that its lines lose when
    // written: a second run, over the output's margin, found a group too long to stay on a line.
    // A removed comment over lines between «;» and «/» left a blank line where it stood, and
    // that blank line held the «/» off the «;» line it was kept on: alone on its line, SQL*Plus
    // ran the buffer with it.
    // A comment kept lest «;» alone read as SQL*Plus's LIST went on guarding after «r (» was
    // kept on its line lest it read as RUN: a second run, reading «; r (», let it go.
    {"CommandGuardNoLongerNeededOnTheLayoutsLine", RunMode::Format, u"/**/;\nr(",
     "CComments.m_bRemoveComments=1"},
    // ...and one whose line opened a quoted name: the line below, inside it, has no token of its
    // own, and the guard counted as needed.
    {"CommandGuardBeforeAQuotedNameOverLines", RunMode::Format, u"/**/;\nr\"\n",
     "CComments.m_bRemoveComments=1"},
    // A guarded line that opened a group and left it open: what followed it in the group was
    // laid out inside levels the guarded line never opened, and a second run, reading more of
    // it on the guarded line, gave the next line another column.
    {"GroupLeftOpenByACommandGuardedLine", RunMode::Format, u"/**/c(;\nr(;n",
     "CComments.m_bRemoveComments=1"},
    // The same line's ";", inside the group it leaves open, ended the statement after the group's
    // ")": what followed began a line, where a second run, reading the ")" on the guarded line,
    // went on with the statement after a space.
    {"SemicolonInsideAGroupAGuardedLineLeavesOpen", RunMode::Format, u"/**/c(;\nr)\"",
     "CComments.m_bRemoveComments=1"},
    // A comment kept lest «l;» read as LIST: «pro» after it, kept on its line lest it read as
    // PROMPT, began a statement whose stacked comma lined up under it; a second run wrote the
    // comment's line as it stood, «pro» and all, and the comma went to the margin.
    {"StatementAfterACommandGuardOnItsLine", RunMode::Format, u"/**/l;\npro,",
     "CComments.m_bRemoveComments=1,CCommas.m_nListComma=2,CAlignment.m_bRight=0"},
    // A comment kept on the line of «a» lest «a» alone read as APPEND went on holding that line
    // past itself: the break after it was lost, and each run added a space before «x».
    {"BreakAfterACommentKeptOnTheLineBefore", RunMode::Format, u"a/**/\nx",
     "CComments.m_bCommentsOnNewLineBefore=1"},
    {"SlashKeptAfterARemovedCommentOverLines", RunMode::Format, u";/*\n\n*//",
     "CComments.m_bRemoveComments=1"},
    {"CommentLinesMeasuredAsWritten", RunMode::Format, u"(-/*\n*/,",
     "CCommas.m_nSpace=1,CGeneral.m_nLeftMargin=100"},
    {"CommandGuardInsideABlockTheLayoutBegan", RunMode::Format, u"aa;BEGIN;\na--",
     "CComments.m_bRemoveComments=1"},
    // «a--» is guarded lest «a» read as APPEND; «ho» (HOST) below kept «a» on the line of the
    // ";" that BEGIN's block put on a line of its own, inside the statement, where no guard is
    // needed. Keeping the statement's start on the line before («x; s; BEGIN») did not put the
    // line back between statements, and a second run let the comment go.
    {"CommandGuardOnALineTheLayoutPutInsideAStatement", RunMode::Format,
     u"s;BEGIN;\na--\n;\nho", "CComments.m_bRemoveComments=1"},
    {"CommandGuardOnALineTheLayoutPutInsideALaterStatement", RunMode::Format,
     u"x;s;BEGIN;\na--\n;\nho", "CComments.m_bRemoveComments=1"},
    // «r /*» read as RUN, so «r» was kept on the line above, where «/*» opens a comment; the
    // lines after it were still judged on the reading that took «/*» into the command, and the
    // last ";" was kept on the line of the one before, which a second run had no reason to do.
    {"LinesAfterAKeptCommandJudgedOnTheReadingItEnded", RunMode::Format,
     u"/**/\nr/*\ns--*/;;;", "CComments.m_bCommentsOnNewLineLikeInInputSQL=0"},
    // «r +» at a line's start reads as SQL*Plus's RUN, so «r» stays on the comment's line; the
    // «c» below, which that reading had left between statements, was kept on its line too,
    // where a second run, reading «r» in a statement, found no need.
    {"CommandLetterBelowAStatementThatAKeepBegan", RunMode::Format, u"/**/\nr+\n/*\n*/c", ""},
    // ...and a "." line below, which that stale reading found inside a literal, kept the token
    // after a ";" above it on the ";"'s line.
    {"TerminatorLineBelowAStatementThatAKeepBegan", RunMode::Format, u"/**/\nr'\n';p\n.", ""},
    // ...and a quoted name opened on the kept line put that stale reading out of step: its
    // «t;» ended a statement there, and the «@» line below, read as a command, kept «x» on it.
    {"CommandLineInAQuotedNameThatAKeepBegan", RunMode::Format, u"/**/\nr\"\nt;\n@\",x", ""},
    // A comment after a lone "/" counted as guarding it, though a comment that goes after it
    // took the line on to a "/" on the line below: the two were laid out together, where a
    // second run found nothing to guard.
    {"SlashBeforeTwoRemovedCommentsAndASlash", RunMode::Format, u"//**//*\n*//",
     "CComments.m_bRemoveComments=1"},
    // A comment on a line of its own after the last statement began no line of the block
    // layout: after «END; --» it was held on END's line, and a line comment's break left it a
    // blank in from the margin.
    {"CommentOnItsLineAfterTheLastStatement", RunMode::Format, u"end\n;--\n/*", ""},
    // SQL*Plus reads a lone ";" as its LIST command: the one on a removed comment's line stays
    // off a line of its own, the same on a second run.
    {"SemicolonOnARemovedCommentsLine", RunMode::Format, u"-;\n/**/;@'\n'\n/",
     "CComments.m_bRemoveComments=1"},
    // Two removed comments with a blank between, the first over a line end, go as one before a
    // "/": the test oracle read the blank as code that parted them.
    {"SlashAfterTwoRemovedCommentsOverALineEnd", RunMode::Format, u"/*\n*/ /**//",
     "CComments.m_bRemoveComments=1"},
    // A removed comment before a "/" left it alone on its line below a "-" that ends the line
    // before, which it cannot join: SQL*Plus ran the buffer there.
    {"SlashAfterARemovedCommentBelowAMinus", RunMode::Format, u"-\n/**//",
     "CComments.m_bRemoveComments=1"},
    // A "/" on a line that begins inside a removed comment after another "/" is no lone "/":
    // the line begins where the comment does, and the two were laid out together.
    {"SlashAfterARemovedCommentOverALineEndAfterASlash", RunMode::Format, u"//*\n*///*",
     "CComments.m_bRemoveComments=1"},
    // A lone ";" was read as opening a statement, so the comments after it were the
    // statement's; with a line break after comments, the second then began its line a blank
    // in, where a second run found it on a line of its own.
    {"CommentAfterACommentAfterALoneSemicolon", RunMode::Format, u";/**//*",
     "CComments.m_bCommentsOnNewLineAfter=1"},
    // A colon keeps the token after a removed comment apart on a line below, but a "/" or "."
    // cannot begin a line in a statement: written after a blank, a second run joined it to the
    // colon as a bind variable. The comment stays there.
    {"SlashOrDotAfterARemovedCommentAfterAColon", RunMode::Format, u":/**//\nx:/**/.",
     "CComments.m_bRemoveComments=1"},
    // A "/" kept on a colon's line is written against it, one bind variable as a second run
    // reads it; the minus after it was laid out as the sign after an operator, «-0», which the
    // second run, reading an operand before it, wrote «- 0».
    {"SignAfterASlashJoinedToAColonAbove", RunMode::Format, u":\n//**/-0",
     "CComments.m_bCommentsOnNewLineBefore=1"},
    // After «r» was kept on the comment's line, the lines below were judged on the old reading
    // up to where a statement ended there: at a lone "." that the layout was about to join to
    // the comment after it. The «r» below that comment, read between statements, was kept on
    // its line, where a second run found it inside the statement.
    {"LinesAfterAKeepJudgedOnALoneDotTheLayoutMends", RunMode::Format, u"/**/\nr-,-\n./*\n*/r",
     "CComments.m_bCommentsOnNewLineBefore=1,CCommas.m_nListCommaCorrection=-2"},
    // Whether DDL fits on one line counted a space for each comment that goes: the index did
    // not fit, and its clauses began lines, where a second run, without the comments, kept it
    // on one line.
    {"DdlOnOneLineWithCommentsThatGo", RunMode::Format,
     u"create index i on t (a)/**//**//**//**//**/;",
     "CComments.m_bRemoveComments=1,CCommas.m_nRightMargin=30"},
    // «r» was kept on the guarded line «/**/c(;», whose group goes on flat, and the line went on
    // after the literal over two lines; a second run reads «r» and the literal as part of the
    // guarded line and ends that line after the literal.
    {"TokenAfterALiteralThatGoesOnWithAGuardedLine", RunMode::Format, u"/**/c(;\nr'\n'x",
     "CComments.m_bRemoveComments=1"},
    // A "/" kept on a colon's line from the line below is one bind variable with it on a second
    // run, and a minus before the colon is that bind variable's sign: «- :/» became «-:/».
    {"SignBeforeAColonThatTakesInASlashBelow", RunMode::Format,
     u"..10 loop  -:\n/set define it -\n  0)\n.\n", ""},
    // «ho /*», a HOST command in the input, read as code inside BEGIN's block, so the ";" before
    // it was kept on the line of the one above; the lines below were still judged on that
    // reading, where «/» and «@*/» were SQL*Plus lines, and «|» was kept on the «@*/» line,
    // which a second run, reading them inside the comment, had no need to do.
    {"LinesAfterAKeepBeforeACommandReadAsCode", RunMode::Format,
     u"e;BEGIN;;\nho /*\n/*/\n/\n@*/\n|--\n|--", ""},
    // The second comment of the ";" line began a line of its own after the first, but left the
    // break after ";" to the token after it, where a second run reads the comment on a line of
    // its own and has it take the break: «.a» went from the margin to the comment's column, and
    // a "." kept on the comment's line, held there, owed one more space: «/**/    .», then
    // «/**/   .».
    {"CommentThatBeginsALineTakesTheBreakAfterATerminator", RunMode::Format, u"(;/**//**/.a",
     "CComments.m_bCommentsOnNewLineAfter=1"},
    {"HeldBreakAfterACommentThatBeginsALine", RunMode::Format, u"(;/**//**/.",
     "CComments.m_bCommentsOnNewLineAfter=1"},
    // The literal kept on the guarded line «/**/c(;» gave the line after it the indentation of
    // the line the literal began on; a second run, writing the guarded line whole, the
    // indentation of its last line, the literal's own « '».
    {"LineAfterAGuardedLineThatGoesOnInALiteral", RunMode::Format, u"/**/c(;\na'\n 'a",
     "CComments.m_bRemoveComments=1"},
    // The comment that keeps a colon and "/" apart stays, and began a line before the "/"; a
    // second run took it for a comment that guards a lone "/" and wrote its line as it stands,
    // one column to the left, though a comment that stays anyway guards nothing.
    {"CommentThatKeepsAColonApartGuardsNothing", RunMode::Format, u":/**//",
     "CComments.m_bRemoveComments=1,CComments.m_bCommentsOnNewLineBefore=1"},
    // The second ")" closes nothing, and the layout writes what follows it as it comes: «; s»
    // went on after «r ))», kept on the guarded line «/**/c(;». A second run, reading it all on
    // the guarded line, cut that line at the ";" and began «s» below.
    {"SemicolonAfterAStrayCloseDoesNotCutAGuardedLine", RunMode::Format, u"/**/c(;\nr));s",
     "CComments.m_bRemoveComments=1"},
    // Laid out after the guarded line «/**/c(;», the ")" that closes nothing ended the level,
    // and the "," after the literal was written as it comes, one space before it; a second run,
    // reading that ")" on the guarded line, went on laying out and wrote the "," against the
    // margin.
    {"StrayCloseOnAGuardedLineEndsTheLevel", RunMode::Format, u"/**/c(;\npro))'\n',",
     "CComments.m_bRemoveComments=1"},
    // Comments removed, the «--» after each «a» keeps its line from reading as APPEND. Once the
    // layout begins a line with «BEGIN», the last «a» is inside the block and its comment goes
    // while the first stays: the checkers let each such comment go on its own, not all or none.
    {"LineCommentAfterABlockOpenedMidLine", RunMode::Format, u"a--\n;bEGIN;\na--",
     "CComments.m_bRemoveComments=1"},
    // Comments removed, «/**/» guards the lone «;» (LIST); the «a» after it was kept on the guarded
    // line lest «a -» read as APPEND, and then the comment went, leaving «f;», «; a -». A second
    // run, with no comment, keeps the «;» on the line before first: «f; ; a -». Once a guard
    // goes, the tokens kept on their lines are chosen afresh.
    {"KeptTokensChosenAfreshOnceAGuardGoes", RunMode::Format, u"f;\n/**/;\na-",
     "CComments.m_bRemoveComments=1"},
    // «END ...» keeps its tokens on END's line, the «,» from the line below among them. The
    // break the «,» asks for came before the comment after it, which was read on another line;
    // a second run, reading them on one line, kept the comment before the break and wrote the
    // «;» one space further on.
    {"CommentAfterATokenKeptOnALineThatKeepsItsKeywords", RunMode::Format, u"END\n,/**/;", ""},
    // Comments removed, the «;» ends its line and reads as LIST; the blank line after it, kept
    // between statements, left no token to keep on the «;» line, which stayed a command. The
    // next line with a token is taken, past blank lines.
    {"LoneSemicolonBeforeAKeptBlankLine", RunMode::Format, u";/*\n\n*/+",
     "CComments.m_bRemoveComments=1"},
};

void PrintTo(const Regression& row, std::ostream* out) {
    *out << row.name;
}

class PropertyRegression : public ::testing::TestWithParam<Regression> {};

TEST_P(PropertyRegression, KeepsText) {
    const Regression& row = GetParam();
    COptions options;
    ApplyOptions(options, row.options);
    const std::optional<std::string> failure = RunAndCheck(row.mode, row.input, options);
    EXPECT_FALSE(failure) << RunModeName(row.mode) << " of " << Quote(row.input) << " with "
                          << ChangedOptions(options) << ":\n  " << failure.value_or("");
}

// Every full-format row, read as Oracle reads it: the output has the input's words, literals,
// bind variables and punctuation in order.
TEST(PropertyRegressionLexemes, OracleReadsTheOutputAsTheInput) {
    for (const Regression& row : kRegressions) {
        if (row.mode != RunMode::Format) continue;
        COptions options;
        ApplyOptions(options, row.options);
        CSQLParser parser;
        parser.Options() = options;
        parser.SetInputText(row.input);
        parser.Format(static_cast<int>(row.mode));
        EXPECT_FALSE(CompareLexemes(row.input, parser.OutputText(), options))
            << row.name << ": " << Quote(parser.OutputText());
    }
}

INSTANTIATE_TEST_SUITE_P(Findings, PropertyRegression, ::testing::ValuesIn(kRegressions),
                         [](const auto& info) { return std::string(info.param.name); });

// Inputs whose full format SQL*Plus or the database reads differently from the input: the layout
// must neither make a SQL*Plus line of code nor turn text that Oracle reads as a comment into code.
struct OracleReading {
    const char* name;
    const char16_t* input;
    const char* options;
};

const OracleReading kOracleReadings[] = {
    // A statement that ends mid-line: the word after the ";" must not start a line of its own,
    // where SQL*Plus would run it as a command.
    {"CommandWordAfterASemicolon", u"commit; exit", ""},
    {"CommandWordAfterAQuery", u"select 1 from dual; exit", ""},
    // A split line must not start a PL/SQL unit that takes in the SQL*Plus line after it.
    {"UnitStartedBySplitLine", u"grant x to y; create or replace package p is end;\ndesc t", ""},
    // A command word alone must not gain the blank that makes it a command line.
    {"CommandWordGainsABlank", u"EXECUTE-", ""},
    {"CommandWordBeforeParenthesis", u"connect)", "CParentheses.m_nSpace=2"},
    // A "/" must not be left alone on a line, where SQL*Plus would run the buffer.
    {"SlashLeftAloneBeforeAComment", u"/--", "CComments.m_bCommentsOnNewLineBefore=1"},
    {"SlashLeftAloneAfterASemicolon", u";/", ""},
    // A "-" before a removed comment must not end its line: SQL*Plus would join the "/" line to
    // the statement.
    {"MinusBeforeRemovedComment", u"select a - /* c */\n/", "CComments.m_bRemoveComments=1"},
    // After a ")" that closes nothing, tokens are joined with blanks: numbers and ranges must
    // not come apart.
    {"NumberAfterUnmatchedParenthesis", u"select a) from t where x = 1.5", ""},
    {"RangeAfterUnmatchedParenthesis", u"begin x := f(a)); for i in 1..2 loop null; end loop; end;",
     ""},
    // Oracle's comment opened by "/*/" runs to the next "*/".
    {"CommentOpenedBySlashStarSlash", u"select 1 /*/ , 2 */ from dual", ""},
    {"CommentOpenedBySlashStarSlashRemoved", u"select 1 /*/ , 2 */ from dual",
     "CComments.m_bRemoveComments=1"},
};

void PrintTo(const OracleReading& row, std::ostream* out) {
    *out << row.name;
}

class OracleSafetyFinding : public ::testing::TestWithParam<OracleReading> {};

TEST_P(OracleSafetyFinding, FullFormatReadsAsTheInput) {
    const OracleReading& row = GetParam();
    COptions options;
    ApplyOptions(options, row.options);
    const std::u16string input = row.input;
    CSQLParser parser;
    parser.Options() = options;
    parser.SetInputText(input);
    parser.Format(static_cast<int>(RunMode::Format));
    EXPECT_FALSE(CheckFormatted(input, parser.OutputText(), options)) << Quote(parser.OutputText());
    EXPECT_FALSE(CompareLexemes(input, parser.OutputText(), options)) << Quote(parser.OutputText());
}

INSTANTIATE_TEST_SUITE_P(Findings, OracleSafetyFinding, ::testing::ValuesIn(kOracleReadings),
                         [](const auto& info) { return std::string(info.param.name); });

// A line whose only code is U+0000 still begins a statement: the SET line after it is SQL, which
// a capitalise run indents with the margin like any other.
TEST(OracleSafetyFindingCapitalise, NulCharacterBeginsAStatement) {
    const std::u16string input = std::u16string(1, u'\0') + u"\nSET x = 1";
    COptions options;
    ApplyOptions(options, "CGeneral.m_nLeftMargin=1");
    const std::optional<std::string> failure = RunAndCheck(RunMode::Capitalise, input, options);
    EXPECT_FALSE(failure) << failure.value_or("");
}

// A tab that reaches past the removed indentation becomes spaces. With a tab size that only the
// profile can hold, a two-character line once grew to 50 million spaces (and a 2^31 tab size
// asked for gigabytes); the tab size is now held to 0..1000, so no line grows by more than that.
TEST(PropertyRegressionSize, OutOfRangeTabSizeKeepsCapitaliseOutputSmall) {
    const std::u16string input = u"\tx";
    CSQLParser parser;
    ApplyOptions(parser.Options(), "CGeneral.m_nTabSize=1050000000");
    parser.SetInputText(input);
    parser.Format(static_cast<int>(RunMode::Capitalise));
    EXPECT_LE(parser.OutputText().size(), input.size() + 1000);
}

// A huge tab counts 1000 columns: the two-column cut leaves 998 spaces of it. A negative size
// counts as 0: the tab's line then has no indentation, and nothing is cut.
TEST(PropertyRegressionSize, TabSizeIsHeldToItsRange) {
    struct Row {
        const char* tabSize;
        std::u16string expected;
    };
    const Row rows[] = {{"CGeneral.m_nTabSize=1050000000", std::u16string(998, u' ') + u"X\nY"},
                        {"CGeneral.m_nTabSize=-4", u"\tX\n  Y"}};
    for (const Row& row : rows) {
        const std::u16string input = u"\tx\n  y";
        CSQLParser parser;
        ApplyOptions(parser.Options(), row.tabSize);
        parser.Options().capitalisation.m_nOther = 0;
        parser.SetInputText(input);
        parser.Format(static_cast<int>(RunMode::Capitalise));
        EXPECT_EQ(parser.OutputText(), row.expected) << row.tabSize;
        EXPECT_FALSE(RunAndCheck(RunMode::Capitalise, input, parser.Options())) << row.tabSize;
    }
}

} // namespace
} // namespace lintaro::test
