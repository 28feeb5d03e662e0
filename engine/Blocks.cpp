// The block structure of PL/SQL: units, blocks, IF, loops and CASE statements, read from the
// keywords at the start of each statement and the one that ends each block header.
#include "Blocks.h"

#include "TextScan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace lintaro {

namespace {

// Whether the token is the word upper (in any letter case), whatever class the word tables gave
// it: the structure is the same whatever the tables know.
bool IsWordKind(TokenKind kind) {
    switch (kind) {
    case TokenKind::Word:
    case TokenKind::Keyword:
    case TokenKind::DataType:
    case TokenKind::Function:
    case TokenKind::StandardFunction:
        return true;
    default:
        return false;
    }
}

bool IsWord(const CBaseToken& token, std::u16string_view upper) {
    return token.text.size() == upper.size() && IsWordKind(token.kind) &&
           EqualsUpper(token.text, upper);
}
// A literal's length is known here, where a view of it may count its characters at run time.
template <size_t N>
bool IsWord(const CBaseToken& token, const char16_t (&upper)[N]) {
    return IsWord(token, std::u16string_view(upper, N - 1));
}

template <size_t N>
bool IsAnyWord(const CBaseToken& token, const std::u16string_view (&words)[N]) {
    for (std::u16string_view word : words)
        if (IsWord(token, word))
            return true;
    return false;
}

// The words that may stand between CREATE and the kind of unit it creates.
constexpr std::u16string_view kCreateModifiers[] = {u"OR", u"REPLACE", u"EDITIONABLE",
                                                    u"NONEDITIONABLE", u"EDITIONING", u"FORCE",
                                                    u"NOFORCE"};
// The words that begin a clause of a trigger's header, on a line of its own.
constexpr std::u16string_view kTriggerClauses[] = {u"BEFORE",    u"AFTER",     u"INSTEAD",
                                                   u"FOR",       u"WHEN",      u"REFERENCING",
                                                   u"FOLLOWS",   u"PRECEDES",  u"COMPOUND",
                                                   u"ENABLE",    u"DISABLE"};
// The statements whose keywords begin no lines of their own.
constexpr std::u16string_view kInlineStatements[] = {u"EXIT", u"CONTINUE", u"FETCH"};
// The statements that FORALL runs, which begin a line one level deeper.
constexpr std::u16string_view kForallStatements[] = {u"INSERT", u"UPDATE", u"DELETE", u"MERGE",
                                                     u"EXECUTE"};

// The words that begin a timing point of a compound trigger, a block of its own.
constexpr std::u16string_view kTimingPoints[] = {u"BEFORE", u"AFTER", u"INSTEAD"};

// The words that may come before PROCEDURE or FUNCTION in a type body.
constexpr std::u16string_view kMethodModifiers[] = {u"MEMBER",     u"STATIC",  u"CONSTRUCTOR",
                                                    u"MAP",        u"ORDER",   u"OVERRIDING",
                                                    u"FINAL",      u"INSTANTIABLE", u"NOT"};

// What ends the header of a block: the keyword after which its statements begin.
enum class HeaderEnd : uint8_t {
    None,          // a plain statement, which ends with ";"
    Then,          // IF, ELSIF and WHEN ... THEN
    Loop,          // FOR and WHILE ... LOOP
    IsOrAs,        // a unit or subprogram ... IS or AS (or ";" for a declaration of one)
    BeginOrDeclare, // a trigger, whose block begins with DECLARE or BEGIN
    When,          // CASE [selector], whose first WHEN begins a line
    DollarThen,    // $IF and $ELSIF ... $THEN
    Label,         // <<label>>
    Forall,        // FORALL ..., whose statement begins a line one level deeper
};

// With: the functions and procedures that a query declares in its WITH clause.
enum class FrameKind : uint8_t { Block, If, Loop, Case, Condition, With };
enum class Phase : uint8_t { Declarations, Body, Handlers };

struct Frame {
    FrameKind kind;
    int32_t level; // of the frame's own keywords (IF, BEGIN, END ...)
    Phase phase = Phase::Body;
};

// The words that open a block at the level of the statement they begin: the frame they open, in
// which phase, and what ends their header (None: the word alone is the header, and the block's
// statements follow it).
struct BlockOpener {
    std::u16string_view word;
    FrameKind frame;
    Phase phase;
    HeaderEnd headerEnd;
};
constexpr BlockOpener kBlockOpeners[] = {
    {u"BEGIN", FrameKind::Block, Phase::Body, HeaderEnd::None},
    {u"DECLARE", FrameKind::Block, Phase::Declarations, HeaderEnd::None},
    {u"IF", FrameKind::If, Phase::Body, HeaderEnd::Then},
    {u"$IF", FrameKind::Condition, Phase::Body, HeaderEnd::DollarThen},
    {u"LOOP", FrameKind::Loop, Phase::Body, HeaderEnd::None},
    {u"CASE", FrameKind::Case, Phase::Body, HeaderEnd::When},
};

// The words a statement may begin with that shape the blocks, and those unitHeader reads after
// them: a statement whose first word has the length and initial of none of them is a plain one,
// told without reading each of them in turn. The tables above are checked to be among them.
constexpr std::u16string_view kStatementWords[] = {
    u"END", u"$END", u"ELSIF", u"$ELSIF", u"ELSE", u"$ELSE", u"WHEN", u"EXCEPTION",  // go on
    u"BEGIN", u"DECLARE", u"IF", u"$IF", u"LOOP", u"CASE",                          // open
    u"FOR", u"WHILE", u"FORALL", u"EXIT", u"CONTINUE", u"FETCH",                    // headers
    u"CREATE", u"BEFORE", u"AFTER", u"INSTEAD", u"PROCEDURE", u"FUNCTION",          // units
    u"MEMBER", u"STATIC", u"CONSTRUCTOR", u"MAP", u"ORDER", u"OVERRIDING", u"FINAL",
    u"INSTANTIABLE", u"NOT", u"WITH",
};
// The words that shape the blocks inside a statement: the keywords that end a block header, CASE
// and END of a CASE expression, the clauses of a trigger's header and the statement of a FORALL,
// and the query after the declarations of a WITH clause. Likewise the other words of a statement
// are told at a glance.
constexpr std::u16string_view kHeaderWords[] = {
    u"THEN", u"$THEN", u"LOOP", u"IS", u"AS", u"BEGIN", u"DECLARE", u"WHEN", u"TRIGGER",
    u"CASE", u"END", u"SELECT", u"BEFORE", u"AFTER", u"INSTEAD", u"FOR", u"REFERENCING",
    u"FOLLOWS", u"PRECEDES", u"COMPOUND", u"ENABLE", u"DISABLE", u"INSERT", u"UPDATE",
    u"DELETE", u"MERGE", u"EXECUTE",
};

// One bit per initial (A to Z, then "$") for each length of the words of a table.
constexpr size_t kLongestBlockWord = 15;
using WordShapes = std::array<uint32_t, kLongestBlockWord + 1>;
constexpr uint32_t InitialBit(char16_t c) {
    const char16_t upper = UpperAscii(c);
    return upper >= u'A' && upper <= u'Z' ? 1u << (upper - u'A') : upper == u'$' ? 1u << 26 : 0;
}
template <size_t N>
constexpr WordShapes ShapesOf(const std::u16string_view (&words)[N]) {
    WordShapes shapes{};
    for (std::u16string_view word : words)
        shapes[word.size()] |= InitialBit(word[0]);
    return shapes;
}
constexpr WordShapes kStatementWordShapes = ShapesOf(kStatementWords);
constexpr WordShapes kHeaderWordShapes = ShapesOf(kHeaderWords);

template <typename Table, typename Word, size_t N>
constexpr bool AllAmong(const Table& table, Word word, const std::u16string_view (&known)[N]) {
    for (const auto& entry : table) {
        bool found = false;
        for (std::u16string_view k : known)
            found = found || k == word(entry);
        if (!found)
            return false;
    }
    return true;
}
constexpr auto kItself = [](std::u16string_view word) { return word; };
static_assert(AllAmong(kBlockOpeners, [](const BlockOpener& o) { return o.word; },
                       kStatementWords) &&
              AllAmong(kInlineStatements, kItself, kStatementWords) &&
              AllAmong(kTimingPoints, kItself, kStatementWords) &&
              AllAmong(kMethodModifiers, kItself, kStatementWords) &&
              AllAmong(kTriggerClauses, kItself, kHeaderWords) &&
              AllAmong(kForallStatements, kItself, kHeaderWords));

// Whether the token may be one of the words whose shapes are given.
bool MayBeOneOf(const CBaseToken& token, const WordShapes& shapes) {
    const size_t size = token.text.size();
    return IsWordKind(token.kind) && size > 0 && size <= kLongestBlockWord &&
           (shapes[size] & InitialBit(token.text[0])) != 0;
}

class BlockReader {
public:
    BlockReader(std::span<const CBaseToken> tokens, std::span<const CommentFate> fates,
                const COptions& options, std::span<const uint8_t> staysOnLine,
                std::span<const uint32_t> closeIndex)
        : m_tokens(tokens), m_fates(fates), m_staysOnLine(staysOnLine), m_closeIndex(closeIndex),
          m_commentsBreakBefore(options.comments.m_bCommentsOnNewLineBefore),
          m_commentsBreakAfter(options.comments.m_bCommentsOnNewLineAfter),
          m_withDeclarations(options.general.m_bModernSyntax), m_lines(tokens.size()) {}

    std::vector<BlockLine> Read() {
        for (size_t i = 0; i < m_tokens.size(); ++i) {
            if (goes(i))
                continue;
            if (m_tokens[i].kind == TokenKind::Comment)
                takeComment(i);
            else if (!m_inStatement)
                beginStatement(i);
            else if (m_tokens[i].isSeparator(u'('))
                i = skipGroup(i);
            else
                continueStatement(i);
            m_lastKept = static_cast<int64_t>(i);
        }
        // Comments on lines of their own after the last statement stand at its level.
        for (const PendingComment& comment : m_pendingComments)
            mark(comment.index, contentLevel(), LineRole::Plain, comment.afterStatement);
        return std::move(m_lines);
    }

private:
    bool goes(size_t i) const { return !m_fates.empty() && m_fates[i] == CommentFate::Goes; }

    // Nothing inside the parentheses of a statement shapes the blocks: the reading goes on at
    // the ")" that closes the group opening at i, or at the last token that stays when none does.
    // Returns the index of that token.
    size_t skipGroup(size_t i) {
        const size_t close = m_closeIndex[i];
        if (close < m_tokens.size())
            return close;
        size_t last = m_tokens.size() - 1;
        while (goes(last))
            --last;
        return last;
    }
    bool kept(size_t i) const { return !m_staysOnLine.empty() && m_staysOnLine[i]; }

    // The level of the statements inside the innermost frame.
    int32_t contentLevel() const {
        if (m_frames.empty())
            return 0;
        const Frame& top = m_frames.back();
        const bool twoDeep = top.kind == FrameKind::Case ||
                             (top.kind == FrameKind::Block && top.phase == Phase::Handlers);
        return top.level + (twoDeep ? 2 : 1);
    }

    // A comment on a line of its own, between statements, begins a line at the level of the
    // code after it; one on the line where the token before it began stays there, as the layout
    // keeps a comment on that token's line.
    void takeComment(size_t i) {
        if (m_inStatement)
            return;
        // After a comment that ends its line, as comments do with a line break after them, a
        // comment begins one of its own.
        const CBaseToken* last =
            m_lastKept >= 0 ? &m_tokens[static_cast<size_t>(m_lastKept)] : nullptr;
        if (last && !m_commentsBreakBefore &&
            !(m_commentsBreakAfter && last->kind == TokenKind::Comment) &&
            (kept(i) || last->position.line == m_tokens[i].position.line))
            return;
        m_pendingComments.push_back({i, m_afterStatement});
        m_afterStatement = true;
    }

    // Token i begins a line: a statement or a block header after statement, or (continuing)
    // a keyword that goes on with its block, before which no blank line stays.
    void startLine(size_t i, int32_t level, LineRole role = LineRole::Plain,
                   bool continuing = false) {
        level = std::max(level, 0);
        // A comment written on one line before the code after it, on its line or kept there,
        // begins that line, and the code stays on it, unless comments end their lines.
        size_t first = i;
        if (!m_pendingComments.empty() && !m_commentsBreakAfter) {
            const CBaseToken& comment = m_tokens[m_pendingComments.back().index];
            if ((kept(i) || comment.position.line == m_tokens[i].position.line) &&
                LastLine(comment) == comment.position.line)
                first = m_pendingComments.back().index;
        }
        for (const PendingComment& comment : m_pendingComments)
            if (comment.index != first)
                mark(comment.index, level, LineRole::Plain, comment.afterStatement);
        const bool blankAllowed = first == i ? m_afterStatement && !continuing
                                             : m_pendingComments.back().afterStatement;
        m_pendingComments.clear();
        mark(first, level, role, blankAllowed);
    }

    // Blank lines stay only between statements or comments: not after the keyword that opens a
    // block, nor before one that goes on with it.
    void mark(size_t i, int32_t level, LineRole role, bool blankAllowed) {
        BlockLine& line = m_lines[i];
        // Far past any column a layout indents to: a level that deep lines up as this one.
        line.level = static_cast<int16_t>(std::min<int32_t>(level, INT16_MAX));
        line.role = role;
        // The lines between a token and the one before it hold nothing else: blank ones. A
        // token kept on the line before it has none.
        size_t before = i;
        while (before > 0 && goes(before - 1))
            --before;
        // Only a token that begins two lines or more below the one before it can end a line
        // before a blank one; the lines of that token are counted only then.
        line.blankBefore = blankAllowed && !kept(i) && before > 0 &&
                           m_tokens[before - 1].position.line + 1 < m_tokens[i].position.line &&
                           LastLine(m_tokens[before - 1]) + 1 < m_tokens[i].position.line;
    }

    void openStatement(HeaderEnd end) {
        m_inStatement = true;
        m_headerEnd = end;
        m_caseDepth = 0;
    }

    // A statement ends at its ";", a header at the keyword after which its block's statements
    // begin.
    void closeStatement(bool atSemicolon = false) {
        m_inStatement = false;
        m_headerEnd = HeaderEnd::None;
        m_afterStatement = atSemicolon;
        if (m_endsFrame) {
            m_endsFrame = false;
            if (!m_frames.empty())
                m_frames.pop_back();
        }
    }

    Frame* top() { return m_frames.empty() ? nullptr : &m_frames.back(); }

    void beginStatement(size_t i) {
        const CBaseToken& token = m_tokens[i];
        const int32_t level = contentLevel();
        // A ";" with nothing before it is a statement of its own, ended at once.
        if (token.isSeparator(u';')) {
            startLine(i, level);
            m_afterStatement = true;
            return;
        }
        Frame* frame = top();
        // After the declarations of a WITH clause its subqueries stand with them; the query
        // stands at the level of the WITH.
        if (frame && frame->kind == FrameKind::With && !IsWord(token, u"FUNCTION") &&
            !IsWord(token, u"PROCEDURE")) {
            const int32_t queryLevel = frame->level + (IsWord(token, u"SELECT") ? 0 : 1);
            if (queryLevel == frame->level)
                m_frames.pop_back();
            startLine(i, queryLevel);
            openStatement(HeaderEnd::None);
            m_headerLevel = queryLevel;
            return;
        }
        // A word of no block keyword's shape begins a plain statement; a token that is no word
        // may still begin a label («<<»).
        if (IsWordKind(token.kind) && !MayBeOneOf(token, kStatementWordShapes)) {
            startLine(i, level);
            openStatement(HeaderEnd::None);
            m_headerLevel = level;
            return;
        }
        if (m_withDeclarations && IsWord(token, u"WITH") &&
            (followedBy(i, u"FUNCTION") || followedBy(i, u"PROCEDURE"))) {
            startLine(i, level);
            m_frames.push_back({FrameKind::With, level});
            m_afterStatement = false;
            return;
        }

        if (IsWord(token, u"END")) {
            startLine(i, frame ? frame->level : level, LineRole::Inline, true);
            openStatement(HeaderEnd::None);
            m_endsFrame = frame != nullptr;
            return;
        }
        if (IsWord(token, u"$END")) {
            startLine(i, frame ? frame->level : level, LineRole::Plain, true);
            if (frame && frame->kind == FrameKind::Condition)
                m_frames.pop_back();
            m_afterStatement = true;
            return;
        }
        if (frame && (frame->kind == FrameKind::If || frame->kind == FrameKind::Condition)) {
            const bool condition = frame->kind == FrameKind::Condition;
            if (IsWord(token, condition ? u"$ELSIF" : u"ELSIF")) {
                startLine(i, frame->level, LineRole::Condition, true);
                openStatement(condition ? HeaderEnd::DollarThen : HeaderEnd::Then);
                return;
            }
            if (IsWord(token, condition ? u"$ELSE" : u"ELSE")) {
                startLine(i, frame->level, LineRole::Plain, true);
                m_afterStatement = false;
                return;
            }
        }
        if (frame && frame->kind == FrameKind::Case) {
            if (IsWord(token, u"WHEN")) {
                startLine(i, frame->level + 1, LineRole::Condition, true);
                openStatement(HeaderEnd::Then);
                return;
            }
            if (IsWord(token, u"ELSE")) {
                startLine(i, frame->level + 1, LineRole::Plain, true);
                m_afterStatement = false;
                return;
            }
        }
        if (frame && frame->kind == FrameKind::Block) {
            if (frame->phase == Phase::Handlers && IsWord(token, u"WHEN")) {
                startLine(i, frame->level + 1, LineRole::Condition, true);
                openStatement(HeaderEnd::Then);
                return;
            }
            if (frame->phase == Phase::Body && IsWord(token, u"EXCEPTION") && endsHere(i + 1)) {
                startLine(i, frame->level, LineRole::Plain, true);
                frame->phase = Phase::Handlers;
                m_afterStatement = false;
                return;
            }
            if (frame->phase == Phase::Declarations && IsWord(token, u"BEGIN")) {
                startLine(i, frame->level, LineRole::Plain, true);
                frame->phase = Phase::Body;
                m_afterStatement = false;
                return;
            }
        }
        for (const BlockOpener& opener : kBlockOpeners) {
            if (!IsWord(token, opener.word))
                continue;
            const bool condition = opener.headerEnd != HeaderEnd::None;
            startLine(i, level, condition ? LineRole::Condition : LineRole::Plain);
            m_frames.push_back({opener.frame, level, opener.phase});
            if (condition)
                openStatement(opener.headerEnd);
            else
                m_afterStatement = false;
            return;
        }
        if (IsWord(token, u"FOR") || IsWord(token, u"WHILE")) {
            startLine(i, level, LineRole::Condition);
            openStatement(HeaderEnd::Loop);
            m_headerLevel = level;
            return;
        }
        if (isLabel(i)) {
            startLine(i, level, LineRole::Label);
            openStatement(HeaderEnd::Label);
            return;
        }
        if (IsWord(token, u"FORALL")) {
            startLine(i, level);
            openStatement(HeaderEnd::Forall);
            m_headerLevel = level;
            return;
        }
        if (IsAnyWord(token, kInlineStatements)) {
            startLine(i, level, LineRole::Inline);
            openStatement(HeaderEnd::None);
            return;
        }
        const HeaderEnd end = unitHeader(i);
        startLine(i, level, end == HeaderEnd::IsOrAs ? LineRole::UnitHeader : LineRole::Plain);
        openStatement(end);
        m_headerLevel = level;
    }

    // What ends the statement that token i begins: a unit or subprogram header ends with its IS
    // or AS, a trigger's with its block; any other statement with ";".
    HeaderEnd unitHeader(size_t i) const {
        size_t k = i;
        auto next = [&] {
            ++k;
            while (k < m_tokens.size() && m_tokens[k].kind == TokenKind::Comment)
                ++k;
            return k < m_tokens.size();
        };
        if (IsWord(m_tokens[i], u"CREATE")) {
            while (next() && IsAnyWord(m_tokens[k], kCreateModifiers)) {
            }
            if (k == m_tokens.size())
                return HeaderEnd::None;
            if (IsWord(m_tokens[k], u"TRIGGER"))
                return HeaderEnd::BeginOrDeclare;
            if (IsWord(m_tokens[k], u"TYPE"))
                return next() && IsWord(m_tokens[k], u"BODY") ? HeaderEnd::IsOrAs : HeaderEnd::None;
            return IsWord(m_tokens[k], u"PROCEDURE") || IsWord(m_tokens[k], u"FUNCTION") ||
                           IsWord(m_tokens[k], u"PACKAGE")
                       ? HeaderEnd::IsOrAs
                       : HeaderEnd::None;
        }
        if (IsAnyWord(m_tokens[i], kTimingPoints))
            return HeaderEnd::IsOrAs; // a timing point of a compound trigger
        while (k < m_tokens.size() && IsAnyWord(m_tokens[k], kMethodModifiers) && next()) {
        }
        if (k < m_tokens.size() &&
            (IsWord(m_tokens[k], u"PROCEDURE") || IsWord(m_tokens[k], u"FUNCTION")))
            return HeaderEnd::IsOrAs;
        return HeaderEnd::None;
    }

    // Whether token i ends the line its statement is on: what follows it begins a new one (a
    // ";" does not follow EXCEPTION that begins the handlers, as it does the name of one).
    bool endsHere(size_t i) const {
        while (i < m_tokens.size() && m_tokens[i].kind == TokenKind::Comment)
            ++i;
        return i == m_tokens.size() || !m_tokens[i].isSeparator(u';');
    }

    // Token i of a statement, outside its parentheses (a ")" that closes nothing is passed by).
    void continueStatement(size_t i) {
        const CBaseToken& token = m_tokens[i];
        if (m_headerEnd == HeaderEnd::Label) {
            if (token.text == u">>")
                closeStatement(true);
            return;
        }
        // Most tokens of a statement are names, literals and operators, which shape nothing.
        if (IsWordKind(token.kind) ? !MayBeOneOf(token, kHeaderWordShapes)
                                   : !token.isSeparator(u';'))
            return;
        // CASE after END closes a CASE statement; anywhere else in a statement it opens an
        // expression.
        if (IsWord(token, u"CASE") &&
            !(m_lastKept >= 0 && IsWord(m_tokens[static_cast<size_t>(m_lastKept)], u"END"))) {
            ++m_caseDepth;
            return;
        }
        if (m_caseDepth > 0) {
            if (IsWord(token, u"END"))
                --m_caseDepth;
            return;
        }
        if (token.isSeparator(u';')) {
            closeStatement(true);
            return;
        }
        // The subqueries of a WITH clause that declares functions run up to its query.
        if (!m_frames.empty() && m_frames.back().kind == FrameKind::With &&
            IsWord(token, u"SELECT")) {
            closeStatement();
            beginStatement(i);
            return;
        }
        switch (m_headerEnd) {
        case HeaderEnd::Then:
            if (IsWord(token, u"THEN"))
                closeStatement();
            break;
        case HeaderEnd::DollarThen:
            if (IsWord(token, u"$THEN"))
                closeStatement();
            break;
        case HeaderEnd::Loop:
            if (IsWord(token, u"LOOP")) {
                closeStatement();
                m_frames.push_back({FrameKind::Loop, m_headerLevel});
            }
            break;
        case HeaderEnd::IsOrAs:
            // «AS LANGUAGE ...» and «AS EXTERNAL ...» name a routine written elsewhere: no block;
            // «RETURN SELF AS RESULT» is a constructor's return type.
            if ((IsWord(token, u"IS") || IsWord(token, u"AS")) && !callSpecFollows(i) &&
                !followedBy(i, u"RESULT")) {
                closeStatement();
                m_frames.push_back({FrameKind::Block, m_headerLevel, Phase::Declarations});
            }
            break;
        case HeaderEnd::BeginOrDeclare:
            if (IsWord(token, u"BEGIN") || IsWord(token, u"DECLARE")) {
                closeStatement();
                beginStatement(i);
            } else if (IsWord(token, u"TRIGGER") && m_lastKept >= 0 &&
                       IsWord(m_tokens[static_cast<size_t>(m_lastKept)], u"COMPOUND")) {
                // A compound trigger holds declarations and a block for each timing point.
                closeStatement();
                m_frames.push_back({FrameKind::Block, m_headerLevel, Phase::Declarations});
            } else if (IsAnyWord(token, kTriggerClauses)) {
                mark(i, m_headerLevel + 1, LineRole::Inline, false);
            }
            break;
        case HeaderEnd::When:
            if (IsWord(token, u"WHEN")) {
                closeStatement();
                beginStatement(i);
            }
            break;
        case HeaderEnd::Forall:
            if (IsAnyWord(token, kForallStatements)) {
                mark(i, m_headerLevel + 1, LineRole::Plain, false);
                m_headerEnd = HeaderEnd::None;
            }
            break;
        case HeaderEnd::None:
        case HeaderEnd::Label:
            break;
        }
    }

    bool callSpecFollows(size_t i) const {
        return followedBy(i, u"LANGUAGE") || followedBy(i, u"EXTERNAL");
    }

    // Whether tokens i, i + 1 and i + 2 are a label, «<<name>>».
    bool isLabel(size_t i) const {
        return i + 2 < m_tokens.size() && m_tokens[i].text == u"<<" &&
               (m_tokens[i + 1].kind == TokenKind::Word ||
                m_tokens[i + 1].kind == TokenKind::Keyword) &&
               m_tokens[i + 2].text == u">>";
    }

    // Whether the code after token i begins with the word upper.
    bool followedBy(size_t i, std::u16string_view upper) const {
        size_t k = i + 1;
        while (k < m_tokens.size() && m_tokens[k].kind == TokenKind::Comment)
            ++k;
        return k < m_tokens.size() && IsWord(m_tokens[k], upper);
    }

    std::span<const CBaseToken> m_tokens;
    std::span<const CommentFate> m_fates;
    std::span<const uint8_t> m_staysOnLine;
    std::span<const uint32_t> m_closeIndex;
    bool m_commentsBreakBefore;
    bool m_commentsBreakAfter;
    bool m_withDeclarations; // the functions a WITH clause declares are read as units
    std::vector<BlockLine> m_lines;
    std::vector<Frame> m_frames;
    struct PendingComment {
        size_t index;
        bool afterStatement; // whether a blank line may stand before it
    };
    std::vector<PendingComment> m_pendingComments; // on lines of their own, before the next code
    bool m_afterStatement = true; // the line before ended a statement, or is a comment's
    int64_t m_lastKept = -1;               // the token read last that does not go
    bool m_inStatement = false;
    HeaderEnd m_headerEnd = HeaderEnd::None;
    int32_t m_headerLevel = 0; // the level of the header being read
    int m_caseDepth = 0;       // CASE expressions open in the statement
    bool m_endsFrame = false;  // the statement is an END that closes the innermost frame
};

} // namespace

std::vector<BlockLine> FindBlockLines(std::span<const CBaseToken> tokens,
                                      std::span<const CommentFate> commentFates,
                                      const COptions& options,
                                      std::span<const uint8_t> staysOnLine,
                                      std::span<const uint32_t> closeIndex) {
    return BlockReader(tokens, commentFates, options, staysOnLine, closeIndex).Read();
}

} // namespace lintaro
