// The layout engine: lays a classified token list out as formatted text, one nesting level
// (the statement level or the inside of a parenthesis group) at a time.
#pragma once

#include "Blocks.h"
#include "CommentRemoval.h"
#include "ScriptLines.h"
#include "Token.h"

#include "options/Options.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro {

// The text a layout writes at the end of a string. Room is made ahead of the writing a block at a
// time, so that writing a few characters is a copy rather than a call into the string's growth;
// the room left over goes again when the writing ends.
class LayoutText {
public:
    explicit LayoutText(std::u16string& text) : m_text(text), m_size(text.size()) {}
    ~LayoutText() { m_text.resize(m_size); }
    LayoutText(const LayoutText&) = delete;
    LayoutText& operator=(const LayoutText&) = delete;

    size_t size() const { return m_size; }
    std::u16string_view view() const { return {m_text.data(), m_size}; }

    // Room for count characters at the end, to be written at once.
    char16_t* makeRoom(size_t count) {
        if (m_text.size() - m_size < count)
            m_text.resize(m_size + std::max(count, kAhead));
        char16_t* const at = m_text.data() + m_size;
        m_size += count;
        return at;
    }
    void append(std::u16string_view piece) {
        char16_t* const at = makeRoom(piece.size());
        if (piece.size() <= 16) {
            for (size_t i = 0; i < piece.size(); ++i)
                at[i] = piece[i];
        } else {
            std::char_traits<char16_t>::copy(at, piece.data(), piece.size());
        }
    }
    void push_back(char16_t c) { *makeRoom(1) = c; }
    // Takes the last count characters back.
    void dropBack(size_t count) { m_size -= count; }

private:
    static constexpr size_t kAhead = 4096;

    std::u16string& m_text;
    size_t m_size; // of the text written; the string may hold room after it
};

class Layout {
public:
    // Deeper parenthesis groups than this are written flat, one token after another, so that
    // any input finishes without exhausting the stack.
    static constexpr int kMaxDepth = 200;
    // A run of spaces that lines the next token up with a column may follow text on its line,
    // as after a comment, and the column it reaches is then the one that the groups opened later
    // on that line line up with: nested groups on one line, a comment in each, would double the
    // line at every level. A run is held to this many spaces, far past any column a layout lines
    // up with, so that every input's layout stays in proportion to it.
    static constexpr int kMaxSpacesRun = 10 * kMaxOptionColumns;

    // The options are within their ranges, as FormatSql brings them: no value here is checked
    // again. input is the text the tokens were cut from, which their positions count in.
    // commentFates tells, for each token, what becomes of it as a comment; empty when no comment
    // goes.
    // inputIndentation is the common indentation of the input's lines: the lines inside a block
    // comment, written as they stand, lose it as the code, laid out anew, did.
    Layout(const COptions& options, std::span<const CBaseToken> tokens, std::u16string_view input,
           std::span<const CommentFate> commentFates = {}, int inputIndentation = 0);

    // Lays out the whole token list at the end of output. With lineKinds, adds the kind of each
    // line that a line feed of the layout begins: inside a literal or block comment when the line
    // feed is a token's own, code otherwise. With lineTokens, adds for the line the output ends
    // in and each line it begins the index of the token written first on it, counted from
    // tokenBase (-1 for a line that begins inside a token or holds none).
    void LayoutTokens(std::u16string& output, std::vector<LineKind>* lineKinds = nullptr,
                      std::vector<int64_t>* lineTokens = nullptr, int64_t tokenBase = 0);

    // With blockLayout, lays each statement, declaration and block keyword out on a line of its
    // own, at its block level (one entry per token, from FindBlockLines), indentWidth columns a
    // level; with keepBlankLines, one blank line stays where the input had any before such a
    // line (before a statement after a ";", without blockLayout).
    void UseBlocks(std::span<const BlockLine> lines, bool blockLayout, int indentWidth,
                   bool keepBlankLines) {
        m_blockLines = lines;
        m_blockLayout = blockLayout;
        m_blockIndent = indentWidth;
        m_keepBlankLines = keepBlankLines;
    }

    // The tokens that stay on the line of the token before them: no line break of the layout
    // comes before them, and they are laid out as if they had stood on that line in the input.
    // One flag per token; empty for none.
    void KeepOnLine(std::span<const uint8_t> staysOnLine) { m_staysOnLine = staysOnLine; }

    // For each "(" of the tokens, the index of the ")" that closes it, or the number of tokens.
    std::span<const uint32_t> CloseIndex() const { return m_closeIndex; }

    // Collects the tokens written against a colon above them, which a second run reads as one
    // bind variable with it: their indices plus the layout's tokenBase.
    void ReportTokensJoinedToColons(std::vector<int64_t>* joined) { m_joinedToColons = joined; }

    // Collects, for each comment that keeps its line from being read as a SQL*Plus command, the
    // output line its run begins (counted in the line kinds given to LayoutTokens) and its index
    // plus the layout's tokenBase. The line must begin between statements as SQL*Plus reads the
    // output and still need the comment, or a second run would let the comment go.
    void ReportCommandGuards(std::vector<std::pair<int64_t, int64_t>>* guards) {
        m_commandGuards = guards;
    }

    // For the group whose "(" stands just before startIndex: adds to length the lengths of its
    // tokens up to and including the ")" that closes it, and returns the index of that ")"; the
    // size of the list when nothing closes it. Separators the layout adds are not counted.
    size_t MeasureParenthesis(long long& length, size_t startIndex) const;

private:
    // The lists whose items stack one under another, each opened by its clause keyword.
    enum class ListKind : uint8_t { Select, From, GroupBy, OrderBy, With };
    static constexpr size_t kListKinds = 5;

    // What a level keeps of one list.
    struct ListState {
        int column = -1;          // after which the list's items begin
        bool itemPending = false; // the list was opened and its first item is still to come
    };

    // The options of one list, and the keyword that its first item follows.
    struct ListRules {
        const bool* wrapped;       // the list's style (Wrapped, not Stacked); none: always stacked
        const int32_t* comma;      // the place of its commas when stacked
        const int32_t* correction; // the column correction of its items
        int keyword;
    };

    // What one nesting level keeps while it lays out its tokens. Columns are -1 while unset.
    struct LevelState {
        int prefix = 0;           // spaces written before the next token
        int suffix = 0;           // spaces written after the next token
        size_t index = 0;         // the current token
        int itemCount = 0;        // tokens other than comments finished here; a group counts once
        int clauseKeyword = -1;   // keyword id of the clause being laid out
        int statementColumn = -1; // where the clause keywords end (right) or begin (left)
        int caseColumn = -1;      // where the open CASE begins
        std::array<ListState, kListKinds> lists; // in the order of ListKind
        int levelColumn = -1;   // just before the level's first item, adjusted
        int betweenColumn = -1; // after the last BETWEEN, until a clause keyword takes it
        int innerColumn = -1;   // just inside the last parenthesis group opened here
        bool written = false;   // a handler has written the current token
        bool glueNext = false;  // the next token follows with no separator
        // A line break asked for after a token waits for the comments that end that token's
        // line in the input, so that they stay on it: the column it goes to, -1 for none.
        int pendingBreak = -1;
        int32_t pendingLine = 0;     // the line of the token that asked for it (lineOf)
        bool statementEnded = false; // a ";" asked for it: it also begins the next statement
        bool firstItemAtMargin = false; // the first item went without the space that lines it up
        int continuationColumn = -1; // a block header's: the level column its first item sets
        int unitHeaderColumn = -1;   // a unit header's column, until its parameter list opens
        int parametersOf = -1;       // in a parameter list a line each: the header's column
        bool label = false;          // the line is a label, «<<name>>», written in one piece
        bool matchRecognize = false; // the level is the inside of MATCH_RECOGNIZE (...)
        int subclauseColumn = -1;    // there: just after the keyword of the subclause being laid out

        int nestingOffset = 0;  // 0 at the statement level, 2 inside a group
        bool wrapped = false;   // the enclosing group stays on one line
        int depth = 0;          // parenthesis groups around this level
        size_t outputStart = 0; // where this level's text begins in the output

        ListState& list(ListKind kind) { return lists[static_cast<size_t>(kind)]; }
        const ListState& list(ListKind kind) const { return lists[static_cast<size_t>(kind)]; }
    };

    // The ")" that closed the level, or nothing when the tokens ran out.
    using LevelEnd = std::optional<size_t>;

    LevelEnd LayoutLevel(int nestingOffset, size_t startIndex, int firstPrefix, bool wrapped,
                         int depth);

    // Handlers, in the order the token loop consults them.
    LevelEnd onOpenParen(LevelState& level);
    void onCloseParen(const LevelState& level);
    void beginParameters(LevelState& level);
    long long headerRest(size_t index) const;
    void onKeyword(LevelState& level, const CBaseToken& token);
    void onWith(LevelState& level);
    void onSelect(LevelState& level, const CBaseToken& token);
    void onDistinct(LevelState& level, const CBaseToken& token);
    void onDmlKeyword(LevelState& level, const CBaseToken& token);
    void onFromWhere(LevelState& level, const CBaseToken& token);
    void onClauseKeyword(LevelState& level, const CBaseToken& token);
    void onBy(LevelState& level);
    void onSetOperator(LevelState& level, const CBaseToken& token);
    void onQueryClause(LevelState& level, const CBaseToken& token);
    void onConnect(LevelState& level);
    bool beginsMatchSubclause(size_t index) const;
    void onMatchSubclause(LevelState& level, const CBaseToken& token);
    void onBetween(LevelState& level, const CBaseToken& token);
    void onCase(LevelState& level, const CBaseToken& token);
    static std::optional<ListKind> ListOf(int clauseKeyword);
    void onComma(LevelState& level);
    void onDot(LevelState& level);
    void onContinuation(LevelState& level, const CBaseToken& token);
    void onTerminator(LevelState& level);
    bool beginsBlockLine(const LevelState& level) const;
    void startBlockLine(LevelState& level);
    void EmitBlankLine();
    void askLineBreak(LevelState& level, int indent);
    bool staysBeforeLineBreak(const LevelState& level, const CBaseToken& token) const;
    void takeLineBreak(LevelState& level);
    void onComment(LevelState& level, const CBaseToken& token);
    void firstItemStep(LevelState& level, const CBaseToken& token);
    void serveFirstItem(LevelState& level, const CBaseToken& token);
    void concatenationBreak(LevelState& level);
    void finishToken(LevelState& level, const CBaseToken& token);
    void finishItem(LevelState& level, const CBaseToken& token);

    void openSelectList(LevelState& level);
    void breakBefore(LevelState& level, const CBaseToken& keyword);
    bool isFilledKeyword(const LevelState& level, const CBaseToken& token) const;
    bool levelLineIsBlank(const LevelState& level) const;
    bool lineIsBlankSoFar() const;
    bool beginsStatement(const LevelState& level) const;
    bool staysBelowLoneColon(size_t index) const;
    bool staysOnLine(size_t index) const {
        return !m_staysOnLine.empty() && m_staysOnLine[index] != 0;
    }
    int32_t lineOf(size_t index) const;
    int32_t readLineOf(size_t index) const;
    bool keptOnLine(size_t index) const;
    bool breaksAfterGuardedLine() const {
        return m_breakAfterGuardedLine && m_guardedLineGoesOn != m_position.line;
    }
    bool joinsColonAbove(size_t index) const;
    bool takesInTokenBelow(size_t index) const;
    bool colonTakesIn(size_t colon, size_t index) const;
    bool inKeptLine(size_t index) const;
    size_t keptBefore(size_t index) const;
    void findGuardedLines();
    // Whether a ")" that closes no group stands among the tokens from from up to to.
    bool anyStrayClose(size_t from, size_t to) const;
    bool goes(size_t index) const {
        return !m_commentFates.empty() && m_commentFates[index] == CommentFate::Goes;
    }
    bool beginsGuardedLine(size_t index) const;
    void writeGuardedLine(LevelState& level);
    size_t writeGuardedText();
    void EmitStackedComma(int column, LevelState& level, int style, int correction);
    void EmitWrappedComma(LevelState& level);
    LevelEnd writeFlatGroup(LevelState& level);
    size_t emitFlat(size_t index, bool& glue);
    bool keepsApartFromBefore(size_t index) const;
    bool beginsRange(size_t index) const;
    bool nextIsWord(size_t index, std::u16string_view upper) const;
    bool isSign(size_t index) const;
    static bool KeywordGoesOn(int first, int next);
    // What the layout makes of a DDL statement under the current syntax.
    enum class Ddl : uint8_t {
        None,    // laid out as any statement
        OneLine, // its clauses follow one another on one line; its groups keep their layout
        View,    // a view: its query begins a line of its own below «AS»
        Table,   // a table: as OneLine, and its clauses after the column list may take a line each
    };
    // Where a table's statement has got to in its clauses.
    enum class TableClauses : uint8_t {
        InList,     // the column list is still to come
        Undecided,  // after the list, before its first clause
        OnListLine, // the clauses go on after the list
        LineEach,   // each clause begins a line
    };
    Ddl ddlOf(size_t index) const;
    bool oneLine() const { return m_ddl == Ddl::OneLine || m_ddl == Ddl::Table; }
    size_t statementEnd(size_t index) const;
    bool fitsOnLine(size_t index, size_t end) const;
    void onTableClause(LevelState& level, const CBaseToken& token);
    size_t codeNeighbour(size_t index, bool after) const;
    bool continuesKeyword(size_t index) const;
    bool continuedByKeyword(size_t index) const;
    bool touchesBefore(size_t index) const;

    // Writes text between the given numbers of spaces and advances the position over them.
    void EmitText(int spacesBefore, std::u16string_view text, int spacesAfter = 0);
    void appendCommentLines(std::u16string_view comment);
    // Goes on at indent on a line of its own, then writes text: on a new line, or on the current
    // one when nothing is written on it yet. A line never ends with a lone "-", which SQL*Plus
    // would read as "continued on the next line": after one, text follows on the same line, one
    // space apart.
    void EmitLineBreak(int indent, std::u16string_view text = {});
    void EmitNewLine(int indent);
    void breakAfterInputLine();
    void pushLine(LineKind kind);
    bool lineEndsWithMinus() const;
    int currentIndent() const;
    int lineIndent() const; // of the output line being written
    int indentOfLineAt(size_t lineStart) const;
    void EmitSpaces(int count);
    void dropTrailingSpaces();

    // Option values outside the forms' ranges, which only a hand-edited store holds, take the
    // nearest value in range.
    int parenthesisSpacing() const { return m_options.parentheses.m_nSpace; }
    int listComma() const { return m_options.commas.m_nListComma; }

    const COptions& m_options;
    std::span<const CBaseToken> m_tokens;
    std::u16string_view m_input;
    std::span<const CommentFate> m_commentFates;
    std::array<ListRules, kListKinds> m_listRules; // in the order of ListKind
    int m_inputIndentation;
    std::vector<uint32_t> m_closeIndex;   // for each "(", the index of its ")", or the list size
    std::vector<int64_t> m_lengthBefore;  // sum of the token lengths before each index
    std::vector<uint8_t> m_inGroup;       // whether a parenthesis group is open around each token
    std::vector<size_t> m_strayCloses;    // the ")" tokens that close no group, in order
    bool m_anyColon = false;              // a lone colon stands among the tokens
    LayoutText* m_output = nullptr;
    std::span<const uint8_t> m_staysOnLine;
    std::span<const BlockLine> m_blockLines;
    bool m_blockLayout = false;
    int m_blockIndent = 0;
    bool m_keepBlankLines = false;
    bool m_modernSyntax = false; // the layout rules of current releases
    Ddl m_ddl = Ddl::None;       // of the statement being laid out
    int m_ddlColumn = 0;         // where that statement begins
    TableClauses m_tableClauses = TableClauses::InList;
    // The token being laid out stays on the line: a line break before it is a space.
    bool m_holdLine = false;
    bool m_heldSpace = false; // a line break held back owes the next text one space
    bool m_gluedLine = false; // the line is written in one piece: a held break owes nothing
    static constexpr size_t kNoLine = SIZE_MAX;
    size_t m_inlineFrom = kNoLine; // the first token of the line that keeps its keywords
    std::vector<int64_t>* m_lineTokens = nullptr;
    int64_t m_tokenBase = 0;
    std::vector<int64_t>* m_joinedToColons = nullptr;
    size_t m_lastJoinedToColon = kNoLine; // reads as a bind variable with it from then on
    size_t m_currentToken = 0;
    bool m_lineTokenPending = false; // the line begun last has no token written on it yet
    // Where the last text written ends in the output: the spaces after it are the layout's own,
    // and no line keeps them at its end.
    size_t m_textEnd = 0;
    size_t m_layoutStart = 0; // where this layout's text begins in the output
    int m_parametersOf = -1;  // the header column of the parameter list about to be laid out
    // While the current line began inside a token's text: the indentation of the line the token
    // began on; -1 on a line that began in code.
    int m_tokenLineIndent = -1;
    // Each run of lines that a comment guards, in order: its first and last token, and whether
    // a comment guards a command word there.
    struct GuardedLine {
        size_t first;
        size_t last;
        bool command;
        // The line ends with the last token that begins on its comment's last line: a second
        // run reads a token kept after it as part of it.
        bool goesOn;
    };
    std::vector<GuardedLine> m_guardedLines;
    std::vector<std::pair<int64_t, int64_t>>* m_commandGuards = nullptr;
    size_t m_nextGuardedLine = 0;        // the first of them not yet written
    bool m_breakAfterGuardedLine = false; // a guarded line was written last: a line ends there
    int32_t m_guardedLineEnd = -1;        // the output line it ended on, where it may go on
    int32_t m_guardedLineGoesOn = -1;     // the output line it goes on to the end of
    std::vector<LineKind>* m_lineKinds = nullptr;
    TextPosition m_position;
    int m_commaSpacing = 2;
};

} // namespace lintaro
