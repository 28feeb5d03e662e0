// The layout engine: the driver, the token loop of a level, and one handler per keyword family.
#include "Layout.h"

#include "CommentRemoval.h"
#include "TextFunc.h"
#include "TextScan.h"
#include "WordTables.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace lintaro {

namespace {

// Indentation is most of what the layout writes: it is copied in blocks rather than filled a
// character at a time.
constexpr std::array<char16_t, 64> kSpaceBlock = [] {
    std::array<char16_t, 64> block{};
    block.fill(u' ');
    return block;
}();

void AppendSpaces(LayoutText& out, size_t count) {
    for (; count > kSpaceBlock.size(); count -= kSpaceBlock.size())
        out.append({kSpaceBlock.data(), kSpaceBlock.size()});
    out.append({kSpaceBlock.data(), count});
}

// A line feed and the indentation after it, copied together for the usual indentation.
constexpr std::array<char16_t, 65> kNewLineBlock = [] {
    std::array<char16_t, 65> block{};
    block.fill(u' ');
    block[0] = u'\n';
    return block;
}();

// The six-character keyword field of left alignment.
constexpr int kKeywordField = 6;

// Whether the digits at the end of the token begin a number, as nothing of a name is before
// them: "3", or "5" in a word "\f5" of characters Oracle does not take into names.
bool EndsInNumber(const CBaseToken& token) {
    size_t digits = token.text.size();
    while (digits > 0 && token.text[digits - 1] >= u'0' && token.text[digits - 1] <= u'9')
        --digits;
    if (digits == token.text.size())
        return false;
    return digits == 0 || !IsNameChar(token.text[digits - 1]);
}

// What the lines that a token's own line feeds begin are inside of: only literals, quoted names
// and comments hold line feeds, and their first characters tell which.
LineKind InsideOf(std::u16string_view token) {
    if (token.starts_with(u"/*"))
        return LineKind::InsideComment;
    if (token.starts_with(u"--"))
        return LineKind::Code; // a line comment ends with its line feed
    return LineKind::InsideLiteral;
}

// The words that begin a clause of CREATE TABLE after its column list, each on a line of its
// own when they do not all fit on the list's last line. One after NO or STORE goes on with
// them: «NO INMEMORY», «ROW STORE COMPRESS».
constexpr std::u16string_view kTableClauses[] = {
    u"ORGANIZATION", u"TABLESPACE", u"PCTFREE",      u"STORAGE",   u"LOGGING",
    u"NOLOGGING",    u"COMPRESS",   u"NOCOMPRESS",   u"PARTITION", u"LOB",
    u"CACHE",        u"NOCACHE",    u"PARALLEL",     u"NOPARALLEL", u"ENABLE",
    u"DISABLE",      u"SEGMENT",    u"ON",           u"RESULT_CACHE", u"INMEMORY",
    u"FLASHBACK",    u"ROWDEPENDENCIES", u"NOROWDEPENDENCIES", u"MONITORING",
    u"NOMONITORING", u"CLUSTER",    u"NESTED",       u"VARRAY",    u"XMLTYPE"};
constexpr std::u16string_view kTableClauseJoiners[] = {u"NO", u"STORE"};

// The words that begin a subclause of MATCH_RECOGNIZE after its ORDER BY, and what must follow
// them for them to do so.
enum class MatchFollower : uint8_t { Name, RowOrRows, Match, Group };
struct MatchSubclause {
    std::u16string_view word;
    MatchFollower next;
};
constexpr MatchSubclause kMatchSubclauses[] = {
    {u"MEASURES", MatchFollower::Name},  {u"ONE", MatchFollower::RowOrRows},
    {u"ALL", MatchFollower::RowOrRows},  {u"AFTER", MatchFollower::Match},
    {u"PATTERN", MatchFollower::Group},  {u"SUBSET", MatchFollower::Name},
    {u"DEFINE", MatchFollower::Name},
};

// A block comment as the layout writes it: the lines after its first lose the input's common
// indentation, as the code around it, laid out anew, does.
std::u16string ShiftedComment(const COptions& options, std::u16string_view comment,
                              int inputIndentation) {
    const CTextFunc textFunc(&options);
    std::u16string shifted;
    size_t lineEnd = LineEnd(comment, 0);
    shifted.append(comment.substr(0, lineEnd));
    while (lineEnd < comment.size()) {
        shifted += u'\n';
        std::u16string_view line = comment.substr(lineEnd + 1);
        line = line.substr(0, LineEnd(line, 0));
        shifted.append(line.substr(textFunc.CutColumns(line, inputIndentation, shifted)));
        lineEnd += 1 + line.size();
    }
    return shifted;
}

// Whether a token that begins with c can hold a line feed: a literal (with its prefix q, n or
// nq), a quoted name or a comment.
bool MayHoldLineFeed(char16_t c) {
    switch (c) {
    case u'\'':
    case u'"':
    case u'/':
    case u'-':
    case u'q':
    case u'Q':
    case u'n':
    case u'N':
        return true;
    default:
        return false;
    }
}

} // namespace

Layout::Layout(const COptions& options, std::span<const CBaseToken> tokens,
               std::u16string_view input, std::span<const CommentFate> commentFates,
               int inputIndentation)
    : m_options(options), m_tokens(tokens), m_input(input), m_commentFates(commentFates),
      m_inputIndentation(inputIndentation), m_modernSyntax(options.general.m_bModernSyntax) {
    const COptions::CSelect& s = options.select;
    m_listRules = {{
        {&s.m_bSelectColumnListStyle, &s.m_nColumnListComma, &s.m_nAlignColumnListCorrection,
         KW_SELECT},
        {&s.m_bFromClauseStyle, &s.m_nFromListComma, &s.m_nAlignFromListCorrection, KW_FROM},
        {&s.m_bGroupByClauseStyle, &s.m_nGroupByListComma, &s.m_nAlignGroupByListCorrection, KW_BY},
        {&s.m_bOrderByClauseStyle, &s.m_nOrderByListComma, &s.m_nAlignOrderByListCorrection, KW_BY},
        {nullptr, &s.m_nWithListComma, &s.m_nAlignWithListCorrection, KW_WITH},
    }};
    // Matching parentheses and running lengths are found once, so that measuring a group costs
    // nothing however deep it is nested.
    const size_t n = tokens.size();
    if (n >= UINT32_MAX)
        throw std::length_error("too many tokens");
    m_closeIndex.assign(n, static_cast<uint32_t>(n));
    m_lengthBefore.resize(n + 1);
    m_inGroup.resize(n);
    std::vector<size_t> open;
    m_lengthBefore[0] = 0;
    for (size_t i = 0; i < n; ++i) {
        // A comment that goes takes no room in the group that measures it, as in a second run;
        // a line comment's own line feed takes none either, which it lacks at the end of a text.
        const bool lineFeed =
            tokens[i].kind == TokenKind::Comment && tokens[i].text.ends_with(u'\n');
        int64_t length = goes(i) ? 0 : tokens[i].length - (lineFeed ? 1 : 0);
        // A block comment is as long as it is written: a second run, reading it so, measures it
        // so too.
        if (length > 0 && inputIndentation > 0 && tokens[i].kind == TokenKind::Comment &&
            tokens[i].text.starts_with(u"/*") &&
            tokens[i].text.find(u'\n') != std::u16string_view::npos)
            length -= static_cast<int64_t>(
                tokens[i].text.size() -
                ShiftedComment(options, tokens[i].text, inputIndentation).size());
        m_lengthBefore[i + 1] = m_lengthBefore[i] + length;
        if (tokens[i].isSeparator(u')')) {
            if (open.empty()) {
                m_strayCloses.push_back(i);
            } else {
                m_closeIndex[open.back()] = static_cast<uint32_t>(i);
                open.pop_back();
            }
        }
        m_inGroup[i] = !open.empty();
        if (tokens[i].isSeparator(u'('))
            open.push_back(i);
        m_anyColon = m_anyColon || tokens[i].isSeparator(u':');
    }
    if (!m_commentFates.empty())
        findGuardedLines();
}

// The tokens that stand on the lines of each comment that guards its line: from the first token
// on the comment's first line to the last on its last line.
void Layout::findGuardedLines() {
    for (size_t index = 0; index < m_tokens.size(); ++index) {
        if (!GuardsItsLine(m_commentFates[index]))
            continue;
        const bool command = m_commentFates[index] == CommentFate::GuardsCommandLine;
        // What SQL*Plus reads on the comment's lines: what begins on its first line before it,
        // and on its last line after it, less the comments that go.
        const int32_t line = m_tokens[index].position.line;
        const int32_t endLine = LastLine(m_tokens[index]);
        size_t begin = index;
        while (begin > 0 && m_tokens[begin - 1].position.line == line)
            --begin;
        size_t end = index;
        while (end + 1 < m_tokens.size() && m_tokens[end + 1].position.line == endLine)
            ++end;
        while (goes(begin))
            ++begin;
        while (goes(end))
            --end;
        // A statement that begins after the guarded one on the comment's last line is laid out
        // as one that began a line would be: written as it stands, it would have no columns of
        // its own for its next lines. A second run reads it there as the first run keeps it. A
        // ";" after a ")" that closes nothing ends no statement: the layout, reaching that ")",
        // writes the rest as it comes, on its line.
        auto endsStatement = [&](size_t k) {
            return m_tokens[k].isSeparator(u';') && !m_inGroup[k] && !goes(k) &&
                   !anyStrayClose(begin, k);
        };
        bool cut = false;
        if (command)
            for (size_t k = index + 1; k < end; ++k)
                if (endsStatement(k)) {
                    end = k;
                    cut = true;
                    break;
                }
        // A second run, reading more on the line, cuts it at a ";" that ends it here too.
        const bool goesOn = !cut && LastLine(m_tokens[end]) == endLine &&
                            !(command && end > index && endsStatement(end));
        if (!m_guardedLines.empty() && begin <= m_guardedLines.back().last) {
            GuardedLine& merged = m_guardedLines.back();
            if (end >= merged.last)
                merged.goesOn = goesOn;
            merged.last = std::max(merged.last, end);
            merged.command = merged.command || command;
        } else {
            m_guardedLines.push_back({begin, end, command, goesOn});
        }
    }
}

bool Layout::anyStrayClose(size_t from, size_t to) const {
    const auto first = std::lower_bound(m_strayCloses.begin(), m_strayCloses.end(), from);
    return first != m_strayCloses.end() && *first < to;
}

size_t Layout::MeasureParenthesis(long long& length, size_t startIndex) const {
    const size_t n = m_tokens.size();
    if (startIndex == 0 || startIndex > n)
        return n;
    const size_t close = m_closeIndex[startIndex - 1];
    const size_t end = close < n ? close + 1 : n;
    length += m_lengthBefore[end] - m_lengthBefore[startIndex];
    return close;
}

void Layout::LayoutTokens(std::u16string& output, std::vector<LineKind>* lineKinds,
                          std::vector<int64_t>* lineTokens, int64_t tokenBase) {
    output.reserve(output.size() + m_lengthBefore.back() + m_lengthBefore.back() / 2 + 16);
    LayoutText text(output);
    m_output = &text;
    m_lineKinds = lineKinds;
    m_lineTokens = lineTokens;
    m_tokenBase = tokenBase;
    m_lineTokenPending = lineTokens != nullptr;
    m_position = TextPosition{};
    m_tokenLineIndent = -1;
    m_heldSpace = false;
    m_inlineFrom = kNoLine;
    m_nextGuardedLine = 0;
    m_breakAfterGuardedLine = false;
    m_guardedLineEnd = -1;
    m_guardedLineGoesOn = -1;
    m_lastJoinedToColon = kNoLine;
    m_commaSpacing = m_options.commas.m_nSpace;
    m_textEnd = text.size();
    m_layoutStart = text.size();

    const LevelEnd end = LayoutLevel(0, 0, 0, false, 0);
    // A ")" that closes nothing ended the statement level: the rest follows on its line.
    if (end) {
        bool glue = false;
        for (size_t i = *end + 1; i < m_tokens.size();)
            i = emitFlat(i, glue);
    }
    dropTrailingSpaces();
    m_output = nullptr;
    m_lineKinds = nullptr;
    m_lineTokens = nullptr;
}

Layout::LevelEnd Layout::LayoutLevel(int nestingOffset, size_t startIndex, int firstPrefix,
                                     bool wrapped, int depth) {
    LevelState level;
    level.prefix = firstPrefix;
    level.index = startIndex;
    level.nestingOffset = nestingOffset;
    level.wrapped = wrapped;
    level.depth = depth;
    level.outputStart = m_output->size();
    if (m_parametersOf != -1)
        beginParameters(level);
    if (m_modernSyntax && depth > 0) {
        const size_t before = codeNeighbour(startIndex - 1, false);
        level.matchRecognize =
            before != std::u16string_view::npos && m_tokens[before].isKeyword(KW_MATCH_RECOGNIZE);
    }

    while (level.index < m_tokens.size()) {
        const CBaseToken& token = m_tokens[level.index];

        // A comment that goes leaves the level as if it had never been there.
        if (goes(level.index)) {
            ++level.index;
            continue;
        }
        m_currentToken = level.index;
        m_holdLine = staysOnLine(level.index);
        const bool blockLine = beginsBlockLine(level);
        if (blockLine)
            startBlockLine(level);
        // A trigger's clause stays on its line; a label is one piece.
        m_holdLine = keptOnLine(level.index);
        m_gluedLine = level.label;
        if (!blockLine && level.pendingBreak != -1 && !staysBeforeLineBreak(level, token))
            takeLineBreak(level);
        if (breaksAfterGuardedLine() || staysBelowLoneColon(level.index))
            breakAfterInputLine();
        // Kept on the line of a colon above it, a token is written against it, as a second run
        // joins them.
        if (joinsColonAbove(level.index)) {
            level.prefix = 0;
            m_gluedLine = true;
            m_lastJoinedToColon = level.index;
            if (m_joinedToColons)
                m_joinedToColons->push_back(m_tokenBase + static_cast<int64_t>(level.index));
        }
        if (beginsGuardedLine(level.index)) {
            const size_t first = level.index;
            writeGuardedLine(level);
            // A ")" on the line that closes nothing ends the statement level, as it does laid
            // out: what follows it is written as it comes.
            if (level.depth == 0 && anyStrayClose(first, level.index))
                return level.index - 1;
            continue;
        }
        if (m_modernSyntax && level.depth == 0 && level.itemCount == 0 &&
            token.kind != TokenKind::Comment) {
            m_ddl = ddlOf(level.index);
            m_ddlColumn = m_position.column;
            m_tableClauses = TableClauses::InList;
        }
        if (m_ddl == Ddl::Table && level.depth == 0 && m_tableClauses != TableClauses::InList)
            onTableClause(level, token);
        if (level.matchRecognize && beginsMatchSubclause(level.index))
            onMatchSubclause(level, token);

        if (token.isSeparator(u'(')) {
            const LevelEnd groupEnd = onOpenParen(level);
            if (!groupEnd)
                return std::nullopt;
            level.index = *groupEnd;
            finishItem(level, token);
            if (m_ddl == Ddl::Table && level.depth == 0)
                m_tableClauses = std::max(m_tableClauses, TableClauses::Undecided);
            continue;
        }
        if (token.isSeparator(u')')) {
            onCloseParen(level);
            return level.index;
        }

        switch (token.kind) {
        case TokenKind::Keyword:
            // The clauses of DDL on one line begin no lines; a view's query begins below it.
            if (!oneLine())
                onKeyword(level, token);
            if (m_ddl == Ddl::View && level.depth == 0 && token.isKeyword(KW_AS) &&
                codeNeighbour(level.index, true) != std::u16string_view::npos &&
                m_tokens[codeNeighbour(level.index, true)].isKeyword(KW_SELECT))
                askLineBreak(level, 0);
            break;
        case TokenKind::Separator:
            if (oneLine() && level.depth == 0 && token.isSeparator(u',')) {
                EmitWrappedComma(level);
                level.written = true;
            } else if (token.isSeparator(u','))
                onComma(level);
            else if (token.isSeparator(u'.'))
                onDot(level);
            else if (token.isSeparator(u';'))
                onTerminator(level);
            else if (token.value == LineContinuation)
                onContinuation(level, token);
            break;
        case TokenKind::Comment:
            onComment(level, token);
            break;
        default:
            break;
        }

        firstItemStep(level, token);
        if (token.kind == TokenKind::Concatenation)
            concatenationBreak(level);
        finishToken(level, token);
    }
    return std::nullopt;
}

// ---- Parentheses ----

Layout::LevelEnd Layout::onOpenParen(LevelState& level) {
    const bool first = level.itemCount == 0;
    int before = 0; // spaces
    int inside = 0;
    switch (parenthesisSpacing()) {
    case 0:
        break;
    case 1:
        before = first ? 0 : 1;
        break;
    case 2:
        before = first ? 1 : 0;
        inside = 1;
        break;
    case 3:
        before = 1;
        inside = 1;
        break;
    }
    // A statement begins at the margin.
    if (beginsStatement(level))
        before = 0;

    long long length = 0;
    MeasureParenthesis(length, level.index + 1);
    // A table's column list takes a line a column, however short.
    const bool columnList =
        m_ddl == Ddl::Table && level.depth == 0 && m_tableClauses == TableClauses::InList;
    bool wrapped = length < m_options.commas.m_nStackedWrappedLength &&
                   m_position.column < m_options.commas.m_nRightMargin && !columnList;
    // The parameter list of a unit's header stays on the line where it fits the right margin.
    const bool parameters = level.depth == 0 && level.unitHeaderColumn != -1;
    if (parameters)
        wrapped = m_position.column + before + length + 1 + headerRest(level.index) <=
                  m_options.commas.m_nRightMargin;

    EmitText(before, u"(");
    level.innerColumn = m_position.column;
    if (level.depth + 1 >= kMaxDepth)
        return writeFlatGroup(level);
    if (parameters) {
        const int header = level.unitHeaderColumn;
        level.unitHeaderColumn = -1; // only the first group is the parameter list
        if (!wrapped) {
            m_parametersOf = header;
            return LayoutLevel(2, level.index + 1, 0, false, level.depth + 1);
        }
    }
    return LayoutLevel(2, level.index + 1, inside, wrapped, level.depth + 1);
}

// Past the depth limit a group keeps every token but no layout: one space between tokens.
Layout::LevelEnd Layout::writeFlatGroup(LevelState& level) {
    const size_t close = m_closeIndex[level.index];
    const size_t end = std::min(close + 1, m_tokens.size());
    bool glue = true; // the first token follows the "(" directly
    size_t next = level.index + 1;
    while (next < end)
        next = emitFlat(next, glue);
    // A guarded line may have taken tokens past the ")".
    if (next > m_tokens.size() - 1 || close >= m_tokens.size())
        return std::nullopt;
    return std::max(close, next - 1);
}

// A unit's parameters, too many for the header's line, take a line each, one level deeper than the
// header; the first lines up with the others after their commas, and the ")" goes back to the
// header's column.
void Layout::beginParameters(LevelState& level) {
    level.parametersOf = m_parametersOf;
    m_parametersOf = -1;
    // The commas' lines go to the level column, and the ordinary space or the comma's own place
    // puts the items after them at the parameters' column.
    const int column = level.parametersOf + std::max(m_blockIndent, 0);
    level.levelColumn = column - 1;
    if (level.index < m_tokens.size() && !m_tokens[level.index].isSeparator(u')')) {
        // The break is the first parameter's: the header's line does not hold it.
        m_holdLine = keptOnLine(level.index);
        EmitLineBreak(column + (listComma() == 2 ? 1 : 0));
        level.prefix = 0;
    }
}

// The length of what follows the group that opens at index on its header's line: the tokens up
// to the next line the block structure begins, one space apart.
long long Layout::headerRest(size_t index) const {
    const size_t close = m_closeIndex[index];
    long long length = 0;
    for (size_t i = close + 1; i < m_tokens.size() && m_blockLines[i].level < 0; ++i)
        if (!goes(i))
            length += 1 + m_tokens[i].length;
    return length;
}

void Layout::onCloseParen(const LevelState& level) {
    if (level.parametersOf != -1) {
        // The ")" ends the list, not the header's line, which only SQL*Plus may hold.
        m_holdLine = staysOnLine(level.index);
        EmitLineBreak(level.parametersOf, u")");
        return;
    }
    const int spacing = parenthesisSpacing();
    // A ")" that closes nothing may begin a statement, which begins at the margin.
    EmitText((spacing == 2 || spacing == 3) && !beginsStatement(level) ? 1 : 0, u")");
}

// ---- Keywords ----

void Layout::onKeyword(LevelState& level, const CBaseToken& token) {
    switch (token.value) {
    case KW_WITH:
        if (level.itemCount == 0)
            onWith(level);
        break;
    case KW_SELECT:
        onSelect(level, token);
        break;
    case KW_DISTINCT:
        onDistinct(level, token);
        break;
    case KW_INSERT:
    case KW_UPDATE:
    case KW_DELETE:
    case KW_MERGE:
        onDmlKeyword(level, token);
        break;
    case KW_FROM:
    case KW_WHERE:
        onFromWhere(level, token);
        break;
    case KW_OR:
        // In laid out blocks CREATE OR REPLACE stays whole.
        if (m_blockLayout && nextIsWord(level.index, u"REPLACE"))
            break;
        onClauseKeyword(level, token);
        break;
    case KW_AND:
    case KW_ORDER:
    case KW_GROUP:
    case KW_BULK:
    case KW_INTO:
    case KW_SET:
    case KW_ON:
    case KW_VALUES:
    case KW_HAVING:
    case KW_START:
        onClauseKeyword(level, token);
        break;
    case KW_INNER:
    case KW_OUTER:
    case KW_LEFT:
    case KW_RIGHT:
    case KW_FULL:
        // Under the current syntax a keyword of several words («LEFT OUTER JOIN») takes one
        // line: the words after the first go on after it.
        if (!(m_modernSyntax && continuesKeyword(level.index)))
            onClauseKeyword(level, token);
        break;
    case KW_AS:
        if (level.clauseKeyword == KW_WITH && m_options.select.m_bNewLineBeforeAsKeyword)
            onClauseKeyword(level, token);
        break;
    case KW_BY:
        onBy(level);
        break;
    case KW_UNION:
    case KW_MINUS:
    case KW_INTERSECT:
        onSetOperator(level, token);
        break;
    case KW_CONNECT:
        if (m_modernSyntax)
            onQueryClause(level, token);
        else
            onConnect(level);
        break;
    case KW_JOIN:
    case KW_FOR:
    case KW_MODEL:
    case KW_CROSS:
    case KW_NATURAL:
    case KW_OFFSET:
    case KW_FETCH:
    case KW_PIVOT:
    case KW_UNPIVOT:
    case KW_MATCH_RECOGNIZE:
    case KW_RETURNING:
    case KW_LOG:
        onQueryClause(level, token);
        break;
    case KW_BETWEEN:
        onBetween(level, token);
        break;
    case KW_WHEN:
        // Outside a CASE, WHEN starts a clause (MERGE).
        if (level.caseColumn == -1)
            onClauseKeyword(level, token);
        else
            onCase(level, token);
        break;
    case KW_CASE:
    case KW_THEN:
    case KW_ELSE:
    case KW_END:
        onCase(level, token);
        break;
    default:
        break;
    }
}

void Layout::onWith(LevelState& level) {
    const bool right = m_options.alignment.m_bRight;
    level.clauseKeyword = KW_WITH;
    ListState& with = level.list(ListKind::With);
    if (with.column == -1)
        with.column = m_position.column + kKeywordField;
    if (level.statementColumn == -1)
        level.statementColumn =
            m_position.column + level.nestingOffset + (right ? kKeywordField : 0);
    if (right)
        level.prefix = 2; // «  WITH» fills the keyword field
    with.itemPending = true;
}

void Layout::onSelect(LevelState& level, const CBaseToken& token) {
    const bool right = m_options.alignment.m_bRight;
    level.clauseKeyword = KW_SELECT;
    bool brokeLine = false;
    if (level.itemCount > 0 && level.statementColumn != -1) {
        breakBefore(level, token);
        brokeLine = true;
    }
    // SELECT keeps to what comes before it only where it follows other text on its line, as
    // after the AS of a view; «(SELECT» always stays together.
    const bool noPrefix = level.itemCount == 0 || brokeLine || levelLineIsBlank(level);
    EmitText(noPrefix ? 0 : level.prefix, token.text);
    level.written = true;
    if (level.statementColumn == -1)
        level.statementColumn = right ? m_position.column : m_position.column - token.length;
    openSelectList(level);
}

void Layout::openSelectList(LevelState& level) {
    ListState& select = level.list(ListKind::Select);
    if (select.column == -1) {
        select.column = m_position.column;
        level.list(ListKind::From).column = m_position.column;
        select.itemPending = true;
    }
}

void Layout::onDistinct(LevelState& level, const CBaseToken& token) {
    level.clauseKeyword = KW_SELECT;
    openSelectList(level);
    if (m_options.select.m_bAlignColumnsAfterDistinct && !m_options.select.m_bSelectColumnListStyle) {
        EmitText(1, token.text);
        level.written = true;
        level.list(ListKind::Select).column = m_position.column;
    }
}

void Layout::onDmlKeyword(LevelState& level, const CBaseToken& token) {
    // A statement keyword that begins its line takes no separator; inside a line (FOR UPDATE,
    // ON DELETE) it keeps the ordinary space.
    if (level.itemCount == 0 || levelLineIsBlank(level))
        level.prefix = 0;
    level.clauseKeyword = token.value;
    if (level.statementColumn == -1)
        level.statementColumn =
            m_position.column + (m_options.alignment.m_bRight ? kKeywordField : 0);
}

void Layout::onFromWhere(LevelState& level, const CBaseToken& token) {
    level.clauseKeyword = token.value;
    level.list(ListKind::Select).column = -1;
    if (level.statementColumn != -1)
        breakBefore(level, token);
    if (token.value == KW_FROM) {
        ListState& from = level.list(ListKind::From);
        if (from.column == -1)
            from.column = m_position.column + token.length;
        from.itemPending = true;
    }
}

void Layout::onClauseKeyword(LevelState& level, const CBaseToken& token) {
    // Inside a select list only BULK COLLECT INTO and INTO start a line; the INTO of LOG ERRORS
    // goes on with it.
    const bool inSelectList = level.clauseKeyword == KW_SELECT;
    const bool breaks =
        (!inSelectList || token.value == KW_BULK || token.value == KW_INTO) &&
        !(m_modernSyntax && token.value == KW_INTO && continuesKeyword(level.index));
    if (breaks) {
        if (level.betweenColumn != -1) {
            EmitLineBreak(level.betweenColumn - token.length, token.text);
            level.betweenColumn = -1;
            level.written = true;
        } else if (level.statementColumn != -1) {
            breakBefore(level, token);
        } else if (level.levelColumn != -1) {
            EmitLineBreak(level.levelColumn + 1, token.text);
            level.written = true;
        }
    }
    if (token.value == KW_GROUP || token.value == KW_ORDER)
        level.clauseKeyword = token.value;
}

void Layout::onBy(LevelState& level) {
    const int column = m_position.column + 2 + 1; // just after «BY» once written after its space
    const std::optional<ListKind> kind = ListOf(level.clauseKeyword);
    if (kind != ListKind::OrderBy && kind != ListKind::GroupBy)
        return;
    ListState& list = level.list(*kind);
    if (list.column == -1) {
        list.column = column;
        list.itemPending = true;
    }
}

void Layout::onSetOperator(LevelState& level, const CBaseToken& token) {
    if (level.statementColumn != -1) {
        breakBefore(level, token);
    } else if (level.innerColumn != -1) {
        // «(SELECT ...) UNION (SELECT ...)»: the operator lines up with the group's inside.
        EmitLineBreak(m_options.alignment.m_bRight ? level.innerColumn - token.length
                                                   : level.innerColumn);
        level.prefix = 0;
    }
}

// Under the current syntax the clauses of current releases take the river as the first
// release's do: joins, row limiting, PIVOT, MATCH_RECOGNIZE, MODEL, FOR UPDATE, RETURNING, LOG
// ERRORS and CONNECT BY. Only inside a statement that has its river: FETCH and FOR also begin
// PL/SQL statements.
void Layout::onQueryClause(LevelState& level, const CBaseToken& token) {
    if (!m_modernSyntax || level.statementColumn == -1 || continuesKeyword(level.index))
        return;
    const size_t next = codeNeighbour(level.index, true);
    auto nextIs = [&](int id) {
        return next != std::u16string_view::npos && m_tokens[next].isKeyword(id);
    };
    if (token.value == KW_FOR && !nextIs(KW_UPDATE))
        return;
    // MODEL is also a column name: the clause is MODEL followed by its first subclause.
    if (token.value == KW_MODEL &&
        !(nextIs(KW_DIMENSION) || nextIs(KW_PARTITION) || nextIs(KW_RETURN) ||
          nextIs(KW_UNIQUE) || nextIsWord(level.index, u"MAIN") ||
          nextIsWord(level.index, u"REFERENCE") || nextIsWord(level.index, u"IGNORE") ||
          nextIsWord(level.index, u"KEEP")))
        return;
    if (token.value == KW_LOG && !nextIs(KW_ERRORS))
        return;
    onClauseKeyword(level, token);
}

// The subclauses of MATCH_RECOGNIZE after its PARTITION BY and ORDER BY, which begin lines as
// those do. Their words are common names elsewhere: each counts only with the word after it.
bool Layout::beginsMatchSubclause(size_t index) const {
    const CBaseToken& token = m_tokens[index];
    // PATTERN before its "(" reads as a call.
    if (token.kind != TokenKind::Keyword && token.kind != TokenKind::Word &&
        token.kind != TokenKind::Function)
        return false;
    const auto subclause = std::ranges::find_if(
        kMatchSubclauses, [&](const MatchSubclause& s) { return EqualsUpper(token.text, s.word); });
    const size_t next = codeNeighbour(index, true);
    if (subclause == std::end(kMatchSubclauses) || next == std::u16string_view::npos)
        return false;
    const CBaseToken& after = m_tokens[next];
    switch (subclause->next) {
    case MatchFollower::RowOrRows:
        return EqualsUpper(after.text, u"ROW") || EqualsUpper(after.text, u"ROWS");
    case MatchFollower::Match:
        return EqualsUpper(after.text, u"MATCH");
    case MatchFollower::Group:
        return after.isSeparator(u'(');
    case MatchFollower::Name:
        return after.kind == TokenKind::Word || after.kind == TokenKind::Keyword ||
               after.kind == TokenKind::StandardFunction || after.kind == TokenKind::Function;
    }
    return false;
}

void Layout::onMatchSubclause(LevelState& level, const CBaseToken& token) {
    EmitLineBreak(level.levelColumn + 1, token.text);
    level.written = true;
    level.clauseKeyword = -1;
    level.subclauseColumn = m_position.column;
}

void Layout::onConnect(LevelState& level) {
    // CONNECT follows after the ordinary space, on the column of the clause's items.
    if (level.statementColumn != -1)
        EmitLineBreak(m_options.alignment.m_bRight ? level.statementColumn
                                                   : level.statementColumn + kKeywordField);
}

void Layout::onBetween(LevelState& level, const CBaseToken& token) {
    EmitText(level.prefix, token.text, level.suffix);
    if (level.betweenColumn == -1)
        level.betweenColumn = m_position.column;
    level.written = true;
}

void Layout::breakBefore(LevelState& level, const CBaseToken& keyword) {
    EmitLineBreak(m_options.alignment.m_bRight ? level.statementColumn - keyword.length
                                               : level.statementColumn);
    level.prefix = 0;
}

// ---- CASE expressions ----

void Layout::onCase(LevelState& level, const CBaseToken& token) {
    const int whenIndent = m_options.caseExpr.m_nIdentCaseFromSwitch;
    const int thenIndent = m_options.caseExpr.m_nIdentThenFromWhen;
    // Each indentation is its own run of spaces, so a negative option drops only its own run.
    auto breakTo = [&](std::initializer_list<int> runs) {
        EmitLineBreak(0);
        if (!m_holdLine)
            for (int run : runs)
                EmitSpaces(run);
        level.prefix = 0;
    };

    switch (token.value) {
    case KW_CASE:
        EmitText(level.prefix, token.text);
        level.written = true;
        if (level.caseColumn == -1)
            level.caseColumn = m_position.column - token.length;
        break;
    case KW_WHEN:
    case KW_ELSE:
        if (level.caseColumn != -1)
            breakTo({level.caseColumn, whenIndent});
        break;
    case KW_THEN:
        if (level.caseColumn != -1 && !m_options.caseExpr.m_bCaseWhenThenInSameLine)
            breakTo({level.caseColumn, whenIndent, thenIndent});
        break;
    case KW_END:
        if (level.caseColumn != -1)
            breakTo({level.caseColumn});
        level.caseColumn = -1;
        break;
    default:
        break;
    }
}

// ---- Lists and commas ----

std::optional<Layout::ListKind> Layout::ListOf(int clauseKeyword) {
    switch (clauseKeyword) {
    case KW_SELECT:
        return ListKind::Select;
    case KW_FROM:
        return ListKind::From;
    case KW_GROUP:
        return ListKind::GroupBy;
    case KW_ORDER:
        return ListKind::OrderBy;
    case KW_WITH:
        return ListKind::With;
    default:
        return std::nullopt;
    }
}

void Layout::onComma(LevelState& level) {
    // The list of the clause, stacked under its column unless its style wraps it; outside such
    // a list the level's items stack under its first one while the level's group does not stay
    // on one line.
    int column = level.subclauseColumn != -1 ? level.subclauseColumn : level.levelColumn;
    bool stacked = !level.wrapped;
    int style = listComma();
    int correction = m_options.commas.m_nListCommaCorrection;
    if (const std::optional<ListKind> kind = ListOf(level.clauseKeyword)) {
        const ListRules& rules = m_listRules[static_cast<size_t>(*kind)];
        column = level.list(*kind).column;
        stacked = column != -1 && !(rules.wrapped && *rules.wrapped);
        style = *rules.comma;
        correction = *rules.correction;
    }
    if (stacked)
        EmitStackedComma(column, level, style, correction);
    else
        EmitWrappedComma(level);
    level.written = true;
}

void Layout::EmitStackedComma(int column, LevelState& level, int style, int correction) {
    auto lineStart = [&] {
        if (column != -1)
            EmitLineBreak(column + correction);
    };
    switch (style) {
    case 0: // After Comma: the line breaks after it, and after a comment that ends its line
        EmitText(0, u",");
        if (column != -1)
            askLineBreak(level, column + correction);
        break;
    case 1: // Before Comma: the next item follows it directly
        lineStart();
        EmitText(0, u",");
        level.glueNext = true;
        break;
    default: // Before Comma With Space
        lineStart();
        EmitText(0, u",", 1);
        level.glueNext = true;
        break;
    }
}

void Layout::EmitWrappedComma(LevelState& level) {
    // A spacing outside 1 to 3 takes the nearest one.
    switch (m_commaSpacing) {
    case 1: // «a ,b»
        EmitText(0, u" ,");
        level.glueNext = true;
        break;
    case 2: // «a, b»: the space is the next item's own separator
        EmitText(0, u",");
        break;
    default: // «a , b»
        EmitText(0, u" ,");
        break;
    }
}

void Layout::firstItemStep(LevelState& level, const CBaseToken& token) {
    if (token.kind != TokenKind::Comment &&
        std::ranges::any_of(level.lists, [](const ListState& list) { return list.itemPending; }))
        serveFirstItem(level, token);
}

// The correction, and one more space under "Before Comma With Space", line the first item of
// each list that waits for it up with the items that follow the commas. A first item that begins
// with a dot gets none: the dot is already written, and spaces after it would part it from what
// it joins («.5», «..»). DISTINCT is no item of the select list where the list lines up after it.
void Layout::serveFirstItem(LevelState& level, const CBaseToken& token) {
    const COptions::CSelect& s = m_options.select;
    const bool distinctWaits = token.isKeyword(KW_DISTINCT) &&
                               (s.m_bAlignColumnsAfterDistinct || s.m_nColumnListComma != 2);
    for (size_t k = 0; k < kListKinds; ++k) {
        ListState& list = level.lists[k];
        const ListRules& rules = m_listRules[k];
        if (!list.itemPending || token.isKeyword(rules.keyword) ||
            (static_cast<ListKind>(k) == ListKind::Select && distinctWaits))
            continue;
        if (!token.isSeparator(u'.'))
            EmitSpaces(*rules.correction + (*rules.comma == 2 ? 1 : 0));
        list.itemPending = false;
    }
}

void Layout::concatenationBreak(LevelState& level) {
    if (const int select = level.list(ListKind::Select).column; select != -1)
        EmitLineBreak(select);
    else if (level.levelColumn != -1)
        EmitLineBreak(level.levelColumn + 1);
}

// ---- Separators ----

void Layout::onDot(LevelState& level) {
    size_t next = level.index + 1;
    while (next < m_tokens.size() && goes(next))
        ++next;
    // In laid out blocks the range operator of a FOR loop stands apart: «1 .. 3».
    if (m_blockLayout && beginsRange(level.index)) {
        EmitText(lineIsBlankSoFar() ? 0 : 1, u".");
        level.written = true;
        level.glueNext = true;
        return;
    }
    if (m_blockLayout && level.index > 0 && beginsRange(level.index - 1)) {
        EmitText(0, u".");
        level.written = true;
        level.glueNext = false;
        return;
    }
    // A qualified name is written with no space on either side of the dot.
    EmitText(keepsApartFromBefore(level.index) ? 1 : 0, u".");
    level.written = true;
    level.glueNext = next >= m_tokens.size() || !keepsApartFromBefore(next);
}

// Whether the token at index is a minus or plus sign that belongs to the operand right after it:
// one that begins an operand (at the start, or after an operator, "(", ",", or a keyword other
// than the ones that are operands themselves) and is followed at once by a number or a name.
// Before anything else, a "-", a comment or a group, it stays apart: «--» begins a comment.
bool Layout::isSign(size_t index) const {
    const CBaseToken& sign = m_tokens[index];
    if (!(sign.isSeparator(u'-') || sign.isSeparator(u'+')) || sign.value == LineContinuation)
        return false;
    // A comment that goes leaves the tokens as if it had never been there.
    size_t after = index + 1;
    while (after < m_tokens.size() && goes(after))
        ++after;
    if (after == m_tokens.size())
        return false;
    switch (m_tokens[after].kind) {
    case TokenKind::Number:
    case TokenKind::Word:
    case TokenKind::Function:
    case TokenKind::StandardFunction:
    case TokenKind::QuotedName:
    case TokenKind::BindVariable:
        break;
    case TokenKind::Separator:
        // A colon that takes in the token below it is a bind variable as a second run reads it.
        if (!takesInTokenBelow(after))
            return false;
        break;
    default:
        return false;
    }
    size_t before = index;
    while (before > 0 && (goes(before - 1) || m_tokens[before - 1].kind == TokenKind::Comment))
        --before;
    if (before == 0)
        return true;
    const CBaseToken& left = m_tokens[before - 1];
    // An operator written against a colon is a bind variable as a second run reads it.
    if (before - 1 == m_lastJoinedToColon)
        return false;
    switch (left.kind) {
    case TokenKind::Separator:
        return !left.isSeparator(u')');
    case TokenKind::Comparison:
    case TokenKind::Assignment:
    case TokenKind::Concatenation:
        return true;
    case TokenKind::Keyword:
        return !(left.isKeyword(KW_NULL) || left.isKeyword(KW_TRUE) || left.isKeyword(KW_FALSE) ||
                 left.isKeyword(KW_LEVEL) || left.isKeyword(KW_END));
    default:
        return false;
    }
}

// Whether the keyword next goes on with the keyword first as one keyword of several words.
bool Layout::KeywordGoesOn(int first, int next) {
    switch (next) {
    case KW_BY:
        return first == KW_ORDER || first == KW_GROUP || first == KW_PARTITION;
    case KW_OUTER:
        return first == KW_LEFT || first == KW_RIGHT || first == KW_FULL;
    case KW_INNER:
    case KW_LEFT:
    case KW_RIGHT:
    case KW_FULL:
        return first == KW_NATURAL;
    case KW_JOIN:
        return first == KW_INNER || first == KW_OUTER || first == KW_LEFT || first == KW_RIGHT ||
               first == KW_FULL || first == KW_CROSS || first == KW_NATURAL;
    case KW_ALL:
        return first == KW_UNION;
    case KW_APPLY:
        return first == KW_CROSS || first == KW_OUTER;
    case KW_UPDATE:
        return first == KW_FOR;
    case KW_INTO:
        return first == KW_ERRORS;
    default:
        return false;
    }
}

// The code token nearest to index on the side given, comments left out; npos for none.
size_t Layout::codeNeighbour(size_t index, bool after) const {
    size_t k = index;
    do {
        if (after ? k + 1 >= m_tokens.size() : k == 0)
            return std::u16string_view::npos;
        k = after ? k + 1 : k - 1;
    } while (m_tokens[k].kind == TokenKind::Comment);
    return k;
}

bool Layout::continuesKeyword(size_t index) const {
    const size_t before = codeNeighbour(index, false);
    return before != std::u16string_view::npos && m_tokens[before].kind == TokenKind::Keyword &&
           m_tokens[index].kind == TokenKind::Keyword &&
           KeywordGoesOn(m_tokens[before].value, m_tokens[index].value);
}

bool Layout::continuedByKeyword(size_t index) const {
    const size_t after = codeNeighbour(index, true);
    return after != std::u16string_view::npos && continuesKeyword(after);
}

// The DDL statement that begins at index. Index, schema and privilege statements, comments and
// the like stay on one line where they fit the right margin; a table keeps the lines of its
// column list however long it is. A statement with a query (CREATE TABLE ... AS SELECT) and the
// units of PL/SQL are laid out as any other.
Layout::Ddl Layout::ddlOf(size_t index) const {
    const CBaseToken& first = m_tokens[index];
    if (first.kind != TokenKind::Keyword)
        return Ddl::None;
    const bool privileges = first.value == KW_GRANT || first.value == KW_REVOKE;
    const bool create = first.value == KW_CREATE;
    switch (first.value) {
    case KW_CREATE: case KW_ALTER: case KW_DROP: case KW_GRANT: case KW_REVOKE: case KW_COMMENT:
    case KW_TRUNCATE: case KW_RENAME: case KW_AUDIT: case KW_NOAUDIT: case KW_PURGE:
        break;
    default:
        return Ddl::None;
    }
    // The kind of object: the first word after the statement's keyword that is no modifier.
    constexpr std::u16string_view kModifiers[] = {
        u"OR",       u"REPLACE", u"EDITIONABLE", u"NONEDITIONABLE", u"EDITIONING", u"FORCE",
        u"NOFORCE",  u"UNIQUE",  u"BITMAP",      u"PUBLIC",         u"GLOBAL",     u"PRIVATE",
        u"TEMPORARY", u"MATERIALIZED", u"SHARDED", u"DUPLICATED", u"MULTIVALUE"};
    constexpr std::u16string_view kUnits[] = {u"PROCEDURE", u"FUNCTION", u"PACKAGE", u"TRIGGER",
                                              u"TYPE",      u"LIBRARY",  u"JAVA"};
    size_t kindAt = codeNeighbour(index, true);
    while (kindAt != std::u16string_view::npos && EqualsAnyUpper(m_tokens[kindAt].text, kModifiers))
        kindAt = codeNeighbour(kindAt, true);
    if (kindAt == std::u16string_view::npos)
        return Ddl::OneLine;
    const std::u16string_view kind = m_tokens[kindAt].text;
    if (create && EqualsAnyUpper(kind, kUnits))
        return Ddl::None;
    if (create && EqualsUpper(kind, u"VIEW"))
        return Ddl::View;
    const size_t end = statementEnd(index);
    bool query = false;
    bool group = false;
    for (size_t k = index + 1; k < end; ++k) {
        query = query || m_tokens[k].isKeyword(KW_SELECT);
        group = group || m_tokens[k].isSeparator(u'(');
    }
    if (query && !privileges)
        return Ddl::None;
    if (create && group && EqualsUpper(kind, u"TABLE"))
        return Ddl::Table;
    return fitsOnLine(index, end) ? Ddl::OneLine : Ddl::None;
}

// The statement runs to its ";", or to the next line the block structure begins.
size_t Layout::statementEnd(size_t index) const {
    size_t end = index + 1;
    while (end < m_tokens.size() && !m_tokens[end].isSeparator(u';') &&
           !(!m_blockLines.empty() && m_blockLines[end].level >= 0))
        ++end;
    return end;
}

// Whether the tokens from index to end, a space apart, fit on the line from where it has got to.
// A comment that goes takes no room, nor a space, as in a second run that never sees it.
bool Layout::fitsOnLine(size_t index, size_t end) const {
    auto spaces = static_cast<long long>(end - index);
    if (!m_commentFates.empty())
        spaces -= std::count(m_commentFates.begin() + static_cast<std::ptrdiff_t>(index),
                             m_commentFates.begin() + static_cast<std::ptrdiff_t>(end),
                             CommentFate::Goes);
    const long long length = m_lengthBefore[end] - m_lengthBefore[index] + spaces;
    return m_position.column + length <= m_options.commas.m_nRightMargin;
}

// After a table's column list: each clause begins a line at the statement's column, unless all
// of them fit on the list's last line.
void Layout::onTableClause(LevelState& level, const CBaseToken& token) {
    if (!(token.kind == TokenKind::Keyword || token.kind == TokenKind::Word) ||
        !EqualsAnyUpper(token.text, kTableClauses))
        return;
    const size_t before = codeNeighbour(level.index, false);
    if (before != std::u16string_view::npos &&
        EqualsAnyUpper(m_tokens[before].text, kTableClauseJoiners))
        return;
    if (m_tableClauses == TableClauses::Undecided)
        m_tableClauses = fitsOnLine(level.index, statementEnd(level.index))
                             ? TableClauses::OnListLine
                             : TableClauses::LineEach;
    if (m_tableClauses == TableClauses::LineEach) {
        EmitLineBreak(m_ddlColumn);
        level.prefix = 0;
    }
}

// Whether the first token after index that does not go is the word upper, in any letter case.
bool Layout::nextIsWord(size_t index, std::u16string_view upper) const {
    size_t next = index + 1;
    while (next < m_tokens.size() && (goes(next) || m_tokens[next].kind == TokenKind::Comment))
        ++next;
    return next < m_tokens.size() && EqualsUpper(m_tokens[next].text, upper);
}

// Whether the dot at index and the one right against it make the range operator "..", with no
// third dot on either side.
bool Layout::beginsRange(size_t index) const {
    if (index + 1 >= m_tokens.size() || !m_tokens[index].isSeparator(u'.') ||
        !m_tokens[index + 1].isSeparator(u'.') || !Touches(m_tokens[index], m_tokens[index + 1]))
        return false;
    const bool dotBefore = index > 0 && m_tokens[index - 1].isSeparator(u'.') &&
                           Touches(m_tokens[index - 1], m_tokens[index]);
    const bool dotAfter = index + 2 < m_tokens.size() && m_tokens[index + 2].isSeparator(u'.') &&
                          Touches(m_tokens[index + 1], m_tokens[index + 2]);
    return !dotBefore && !dotAfter;
}

// SQL*Plus's continuation mark ends its line, and the statement goes on below, as indented.
void Layout::onContinuation(LevelState& level, const CBaseToken& token) {
    EmitText(level.prefix, token.text);
    EmitNewLine(currentIndent());
    level.written = true;
}

// One token of text without layout: one space apart, but a dot joins its neighbours as in the
// layout. Returns the index of the token after it (after a guarded line, of the token after
// that line).
size_t Layout::emitFlat(size_t index, bool& glue) {
    const CBaseToken& token = m_tokens[index];
    if (goes(index))
        return index + 1;
    m_currentToken = index;
    m_holdLine = keptOnLine(index);
    m_gluedLine = joinsColonAbove(index);
    glue = glue || m_gluedLine;
    if (m_gluedLine) {
        m_lastJoinedToColon = index;
        if (m_joinedToColons)
            m_joinedToColons->push_back(m_tokenBase + static_cast<int64_t>(index));
    }
    if (breaksAfterGuardedLine() || staysBelowLoneColon(index))
        breakAfterInputLine();
    if (beginsGuardedLine(index)) {
        glue = false;
        return writeGuardedText();
    }
    const bool dot = token.isSeparator(u'.');
    const bool apart = (glue || dot) && keepsApartFromBefore(index);
    EmitText((glue || dot) && !apart ? 0 : 1, token.text);
    glue = dot;
    if (token.isSeparator(u'-') && token.value == LineContinuation)
        EmitNewLine(currentIndent());
    return index + 1;
}

// Whether the token at index, written apart from the one before it (comments that go between
// count as apart), must stay apart from it around a dot: together they would read otherwise, two
// dots as the range operator "..", 3 and a dot as the number "3.", a dot and 5 as ".5".
bool Layout::keepsApartFromBefore(size_t index) const {
    size_t before = index;
    while (before > 0 && goes(before - 1))
        --before;
    if (before == 0)
        return false;
    const CBaseToken& left = m_tokens[before - 1];
    const CBaseToken& right = m_tokens[index];
    if (before == index && touchesBefore(index))
        return false;
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    // A colon joined to a dot by rule («:.») still ends in a dot as Oracle reads it.
    const bool leftDot = left.isSeparator(u'.') ||
                         (left.kind == TokenKind::BindVariable && left.text.back() == u'.');
    const bool rightDot = right.isSeparator(u'.');
    if (leftDot && rightDot)
        return true;
    if (rightDot) {
        // Before a range «..» the number stays whole: «0 ..» may become «0..».
        if (index + 1 < m_tokens.size() && m_tokens[index + 1].isSeparator(u'.') &&
            Touches(right, m_tokens[index + 1]))
            return false;
        return EndsInNumber(left);
    }
    if (!leftDot || right.text.empty())
        return false;
    if (isDigit(right.text.front()))
        return true;
    // After the point of a number an exponent or a type letter goes on with the number:
    // «0. d» is 0. and d, «0.d» a binary double.
    const char16_t first = static_cast<char16_t>(right.text.front() | 0x20);
    if (!left.isSeparator(u'.') || (first != u'e' && first != u'f' && first != u'd'))
        return false;
    size_t number = before - 1;
    while (number > 0 && goes(number - 1))
        --number;
    return number > 0 && !keepsApartFromBefore(before - 1) && EndsInNumber(m_tokens[number - 1]);
}

// Whether the token at index began right where a token ended in the input. Tokens cover every
// character but white space, and a colon joined to a name across a blank («: x») is no longer as
// long as the input it came from, so the character before the token tells.
bool Layout::touchesBefore(size_t index) const {
    const size_t at = static_cast<size_t>(m_tokens[index].position.offset);
    return at > 0 && at <= m_input.size() && kWhiteSpace.find(m_input[at - 1]) == kWhiteSpace.npos;
}

void Layout::onTerminator(LevelState& level) {
    EmitText(0, u";");
    level.written = true;
    // At the statement level the next statement begins at the margin.
    askLineBreak(level, level.depth > 0 ? level.statementColumn : 0);
    level.statementEnded = level.depth == 0;
}

// ---- Line breaks after a token ----

void Layout::askLineBreak(LevelState& level, int indent) {
    level.pendingBreak = std::max(indent, 0);
    // The line a second run reads the token on: a comment after it on that line stays there.
    level.pendingLine = lineOf(level.index);
}

// A comment that begins a line anyway (after one that breaks after itself) takes the break, as a
// second run, reading it on a line of its own, has it do.
bool Layout::staysBeforeLineBreak(const LevelState& level, const CBaseToken& token) const {
    return token.kind == TokenKind::Comment && lineOf(level.index) == level.pendingLine &&
           !m_options.comments.m_bCommentsOnNewLineBefore && !lineIsBlankSoFar();
}

// The input line of the token at index, or, for one that stays on the line of the token before
// it (as every token after the first of a line that keeps its keywords does), that token's last
// line.
int32_t Layout::lineOf(size_t index) const {
    if (inKeptLine(index))
        return m_tokens[m_inlineFrom].position.line;
    return readLineOf(index);
}

// lineOf, but for a line that keeps its keywords: the line a second run reads the token on.
int32_t Layout::readLineOf(size_t index) const {
    if (!staysOnLine(index) || index == 0)
        return m_tokens[index].position.line;
    return LastLine(m_tokens[keptBefore(index)]);
}

// Whether the token at index stays on the line of the token before it: kept there, or a token
// of a line that keeps its keywords (not one in a group of parentheses, which has lines of its
// own), after the line's first.
bool Layout::keptOnLine(size_t index) const {
    // A line that keeps its keywords still breaks below a lone colon, which would otherwise take
    // the token in on a second run; a line written as the input has it begins a line of its own
    // and ends it: a second run reads what came after it on its line as on the guarded line.
    return staysOnLine(index) || (inKeptLine(index) && !breaksAfterGuardedLine() &&
                                  !staysBelowLoneColon(index) && !beginsGuardedLine(index));
}

// Whether the token at index, kept on the line of a colon above it, is written against it: a
// second run reads the two as one bind variable.
bool Layout::joinsColonAbove(size_t index) const {
    return m_holdLine && m_anyColon && colonTakesIn(keptBefore(index), index);
}

// Whether the colon at index takes in the token after it, kept on its line from the line below.
bool Layout::takesInTokenBelow(size_t index) const {
    size_t next = index + 1;
    while (next < m_tokens.size() && goes(next))
        ++next;
    return next < m_tokens.size() && staysOnLine(next) && colonTakesIn(index, next);
}

// Whether the token at colon is a colon that the token at index, from a line below, joins.
bool Layout::colonTakesIn(size_t colon, size_t index) const {
    return m_tokens[colon].isSeparator(u':') && ColonMayTakeIn(m_tokens[index]) &&
           m_tokens[index].position.line > m_tokens[colon].position.line;
}

bool Layout::inKeptLine(size_t index) const {
    return m_inlineFrom != kNoLine && index > m_inlineFrom && !m_inGroup[index];
}

// The index of the token before index that does not go; index itself when there is none.
size_t Layout::keptBefore(size_t index) const {
    size_t before = index;
    while (before > 0 && goes(before - 1))
        --before;
    return before > 0 ? before - 1 : index;
}

bool Layout::beginsBlockLine(const LevelState& level) const {
    return level.depth == 0 && m_blockLayout && m_blockLines[level.index].level >= 0;
}

// A statement, declaration or block keyword begins its line at its block level, laid out as if
// the script began with it. A continued block header (a long IF condition) goes one level deeper.
void Layout::startBlockLine(LevelState& level) {
    const BlockLine& line = m_blockLines[level.index];
    const int column =
        std::min(line.level * std::max(m_blockIndent, 0), static_cast<int>(kMaxSpacesRun));
    if (m_keepBlankLines && line.blankBefore)
        EmitBlankLine();
    EmitLineBreak(column);
    LevelState next;
    next.index = level.index;
    next.outputStart = m_output->size() - static_cast<size_t>(m_position.column);
    if (line.role == LineRole::Condition)
        next.continuationColumn = column + m_blockIndent - 1;
    if (line.role == LineRole::UnitHeader)
        next.unitHeaderColumn = column;
    const bool keepsKeywords = line.role == LineRole::Inline || line.role == LineRole::Label ||
                               line.role == LineRole::UnitHeader;
    m_inlineFrom = keepsKeywords ? level.index : kNoLine;
    next.label = line.role == LineRole::Label;
    level = next;
}

// An empty line, kept between two lines of statements, before the line that comes next; none at
// the very start of the text.
void Layout::EmitBlankLine() {
    if (m_output->size() == m_layoutStart)
        return;
    if (!lineIsBlankSoFar())
        EmitNewLine(0);
    dropTrailingSpaces();
    if (m_lineKinds)
        m_lineKinds->back() = LineKind::Blank;
    EmitNewLine(0);
}

void Layout::takeLineBreak(LevelState& level) {
    if (level.statementEnded && m_keepBlankLines && !m_blockLines.empty() &&
        m_blockLines[level.index].blankBefore)
        EmitBlankLine();
    EmitLineBreak(level.pendingBreak);
    level.pendingBreak = -1;
    if (level.statementEnded) {
        // Every statement is laid out as if the script began with it: none of the columns of
        // the one before reach into it.
        LevelState next;
        next.index = level.index;
        next.outputStart = m_output->size() - static_cast<size_t>(m_position.column);
        level = next;
    }
}

// ---- Comments ----

// A colon joins the token after it into a bind variable, but not one from a line below, nor one
// after a comment. The token after a colon that so stayed alone begins a line of its own where it
// would otherwise follow the colon on its line, as when the comment between goes: a second run
// reads them apart too.
bool Layout::staysBelowLoneColon(size_t index) const {
    if (!m_anyColon)
        return false;
    size_t before = index;
    while (before > 0 && goes(before - 1))
        --before;
    if (before == 0 || !m_tokens[before - 1].isSeparator(u':') || !ColonMayTakeIn(m_tokens[index]))
        return false;
    return before < index || readLineOf(index) > m_tokens[before - 1].position.line;
}

bool Layout::beginsGuardedLine(size_t index) const {
    return m_nextGuardedLine < m_guardedLines.size() &&
           m_guardedLines[m_nextGuardedLine].first == index;
}

// A line whose reading as SQL*Plus reads it depends on a comment that the options remove is
// written as the input has it, on a line of its own, comment and all: laid out, it could read
// otherwise, and a second run would see another line.
void Layout::writeGuardedLine(LevelState& level) {
    const auto [first, last, command, goesOn] = m_guardedLines[m_nextGuardedLine];
    level.index = writeGuardedText();
    // A group that the line opens and leaves open goes on flat to its ")": laid out, its tokens
    // would take their columns from levels that a second run, reading more of them on the
    // guarded line, never opens. A ";" inside it ends no statement.
    bool leftOpen = false;
    for (size_t k = first; k <= last && !leftOpen; ++k) {
        if (!m_tokens[k].isSeparator(u'(') || m_closeIndex[k] <= last)
            continue;
        const size_t end = std::min<size_t>(m_closeIndex[k] + 1, m_tokens.size());
        bool glue = false;
        while (level.index < end)
            level.index = emitFlat(level.index, glue);
        leftOpen = true;
    }
    ++level.itemCount;
    level.prefix = 1;
    level.glueNext = false;
    level.written = false;
    if (level.depth == 0 && !leftOpen && m_tokens[last].isSeparator(u';')) {
        level.pendingBreak = 0;
        level.pendingLine = LastLine(m_tokens[last]);
        level.statementEnded = true;
    }
}

size_t Layout::writeGuardedText() {
    const auto [first, last, command, goesOn] = m_guardedLines[m_nextGuardedLine++];
    EmitLineBreak(currentIndent());
    if (command && m_commandGuards && m_lineKinds)
        for (size_t k = first; k <= last; ++k)
            if (m_commentFates[k] == CommentFate::GuardsCommandLine)
                m_commandGuards->emplace_back(static_cast<int64_t>(m_lineKinds->size() - 1),
                                              m_tokenBase + static_cast<int64_t>(k));
    auto offsetOf = [&](size_t index) {
        return static_cast<size_t>(m_tokens[index].position.offset);
    };
    auto isWhole = [&](size_t index) {
        const TokenKind kind = m_tokens[index].kind;
        return kind == TokenKind::Comment || kind == TokenKind::String ||
               kind == TokenKind::QuotedName;
    };
    // A token ends after as many characters of the input as it holds, not counting the blanks
    // between the pieces of one joined from pieces written apart («>» and «=» on two lines).
    // Literals and comments hold their blanks.
    auto endOf = [&](size_t index) {
        size_t at = offsetOf(index);
        if (isWhole(index))
            return at + m_tokens[index].text.size();
        for (size_t k = 0; k < m_tokens[index].text.size() && at < m_input.size(); ++k, ++at)
            while (k > 0 && at < m_input.size() &&
                   (IsLineBlank(m_input[at]) || m_input[at] == u'\n' || m_input[at] == u'\r'))
                ++at;
        return at;
    };
    const size_t from = offsetOf(first);
    const size_t to = endOf(last);
    std::u16string text(m_input.substr(from, to - from));
    // The comments that go leave blanks.
    for (size_t index = first; index < m_tokens.size() && offsetOf(index) < to; ++index) {
        if (!goes(index))
            continue;
        const size_t at = offsetOf(index) - from;
        std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(at),
                    std::min(m_tokens[index].text.size(), text.size() - at), u' ');
    }
    if (m_lineTokenPending) {
        m_lineTokens->back() = m_tokenBase + static_cast<int64_t>(first);
        m_lineTokenPending = false;
    }
    // A line feed inside a literal or comment begins a line inside it; any other, in code. The
    // lines after the first lose the input's common indentation, as a comment's own lines do,
    // but those inside a literal, which are the literal's.
    std::vector<LineKind> kinds;
    size_t token = first;
    for (size_t at = text.find(u'\n'); at != std::u16string_view::npos;
         at = text.find(u'\n', at + 1)) {
        const size_t offset = from + at;
        while (token <= last && offsetOf(token) + m_tokens[token].text.size() <= offset)
            ++token;
        const bool inside = token <= last && offsetOf(token) <= offset && isWhole(token);
        kinds.push_back(inside ? InsideOf(m_tokens[token].text) : LineKind::Code);
    }
    const CTextFunc textFunc(&m_options);
    std::u16string shifted;
    size_t lineEnd = LineEnd(text, 0);
    shifted.append(text, 0, lineEnd);
    for (const LineKind kind : kinds) {
        shifted += u'\n';
        std::u16string_view line = std::u16string_view(text).substr(lineEnd + 1);
        line = line.substr(0, LineEnd(line, 0));
        lineEnd += 1 + line.size();
        if (kind != LineKind::InsideLiteral && m_inputIndentation > 0)
            line.remove_prefix(textFunc.CutColumns(line, m_inputIndentation, shifted));
        shifted.append(line);
    }
    if (m_heldSpace)
        EmitSpaces(1);
    const size_t start = m_output->size();
    m_output->append(shifted);
    m_textEnd = m_output->size();
    m_position.advance(m_output->view().substr(start));
    m_tokenLineIndent = -1;
    if (m_lineKinds)
        for (const LineKind kind : kinds)
            pushLine(kind);
    m_breakAfterGuardedLine = true;
    m_guardedLineEnd = goesOn ? m_position.line : -1;
    m_guardedLineGoesOn = -1;
    return last + 1;
}

void Layout::onComment(LevelState& level, const CBaseToken& token) {
    level.written = true;
    const COptions::CComments& c = m_options.comments;
    // Its neighbours are the tokens that stay: a second run sees no others.
    size_t beforeIndex = level.index;
    while (beforeIndex > 0 && goes(beforeIndex - 1))
        --beforeIndex;
    size_t afterIndex = level.index + 1;
    while (afterIndex < m_tokens.size() && goes(afterIndex))
        ++afterIndex;
    const CBaseToken* before = beforeIndex > 0 ? &m_tokens[beforeIndex - 1] : nullptr;
    const CBaseToken* after = afterIndex < m_tokens.size() ? &m_tokens[afterIndex] : nullptr;
    const int line = lineOf(level.index);

    // The first token of the whole text has nothing before it to keep apart from. A comment that
    // begins a line, by the options or after the comment before it, lines up as the list or the
    // level does.
    if (before) {
        const bool breakBefore =
            (lineOf(beforeIndex - 1) != line && c.m_bCommentsOnNewLineLikeInInputSQL) ||
            c.m_bCommentsOnNewLineBefore;
        const bool lineStart = lineIsBlankSoFar();
        if ((breakBefore || lineStart) && level.list(ListKind::Select).column != -1)
            EmitLineBreak(level.list(ListKind::Select).column + 1);
        else if ((breakBefore || lineStart) && level.levelColumn != -1)
            EmitLineBreak(level.levelColumn + 1);
        else if (!lineStart)
            EmitSpaces(1);
    }

    const bool breakAfter =
        after && !staysOnLine(afterIndex) &&
        ((lineOf(afterIndex) != line && c.m_bCommentsOnNewLineLikeInInputSQL) ||
         c.m_bCommentsOnNewLineAfter);
    EmitText(0, token.text);
    // A comment kept on the line before it holds that line only up to itself: the break after it
    // is its own.
    m_holdLine = false;
    // A line comment's own line feed ends it.
    if (after && token.value != LineComment) {
        if (breakAfter)
            EmitLineBreak(0);
        else
            EmitSpaces(1);
    }

    if (level.list(ListKind::Select).column != -1)
        EmitSpaces(level.list(ListKind::Select).column);
    else if (level.levelColumn != -1)
        EmitSpaces(level.levelColumn + 1);
}

// ---- Finishing step ----

bool Layout::isFilledKeyword(const LevelState& level, const CBaseToken& token) const {
    if (token.kind != TokenKind::Keyword)
        return false;
    // A keyword of several words is written with one space between its words.
    if (m_modernSyntax && (continuesKeyword(level.index) || continuedByKeyword(level.index)))
        return false;
    switch (token.value) {
    case KW_FROM: case KW_WHERE: case KW_AND: case KW_OR: case KW_ORDER: case KW_GROUP:
    case KW_BULK: case KW_INTO: case KW_SET: case KW_INNER: case KW_OUTER: case KW_LEFT:
    case KW_RIGHT: case KW_FULL: case KW_ON: case KW_START: case KW_HAVING: case KW_VALUES:
        return true;
    case KW_WHEN:
        return level.caseColumn == -1;
    case KW_AS:
        return level.clauseKeyword == KW_WITH;
    case KW_WITH:
        return level.list(ListKind::With).itemPending && m_options.select.m_bNewLineBeforeAsKeyword;
    default:
        return false;
    }
}

void Layout::finishToken(LevelState& level, const CBaseToken& token) {
    if (!level.written) {
        // F1: under left alignment clause keywords fill out the six-character field.
        if (!m_options.alignment.m_bRight && level.clauseKeyword != -1 &&
            isFilledKeyword(level, token))
            level.suffix = std::max(0, kKeywordField - token.length);
        if (!level.wrapped && listComma() == 2 && level.itemCount == 0 &&
            level.parametersOf == -1) {
            // A statement begins at the margin, whatever lines its first item up.
            level.firstItemAtMargin = beginsStatement(level);
            if (!level.firstItemAtMargin)
                ++level.prefix;
        }
        EmitText(level.prefix, token.text, level.suffix);
        // A sign is written against its number or name.
        level.glueNext =
            m_modernSyntax && token.kind == TokenKind::Separator && isSign(level.index);
    }
    finishItem(level, token);
}

void Layout::finishItem(LevelState& level, const CBaseToken& token) {
    // F2: the ordinary separator before the next token is one space; a label is one piece.
    level.prefix = level.glueNext || level.label ? 0 : 1;
    level.glueNext = false;
    level.written = false;
    level.suffix = 0;
    // F3: the first item fixes the column that the level's other lines align to.
    if (token.kind != TokenKind::Comment) {
        if (level.itemCount == 0 && level.levelColumn == -1 && level.continuationColumn != -1) {
            level.levelColumn = level.continuationColumn;
        } else if (level.itemCount == 0 && level.levelColumn == -1) {
            const int spacing = parenthesisSpacing();
            level.levelColumn =
                m_position.column - token.length - 1 + (spacing == 1 || spacing == 3 ? 1 : 0) -
                (!level.wrapped && listComma() == 2 && !level.firstItemAtMargin ? 1 : 0);
        }
        ++level.itemCount;
    }
    // F4
    ++level.index;
}

// ---- Output ----

bool Layout::beginsStatement(const LevelState& level) const {
    return level.depth == 0 && level.itemCount == 0 && lineIsBlankSoFar();
}

bool Layout::lineIsBlankSoFar() const {
    const std::u16string_view text = m_output->view();
    const size_t last = text.find_last_not_of(u' ');
    return last == std::u16string_view::npos || text[last] == u'\n';
}

bool Layout::levelLineIsBlank(const LevelState& level) const {
    const std::u16string_view text = m_output->view();
    for (size_t i = text.size(); i > level.outputStart; --i) {
        const char16_t c = text[i - 1];
        if (c == u'\n')
            return true;
        if (c != u' ')
            return false;
    }
    return true;
}


void Layout::EmitText(int spacesBefore, std::u16string_view text, int spacesAfter) {
    if (m_heldSpace) {
        spacesBefore = std::max(spacesBefore, 1);
        m_heldSpace = false;
    }
    LayoutText& out = *m_output;
    const size_t start = out.size();
    const size_t count = static_cast<size_t>(spacesBefore) + text.size() +
                         static_cast<size_t>(spacesAfter);
    // Most tokens have a one-space prefix and no suffix, and half of them are one character.
    if (spacesBefore == 1)
        out.push_back(u' ');
    else if (spacesBefore > 0)
        AppendSpaces(out, static_cast<size_t>(spacesBefore));
    if (text.size() == 1)
        out.push_back(text[0]);
    else if (m_inputIndentation > 0 && text.starts_with(u"/*"))
        appendCommentLines(text);
    else
        out.append(text);
    if (!text.empty()) {
        m_textEnd = out.size();
        if (m_lineTokenPending) {
            m_lineTokens->back() = m_tokenBase + static_cast<int64_t>(m_currentToken);
            m_lineTokenPending = false;
        }
    }
    if (spacesAfter > 0)
        AppendSpaces(out, static_cast<size_t>(spacesAfter));

    // Only a token's text holds line feeds, and only a literal, quoted name or comment, which is
    // longer than one character and begins as one of them; separators and indentation never do.
    if (text.size() < 2 || !MayHoldLineFeed(text.front()) || LineEnd(text, 0) == text.size()) {
        m_position.advanceColumns(static_cast<int32_t>(count));
        return;
    }
    // A line that begins inside the token's text is indented as the line the token began on: the
    // token keeps its own lines as they are, which moves none of the code after it.
    if (text.back() != u'\n') {
        if (m_tokenLineIndent == -1)
            m_tokenLineIndent = indentOfLineAt(start - static_cast<size_t>(m_position.column));
    } else {
        m_tokenLineIndent = -1;
    }
    m_position.advance(out.view().substr(start));
    if (m_lineKinds) {
        const LineKind inside = InsideOf(text);
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == u'\n')
                pushLine(inside);
    }
}

// A block comment's lines after its first lose the input's common indentation.
void Layout::appendCommentLines(std::u16string_view comment) {
    m_output->append(ShiftedComment(m_options, comment, m_inputIndentation));
}

void Layout::EmitLineBreak(int indent, std::u16string_view text) {
    if (m_holdLine && !lineIsBlankSoFar()) {
        // The line goes on: one space, which what comes next may already bring.
        if (text.empty())
            m_heldSpace = !m_gluedLine;
        else
            EmitText(m_gluedLine ? 0 : 1, text);
        return;
    }
    if (lineIsBlankSoFar()) {
        // Nothing is written on this line yet: it takes the indentation, rather than leaving a
        // line of spaces behind.
        dropTrailingSpaces();
        indent = std::max(indent, 0);
        AppendSpaces(*m_output, static_cast<size_t>(indent));
        m_position.advanceColumns(indent);
    } else if (lineEndsWithMinus()) {
        EmitText(1, text);
        return;
    } else {
        EmitNewLine(indent);
    }
    EmitText(0, text);
}

// The line break that ends a line written as it stands, or a lone colon's, is the input's own:
// a "-" that ends such a line ends it in the output too, where a break of the layout would not
// follow it.
//
// A token kept on a guarded line goes on with it where the line ends on its comment's last line:
// a second run reads every token that begins on that line as part of the guarded line, and ends
// the line before the first that begins below it (after a literal or comment over lines). The
// line after it is indented as the guarded line's last, as a second run, which writes the whole
// line as it stands, has it.
void Layout::breakAfterInputLine() {
    const bool guarded = m_breakAfterGuardedLine;
    const int32_t line = m_position.line;
    const int indent = guarded ? lineIndent() : currentIndent();
    if (!m_holdLine && !lineIsBlankSoFar() && lineEndsWithMinus())
        EmitNewLine(indent);
    else
        EmitLineBreak(indent);
    const bool goesOn = guarded && line == m_guardedLineEnd && m_position.line == line &&
                        !lineIsBlankSoFar();
    m_breakAfterGuardedLine = goesOn;
    m_guardedLineGoesOn = goesOn ? line : -1;
}

void Layout::EmitNewLine(int indent) {
    m_heldSpace = false;
    dropTrailingSpaces();
    indent = std::max(indent, 0);
    if (static_cast<size_t>(indent) < kNewLineBlock.size()) {
        m_output->append({kNewLineBlock.data(), static_cast<size_t>(indent) + 1});
    } else {
        m_output->push_back(u'\n');
        AppendSpaces(*m_output, static_cast<size_t>(indent));
    }
    m_position.advanceLine(indent);
    m_tokenLineIndent = -1;
    if (m_lineKinds)
        pushLine(LineKind::Code);
}

// A line that a line feed of the layout begins in code waits for its first token; one that begins
// inside a token has none of its own.
void Layout::pushLine(LineKind kind) {
    m_lineKinds->push_back(kind);
    if (m_lineTokens) {
        m_lineTokens->push_back(-1);
        m_lineTokenPending = kind == LineKind::Code;
    }
}

bool Layout::lineEndsWithMinus() const {
    const std::u16string_view text = m_output->view();
    const size_t end = text.find_last_not_of(u' ');
    return end != std::u16string_view::npos && text[end] == u'-';
}

int Layout::currentIndent() const {
    return m_tokenLineIndent != -1 ? m_tokenLineIndent : lineIndent();
}

int Layout::lineIndent() const {
    // The position's column counts what was written since the last line feed.
    return indentOfLineAt(m_output->size() - static_cast<size_t>(m_position.column));
}

int Layout::indentOfLineAt(size_t lineStart) const {
    const std::u16string_view text = m_output->view();
    return static_cast<int>(SkipAllOf<u' '>(text.data(), lineStart, text.size()) - lineStart);
}

void Layout::dropTrailingSpaces() {
    const std::u16string_view text = m_output->view();
    size_t end = text.size();
    while (end > m_textEnd && text[end - 1] == u' ')
        --end;
    const size_t count = text.size() - end;
    m_output->dropBack(count);
    m_position.advanceColumns(-static_cast<int32_t>(count));
}

void Layout::EmitSpaces(int count) {
    count = std::min(count, kMaxSpacesRun);
    if (count <= 0)
        return;
    AppendSpaces(*m_output, static_cast<size_t>(count));
    m_position.advanceColumns(count);
    m_heldSpace = false;
}

} // namespace lintaro
