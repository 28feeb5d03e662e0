// Reads a script line by line as SQL*Plus does, to set its own lines apart from SQL and PL/SQL.
#include "ScriptLines.h"

#include "TextScan.h"
#include "Tokenizer.h"

#include <algorithm>
#include <array>
#include <optional>

namespace lintaro {

namespace {

bool IsBlankChar(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; }
bool IsWordChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'$' || c == u'#';
}

char16_t UpperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

// Whether word, in any letter case, is the upper-case word upper.
bool IsWord(std::u16string_view word, std::u16string_view upper) {
    if (word.size() != upper.size())
        return false;
    for (size_t k = 0; k < word.size(); ++k) {
        if (UpperAscii(word[k]) != upper[k])
            return false;
    }
    return true;
}

template <size_t N>
bool IsAnyWord(std::u16string_view word, const std::array<std::u16string_view, N>& words) {
    return std::ranges::any_of(words, [&](std::u16string_view upper) { return IsWord(word, upper); });
}

std::u16string_view Trimmed(std::u16string_view line) {
    while (!line.empty() && IsBlankChar(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsBlankChar(line.back()))
        line.remove_suffix(1);
    return line;
}

// The SQL*Plus commands that a script line can begin with, abbreviations included.
constexpr std::array<std::u16string_view, 42> kCommands = {
    u"REM",     u"REMA",     u"REMAR",    u"REMARK",   u"PRO",      u"PROMPT",   u"SET",
    u"SPO",     u"SPOOL",    u"STA",      u"START",    u"WHENEVER", u"DEFINE",   u"DEF",
    u"UNDEFINE", u"UNDEF",   u"EXEC",     u"EXECUTE",  u"COL",      u"COLUMN",   u"SHO",
    u"SHOW",    u"CONN",     u"CONNECT",  u"PAUSE",    u"ACC",      u"ACCEPT",   u"VAR",
    u"VARIABLE", u"PRINT",   u"TTITLE",   u"BTITLE",   u"BREAK",    u"COMPUTE",  u"CLEAR",
    u"HOST",    u"EXIT",     u"QUIT",     u"DESC",     u"DESCRIBE", u"DISC",     u"DISCONNECT",
};

// The letters that a command can begin with, one bit each from A: most lines of a script begin
// with a word that no command begins like, which is then told at once.
constexpr uint32_t kCommandInitials = [] {
    uint32_t initials = 0;
    for (std::u16string_view command : kCommands)
        initials |= 1u << (command[0] - u'A');
    return initials;
}();

bool MayBeginCommand(char16_t c) {
    const char16_t upper = UpperAscii(c);
    return upper >= u'A' && upper <= u'Z' && ((kCommandInitials >> (upper - u'A')) & 1u) != 0;
}

// SET also begins these SQL statements, which SQL*Plus passes to the database.
constexpr std::array<std::u16string_view, 3> kSqlAfterSet = {u"TRANSACTION", u"ROLE",
                                                             u"CONSTRAINTS"};

// The command word a line begins with, when it is a SQL*Plus command: its entry of kCommands, or
// "@".
std::optional<std::u16string_view> CommandOf(std::u16string_view line) {
    line = Trimmed(line);
    if (line.starts_with(u"@"))
        return u"@";
    size_t end = 0;
    while (end < line.size() && IsWordChar(line[end]))
        ++end;
    if (end == 0 || (end < line.size() && !IsBlankChar(line[end]) && line[end] != u';') ||
        !MayBeginCommand(line[0]))
        return std::nullopt;
    const std::u16string_view word = line.substr(0, end);
    const auto command = std::ranges::find_if(
        kCommands, [&](std::u16string_view upper) { return IsWord(word, upper); });
    if (command == kCommands.end())
        return std::nullopt;
    if (*command == u"SET") {
        std::u16string_view rest = Trimmed(line.substr(end));
        size_t next = 0;
        while (next < rest.size() && IsWordChar(rest[next]))
            ++next;
        const std::u16string_view following = rest.substr(0, next);
        // SET CONSTRAINT is SQL as well as SET CONSTRAINTS.
        auto isSql = [&](std::u16string_view sql) {
            return IsWord(following, sql) ||
                   (sql.ends_with(u'S') && IsWord(following, sql.substr(0, sql.size() - 1)));
        };
        if (std::ranges::any_of(kSqlAfterSet, isSql))
            return std::nullopt;
    }
    return *command;
}

// The words that may come between CREATE and the kind of object it creates.
constexpr std::array<std::u16string_view, 4> kCreateModifiers = {u"OR", u"REPLACE", u"EDITIONABLE",
                                                                  u"NONEDITIONABLE"};
// The objects whose CREATE statement is a PL/SQL unit.
constexpr std::array<std::u16string_view, 7> kPlsqlUnits = {
    u"FUNCTION", u"PROCEDURE", u"PACKAGE", u"TRIGGER", u"TYPE", u"LIBRARY", u"JAVA"};

// Follows the statements of a script from the code of each line.
class StatementTracker {
public:
    bool InStatement() const { return m_inStatement; }
    void EndStatement() { *this = StatementTracker(); }
    // Whether the words of the next line's code are still wanted, to tell what the statement is.
    bool WantsWords() const { return !m_plsql.has_value(); }

    // Takes one line's code: whether it holds any, its last character (a literal counts as a
    // quote), and its text when WantsWords() asked for it.
    void TakeLine(bool hasCode, int32_t lastCode, std::u16string_view code) {
        if (!hasCode)
            return;
        m_inStatement = true;
        if (!m_plsql)
            takeWords(code);
        // A SQL statement ends with ";" at the end of a line; a PL/SQL unit only at "/" or ".".
        if (m_plsql != std::optional<bool>(true) && lastCode == u';')
            EndStatement();
    }

private:
    // The first words of a statement tell whether it is a PL/SQL unit, which SQL*Plus ends only at
    // a "/" or "." line; they are read until they tell, or up to six of them.
    void takeWords(std::u16string_view code) {
        constexpr size_t kWordsRead = 6;
        for (size_t k = 0; k < code.size() && m_wordsSeen < kWordsRead && !m_plsql;) {
            if (!IsWordChar(code[k])) {
                ++k;
                continue;
            }
            size_t end = k;
            while (end < code.size() && IsWordChar(code[end]))
                ++end;
            const std::u16string_view word = code.substr(k, end - k);
            k = end;
            // The q, nq or n right before a quote is the prefix of a literal, not a word.
            if (end < code.size() && code[end] == u'\'' &&
                (IsWord(word, u"Q") || IsWord(word, u"NQ") || IsWord(word, u"N")))
                continue;
            if (m_wordsSeen++ == 0) {
                if (IsWord(word, u"DECLARE") || IsWord(word, u"BEGIN"))
                    m_plsql = true;
                else if (!IsWord(word, u"CREATE"))
                    m_plsql = false;
            } else if (!IsAnyWord(word, kCreateModifiers)) {
                m_plsql = IsAnyWord(word, kPlsqlUnits);
            }
        }
    }

    bool m_inStatement = false;
    std::optional<bool> m_plsql;
    size_t m_wordsSeen = 0;
};

LineKind KindAtLineStart(const ChunkScanner& scanner) {
    switch (scanner.Mode()) {
    case ChunkKind::String:
    case ChunkKind::QuotedName:
        return LineKind::InsideLiteral;
    case ChunkKind::BlockComment:
        return LineKind::InsideComment;
    default:
        return LineKind::Code;
    }
}

bool InLiteral(ChunkKind mode) { return mode == ChunkKind::String || mode == ChunkKind::QuotedName; }

// Reads the lines of text with the chunk scanner, which tells visit each chunk it completes. For
// each line that begins in code, setAside(index, text, begin, first) says whether it is a
// SQL*Plus line (first: its first character that is not blank): such a line is passed over
// unread, which leaves the scanner as the spaces of a blanked line would, and given to
// onSqlPlusLine(index, begin, end) before any chunk that holds it is told. Every other line's code goes
// to the statement tracker: its characters read outside comments, a literal or quoted name as a
// quote.
template <typename SetAside, typename Visit, typename OnSqlPlusLine>
std::vector<LineKind> WalkLines(std::u16string_view text, SetAside&& setAside,
                                StatementTracker& statement, std::vector<TextLine>* blankLines,
                                Visit&& visit, OnSqlPlusLine&& onSqlPlusLine) {
    std::vector<LineKind> kinds;
    ChunkScanner scanner(text);
    std::u16string code;
    for (size_t begin = 0;;) {
        size_t end = text.size(); // found by the scan below, or at once for a SQL*Plus line
        LineKind kind = KindAtLineStart(scanner);
        // Blanks in code change nothing that is read: the scan of a line in code begins after its
        // indentation.
        const size_t first = SkipAllOf<u' ', u'\t', u'\r'>(text.data(), begin, text.size());
        if (blankLines && (first == text.size() || text[first] == u'\n'))
            blankLines->push_back({kinds.size(), begin});
        if (kind == LineKind::Code) {
            if (setAside(kinds.size(), text, begin, first)) {
                kind = LineKind::SqlPlus;
                end = LineEnd(text, first);
                onSqlPlusLine(kinds.size(), begin, end);
            }
        }
        kinds.push_back(kind);

        if (kind != LineKind::SqlPlus) {
            const bool wantWords = statement.WantsWords();
            code.clear();
            // The last two code characters that are not white space, kNone for none.
            constexpr int32_t kNone = -1;
            int32_t lastCode = kNone;
            int32_t codeBeforeLast = kNone;
            auto takeCode = [&](std::u16string_view piece) {
                int found = 0;
                for (size_t k = piece.size(); k-- > 0 && found < 2;) {
                    if (piece[k] == u' ' || piece[k] == u'\t' || piece[k] == u'\r')
                        continue;
                    if (found++ == 0) {
                        codeBeforeLast = lastCode;
                        lastCode = piece[k];
                    } else {
                        codeBeforeLast = piece[k];
                    }
                }
                if (wantWords)
                    code.append(piece);
            };
            auto takeQuote = [&] {
                if (lastCode != u'\'')
                    takeCode(u"'");
            };
            // Every mode stops its skipping at a line feed, which ends the line.
            for (size_t k = kind == LineKind::Code ? first : begin; k < end; ++k) {
                // A run that cannot change what is read is code, literal or comment as a whole.
                const size_t stop = scanner.SkipInert(k, end);
                if (stop > k) {
                    if (scanner.Mode() == ChunkKind::Code)
                        takeCode(text.substr(k, stop - k));
                    else if (InLiteral(scanner.Mode()))
                        takeQuote();
                    k = stop;
                }
                if (k == end || text[k] == u'\n') {
                    end = k;
                    break;
                }
                const ChunkKind before = scanner.Mode();
                scanner.Step(k, visit);
                const ChunkKind after = scanner.Mode();
                if (scanner.LastWasCode()) {
                    takeCode(text.substr(k, 1));
                } else if (before == ChunkKind::Code && (after == ChunkKind::BlockComment ||
                                                         after == ChunkKind::LineComment)) {
                    // The comment's first character, just before, was read as code until this
                    // second one.
                    lastCode = codeBeforeLast;
                    codeBeforeLast = kNone;
                    if (wantWords && !code.empty())
                        code.pop_back();
                } else if (InLiteral(before) || InLiteral(after)) {
                    takeQuote();
                }
            }
            const bool hasCode = lastCode != kNone;
            statement.TakeLine(hasCode, lastCode, code);
        }
        if (end == text.size()) {
            scanner.Finish(visit);
            return kinds;
        }
        scanner.StepLineFeed(end, visit);
        begin = end + 1;
    }
}

// ClassifyLines, with the chunks of the text told to visit and each SQL*Plus line to
// onSqlPlusLine(index, begin, end) as WalkLines does.
template <typename Visit, typename OnSqlPlusLine>
std::vector<LineKind> ReadLines(std::u16string_view text, std::vector<bool>* betweenStatements,
                                std::vector<TextLine>* blankLines, Visit&& visit,
                                OnSqlPlusLine&& onSqlPlusLine) {
    StatementTracker statement;
    bool continuing = false; // the SQL*Plus line before ended with a "-"
    // Only a line that may be a SQL*Plus line is read to its end here.
    auto setAside = [&](size_t index, std::u16string_view text, size_t begin, size_t first) {
        if (betweenStatements) {
            if (betweenStatements->size() < index)
                betweenStatements->resize(index, false);
            betweenStatements->push_back(!statement.InStatement() && !continuing);
        }
        const bool maybeSlash = first < text.size() && (text[first] == u'/' || text[first] == u'.');
        if (!continuing && !maybeSlash && statement.InStatement())
            return false;
        const std::u16string_view line = text.substr(begin, LineEnd(text, begin) - begin);
        const std::u16string_view trimmed = Trimmed(line);
        bool sqlPlus = false;
        if (continuing) {
            sqlPlus = true; // a blank line ends the command, and belongs to it
        } else if (trimmed == u"/" || trimmed == u".") {
            sqlPlus = true;
            continuing = false;
            statement.EndStatement();
        } else if (!statement.InStatement()) {
            if (std::optional<std::u16string_view> command = CommandOf(line)) {
                sqlPlus = true;
                // A remark is a comment to its end; other commands go on past a trailing "-".
                continuing = !command->starts_with(u"REM");
            }
        }
        continuing = sqlPlus && continuing && !trimmed.empty() && trimmed.back() == u'-';
        return sqlPlus;
    };
    if (blankLines)
        blankLines->clear();
    return WalkLines(text, setAside, statement, blankLines, visit, onSqlPlusLine);
}

} // namespace

std::vector<LineKind> ClassifyLines(std::u16string_view text, std::vector<bool>* betweenStatements,
                                    std::vector<TextLine>* blankLines) {
    return ReadLines(
        text, betweenStatements, blankLines,
        [](ChunkKind, const TokenPosition&, std::u16string_view) {},
        [](size_t, size_t, size_t) {});
}

std::vector<LineKind> ReadScript(TokenList& tokens, std::vector<bool>* betweenStatements,
                                 std::vector<TextLine>* sqlPlusLines) {
    std::u16string& text = tokens.MutableInput();
    if (sqlPlusLines)
        sqlPlusLines->clear();
    return ReadLines(
        text, betweenStatements, nullptr,
        [&](ChunkKind kind, const TokenPosition& start, std::u16string_view chunk) {
            AddChunkTokens(kind, start, chunk, tokens);
        },
        [&](size_t line, size_t begin, size_t end) {
            std::fill(text.begin() + static_cast<std::ptrdiff_t>(begin),
                      text.begin() + static_cast<std::ptrdiff_t>(end), u' ');
            if (sqlPlusLines)
                sqlPlusLines->push_back({line, begin});
        });
}

bool MayBeSqlPlusLine(std::u16string_view line) {
    const std::u16string_view trimmed = Trimmed(line);
    return trimmed == u"/" || trimmed == u"." || CommandOf(line).has_value();
}

void BlankSqlPlusLines(std::u16string& text, const std::vector<LineKind>& kinds) {
    ForEachSqlPlusLine(text, kinds, [&](size_t, size_t begin, size_t end) {
        std::fill(text.begin() + begin, text.begin() + end, u' ');
    });
}

} // namespace lintaro
