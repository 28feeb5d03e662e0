// Generated SQL-like inputs and option sets.
#include "SqlGenerator.h"

#include "support/OptionProbes.h"

namespace lintaro::test {

namespace {

using namespace std::string_literals;
using Words = std::vector<std::u16string>;

// Keywords that Atom draws for a quarter of its rolls, each passed through Cased so the formatter
// meets them in upper, lower and mixed case.
const Words kKeywords = {
    u"SELECT",    u"FROM",      u"WHERE",     u"AND",        u"OR",        u"NOT",
    u"IN",        u"EXISTS",    u"LIKE",      u"IS",         u"NULL",      u"BETWEEN",
    u"INSERT",    u"INTO",      u"VALUES",    u"UPDATE",     u"SET",       u"DELETE",
    u"MERGE",     u"CREATE",    u"ALTER",     u"DROP",       u"TABLE",     u"INDEX",
    u"SEQUENCE",  u"AS",        u"ON",        u"JOIN",       u"LEFT",      u"RIGHT",
    u"FULL",      u"INNER",     u"OUTER",     u"GROUP",      u"BY",        u"ORDER",
    u"HAVING",    u"UNION",     u"ALL",       u"MINUS",      u"INTERSECT", u"DISTINCT",
    u"CASE",      u"WHEN",      u"THEN",      u"ELSE",       u"END",       u"BEGIN",
    u"DECLARE",   u"EXCEPTION", u"OTHERS",    u"IF",         u"ELSIF",     u"LOOP",
    u"FOR",       u"WHILE",     u"EXIT",      u"RETURN",     u"WITH",      u"START",
    u"CONNECT",   u"PRIOR",     u"LEVEL",     u"NOCYCLE",    u"OVER",      u"PARTITION",
    u"ROWS",      u"PRECEDING", u"UNBOUNDED", u"CURRENT",    u"ROW",       u"FOLLOWING",
    u"BULK",      u"COLLECT",   u"LIMIT",     u"FORALL",     u"PACKAGE",   u"BODY",
    u"PIVOT",     u"PASSING",   u"FIELD",     u"COLUMNS",    u"MODEL",     u"DIMENSION",
    u"MEASURES",  u"RULES",     u"ITERATE",   u"UNTIL",      u"TRUE",      u"FALSE",
    u"TYPE",      u"EXECUTE",   u"IMMEDIATE", u"GRANT",      u"TO",        u"COMMIT",
    u"PROCEDURE", u"FUNCTION",  u"ASC",       u"DESC",       u"PCTFREE",   u"INITRANS",
    u"STORAGE",   u"INITIAL",   u"NEXT",      u"MAXEXTENTS", u"UNLIMITED", u"TABLESPACE",
    u"DEFAULT",   u"OPEN",      u"REPLACE",   u"IMMEDIATE"};

// Type names, used for 5 in 100 atoms and for every CREATE TABLE column; Cased rewrites all their
// ASCII letters, so the mixed-case spelling of XMLType is not kept as written.
const Words kDataTypes = {u"VARCHAR2",  u"NUMBER", u"DATE",     u"CLOB",         u"XMLType",
                          u"TIMESTAMP", u"CHAR",   u"INTEGER",  u"RAW",          u"NVARCHAR2",
                          u"LONG",      u"ROWID",  u"INTERVAL", u"BINARY_DOUBLE"};

// Function names that Atom may follow with a bare "(" and that list turns into a two-argument
// call; the list also holds a lower-case name, a dotted name and a name ending in an underscore.
const Words kFunctions = {u"NVL",      u"COUNT",   u"SUM",        u"DECODE",   u"TO_CHAR",
                          u"SUBSTR",   u"REPLACE", u"ROW_NUMBER", u"SYSDATE",  u"TRIM",
                          u"REGR_",    u"MAX",     u"XMLELEMENT", u"COALESCE", u"my_func",
                          u"pkg.proc", u"LPAD",    u"EXTRACT",    u"CAST",     u"ROWNUM"};

// Names for tables, columns and aliases, including ones with $ and #, non-ASCII letters,
// characters outside the Basic Multilingual Plane, control and separator characters, and fragments
// that only look like names. The s suffix on the NUL entry makes a one-character string, where a
// plain literal would stop at the NUL and give an empty one.
const Words kWords = {u"emp",      u"e",       u"t1",       u"dept_no",   u"x$y",      u"a#b",
                      u"SYS",      u"v_count", u"Größe",    u"名前",      u"ÉTÉ",      u"naïve",
                      u"😀x",       u"col1",    u"a1b2",     u"_x",        u"@link",    u"&amp",
                      u"%rowtype", u"[br]",    u"?",        u"tbl",       u"12a",      u"1e10",
                      u"q",        u"N",       u"Emp_Name", u"x",         u"a\u00A0b", u"\f",
                      u"\v",       u"\u2028",  u"\u0000"s,  u"\U0001F600"};

// Numbers, including forms that are only partly numeric such as "1..10", "1e-" and "1.5f", to
// probe where the lexer ends a number; they are never passed through Cased, so exponent letters
// keep their written case.
const Words kNumbers = {u"0",       u"1",           u"42",   u"007",     u"1.5",   u"-5",
                        u"3.14e-2", u"99999999999", u"1e-5", u"2.5E+10", u".5e-3", u"1.e-5",
                        u"1e+3",    u".5",          u"1.5f", u"2d",      u"1..10", u"1e-"};

// Operators, including two-character ones split by a space, a line feed or a CR LF, so the
// formatter meets both the joined and the separated spelling.
const Words kOperators = {
    u",",   u".",  u"(",  u")",   u"-",  u"+",         u"=",   u"<",   u">",   u"|",   u"/",
    u"*",   u";",  u":",  u"!",   u":=", u"||",        u"<=",  u">=",  u"<>",  u"!=",  u"=>",
    u"(+)", u"**", u":x", u": x", u"..", u"<<label>>", u"%",   u"- -", u"/ *", u"* /", u"| |",
    u"<=>", u"^=", u"~=", u"^",   u"~",  u"< =",       u"! =", u"* *", u">>",  u"-\n", u" -  \r\n"};

const Words kComments = {u"/* c */",
                         u"/*+ FULL(t) */",
                         u"/*+INDEX(e emp_ix)*/",
                         u"--+ hint\n",
                         u"-- note\n",
                         u"--\n",
                         u"/*/",
                         u"/**/",
                         u"/* a /* b */",
                         u"/* Multi\n   Line\n\n  Comment */",
                         u"/* 'quote' \"name\" -- */",
                         u"-- Größe 名前\n",
                         u"-- crlf\r\n",
                         u"/*\tTabbed\t*/"};

// Literals of each quoting form: doubled quotes, q-quoting with several delimiters, national N and
// NQ prefixes and line breaks inside; they are added without Cased, so their content stays as
// written.
const Words kLiterals = {u"'abc'",
                         u"'it''s'",
                         u"''",
                         u"''''",
                         u"'Mixed Case'",
                         u"'multi\nline\n\n  literal'",
                         u"'  lead'",
                         u"'with -- dashes /* */'",
                         u"q'[x]'",
                         u"q'[it's]'",
                         u"Q'{a}b}'",
                         u"q'(x)'",
                         u"q'<a'b>'",
                         u"q'!it's!'",
                         u"nq'[x]'",
                         u"NQ'#y#'",
                         u"Nq'[multi\n\nline]'",
                         u"N'abc'",
                         u"n'it''s'",
                         u"q'[]'",
                         u"'Größe'",
                         u"'\t\r\n'",
                         u"'a''''b'",
                         u"'\"'",
                         u"'SELECT * FROM t'",
                         u"'   \n   \n'"};

// Quoted names, among them a doubled quote, a reserved word and one made of spaces only; Atom
// passes them through Cased, which can change the letters between the quotes.
const Words kQuotedNames = {u"\"My Col\"",      u"\"a\"\"b\"", u"\"with 'apos' and --\"",
                            u"\"multi\nline\"", u"\"SELECT\"", u"\"  \"",
                            u"\"Größe\""};

// Endings that leave a literal, comment or quoted name open at the end of input; Input appends at
// most one of them, and always last.
const Words kUnclosed = {u"'open literal",
                         u"'open\n  \n",
                         u"/* open comment",
                         u"/* open\n\n",
                         u"\"open name",
                         u"-- trailing comment",
                         u"'",
                         u"\"",
                         u"/*",
                         u"--",
                         u"'ends''",
                         u"q'[open",
                         u"nq'{open\n\n",
                         u"q'",
                         u"N'"};

// Lines that SQL*Plus reads itself, each with the line feeds that put it on a line of its own.
const Words kSqlPlusLines = {u"\nREM it's a remark -\n",
                             u"\nrem\n",
                             u"\nPROMPT Done -\n",
                             u"\nprompt it's /* not a comment\n",
                             u"\nset define off\n",
                             u"\n  SET echo ON;\n",
                             u"\nSET TRANSACTION READ ONLY;\n",
                             u"\nset role all;\n",
                             u"\n@@other.sql\n",
                             u"\n@ x\n",
                             u"\n/\n",
                             u"\n  /  \n",
                             u"\n.\n",
                             u"\nexec dbms_stats.gather( -\n  'OE', -\n  cascade => TRUE)\n",
                             u"\nEXECUTE p -\n\nx\n",
                             u"\nwhenever sqlerror exit 1\n",
                             u"\nspool out.log\n",
                             u"\ndefine x = 'a\n",
                             u"\ncol a format a10\n",
                             u"\nshow errors\n",
                             u"\nexit;\n",
                             u"\nDesc emp\n",
                             u"\nconnect u/p@db\n",
                             u"\nstart -\n",
                             u"\n! rm params.sql.tmp\n",
                             u"\n$ del params.sql.tmp\n",
                             u"\nhost cp a -\n  b\n",
                             u"\nl\n",
                             u"\nc/a/b/\n",
                             u"\ndel 2\n",
                             u"\n;\n",
                             u"\nTIMI START load\n",
                             u"\n? index\n"};

// Whole PL/SQL units, which end at a "/" or "." line only.
const Words kUnits = {u"CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  NULL;\nEND;\n/\n",
                      u"create or replace editionable function f return number is\nbegin\n"
                      u"  return 1;\nend;\nshow errors\n/\n",
                      u"DECLARE\n  x NUMBER;\nBEGIN\n  x := 1;\nEND;\n.\n",
                      u"begin\n  null;\nend;\nprompt inside\n/\n",
                      u"CREATE PACKAGE pk AS\n  set_x CONSTANT NUMBER := 1;\nEND;\n/\n",
                      u"CREATE TABLE t (a NUMBER);\nprompt after\n"};

// Separators that Add puts after each piece; the empty entry lets two pieces touch, so "emp"
// followed by "(" reads as "emp(".
const Words kSpaces = {u" ",    u" ",    u" ",      u" ",    u"",     u"  ", u"\t",     u"\n",
                       u"\r\n", u"\n\n", u"\n    ", u"\n\t", u" \t ", u"\r", u"\n  \n", u"\n "};

// Ready-made clauses inserted whole by Atom, list and the BEGIN block; Cased rewrites their
// literals too, so 'x' can become 'X'.
const Words kSnippets = {u"CASE WHEN a = 1 THEN 'x' ELSE 'y' END",
                         u"CASE x WHEN 1 THEN CASE WHEN y THEN 2 END ELSE 3 END",
                         u"NVL(a, 0)",
                         u"COUNT(*)",
                         u"t.col(+) = s.col",
                         u"ROW_NUMBER() OVER (PARTITION BY a ORDER BY b DESC)",
                         u"a || 'x' || b",
                         u"x := x + 1;",
                         u"EXECUTE IMMEDIATE 'DROP TABLE t';",
                         u"START WITH m IS NULL CONNECT BY PRIOR e = m",
                         u"IF a > b THEN RETURN 1; ELSIF a < b THEN RETURN -1; END IF;",
                         u"FOR r IN (SELECT * FROM t) LOOP NULL; END LOOP;",
                         u"EXCEPTION WHEN OTHERS THEN NULL;",
                         u"CREATE OR REPLACE PACKAGE BODY p AS END p;",
                         u"SELECT * FROM t PIVOT (SUM(x) FOR y IN (1, 2))"};

} // namespace

// Each call advances m_state by a fixed odd constant and returns a mixed copy of it, so two
// generators with the same seed give the same numbers in the same order, and a failing seed
// rebuilds its input.
uint64_t SqlGenerator::Next() {
    // SplitMix64: the same sequence everywhere, so a seed names one case.
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    // Two xor-shift and multiply rounds spread every bit of the state over the result, so
    // consecutive states give unrelated outputs.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// One separator from kSpaces, possibly empty.
std::u16string SqlGenerator::Space() {
    return Pick(kSpaces);
}

// Chooses one style per word: 0 makes every ASCII letter upper case, 1 lower case, and 2 flips a
// coin for each letter; characters outside A-Z and a-z, such as ö or 名, are left unchanged. For
// example, "Emp_Name" becomes "EMP_NAME" in style 0 and "emp_name" in style 1.
std::u16string SqlGenerator::Cased(std::u16string word) {
    const size_t style = Below(3);
    for (char16_t& c : word) {
        // In style 2 a number is drawn for every character, letter or not, so the length of the
        // word decides how far the sequence advances.
        const bool upper = style == 0 || (style == 2 && Chance(50));
        if (upper && c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        else if (!upper && c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    }
    return word;
}

// A name from kWords in a random case.
std::u16string SqlGenerator::Word() {
    return Cased(Pick(kWords));
}

// Draws 0 to 99 once and picks a kind by band: 25 keywords, 5 types, 8 functions, 14 names, 7
// numbers, 12 operators, 7 comments, 8 literals, 4 quoted names, 3 parenthesis runs, 3 SQL*Plus
// lines and 4 snippets. A roll of 40, for example, falls in 38 to 51 and gives a name.
std::u16string SqlGenerator::Atom() {
    const size_t roll = Below(100);
    if (roll < 25) return Cased(Pick(kKeywords));
    if (roll < 30) return Cased(Pick(kDataTypes));
    // Six times in ten the function name carries its own "(" with no arguments or closing
    // parenthesis, leaving the parentheses unbalanced.
    if (roll < 38) return Cased(Pick(kFunctions)) + (Chance(60) ? u"(" : u"");
    if (roll < 52) return Word();
    if (roll < 59) return Pick(kNumbers);
    if (roll < 71) return Pick(kOperators);
    if (roll < 78) return Cased(Pick(kComments));
    if (roll < 86) return Pick(kLiterals);
    if (roll < 90) return Cased(Pick(kQuotedNames));
    // A run of a single kind of parenthesis: usually 1 to 6 long, one time in five up to 60,
    // opening six times in ten, to test deep and unbalanced nesting.
    if (roll < 93) return std::u16string(1 + Below(Chance(20) ? 60 : 6), Chance(60) ? u'(' : u')');
    // The SQL*Plus entries carry their own line feeds, so they begin and end a line wherever they
    // land.
    if (roll < 96) return Pick(kSqlPlusLines);
    return Cased(Pick(kSnippets));
}

// Appends piece and then a separator, dropping either one if it is empty, so this never pushes an
// empty string.
void SqlGenerator::Add(std::vector<std::u16string>& pieces, std::u16string piece) {
    if (!piece.empty()) pieces.push_back(std::move(piece));
    std::u16string space = Space();
    if (!space.empty()) pieces.push_back(std::move(space));
}

// Appends count independent atoms with no grammar between them.
void SqlGenerator::Soup(std::vector<std::u16string>& pieces, size_t count) {
    for (size_t i = 0; i < count; ++i)
        Add(pieces, Atom());
}

// Builds one statement-shaped run of pieces. The lambdas share pieces and the generator, so all
// their draws come from one sequence: word adds cased fixed text, noise adds a random atom 12
// times in 100, list adds comma-separated items and condition adds a comparison chain.
void SqlGenerator::Statement(std::vector<std::u16string>& pieces) {
    auto word = [&](std::u16string text) { Add(pieces, Cased(std::move(text))); };
    auto noise = [&] {
        if (Chance(12)) Add(pieces, Atom());
    };
    // Adds 1 to most items; by shape, 5 in 10 are names, 2 a call with a name and a literal, 1 a
    // snippet, 1 a literal and 1 a quoted name, each with a one-in-five alias.
    auto list = [&](size_t most) {
        const size_t count = 1 + Below(most);
        for (size_t i = 0; i < count; ++i) {
            if (i > 0) Add(pieces, u",");
            const size_t shape = Below(10);
            if (shape < 5) {
                Add(pieces, Word());
            } else if (shape < 7) {
                Add(pieces, Cased(Pick(kFunctions)) + u"(");
                Add(pieces, Word());
                Add(pieces, u",");
                Add(pieces, Pick(kLiterals));
                Add(pieces, u")");
            } else if (shape < 8) {
                Add(pieces, Cased(Pick(kSnippets)));
            } else if (shape < 9) {
                Add(pieces, Pick(kLiterals));
            } else {
                Add(pieces, Cased(Pick(kQuotedNames)));
            }
            if (Chance(20)) {
                word(u"AS");
                Add(pieces, Word());
            }
            noise();
        }
    };
    // A name, any operator, then a number or a literal; each further AND or OR term follows with
    // chance 40 in 100, and the chain stops at the first miss.
    auto condition = [&] {
        Add(pieces, Word());
        Add(pieces, Pick(kOperators));
        Add(pieces, Chance(50) ? Pick(kNumbers) : Pick(kLiterals));
        while (Chance(40)) {
            word(Chance(50) ? u"AND" : u"OR");
            Add(pieces, Word());
            Add(pieces, u"=");
            Add(pieces, Word());
            noise();
        }
    };

    // Eight cases: 0 to 2 build a query, so queries come 3 times in 8, while INSERT, UPDATE,
    // DELETE, CREATE TABLE and a BEGIN block each come 1 time in 8.
    switch (Below(8)) {
    case 0:
    case 1:
    case 2:
        // An optional WITH clause ahead of the main query, one time in five.
        if (Chance(20)) {
            word(u"WITH");
            Add(pieces, Word());
            word(u"AS");
            Add(pieces, u"(");
            word(u"SELECT");
            list(3);
            word(u"FROM");
            Add(pieces, Word());
            Add(pieces, u")");
        }
        word(u"SELECT");
        if (Chance(20)) word(u"DISTINCT");
        list(8);
        word(u"FROM");
        list(3);
        if (Chance(30)) {
            // Pick returns a reference into the temporary Words list; word takes its text by
            // value, so the text is copied before the list is destroyed at the end of the
            // statement.
            word(Pick(Words{u"LEFT OUTER JOIN", u"JOIN", u"INNER JOIN", u"FULL JOIN"}));
            Add(pieces, Word());
            word(u"ON");
            condition();
        }
        if (Chance(60)) {
            word(u"WHERE");
            condition();
            if (Chance(30)) {
                word(u"AND");
                Add(pieces, Word());
                word(u"IN");
                Add(pieces, u"(");
                word(u"SELECT");
                list(2);
                word(u"FROM");
                Add(pieces, Word());
                Add(pieces, u")");
            }
        }
        if (Chance(30)) {
            // Multi-word fixed text goes through Cased as one string, so both words share one
            // style unless style 2 mixes them letter by letter.
            word(u"GROUP BY");
            list(4);
            if (Chance(40)) {
                word(u"HAVING");
                condition();
            }
        }
        if (Chance(30)) {
            word(u"ORDER BY");
            list(4);
        }
        // A set operator joins a shorter second query.
        if (Chance(15)) {
            word(Pick(Words{u"UNION ALL", u"UNION", u"MINUS", u"INTERSECT"}));
            word(u"SELECT");
            list(3);
            word(u"FROM");
            Add(pieces, Word());
        }
        break;
    case 3:
        word(u"INSERT INTO");
        Add(pieces, Word());
        Add(pieces, u"(");
        list(6);
        Add(pieces, u")");
        word(u"VALUES");
        Add(pieces, u"(");
        list(6);
        Add(pieces, u")");
        break;
    case 4:
        word(u"UPDATE");
        Add(pieces, Word());
        word(u"SET");
        Add(pieces, Word());
        Add(pieces, u"=");
        Add(pieces, Pick(kLiterals));
        word(u"WHERE");
        condition();
        break;
    case 5:
        word(u"DELETE FROM");
        Add(pieces, Word());
        word(u"WHERE");
        condition();
        break;
    case 6:
        word(u"CREATE TABLE");
        Add(pieces, Word());
        Add(pieces, u"(");
        // One to five columns, each a name and a cased type, half of them with a length of 10.
        for (size_t i = 0, n = 1 + Below(5); i < n; ++i) {
            if (i > 0) Add(pieces, u",");
            Add(pieces, Word());
            Add(pieces, Cased(Pick(kDataTypes)));
            if (Chance(50)) Add(pieces, u"(10)");
            noise();
        }
        Add(pieces, u")");
        // Cased may lower the whole storage clause, including the size suffixes in 64K and 1M.
        if (Chance(50)) word(u"PCTFREE 10 STORAGE (INITIAL 64K NEXT 1M MAXEXTENTS UNLIMITED)");
        break;
    default:
        word(u"BEGIN");
        for (size_t i = 0, n = 1 + Below(4); i < n; ++i) {
            Add(pieces, Cased(Pick(kSnippets)));
            noise();
        }
        word(u"END;");
        break;
    }
    // Half the statements end with a semicolon; after the BEGIN block, which already ends in END;,
    // this gives two semicolons in a row.
    if (Chance(50)) Add(pieces, u";");
}

// Builds one input as a list of pieces for the caller to join: optional leading blanks, one to
// four segments, then an optional ending. Each segment is a statement with chance 55 in 100 and
// otherwise 1 to 60 atoms of soup, and either may be followed by a SQL*Plus line and a whole
// PL/SQL unit.
std::vector<std::u16string> SqlGenerator::Input() {
    std::vector<std::u16string> pieces;
    // Leading blanks are pushed directly, not through Add, so no separator follows them.
    if (Chance(15)) pieces.push_back(Pick(Words{u"  ", u"\t", u"    ", u"\n", u" \n  "}));
    for (size_t segment = 0, n = 1 + Below(4); segment < n; ++segment) {
        if (Chance(55))
            Statement(pieces);
        else
            Soup(pieces, 1 + Below(60));
        if (Chance(20)) pieces.push_back(Pick(kSqlPlusLines));
        // A unit goes through Cased as a whole, so the same unit appears with its keywords and
        // names in any casing.
        if (Chance(8)) pieces.push_back(Cased(Pick(kUnits)));
    }
    // At most one ending: an unclosed piece 12 times in 100, otherwise trailing blanks in 10 of
    // the remaining 88, about 8.8 in 100 overall.
    if (Chance(12))
        pieces.push_back(Pick(kUnclosed));
    else if (Chance(10))
        pieces.push_back(Pick(Words{u"\n", u"\n\n", u"  ", u"\r\n", u"\n \t\n"}));
    return pieces;
}

// For each number or flag entry, half the time leaves the current value and otherwise sets a
// probe: one from outside the entry's form with chance 25 in 100 when it has such values, else one
// from inside.
void SqlGenerator::Scramble(COptions& options) {
    for (const OptionEntry& entry : AllEntries(options)) {
        // The kind check runs first, so string entries draw no number, while every other entry
        // draws at least one.
        if (entry.info->kind == COptions::COptElementBase::String || Chance(50)) continue;
        const OptionProbes probes = ProbesFor(entry);
        // Chance runs only when out-of-range probes exist, so entries without them use one draw
        // fewer.
        const bool outside = !probes.outOfRange.empty() && Chance(25);
        SetNumber(entry, Pick(outside ? probes.outOfRange : probes.inRange));
    }
}

} // namespace lintaro::test
