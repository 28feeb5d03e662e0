// Reads a script line by line as SQL*Plus does, to set its own lines apart from SQL and PL/SQL.
#include "ScriptLines.h"

#include "TextScan.h"
#include "Tokenizer.h"

#include <algorithm>
#include <array>
#include <optional>

namespace lintaro {

namespace {

bool IsWordChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'$' || c == u'#';
}

// A SQL*Plus command word and the shortest abbreviation SQL*Plus takes for it: every spelling
// from the abbreviation to the whole word names the command, as the reference's HO[ST] is HO,
// HOS or HOST.
struct CommandWord {
    std::u16string_view word;
    std::u16string_view shortest;
};

// Every SQL*Plus command whose name is a word, as the command reference of the SQL*Plus User's
// Guide and Reference lists them (its command summary and each command's syntax), in alphabetical
// order. The commands that are not words are told by their first character: @ and @@, the host
// shortcuts ! and $, the help shortcut ?, a lone ";" (which lists the buffer) and the "/" and "."
// lines.
constexpr auto kCommands = std::to_array<CommandWord>({
    {u"ACCEPT", u"ACC"},
    {u"APPEND", u"A"},
    {u"ARCHIVE", u"ARCHIVE"}, // ARCHIVE LOG
    {u"ARGUMENT", u"ARGUMENT"},
    {u"ATTRIBUTE", u"ATTR"},
    {u"BREAK", u"BRE"},
    {u"BTITLE", u"BTI"},
    {u"CHANGE", u"C"},
    {u"CLEAR", u"CL"},
    {u"COLUMN", u"COL"},
    {u"COMPUTE", u"COMP"},
    {u"CONNECT", u"CONN"},
    {u"COPY", u"COPY"},
    {u"DEFINE", u"DEF"},
    {u"DEL", u"DEL"},
    {u"DESCRIBE", u"DESC"},
    {u"DISCONNECT", u"DISC"},
    {u"EDIT", u"ED"},
    {u"EXECUTE", u"EXEC"},
    {u"EXIT", u"EXIT"},
    {u"GET", u"GET"},
    {u"HELP", u"HELP"},
    {u"HISTORY", u"HIST"},
    {u"HOST", u"HO"},
    {u"INPUT", u"I"},
    {u"LIST", u"L"},
    {u"OERR", u"OERR"},
    {u"PASSWORD", u"PASSW"},
    {u"PAUSE", u"PAU"},
    {u"PING", u"PING"},
    {u"PRINT", u"PRI"},
    {u"PROMPT", u"PRO"},
    {u"QUIT", u"QUIT"},
    {u"RECOVER", u"RECOVER"},
    {u"REMARK", u"REM"},
    {u"REPFOOTER", u"REPF"},
    {u"REPHEADER", u"REPH"},
    {u"RUN", u"R"},
    {u"SAVE", u"SAV"},
    {u"SET", u"SET"},
    {u"SHOW", u"SHO"},
    {u"SHUTDOWN", u"SHUTDOWN"},
    {u"SPOOL", u"SPO"},
    {u"START", u"STA"},
    {u"STARTUP", u"STARTUP"},
    {u"STORE", u"STORE"},
    {u"TIMING", u"TIMI"},
    {u"TTITLE", u"TTI"},
    {u"UNDEFINE", u"UNDEF"},
    {u"VARIABLE", u"VAR"},
    {u"WHENEVER", u"WHENEVER"},
    {u"XQUERY", u"XQUERY"},
});

// Whether word is a spelling of command: a prefix of its word no shorter than its abbreviation.
constexpr bool Spells(std::u16string_view word, const CommandWord& command) {
    return word.size() >= command.shortest.size() && word.size() <= command.word.size() &&
           command.word.starts_with(word);
}

// The table is in order, each abbreviation begins its word, and no spelling names two commands.
static_assert([] {
    for (size_t k = 0; k < kCommands.size(); ++k) {
        const CommandWord& command = kCommands[k];
        if (!command.word.starts_with(command.shortest) || command.word[0] < u'A' ||
            command.word[0] > u'Z' || (k > 0 && !(kCommands[k - 1].word < command.word)))
            return false;
        for (size_t length = command.shortest.size(); length <= command.word.size(); ++length)
            for (size_t other = 0; other < kCommands.size(); ++other)
                if (other != k && Spells(command.word.substr(0, length), kCommands[other]))
                    return false;
    }
    return true;
}());

// Where the commands with each initial begin in kCommands, from A to Z and one past Z.
constexpr std::array<uint8_t, 27> kCommandsByInitial = [] {
    std::array<uint8_t, 27> begins{};
    for (size_t letter = 0, k = 0; letter < begins.size(); ++letter) {
        while (k < kCommands.size() && static_cast<size_t>(kCommands[k].word[0] - u'A') < letter)
            ++k;
        begins[letter] = static_cast<uint8_t>(k);
    }
    return begins;
}();

// The letters that a command can begin with, one bit each from A: most lines of a script begin
// with a word that no command begins like, which is then told at once.
constexpr uint32_t kCommandInitials = [] {
    uint32_t initials = 0;
    for (const CommandWord& command : kCommands)
        initials |= 1u << (command.word[0] - u'A');
    return initials;
}();

bool MayBeginCommand(char16_t c) {
    const char16_t upper = UpperAscii(c);
    return upper >= u'A' && upper <= u'Z' && ((kCommandInitials >> (upper - u'A')) & 1u) != 0;
}

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The command that word, letters only and the first a possible initial, is a spelling of.
const CommandWord* CommandSpelled(std::u16string_view word) {
    const size_t initial = static_cast<size_t>(UpperAscii(word[0]) - u'A');
    for (size_t k = kCommandsByInitial[initial]; k < kCommandsByInitial[initial + 1]; ++k) {
        const CommandWord& command = kCommands[k];
        if (word.size() >= command.shortest.size() && word.size() <= command.word.size() &&
            EqualsUpper(word, command.word.substr(0, word.size())))
            return &command;
    }
    return nullptr;
}

// Whether c may follow the word of command with no blank between: a blank or ";" after any;
// a line number or "*" after LIST and DEL («L2», «DEL*»); any character but a letter or digit
// after CHANGE, which takes it as its separator («c/old/new/»).
bool MayFollowCommandWord(std::u16string_view command, char16_t c) {
    if (IsLineBlank(c) || c == u';')
        return true;
    if (command == u"LIST" || command == u"DEL")
        return IsDigit(c) || c == u'*';
    return command == u"CHANGE" && !IsLetter(c) && !IsDigit(c);
}

// SET also begins these SQL statements, which SQL*Plus passes to the database.
constexpr std::array<std::u16string_view, 3> kSqlAfterSet = {u"TRANSACTION", u"ROLE",
                                                             u"CONSTRAINTS"};

// The command a line begins with, when it is a SQL*Plus command line: the whole word of its entry
// of kCommands, or "@", "HOST", "HELP" or "LIST" for the commands that are not words. SQL*Plus
// tells its commands by the first word of a line; none of them is spelled like the first word of
// a SQL statement but SET, which is SQL before TRANSACTION, ROLE and CONSTRAINT(S).
std::optional<std::u16string_view> CommandOf(std::u16string_view line) {
    line = Trimmed(line);
    if (line.empty())
        return std::nullopt;
    switch (line[0]) {
    case u'@':
        return u"@";
    case u'!':
    case u'$':
        return u"HOST";
    case u'?':
        return u"HELP";
    case u';':
        return line.size() == 1 ? std::optional<std::u16string_view>(u"LIST") : std::nullopt;
    default:
        break;
    }
    if (!MayBeginCommand(line[0]))
        return std::nullopt;
    size_t end = 1;
    while (end < line.size() && IsLetter(line[end]))
        ++end;
    const CommandWord* command = CommandSpelled(line.substr(0, end));
    if (!command || (end < line.size() && !MayFollowCommandWord(command->word, line[end])))
        return std::nullopt;
    if (command->word == u"SET") {
        std::u16string_view rest = Trimmed(line.substr(end));
        size_t next = 0;
        while (next < rest.size() && IsWordChar(rest[next]))
            ++next;
        const std::u16string_view following = rest.substr(0, next);
        // SET CONSTRAINT is SQL as well as SET CONSTRAINTS.
        auto isSql = [&](std::u16string_view sql) {
            return EqualsUpper(following, sql) ||
                   (sql.ends_with(u'S') && EqualsUpper(following, sql.substr(0, sql.size() - 1)));
        };
        if (std::ranges::any_of(kSqlAfterSet, isSql))
            return std::nullopt;
    }
    return command->word;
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
    // The first words of a statement tell whether it is a PL/SQL unit or a query that declares
    // PL/SQL in its WITH clause, which SQL*Plus ends only at a "/" or "." line; they are read
    // until they tell, or up to six of them.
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
                (EqualsUpper(word, u"Q") || EqualsUpper(word, u"NQ") || EqualsUpper(word, u"N")))
                continue;
            if (m_wordsSeen++ == 0) {
                m_with = EqualsUpper(word, u"WITH");
                if (EqualsUpper(word, u"DECLARE") || EqualsUpper(word, u"BEGIN"))
                    m_plsql = true;
                else if (!EqualsUpper(word, u"CREATE") && !m_with)
                    m_plsql = false;
            } else if (m_with) {
                // A query that declares functions or procedures in its WITH clause.
                m_plsql = EqualsUpper(word, u"FUNCTION") || EqualsUpper(word, u"PROCEDURE");
            } else if (!EqualsAnyUpper(word, kCreateModifiers)) {
                m_plsql = EqualsAnyUpper(word, kPlsqlUnits);
            }
        }
    }

    bool m_inStatement = false;
    std::optional<bool> m_plsql;
    size_t m_wordsSeen = 0;
    bool m_with = false; // the statement begins with WITH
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
                continuing = *command != u"REMARK";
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
