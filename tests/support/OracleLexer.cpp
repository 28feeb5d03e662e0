// The Oracle lexer and the lexeme comparison of a script with its formatted text.
#include "OracleLexer.h"

#include "SqlPlusRules.h"
#include "TextCodec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <tuple>

namespace lintaro::test {

namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c >= 0x80;
}

// Characters of an identifier; any character outside ASCII may be a letter of the database's
// character set.
bool IsIdentifierChar(char16_t c) {
    return IsLetter(c) || IsDigit(c) || c == u'_' || c == u'$' || c == u'#';
}

bool IsLetterOf(char16_t c, char16_t lower) {
    return c == lower || c == char16_t(lower - 32);
}

char16_t Fold(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

char16_t ClosingOf(char16_t open) {
    switch (open) {
    case u'[':
        return u']';
    case u'{':
        return u'}';
    case u'(':
        return u')';
    case u'<':
        return u'>';
    default:
        return open;
    }
}

constexpr std::array<std::u16string_view, 13> kCompoundOperators = {
    u"||", u":=", u"=>", u"<=", u">=", u"<>", u"!=", u"^=", u"~=", u"**", u"..", u"<<", u">>"};

enum class Role : uint8_t { Code, Comment, Literal };

class Lexer {
public:
    explicit Lexer(std::u16string_view text) : m_text(text), m_roles(text.size(), Role::Code) {
        size_t begin = 0;
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == u'\n') {
                m_lines.push_back({begin, i, false});
                begin = i + 1;
            }
        }
    }

    std::vector<Lexeme> Run() {
        size_t line = 0; // the line holding pos
        size_t pos = 0;
        while (pos < m_text.size()) {
            while (m_lines[line].end < pos)
                ++line;
            if (pos == m_lines[line].begin) {
                takeLinesBefore(line);
                const Line& current = m_lines[line];
                m_lines[line].betweenStatements = m_reader.BetweenStatements();
                if (m_reader.SetAside(lineText(current))) {
                    m_lines[line].sqlPlus = true;
                    if (current.end > current.begin)
                        add(LexemeKind::SqlPlusLine, current.begin, current.end);
                    pos = current.end;
                    continue;
                }
            }
            if (IsSpace(m_text[pos])) {
                ++pos;
                continue;
            }
            pos = lexAt(pos);
        }
        takeLinesBefore(m_lines.size());
        return std::move(m_lexemes);
    }

private:
public:
    struct Line {
        size_t begin;
        size_t end; // its line feed, or the end of the text
        bool sqlPlus;
        bool betweenStatements = false; // it begins in code, with no statement going on
    };
    const std::vector<Line>& Lines() const { return m_lines; }

private:

    std::u16string_view lineText(const Line& line) const {
        return m_text.substr(line.begin, line.end - line.begin);
    }
    char16_t at(size_t i) const { return i < m_text.size() ? m_text[i] : u'\0'; }

    void add(LexemeKind kind, size_t from, size_t to) {
        m_lexemes.push_back({kind, from, m_text.substr(from, to - from)});
        const Role role =
            kind == LexemeKind::BlockComment || kind == LexemeKind::LineComment ? Role::Comment
            : kind == LexemeKind::String || kind == LexemeKind::QuotedName      ? Role::Literal
                                                                                : Role::Code;
        std::fill(m_roles.begin() + static_cast<std::ptrdiff_t>(from),
                  m_roles.begin() + static_cast<std::ptrdiff_t>(to), role);
    }

    // Gives SQL*Plus the code of every line before the given one that it has not read yet.
    void takeLinesBefore(size_t line) {
        for (; m_taken < line; ++m_taken) {
            const Line& current = m_lines[m_taken];
            if (current.sqlPlus) continue;
            std::u16string code;
            for (size_t k = current.begin; k < current.end; ++k) {
                if (m_roles[k] == Role::Code)
                    code += m_text[k];
                else if (m_roles[k] == Role::Literal && (code.empty() || code.back() != u'\''))
                    code += u'\'';
            }
            m_reader.TakeCode(code);
        }
    }

    // Reads the lexeme at pos (not white space) and returns where the next one may begin.
    size_t lexAt(size_t pos) {
        const size_t n = m_text.size();
        const char16_t c = m_text[pos];
        auto emit = [&](LexemeKind kind, size_t end) {
            add(kind, pos, end);
            return end;
        };
        if (c == u'-' && at(pos + 1) == u'-') {
            const size_t end = std::min(m_text.find(u'\n', pos), n);
            return emit(LexemeKind::LineComment, end);
        }
        if (c == u'/' && at(pos + 1) == u'*') {
            const size_t close = pos + 2 <= n ? m_text.find(u"*/", pos + 2) : m_text.npos;
            return emit(LexemeKind::BlockComment, close == m_text.npos ? n : close + 2);
        }
        // q'<delimiter>...<closing delimiter>' with its q, Q, nq or NQ prefix.
        size_t quote = m_text.npos;
        if (IsLetterOf(c, u'q') && at(pos + 1) == u'\'')
            quote = pos + 1;
        else if (IsLetterOf(c, u'n') && IsLetterOf(at(pos + 1), u'q') && at(pos + 2) == u'\'')
            quote = pos + 2;
        if (quote != m_text.npos && (pos == 0 || !IsIdentifierChar(m_text[pos - 1]))) {
            if (quote + 1 >= n) return emit(LexemeKind::String, n);
            const char16_t closing = ClosingOf(m_text[quote + 1]);
            for (size_t j = quote + 2; j + 1 < n; ++j)
                if (m_text[j] == closing && m_text[j + 1] == u'\'')
                    return emit(LexemeKind::String, j + 2);
            return emit(LexemeKind::String, n);
        }
        size_t apostrophe = m_text.npos;
        if (c == u'\'')
            apostrophe = pos;
        else if (IsLetterOf(c, u'n') && at(pos + 1) == u'\'' &&
                 (pos == 0 || !IsIdentifierChar(m_text[pos - 1])))
            apostrophe = pos + 1;
        if (apostrophe != m_text.npos) {
            for (size_t j = apostrophe + 1; j < n; ++j) {
                if (m_text[j] != u'\'') continue;
                if (at(j + 1) != u'\'') return emit(LexemeKind::String, j + 1);
                ++j; // a doubled apostrophe inside
            }
            return emit(LexemeKind::String, n);
        }
        if (c == u'"') {
            const size_t close = m_text.find(u'"', pos + 1);
            return emit(LexemeKind::QuotedName, close == m_text.npos ? n : close + 1);
        }
        if (IsDigit(c) || (c == u'.' && IsDigit(at(pos + 1)))) {
            size_t j = pos;
            while (IsDigit(at(j)))
                ++j;
            if (at(j) == u'.' && at(j + 1) != u'.') {
                ++j;
                while (IsDigit(at(j)))
                    ++j;
            }
            if (IsLetterOf(at(j), u'e')) {
                size_t k = j + 1;
                if (at(k) == u'+' || at(k) == u'-') ++k;
                if (IsDigit(at(k))) {
                    j = k;
                    while (IsDigit(at(j)))
                        ++j;
                }
            }
            // BINARY_FLOAT and BINARY_DOUBLE literals: 1.5f, 2d.
            if ((IsLetterOf(at(j), u'f') || IsLetterOf(at(j), u'd')) &&
                !IsIdentifierChar(at(j + 1)))
                ++j;
            return emit(LexemeKind::Number, j);
        }
        if (IsLetter(c) || c == u'_' || c == u'$' || c == u'#') {
            size_t j = pos + 1;
            while (j < n && IsIdentifierChar(m_text[j]))
                ++j;
            return emit(LexemeKind::Word, j);
        }
        if (c == u':' && at(pos + 1) != u'=' && IsIdentifierChar(at(pos + 1))) {
            size_t j = pos + 1;
            while (j < n && IsIdentifierChar(m_text[j]))
                ++j;
            return emit(LexemeKind::BindVariable, j);
        }
        for (std::u16string_view compound : kCompoundOperators)
            if (m_text.substr(pos, 2) == compound) return emit(LexemeKind::Operator, pos + 2);
        return emit(LexemeKind::Operator, pos + 1);
    }

    std::u16string_view m_text;
    std::vector<Role> m_roles;
    std::vector<Line> m_lines;
    size_t m_taken = 0; // lines before this one were given to m_reader
    SqlPlusReader m_reader;
    std::vector<Lexeme> m_lexemes;
};

bool IsComment(LexemeKind kind) {
    return kind == LexemeKind::BlockComment || kind == LexemeKind::LineComment;
}

bool IsHintComment(std::u16string_view comment) {
    return comment.size() >= 3 && comment[2] == u'+';
}

bool EqualFolded(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char16_t x, char16_t y) { return Fold(x) == Fold(y); });
}

std::u16string WithoutSpace(std::u16string_view text) {
    std::u16string result;
    for (char16_t c : text)
        if (!IsSpace(c)) result += Fold(c);
    return result;
}

bool SameLexeme(const Lexeme& want, const Lexeme& got) {
    if (want.kind != got.kind) return false;
    switch (want.kind) {
    case LexemeKind::Word:
    case LexemeKind::Number:
    case LexemeKind::BindVariable:
        return EqualFolded(want.text, got.text);
    case LexemeKind::BlockComment:
    case LexemeKind::LineComment:
        // The layout may re-indent a comment's lines and change its letter case, nothing else.
        return IsHintComment(want.text) == IsHintComment(got.text) &&
               std::count(want.text.begin(), want.text.end(), u'\n') ==
                   std::count(got.text.begin(), got.text.end(), u'\n') &&
               WithoutSpace(want.text) == WithoutSpace(got.text);
    default:
        return want.text == got.text;
    }
}

// Whether the layout may join lexeme first with the one after it: the operator joins of its
// rules.
bool JoinsByRule(const Lexeme& first) {
    if (first.kind != LexemeKind::Operator || first.text.size() != 1) return false;
    return std::u16string_view(u":|<>=!").find(first.text[0]) != std::u16string_view::npos;
}

bool IsComparisonRun(const Lexeme& l) {
    return l.kind == LexemeKind::Operator && !l.text.empty() &&
           std::all_of(l.text.begin(), l.text.end(),
                       [](char16_t c) { return std::u16string_view(u"=<>!").find(c) != std::u16string_view::npos; });
}

// Three or more comparison characters written together make no Oracle operator. The layout joins
// them in pairs from the left, which may space them otherwise than Oracle's lexer splits them;
// the run must only keep its characters in order. On a mismatch at want[i] and got[j], the
// lexemes of the run still to come and the end of the match in got, if any.
std::optional<std::pair<size_t, size_t>> MatchComparisonRun(const std::vector<Lexeme>& want,
                                                            size_t i,
                                                            const std::vector<Lexeme>& got,
                                                            size_t j) {
    if (!IsComparisonRun(want[i])) return std::nullopt;
    auto adjacent = [&](size_t k) {
        return want[k - 1].offset + want[k - 1].text.size() == want[k].offset;
    };
    size_t first = i;
    while (first > 0 && IsComparisonRun(want[first - 1]) && adjacent(first)) --first;
    size_t end = i + 1;
    while (end < want.size() && IsComparisonRun(want[end]) && adjacent(end)) ++end;
    std::u16string done, rest;
    for (size_t k = first; k < i; ++k) done.append(want[k].text);
    for (size_t k = i; k < end; ++k) rest.append(want[k].text);
    if (done.size() + rest.size() < 3) return std::nullopt;
    std::u16string seen;
    size_t m = j;
    while (m < got.size() && seen.size() < rest.size() && IsComparisonRun(got[m]))
        seen.append(got[m++].text);
    if (seen != rest) return std::nullopt;
    return std::make_pair(end, m);
}

bool OnlySpaceBetween(std::u16string_view text, const Lexeme& first, const Lexeme& second) {
    const size_t from = first.offset + first.text.size();
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                       text.begin() + static_cast<std::ptrdiff_t>(second.offset), IsSpace);
}

std::string Where(std::u16string_view text, size_t offset) {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == u'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string Show(std::u16string_view text, const Lexeme* lexeme) {
    if (!lexeme) return "the end of the text";
    const size_t from = lexeme->offset > 30 ? lexeme->offset - 30 : 0;
    const size_t to = std::min(text.size(), lexeme->offset + lexeme->text.size() + 30);
    return std::string(LexemeKindName(lexeme->kind)) + " " + Quote(lexeme->text.substr(0, 80)) +
           " at " + Where(text, lexeme->offset) + " in " + Quote(text.substr(from, to - from));
}

} // namespace

const char* LexemeKindName(LexemeKind kind) {
    switch (kind) {
    case LexemeKind::Word:
        return "word";
    case LexemeKind::Number:
        return "number";
    case LexemeKind::String:
        return "string literal";
    case LexemeKind::QuotedName:
        return "quoted name";
    case LexemeKind::BlockComment:
        return "block comment";
    case LexemeKind::LineComment:
        return "line comment";
    case LexemeKind::BindVariable:
        return "bind variable";
    case LexemeKind::Operator:
        return "operator";
    case LexemeKind::SqlPlusLine:
        return "SQL*Plus line";
    }
    return "?";
}

std::vector<Lexeme> LexOracleScript(std::u16string_view text,
                                    std::vector<bool>* betweenStatements) {
    Lexer lexer(text);
    std::vector<Lexeme> lexemes = lexer.Run();
    if (betweenStatements) {
        betweenStatements->clear();
        for (const auto& line : lexer.Lines()) betweenStatements->push_back(line.betweenStatements);
    }
    return lexemes;
}

namespace {

// A "-" followed on its line by nothing but white space: SQL*Plus's continuation mark.
bool IsContinuationMinus(std::u16string_view text, const Lexeme& minus) {
    for (size_t k = minus.offset + 1; k < text.size(); ++k) {
        if (text[k] == u'\n') return true;
        if (text[k] != u' ' && text[k] != u'\t' && text[k] != u'\r') return false;
    }
    return false;
}

// Compares the lexemes the output should hold with those it holds; describes the first
// difference. A lexeme marked in optional may be missing from the output.
std::optional<std::string> CompareWanted(std::u16string_view input, const std::vector<Lexeme>& want,
                                         const std::vector<bool>& optional,
                                         std::u16string_view output, const std::vector<Lexeme>& got,
                                         bool remove, bool keepHints, LexemeTally* tally) {
    LexemeTally counted;
    counted.lexemes = want.size();
    counted.sqlPlusLines = size_t(std::count_if(want.begin(), want.end(), [](const Lexeme& l) {
        return l.kind == LexemeKind::SqlPlusLine;
    }));
    using Place = std::pair<size_t, size_t>; // in want, in got
    auto complete = [&](const Place& at) { return at == Place{want.size(), got.size()}; };
    // An optional lexeme is matched where the output holds it, else passed over; every other
    // lexeme must match in turn, so each place where an optional one is met is tried once.
    std::set<Place> failed;
    std::function<Place(size_t, size_t)> match = [&](size_t i, size_t j) -> Place {
        while (i < want.size()) {
            if (!optional.empty() && optional[i]) {
                if (failed.contains({i, j})) return {i, j};
                if (j < got.size() && SameLexeme(want[i], got[j]))
                    if (const Place end = match(i + 1, j + 1); complete(end)) return end;
                if (const Place end = match(i + 1, j); complete(end)) return end;
                failed.insert({i, j});
                return {i, j};
            }
            if (j == got.size()) break;
            if (SameLexeme(want[i], got[j])) {
                ++i;
                ++j;
                continue;
            }
            // Two input lexemes with only white space between them, joined into one by rule.
            if (i + 1 < want.size() && JoinsByRule(want[i]) &&
                OnlySpaceBetween(input, want[i], want[i + 1]) &&
                EqualFolded(std::u16string(want[i].text) + std::u16string(want[i + 1].text),
                            got[j].text)) {
                ++counted.joins;
                i += 2;
                ++j;
                continue;
            }
            // A colon joined by rule with the token after it, which Oracle reads as several
            // lexemes written together, such as a number run into a name: ": 7x" gives ":7x".
            if (want[i].text == u":" && got[j].kind == LexemeKind::BindVariable &&
                i + 1 < want.size() && OnlySpaceBetween(input, want[i], want[i + 1])) {
                std::u16string joined = u":";
                size_t k = i + 1;
                joined.append(want[k++].text);
                while (k < want.size() && joined.size() < got[j].text.size() &&
                       want[k - 1].offset + want[k - 1].text.size() == want[k].offset)
                    joined.append(want[k++].text);
                if (EqualFolded(joined, got[j].text)) {
                    ++counted.joins;
                    i = k;
                    ++j;
                    continue;
                }
            }
            if (const auto run = MatchComparisonRun(want, i, got, j)) {
                std::tie(i, j) = *run;
                continue;
            }
            break;
        }
        return {i, j};
    };
    const auto [i, j] = match(0, 0);
    if (tally) {
        tally->lexemes += counted.lexemes;
        tally->sqlPlusLines += counted.sqlPlusLines;
        tally->joins += counted.joins;
    }
    if (i == want.size() && j == got.size()) return std::nullopt;
    return "lexeme " + std::to_string(i + 1) + " of " + std::to_string(want.size()) +
           " differs (comment removal " + (remove ? "on" : "off") + ", hints kept " +
           (keepHints ? "on" : "off") + "):\n  input has " +
           Show(input, i < want.size() ? &want[i] : nullptr) + "\n  output has " +
           Show(output, j < got.size() ? &got[j] : nullptr);
}

} // namespace

std::optional<std::string> CompareLexemes(std::u16string_view input, std::u16string_view output,
                                          const COptions& options, LexemeTally* tally) {
    const bool remove = options.comments.m_bRemoveComments;
    const bool keepHints = options.comments.m_bDontRemoveHints;
    std::vector<bool> betweenStatements;
    const std::vector<Lexeme> all = LexOracleScript(input, &betweenStatements);
    std::vector<size_t> lineFeeds;
    for (size_t i = input.find(u'\n'); i != std::u16string_view::npos; i = input.find(u'\n', i + 1))
        lineFeeds.push_back(i);
    auto lineOf = [&](const Lexeme& l) {
        return size_t(std::lower_bound(lineFeeds.begin(), lineFeeds.end(), l.offset) -
                      lineFeeds.begin());
    };
    auto removable = [&](const Lexeme& l) {
        return IsComment(l.kind) && remove && !(keepHints && IsHintComment(l.text));
    };
    // A comment on a line that begins between statements, where the line read without the
    // removed comments is a SQL*Plus line, guards a command word.
    auto endLineOf = [&](const Lexeme& l) {
        return lineOf(Lexeme{l.kind, l.offset + l.text.size() - 1, {}});
    };
    auto guardsCommandWord = [&](size_t k) {
        // Removed comments that each begin on the line where the one before ends read as one:
        // the line begins where the first of them does.
        size_t opening = k;
        while (opening > 0 && removable(all[opening - 1]) &&
               endLineOf(all[opening - 1]) == lineOf(all[opening]))
            --opening;
        const size_t line = lineOf(all[opening]);
        if (line >= betweenStatements.size() || !betweenStatements[line]) return false;
        // What stands before them on their first line and after this one on its last.
        size_t first = opening;
        while (first > 0 && lineOf(all[first - 1]) == line) --first;
        size_t endLine = endLineOf(all[k]);
        std::u16string rest;
        const Lexeme* last = nullptr;
        auto take = [&](size_t a) {
            if (removable(all[a])) return;
            const bool together = last && last->offset + last->text.size() == all[a].offset;
            rest.append(rest.empty() || together ? u"" : u" ").append(all[a].text);
            last = &all[a];
        };
        for (size_t b = first; b < k; ++b) take(b);
        // Removed comments after it take the line on to where they end.
        for (size_t a = k + 1; a < all.size() && lineOf(all[a]) == endLine; ++a) {
            take(a);
            if (removable(all[a])) endLine = endLineOf(all[a]);
        }
        return IsSqlPlusLine(rest);
    };
    // A comment on a line that holds, besides comments that go, only a "/" or "." before or
    // after it stays: removed, it could leave a line that SQL*Plus reads as its own.
    auto guardsTerminator = [&](size_t k) {
        const size_t line = lineOf(all[k]);
        const Lexeme* alone = nullptr;
        auto take = [&](const Lexeme& l) {
            if (removable(l)) return true;
            if (alone) return false;
            alone = &l;
            return true;
        };
        // A line that begins inside a comment of lines before is no "/" line, unless that
        // comment goes too: the line then begins where that comment does.
        size_t lineNow = line;
        for (size_t first = k; first > 0; --first) {
            const Lexeme& before = all[first - 1];
            if (lineOf(before) != lineNow) {
                if (endLineOf(before) != lineNow) break;
                if (!removable(before)) return false;
                lineNow = lineOf(before);
            } else if (!take(before)) {
                return false;
            }
        }
        // Removed comments after it take the line on to where they end.
        size_t endLine = endLineOf(all[k]);
        for (size_t a = k + 1; a < all.size() && lineOf(all[a]) == endLine; ++a) {
            if (!take(all[a])) return false;
            if (removable(all[a])) endLine = endLineOf(all[a]);
        }
        return alone && alone->kind == LexemeKind::Operator &&
               (alone->text == u"/" || alone->text == u".");
    };
    // A comment between two pieces of code that the layout's rules would join with only white
    // space between them stays: two pipes, two characters of comparisons, a colon and a "/" or
    // "." (a bind variable).
    auto isCode = [](const Lexeme& l) {
        return !IsComment(l.kind) && l.kind != LexemeKind::String &&
               l.kind != LexemeKind::QuotedName && l.kind != LexemeKind::SqlPlusLine;
    };
    auto keepsApart = [&](const Lexeme* lastKept, size_t k) {
        size_t next = k + 1;
        while (next < all.size() && removable(all[next])) ++next;
        if (!lastKept || next == all.size() || !isCode(*lastKept) || !isCode(all[next]) ||
            lastKept->text.empty() || all[next].text.empty())
            return false;
        const char16_t last = lastKept->text.back();
        const char16_t first = all[next].text.front();
        constexpr std::u16string_view kComparison = u"<>=!";
        if (last == u'|') return first == u'|';
        if (last == u':') return first == u'/' || first == u'.';
        return kComparison.find(last) != std::u16string_view::npos &&
               kComparison.find(first) != std::u16string_view::npos;
    };
    // A comment right after a "-" that does not end its line stays: removed, it could leave the
    // "-" last on a line, where SQL*Plus reads it as a continuation. A comment that only guards a
    // command word may go, each on its own, as it does where the layout's line needs no guard; a
    // line that then reads as a command still shows as a SQL*Plus line of its own.
    std::vector<Lexeme> want;
    std::vector<bool> guardsOnly; // per wanted lexeme: a comment that only guards a command word
    const Lexeme* lastKept = nullptr;
    for (size_t k = 0; k < all.size(); ++k) {
        const Lexeme& lexeme = all[k];
        const bool afterPlainMinus =
            k > 0 && all[k - 1].text == u"-" && !IsContinuationMinus(input, all[k - 1]);
        const bool stays = !removable(lexeme) || afterPlainMinus || guardsTerminator(k) ||
                           keepsApart(lastKept, k);
        if (stays || guardsCommandWord(k)) {
            want.push_back(lexeme);
            guardsOnly.push_back(!stays);
            lastKept = &lexeme;
        }
    }
    const std::vector<Lexeme> got = LexOracleScript(output);
    const std::optional<std::string> difference =
        CompareWanted(input, want, {}, output, got, remove, keepHints, tally);
    if (!difference || !remove)
        return difference;
    return CompareWanted(input, want, guardsOnly, output, got, remove, keepHints, nullptr)
               ? difference
               : std::nullopt;
}

} // namespace lintaro::test
