// A deterministic writer of large, varied Oracle SQL and PL/SQL: the synthetic benchmark input.
#include "SqlGenerator.h"

#include <array>
#include <random>
#include <string_view>
#include <vector>

namespace lintaro::bench {
namespace {

// Two entries carry a schema prefix, so qualified table names appear in the output.
constexpr auto kTables =
    std::to_array<std::string_view>({"employees",    "departments",
                                     "locations",    "countries",
                                     "regions",      "jobs",
                                     "job_history",  "customers",
                                     "orders",       "order_items",
                                     "inventories",  "warehouses",
                                     "sales",        "times",
                                     "channels",     "promotions",
                                     "costs",        "product_information",
                                     "products",     "supplementary_data",
                                     "hr.employees", "oe.product_descriptions"});

// columnList takes names in this order with wrap-around, and its callers ask for at most 15, so a
// list never repeats a name.
constexpr auto kColumns = std::to_array<std::string_view>(
    {"employee_id",    "first_name",     "last_name",      "email",
     "phone_number",   "hire_date",      "job_id",         "salary",
     "commission_pct", "manager_id",     "department_id",  "location_id",
     "city",           "state_province", "country_id",     "order_id",
     "order_date",     "order_mode",     "order_status",   "order_total",
     "customer_id",    "product_id",     "unit_price",     "quantity",
     "list_price",     "min_price",      "warehouse_id",   "quantity_on_hand",
     "amount_sold",    "quantity_sold",  "time_id",        "channel_id",
     "promo_id",       "credit_limit",   "marital_status", "unit_cost",
     "line_item_id",   "product_name",   "category_id",    "weight_class"});

// Name and argument count; the count 0 marks a function written with its own arguments.
struct Function {
    std::string_view name;
    int arguments;
};

// Entries with 0 arguments are TO_CHAR, TO_DATE and DECODE, each of which function() recognises by
// name and writes in its own way.
constexpr auto kFunctions = std::to_array<Function>(
    {{"NVL", 2},      {"ROUND", 2},    {"TRUNC", 1},  {"ABS", 1},        {"MOD", 2},
     {"GREATEST", 3}, {"COALESCE", 3}, {"SUBSTR", 3}, {"UPPER", 1},      {"LOWER", 1},
     {"TRIM", 1},     {"LPAD", 3},     {"INSTR", 2},  {"LENGTH", 1},     {"NVL2", 3},
     {"TO_CHAR", 0},  {"TO_DATE", 0},  {"DECODE", 0}, {"ADD_MONTHS", 2}, {"MONTHS_BETWEEN", 2}});

// COUNT is the only entry that aggregateOrAnalytic may write as COUNT(*).
constexpr auto kAggregates =
    std::to_array<std::string_view>({"SUM", "AVG", "MIN", "MAX", "COUNT", "STDDEV", "MEDIAN"});

// Literal texts, some with what only looks like a comment or a quote, some outside ASCII.
constexpr auto kStrings = std::to_array<std::string_view>(
    {"'ACTIVE'", "'It''s done'", "'Müller & Söhne'", "'YYYY-MM-DD'", "'A%'",
     "'line -- not a comment'", "'/* kept */'", "'São Paulo'", "'東京'", "''", "'N/A'",
     "'Straße 7'", "'say \"hello\"'", "'O''Brien'", "'DD-MON-RR'", "'Ελλάδα'", "'CLOSED'", "'x'"});

constexpr auto kComparisons =
    std::to_array<std::string_view>({"=", "<>", "!=", "<", ">", "<=", ">="});
constexpr auto kArithmetic = std::to_array<std::string_view>({"+", "-", "*", "/"});

// Every use of these is followed by a line break, because a line comment runs to the end of its
// line and would otherwise swallow the code after it.
constexpr auto kLineComments = std::to_array<std::string_view>(
    {"-- keep the legacy rows out", "-- totals per department, see the monthly report",
     "--no space after the dashes", "-- select * from dual, inside a comment",
     "-- Umlaute im Kommentar: äöü"});

constexpr auto kBlockComments = std::to_array<std::string_view>(
    {"/* one-line block comment */", "/*\n * several lines\n * of explanation\n */",
     "/* a 'quote' and -- dashes inside */", "/*+ INDEX(t1 emp_idx) */"});

// statement() sets one of these per statement from pick(10): 0–3 give Upper, 4–8 Lower and 9
// Mixed.
enum class LetterCase { Upper, Lower, Mixed };

// Appends statements to m_out, one after another, from a single random stream. m_case, m_breaks,
// m_indent and m_scope are reset at the start of each statement. Each statement kind sets its own
// m_subqueryBudget, and the helpers read and update that shared state while they write.
class Generator {
public:
    // The same seed gives the same sequence of draws, and so the same text.
    explicit Generator(uint64_t seed) : m_rng(seed) {}

    // Only whole statements are written, so the result reaches at least minBytes and usually goes
    // a little past it. The extra 256 KiB reserve covers that last statement. GenerateSql runs
    // each Generator once.
    std::string Run(size_t minBytes) {
        m_out.reserve(minBytes + 256 * 1024);
        m_out += "-- Generated benchmark input: deep subqueries, long select lists, CASE,\n"
                 "-- joins, DML and PL/SQL units.\n\n";
        while (m_out.size() < minBytes)
            statement();
        return std::move(m_out);
    }

private:
    // The text must be the same with every standard library: the std distributions differ
    // between implementations, the raw output of mt19937_64 does not.
    size_t pick(size_t n) { return static_cast<size_t>(m_rng() % n); }
    // Inclusive at both ends: between(2, 5) is 2 + pick(4), so one of 2, 3, 4 or 5.
    int between(int low, int high) { return low + static_cast<int>(pick(high - low + 1)); }
    // pick(100) yields 0–99, so chance(75) holds for 75 of the 100 values.
    bool chance(unsigned percent) { return pick(100) < percent; }
    // N comes from the array type, so the draw covers every word of the given list.
    template <size_t N> std::string_view any(const std::array<std::string_view, N>& words) {
        return words[pick(N)];
    }

    void put(std::string_view text) { m_out += text; }
    void put(char c) { m_out += c; }
    void number(long value) { m_out += std::to_string(value); }

    // Keywords and names in the letter case of the statement, so capitalisation has work.
    void kw(std::string_view word) {
        for (char c : word) {
            // In Mixed case each character gets its own coin toss, so SELECT may come out as
            // SeLecT. The words are passed in upper case, so upper keeps them as written.
            const bool upper =
                m_case == LetterCase::Upper || (m_case == LetterCase::Mixed && chance(50));
            // Only A–Z are lowered; spaces, parentheses, digits and '*' pass through unchanged.
            m_out += upper ? c : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    // Names are passed in lower case and raised only for Upper statements; Mixed statements keep
    // them lower.
    void name(std::string_view word) {
        for (char c : word)
            m_out += m_case == LetterCase::Upper && c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    }

    // A clause break: a new line in statements written over many lines, else a space.
    void brk() {
        if (m_breaks)
            newline();
        else
            put(' ');
    }
    // The line's indentation is m_indent spaces. Every caller that raises m_indent lowers it by
    // the same amount, so it never drops below zero.
    void newline() {
        m_out += '\n';
        m_out.append(static_cast<size_t>(m_indent), ' ');
    }

    // The counter is incremented before the modulo, so aliases run t1, t2 … t999, then t0, and are
    // never reset between statements.
    std::string alias() {
        std::string text(1, 't');
        text += std::to_string(++m_aliasCounter % 1000);
        return text;
    }

    void statement() {
        // The style draw comes first, so the letter case of a statement is fixed before any of its
        // text is written.
        const size_t style = pick(10);
        m_case = style < 4 ? LetterCase::Upper : style < 9 ? LetterCase::Lower : LetterCase::Mixed;
        m_breaks = chance(75);
        m_indent = 0;
        m_scope.clear();
        // The block comment is drawn only when the line comment was not, so 30% of statements get
        // a line comment and 7% a block comment.
        if (chance(30)) {
            put(any(kLineComments));
            put('\n');
        } else if (chance(10)) {
            put(any(kBlockComments));
            put('\n');
        }
        // Out of 20 values, 4 give deep queries, 3 each give wide selects, CASE reports, join
        // reports and PL/SQL units, and 4 give DML.
        const size_t kind = pick(20);
        if (kind < 4)
            deepQuery();
        else if (kind < 7)
            wideSelect();
        else if (kind < 10)
            caseReport();
        else if (kind < 13)
            joinReport();
        else if (kind < 16)
            plsqlUnit();
        else
            dml();
        // A blank line separates each statement from the next.
        put("\n\n");
    }

    // Expressions ---------------------------------------------------------------------------

    void columnRef() {
        // A column is qualified with one of the aliases in scope in 70% of cases. With no alias in
        // scope it stays bare.
        if (!m_scope.empty() && chance(70)) {
            put(m_scope[pick(m_scope.size())]);
            put('.');
        }
        name(any(kColumns));
    }

    void atom() {
        // Six of the twelve kinds are columns. The others are integers, a string, a bind variable,
        // a decimal such as 12.7 built from two numbers, or SYSDATE or NULL.
        const size_t kind = pick(12);
        if (kind < 6)
            columnRef();
        else if (kind < 8)
            number(static_cast<long>(pick(100000)));
        else if (kind == 8)
            put(any(kStrings));
        else if (kind == 9) {
            // Bind variables use put rather than name, so their letters stay lower case even in
            // Upper statements.
            put(":p_");
            put(any(kColumns));
        } else if (kind == 10) {
            number(static_cast<long>(pick(1000)));
            put('.');
            number(static_cast<long>(pick(100)));
        } else {
            kw(chance(50) ? "SYSDATE" : "NULL");
        }
    }

    void expr(int depth) {
        // depth bounds the nesting: every recursive case passes depth - 1, so a depth of 0 always
        // ends in a single atom.
        if (depth <= 0) {
            atom();
            return;
        }
        switch (pick(12)) {
        case 0:
        case 1:
        case 2:
            atom();
            break;
        case 3:
        case 4:
            function(depth - 1);
            break;
        case 5:
            expr(depth - 1);
            put(' ');
            put(any(kArithmetic));
            put(' ');
            expr(depth - 1);
            break;
        case 6:
            put('(');
            expr(depth - 1);
            put(' ');
            put(any(kArithmetic));
            put(' ');
            expr(depth - 1);
            put(')');
            break;
        case 7:
            columnRef();
            put(" || ");
            put(any(kStrings));
            put(" || ");
            columnRef();
            break;
        case 8:
            caseExpr(depth - 1, between(2, 5));
            break;
        case 9:
            // Scalar subqueries draw on the statement's budget; once it is spent, this case writes
            // an atom instead.
            if (m_subqueryBudget > 0) {
                --m_subqueryBudget;
                put('(');
                smallQuery(depth - 1);
                put(')');
            } else {
                atom();
            }
            break;
        case 10:
            aggregateOrAnalytic();
            break;
        default:
            columnRef();
            break;
        }
    }

    void function(int depth) {
        const Function& f = kFunctions[pick(kFunctions.size())];
        kw(f.name);
        put('(');
        // TO_CHAR, TO_DATE and DECODE are recognised by name here. The caller has already lowered
        // depth, so arguments get depth unchanged.
        if (f.name == "TO_CHAR") {
            expr(depth);
            put(", 'YYYY-MM-DD HH24:MI:SS'");
        } else if (f.name == "TO_DATE") {
            put("'2024-01-31', 'YYYY-MM-DD'");
        } else if (f.name == "DECODE") {
            columnRef();
            // With 2–8 pairs, DECODE gets 2 × pairs + 2 arguments: the column, the pairs, and a
            // default atom, for example 6 arguments with 2 pairs.
            const int pairs = between(2, 8);
            for (int i = 0; i < pairs; ++i) {
                put(", ");
                put(any(kStrings));
                put(", ");
                expr(depth);
            }
            put(", ");
            atom();
        } else {
            for (int i = 0; i < f.arguments; ++i) {
                if (i > 0) put(", ");
                expr(depth);
            }
        }
        put(')');
    }

    void aggregateOrAnalytic() {
        const std::string_view aggregate = any(kAggregates);
        kw(aggregate);
        put('(');
        // COUNT becomes COUNT(*) in 40% of cases. Otherwise the argument is a column, preceded by
        // DISTINCT in 15% of cases.
        if (aggregate == "COUNT" && chance(40))
            put('*');
        else {
            if (chance(15)) kw("DISTINCT ");
            columnRef();
        }
        put(')');
        // One aggregate in four gets an analytic OVER clause with PARTITION BY and ORDER BY.
        if (chance(25)) {
            kw(" OVER (PARTITION BY ");
            columnRef();
            kw(" ORDER BY ");
            columnRef();
            if (chance(50)) kw(" DESC");
            put(')');
        }
    }

    // A searched CASE, or a simple one, with whens branches; a THEN may hold another CASE.
    void caseExpr(int depth, int whens) {
        // A simple CASE compares one column with string literals. A searched CASE has a predicate
        // of depth 0 in each WHEN, so it holds no subqueries.
        const bool simple = chance(35);
        kw("CASE");
        if (simple) {
            put(' ');
            columnRef();
        }
        // WHEN and ELSE lines sit four spaces deeper than the CASE line. The indent is restored
        // before END, so END lines up with CASE.
        m_indent += 4;
        for (int i = 0; i < whens; ++i) {
            brk();
            kw("WHEN ");
            if (simple)
                put(any(kStrings));
            else
                predicate(0);
            kw(" THEN ");
            // A nested CASE gets depth - 1, so nesting stops once depth reaches 0.
            if (depth > 0 && chance(10))
                caseExpr(depth - 1, between(2, 4));
            else
                expr(depth);
        }
        if (chance(80)) {
            brk();
            kw("ELSE ");
            expr(depth);
        }
        m_indent -= 4;
        brk();
        kw("END");
    }

    // Conditions ----------------------------------------------------------------------------

    void condition(int depth) {
        // One to four terms are joined by AND three times in four, and by OR otherwise.
        const int terms = between(1, 4);
        for (int i = 0; i < terms; ++i) {
            if (i > 0) {
                brk();
                kw(chance(75) ? "AND " : "OR ");
            }
            predicate(depth);
        }
    }

    void predicate(int depth) {
        switch (pick(12)) {
        case 0:
        case 1:
        case 2:
            columnRef();
            put(' ');
            put(any(kComparisons));
            put(' ');
            atom();
            break;
        case 3:
            columnRef();
            kw(" BETWEEN ");
            number(static_cast<long>(pick(100)));
            kw(" AND ");
            number(static_cast<long>(100 + pick(10000)));
            break;
        case 4: {
            columnRef();
            kw(chance(80) ? " IN (" : " NOT IN (");
            const int items = between(2, 12);
            for (int i = 0; i < items; ++i) {
                if (i > 0) put(", ");
                if (chance(50))
                    put(any(kStrings));
                else
                    number(static_cast<long>(pick(1000)));
            }
            put(')');
            break;
        }
        case 5:
        case 6:
            // A subquery needs both depth and budget. Without them the case falls back to an IS
            // NOT NULL test, so the count of conditions stays the same.
            if (depth > 0 && m_subqueryBudget > 0) {
                --m_subqueryBudget;
                if (chance(50)) {
                    columnRef();
                    kw(" IN (");
                } else {
                    kw(chance(80) ? "EXISTS (" : "NOT EXISTS (");
                }
                // The subquery starts on its own line, four spaces deeper. The indent is restored
                // before the closing parenthesis.
                m_indent += 4;
                newline();
                smallQuery(depth - 1);
                m_indent -= 4;
                put(')');
            } else {
                columnRef();
                kw(" IS NOT NULL");
            }
            break;
        case 7:
            columnRef();
            kw(" LIKE ");
            put(any(kStrings));
            break;
        case 8:
            columnRef();
            kw(chance(50) ? " IS NULL" : " IS NOT NULL");
            break;
        case 9:
            // A parenthesised group, negated in 30% of cases, nests a whole condition one level
            // shallower.
            if (depth > 0) {
                kw(chance(30) ? "NOT (" : "(");
                condition(depth - 1);
                put(')');
            } else {
                columnRef();
                put(" = ");
                atom();
            }
            break;
        case 10:
            // The old outer-join notation.
            columnRef();
            put(" = ");
            columnRef();
            put("(+)");
            break;
        default:
            // Both sides are expressions of depth 1, so a comparison can hold a function call or
            // arithmetic.
            expr(1);
            put(' ');
            put(any(kComparisons));
            put(' ');
            expr(1);
            break;
        }
    }

    // Queries -------------------------------------------------------------------------------

    void tableRef() {
        // The alias is added to m_scope, so columns written after the table can be qualified with
        // it.
        name(any(kTables));
        const std::string a = alias();
        put(' ');
        put(a);
        m_scope.push_back(a);
    }

    void selectList(int items, int depth) {
        for (int i = 0; i < items; ++i) {
            if (i > 0) {
                put(',');
                // With line breaks, separators are a trailing line comment and a new line (3%),
                // otherwise a new line in 80% of the remaining cases, else a space. Without breaks
                // they are always a space.
                if (m_breaks && chance(3)) {
                    put(' ');
                    put(any(kLineComments));
                    newline();
                } else if (m_breaks && chance(80)) {
                    newline();
                } else {
                    put(' ');
                }
            }
            expr(depth);
            // Four items in ten get a column alias, either with AS or bare. In 5% of those the
            // alias is a quoted name with a space, such as "Column 3".
            if (chance(40)) {
                kw(chance(50) ? " AS " : " ");
                if (chance(5)) {
                    put("\"Column ");
                    number(i);
                    put('"');
                } else {
                    put("c");
                    number(i);
                }
            }
        }
    }

    // A short query for IN, EXISTS and scalar subqueries.
    void smallQuery(int depth) {
        // m_scope is saved and restored, so the subquery's alias is visible only inside it, while
        // the outer aliases stay usable for correlation.
        const std::vector<std::string> outer = m_scope;
        kw("SELECT ");
        if (chance(50))
            columnRef();
        else
            aggregateOrAnalytic();
        brk();
        kw("FROM ");
        tableRef();
        if (chance(80)) {
            brk();
            kw("WHERE ");
            condition(depth);
        }
        m_scope = outer;
    }

    // levels queries nested in FROM or in IN, each level with its own select list and filter.
    void nestedQuery(int levels, bool throughFrom) {
        // Each level sees only its own alias. The outer scope is restored at the end.
        const std::vector<std::string> outer = m_scope;
        // The alias is taken before recursing, so through FROM, nestedQuery(1, true) gives SELECT
        // … FROM ( SELECT … FROM employees t6 … ) t5: the outer level is named after the inner
        // one.
        const std::string own = alias();
        m_scope.assign(1, own);
        kw("SELECT ");
        selectList(between(2, 8), 1);
        brk();
        kw("FROM ");
        if (levels > 0 && throughFrom) {
            put('(');
            m_indent += 4;
            newline();
            nestedQuery(levels - 1, throughFrom);
            m_indent -= 4;
            newline();
            put(") ");
        } else {
            // The innermost level, or any level that nests through IN, reads from a real table.
            name(any(kTables));
            put(' ');
        }
        put(own);
        // Through IN, the nested query filters one of this level's columns. An extra condition of
        // depth 0 may follow.
        if (levels > 0 && !throughFrom) {
            brk();
            kw("WHERE ");
            columnRef();
            kw(" IN (");
            m_indent += 4;
            newline();
            nestedQuery(levels - 1, throughFrom);
            m_indent -= 4;
            newline();
            put(')');
            if (chance(50)) {
                brk();
                kw("AND ");
                condition(0);
            }
        } else if (chance(60)) {
            brk();
            kw("WHERE ");
            condition(1);
        }
        if (chance(15)) {
            brk();
            kw("ORDER BY ");
            columnRef();
        }
        m_scope = outer;
    }

    void deepQuery() {
        // The budget limits the subqueries that expressions and predicates may add inside an
        // already deep nest.
        m_subqueryBudget = 4;
        // A nest of 3 to 30 levels is built, inside FROM in 60% of cases and through IN otherwise.
        nestedQuery(between(3, 30), chance(60));
        put(';');
    }

    void wideSelect() {
        m_subqueryBudget = 8;
        // Both aliases exist before the select list, so its items can refer to tables that FROM
        // names only afterwards.
        m_scope = {alias(), alias()};
        kw("SELECT ");
        if (chance(20)) put("/*+ FULL(t) PARALLEL(4) */ ");
        if (chance(15)) kw("DISTINCT ");
        // Seven is the width of "SELECT ", so continuation lines of the list line up under its
        // first item.
        m_indent = 7;
        selectList(between(50, 150), 2);
        m_indent = 0;
        brk();
        kw("FROM ");
        name(any(kTables));
        put(' ');
        put(m_scope[0]);
        put(", ");
        name(any(kTables));
        put(' ');
        put(m_scope[1]);
        brk();
        kw("WHERE ");
        condition(2);
        if (chance(50)) {
            brk();
            kw("ORDER BY ");
            number(1);
            put(", ");
            number(2);
            kw(" DESC");
        }
        put(';');
    }

    void caseReport() {
        m_subqueryBudget = 2;
        const std::string source = alias();
        m_scope.assign(1, source);
        kw("SELECT ");
        m_indent = 7;
        columnRef();
        // 3 to 8 CASE columns of 5 to 40 WHENs each, with depth 2 so their THENs may nest.
        const int cases = between(3, 8);
        for (int i = 0; i < cases; ++i) {
            put(',');
            newline();
            caseExpr(2, between(5, 40));
            kw(" AS ");
            put("bucket_");
            number(i);
        }
        m_indent = 0;
        brk();
        kw("FROM ");
        name(any(kTables));
        put(' ');
        put(source);
        if (chance(70)) {
            brk();
            kw("WHERE ");
            condition(1);
        }
        put(';');
    }

    // The FROM clause over the aliases of m_scope: the first table, then one join per alias.
    void joinedTables() {
        // Needs at least one alias in m_scope. Each join's ON clause links the previous alias to
        // the new one.
        constexpr auto joins =
            std::to_array<std::string_view>({"JOIN", "INNER JOIN", "LEFT OUTER JOIN", "LEFT JOIN",
                                             "RIGHT OUTER JOIN", "FULL OUTER JOIN"});
        kw("FROM ");
        name(any(kTables));
        put(' ');
        put(m_scope[0]);
        for (size_t i = 1; i < m_scope.size(); ++i) {
            brk();
            kw(any(joins));
            put(' ');
            name(any(kTables));
            put(' ');
            put(m_scope[i]);
            kw(" ON ");
            put(m_scope[i - 1]);
            put('.');
            name(any(kColumns));
            put(" = ");
            put(m_scope[i]);
            put('.');
            name(any(kColumns));
            if (chance(30)) {
                kw(" AND ");
                predicate(0);
            }
        }
    }

    void groupedSelect() {
        m_scope.clear();
        const int tables = between(2, 7);
        for (int i = 0; i < tables; ++i)
            m_scope.push_back(alias());
        kw("SELECT ");
        // The indent is raised and lowered relative to its current value, because a WITH clause or
        // a set operator may come before this select.
        m_indent += 7;
        const int keys = between(1, 5);
        std::vector<std::string> keyTexts;
        for (int i = 0; i < keys; ++i) {
            if (i > 0) {
                put(',');
                brk();
            }
            // Each key is recorded exactly as written, letter case and qualifier included, so
            // GROUP BY repeats the same text. The offset is taken after the separator, so the
            // separator is left out.
            const size_t from = m_out.size();
            columnRef();
            keyTexts.push_back(m_out.substr(from));
        }
        const int aggregates = between(2, 10);
        for (int i = 0; i < aggregates; ++i) {
            put(',');
            brk();
            aggregateOrAnalytic();
            kw(" AS ");
            put("total_");
            number(i);
        }
        m_indent -= 7;
        brk();
        joinedTables();
        if (chance(80)) {
            brk();
            kw("WHERE ");
            condition(2);
        }
        brk();
        kw("GROUP BY ");
        for (int i = 0; i < keys; ++i) {
            if (i > 0) put(", ");
            put(keyTexts[static_cast<size_t>(i)]);
        }
        if (chance(40)) {
            brk();
            kw("HAVING ");
            kw("SUM(");
            columnRef();
            put(") > ");
            number(static_cast<long>(pick(100000)));
        }
    }

    void joinReport() {
        m_subqueryBudget = 6;
        // Three join reports in ten start with a WITH clause whose query is indented four spaces.
        if (chance(30)) {
            kw("WITH ");
            put("recent_orders ");
            kw("AS (");
            m_indent += 4;
            newline();
            smallQuery(1);
            m_indent -= 4;
            newline();
            put(')');
            newline();
        }
        groupedSelect();
        // A UNION ALL or MINUS branch builds a second grouped select with a fresh set of aliases.
        if (chance(20)) {
            newline();
            kw(chance(50) ? "UNION ALL" : "MINUS");
            newline();
            groupedSelect();
        }
        brk();
        kw("ORDER BY ");
        number(1);
        if (chance(50)) kw(" NULLS LAST");
        put(';');
    }

    // DML -----------------------------------------------------------------------------------

    void columnList(int items) {
        put('(');
        for (int i = 0; i < items; ++i) {
            if (i > 0) put(", ");
            // The first items columns are taken in list order; the modulo wraps past the end of
            // kColumns.
            name(kColumns[static_cast<size_t>(i) % kColumns.size()]);
        }
        put(')');
    }

    void dml() {
        m_subqueryBudget = 4;
        // Five equally likely kinds: INSERT with VALUES, INSERT with SELECT, UPDATE, DELETE and
        // MERGE.
        const size_t kind = pick(5);
        if (kind == 0) {
            const int items = between(3, 15);
            kw("INSERT INTO ");
            name(any(kTables));
            put(' ');
            columnList(items);
            brk();
            kw("VALUES (");
            // VALUES gets exactly as many atoms as the column list has names.
            for (int i = 0; i < items; ++i) {
                if (i > 0) put(", ");
                atom();
            }
            put(')');
        } else if (kind == 1) {
            const int items = between(3, 15);
            kw("INSERT INTO ");
            name(any(kTables));
            put(' ');
            columnList(items);
            brk();
            kw("SELECT ");
            selectList(items, 1);
            brk();
            kw("FROM ");
            tableRef();
            brk();
            kw("WHERE ");
            condition(2);
        } else if (kind == 2) {
            kw("UPDATE ");
            tableRef();
            brk();
            kw("SET ");
            const int items = between(1, 8);
            for (int i = 0; i < items; ++i) {
                if (i > 0) {
                    put(',');
                    brk();
                }
                columnRef();
                put(" = ");
                expr(2);
            }
            brk();
            kw("WHERE ");
            condition(2);
        } else if (kind == 3) {
            kw("DELETE FROM ");
            tableRef();
            brk();
            kw("WHERE ");
            condition(2);
        } else {
            kw("MERGE INTO ");
            tableRef();
            brk();
            kw("USING (");
            smallQuery(1);
            put(") ");
            const std::string source = alias();
            put(source);
            brk();
            kw("ON (");
            // statement() cleared m_scope, and smallQuery restores it, so front() is the target
            // alias that tableRef added.
            put(m_scope.front());
            put(".id = ");
            put(source);
            put(".id)");
            brk();
            kw("WHEN MATCHED THEN UPDATE SET ");
            columnRef();
            put(" = ");
            put(source);
            put('.');
            name(any(kColumns));
            brk();
            kw("WHEN NOT MATCHED THEN INSERT ");
            columnList(3);
            kw(" VALUES (");
            put(source);
            // The source columns are written with kw, so they follow the statement's letter case.
            kw(".a, ");
            put(source);
            kw(".b, ");
            put(source);
            kw(".c)");
        }
        put(';');
    }

    // PL/SQL --------------------------------------------------------------------------------

    void declarations() {
        constexpr auto types =
            std::to_array<std::string_view>({"NUMBER", "NUMBER(10, 2)", "VARCHAR2(200)", "DATE",
                                             "BOOLEAN", "PLS_INTEGER", "CLOB", "TIMESTAMP"});
        // One to six variables, each on its own line and each ending with a semicolon. Four in ten
        // start with a value.
        const int count = between(1, 6);
        for (int i = 0; i < count; ++i) {
            newline();
            put("v_");
            name(any(kColumns));
            put(' ');
            kw(any(types));
            if (chance(40)) {
                put(" := ");
                atom();
            }
            put(';');
        }
        // Four declaration sections in ten also get a cursor over a short query.
        if (chance(40)) {
            newline();
            kw("CURSOR ");
            put("c_rows ");
            kw("IS ");
            smallQuery(1);
            put(';');
        }
    }

    void plStatements(int count, int depth) {
        for (int i = 0; i < count; ++i) {
            newline();
            plStatement(depth);
        }
    }

    void plStatement(int depth) {
        // With depth left, any of the eleven kinds is possible. At depth 0 only the five flat
        // statements are, so IF and loop blocks stop nesting there.
        switch (depth > 0 ? pick(11) : pick(5)) {
        case 0:
            put("v_");
            name(any(kColumns));
            put(" := ");
            expr(2);
            put(';');
            break;
        case 1:
            kw("DBMS_OUTPUT.PUT_LINE(");
            put(any(kStrings));
            put(" || ");
            columnRef();
            put(");");
            break;
        case 2:
            kw("SELECT ");
            kw("COUNT(*) INTO ");
            put("v_count ");
            kw("FROM ");
            tableRef();
            kw(" WHERE ");
            condition(1);
            put(';');
            break;
        case 3:
            kw("UPDATE ");
            tableRef();
            kw(" SET ");
            columnRef();
            put(" = ");
            expr(1);
            kw(" WHERE ");
            condition(1);
            put(';');
            break;
        case 4:
            kw(chance(50) ? "NULL;" : "COMMIT;");
            break;
        case 5:
        case 6: {
            kw("IF ");
            condition(1);
            kw(" THEN");
            m_indent += 2;
            // Branch bodies are indented two spaces deeper and get depth - 1.
            plStatements(between(1, 3), depth - 1);
            m_indent -= 2;
            const int elsifs = between(0, 3);
            for (int i = 0; i < elsifs; ++i) {
                newline();
                kw("ELSIF ");
                predicate(0);
                kw(" THEN");
                m_indent += 2;
                plStatements(between(1, 2), depth - 1);
                m_indent -= 2;
            }
            if (chance(50)) {
                newline();
                kw("ELSE");
                m_indent += 2;
                plStatements(1, depth - 1);
                m_indent -= 2;
            }
            newline();
            kw("END IF;");
            break;
        }
        case 7:
            kw("FOR ");
            put("r ");
            kw("IN (");
            smallQuery(1);
            kw(") LOOP");
            m_indent += 2;
            plStatements(between(1, 4), depth - 1);
            m_indent -= 2;
            newline();
            kw("END LOOP;");
            break;
        case 8:
            kw("WHILE ");
            put("v_count < ");
            number(static_cast<long>(pick(100)));
            kw(" LOOP");
            m_indent += 2;
            // The increment is written before the indent is lowered, so it sits in the loop body.
            plStatements(between(1, 3), depth - 1);
            newline();
            put("v_count := v_count + 1;");
            m_indent -= 2;
            newline();
            kw("END LOOP;");
            break;
        case 9:
            kw("EXECUTE IMMEDIATE ");
            put("'DELETE FROM ");
            name(any(kTables));
            put(" WHERE ");
            name(any(kColumns));
            put(" = :1'");
            kw(" USING ");
            put("v_count;");
            break;
        default:
            kw("RAISE_APPLICATION_ERROR(");
            // Gives error numbers from -20000 down to -20998.
            number(-20000 - static_cast<long>(pick(999)));
            put(", ");
            put(any(kStrings));
            put(");");
            break;
        }
    }

    // The indent goes up by two twice and back down by four, so the section leaves m_indent where
    // it found it.
    void exceptionSection() {
        newline();
        kw("EXCEPTION");
        m_indent += 2;
        newline();
        kw("WHEN NO_DATA_FOUND THEN");
        m_indent += 2;
        newline();
        kw("NULL;");
        m_indent -= 2;
        newline();
        kw("WHEN OTHERS THEN");
        m_indent += 2;
        newline();
        kw("RAISE;");
        m_indent -= 4;
    }

    // A procedure or function body from IS to its END.
    void subprogramBody(const std::string& unitName) {
        kw(" IS");
        m_indent += 2;
        declarations();
        m_indent -= 2;
        newline();
        kw("BEGIN");
        m_indent += 2;
        // Bodies start at depth 3, so IF and loop blocks nest at most three levels deep.
        plStatements(between(2, 8), 3);
        m_indent -= 2;
        if (chance(70)) exceptionSection();
        newline();
        kw("END ");
        put(unitName);
        put(';');
    }

    void subprogram(bool standalone) {
        const bool isFunction = chance(40);
        // Functions are named get_ and procedures do_, each followed by a fresh alias, so every
        // unit name differs from the ones near it.
        const std::string unitName = (isFunction ? "get_" : "do_") + alias();
        if (standalone) kw("CREATE OR REPLACE ");
        kw(isFunction ? "FUNCTION " : "PROCEDURE ");
        put(unitName);
        put(" (p_id ");
        kw("IN NUMBER");
        put(", p_name ");
        kw("IN VARCHAR2 DEFAULT NULL");
        put(')');
        if (isFunction) kw(" RETURN NUMBER");
        subprogramBody(unitName);
    }

    void plsqlUnit() {
        // PL/SQL units are always written over many lines, whatever statement() drew for m_breaks.
        m_breaks = true;
        m_subqueryBudget = 6;
        const size_t kind = pick(3);
        if (kind == 0) {
            subprogram(true);
        } else if (kind == 1) {
            const std::string unitName = "pkg_" + alias();
            kw("CREATE OR REPLACE PACKAGE BODY ");
            put(unitName);
            kw(" AS");
            m_indent += 2;
            // A package body holds two to five procedures or functions, each followed by an empty
            // line.
            const int count = between(2, 5);
            for (int i = 0; i < count; ++i) {
                newline();
                subprogram(false);
                newline();
            }
            m_indent -= 2;
            newline();
            kw("END ");
            put(unitName);
            put(';');
        } else {
            kw("DECLARE");
            m_indent += 2;
            declarations();
            m_indent -= 2;
            newline();
            kw("BEGIN");
            m_indent += 2;
            plStatements(between(2, 8), 3);
            m_indent -= 2;
            if (chance(50)) exceptionSection();
            newline();
            kw("END;");
        }
        // The unit ends with a line holding only a slash, the usual terminator of PL/SQL units in
        // SQL*Plus-style scripts.
        put("\n/");
    }

    // Only its raw output is used, through pick, so the text does not depend on the standard
    // library's distributions.
    std::mt19937_64 m_rng;
    std::string m_out;
    LetterCase m_case = LetterCase::Upper;
    bool m_breaks = true;
    int m_indent = 0;
    int m_subqueryBudget = 0; // subqueries still allowed in the current statement
    unsigned m_aliasCounter = 0;
    std::vector<std::string> m_scope; // table aliases the current query can refer to
};

} // namespace

// A fresh Generator per call, so equal arguments always give equal text.
std::string GenerateSql(size_t minBytes, uint64_t seed) {
    return Generator(seed).Run(minBytes);
}

} // namespace lintaro::bench
