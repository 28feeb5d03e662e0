// The format pipeline.
#include "SQLParser.h"

#include "Analysis.h"
#include "Blocks.h"
#include "Capitalisation.h"
#include "CommentRemoval.h"
#include "Layout.h"
#include "ScriptLines.h"
#include "TextScan.h"
#include "Tokenizer.h"
#include "WordTables.h"

#include <algorithm>
#include <cwctype>
#include <utility>
#include <stdexcept>

namespace lintaro {

namespace {

// One run of the pipeline over an input, into an output text.
class Pipeline {
public:
    Pipeline(std::u16string_view input, const COptions& options, TokenList& tokens,
             std::u16string& output)
        : m_input(input), m_options(options), m_textFunc(&options), m_tokens(tokens),
          m_output(output) {}

    // Lays the input out anew with the margin given, or rebuilds it with only the letter case
    // changed.
    void Format(int margin);
    void Capitalise(int margin);

private:
    // What the layout of a script gives beside its text, one entry per output line.
    struct ScriptLayout {
        std::vector<LineKind> kinds;
        std::vector<int64_t> firstTokens; // the token written first on the line, or -1
        std::vector<int64_t> joinedToColons;
        // Each comment that guards a line from being a command, after its line.
        std::vector<std::pair<int64_t, int64_t>> commandGuards;
    };
    // What reading the output as SQL*Plus does found: whether the script must be laid out
    // again, and the blank lines of the text as last read (nothing when it was not read).
    struct Reading {
        bool layOutAgain = false;
        std::optional<std::vector<TextLine>> blankLines;
    };

    ScriptLayout LayOutScript(const std::vector<LineKind>& kinds,
                              const std::vector<TextLine>& sqlPlusLines,
                              const std::vector<bool>& betweenStatements, int inputIndentation,
                              const std::vector<uint8_t>& staysOnLine);
    Reading KeepSqlPlusReading(const ScriptLayout& layout, std::vector<uint8_t>& staysOnLine);
    bool NeedsCommandGuard(const ScriptLayout& layout, size_t line) const;
    bool CaseAsBindVariables(const std::vector<int64_t>& tokens);
    void Rebuild();

    std::u16string_view m_input;
    const COptions& m_options;
    CTextFunc m_textFunc;
    TokenList& m_tokens;
    std::u16string& m_output;
    // The comments that guard a line from being a command where the layout's line needs no
    // guard: they go. One flag per token; empty for none.
    std::vector<uint8_t> m_guardsGo;
};

void Pipeline::Format(int margin) {
    // Laid out SQL is rarely twice as long as its input: the text then never moves as it grows.
    // Its room is made first, so that the tokens' unused room comes last.
    m_output.clear();
    m_output.reserve(m_input.size() * 2);
    // SQL*Plus lines are set aside: the tokens come from the text with those lines blanked, at
    // the same positions, and the lines go back into the result unchanged.
    m_tokens.Reset(m_input);
    std::vector<bool> betweenStatements;
    std::vector<TextLine> sqlPlusLines;
    const std::vector<LineKind> kinds = ReadScript(m_tokens, &betweenStatements, &sqlPlusLines);

    // Operators are never joined across a SQL*Plus line: each statement stands alone.
    std::vector<uint32_t> statementOfLine(kinds.size());
    uint32_t statement = 0;
    for (size_t line = 0; line < kinds.size(); ++line) {
        if (kinds[line] == LineKind::SqlPlus)
            ++statement;
        statementOfLine[line] = statement;
    }
    Analyse(m_tokens, true, m_options, &statementOfLine);
    // The lines inside block comments are the input's own: they lose the input's common
    // indentation as the code, laid out anew, did. A margin of -1 leaves the output's
    // indentation untouched, theirs included: a statement's first line that its keyword's column
    // indents would count as the input's indentation on the next run.
    const int inputIndentation =
        margin == -1 ? 0 : m_textFunc.DetectLeftMargin(m_input, kinds).value_or(0);
    // A line that the layout begins where SQL*Plus would read it otherwise is laid out again,
    // with a token kept on the line before it, until SQL*Plus reads the output as the input.
    std::vector<uint8_t> staysOnLine;
    for (;;) {
        const ScriptLayout layout =
            LayOutScript(kinds, sqlPlusLines, betweenStatements, inputIndentation, staysOnLine);
        const Reading reading = KeepSqlPlusReading(layout, staysOnLine);
        if (reading.layOutAgain || CaseAsBindVariables(layout.joinedToColons))
            continue;
        m_textFunc.FinishText(margin, {.removeBlankLines = true, .commentLinesPlaced = true},
                              m_output, layout.kinds,
                              reading.blankLines ? &*reading.blankLines : nullptr);
        return;
    }
}

void Pipeline::Capitalise(int margin) {
    m_tokens.Reset(m_input);
    const std::vector<LineKind> kinds = ReadScript(m_tokens);
    Analyse(m_tokens, false, m_options);
    Rebuild();
    m_textFunc.FinishText(margin, {}, m_output, kinds);
}

// Lays out the statements between SQL*Plus lines one by one, each as if the script began there,
// and puts the SQL*Plus lines back between them. Returns the kind of each output line.
Pipeline::ScriptLayout Pipeline::LayOutScript(const std::vector<LineKind>& kinds,
                                              const std::vector<TextLine>& sqlPlusLines,
                                              const std::vector<bool>& betweenStatements,
                                              int inputIndentation,
                                              const std::vector<uint8_t>& staysOnLine) {
    m_output.clear();
    ScriptLayout layout;
    std::vector<LineKind>& outputKinds = layout.kinds;
    const std::vector<CBaseToken>& tokens = m_tokens.Items();
    size_t nextToken = 0;
    // Each statement and each SQL*Plus line begins a line of the output.
    auto startLine = [&](LineKind kind) {
        if (!outputKinds.empty())
            m_output += u'\n';
        outputKinds.push_back(kind);
        layout.firstTokens.push_back(-1);
    };
    const bool keepBlankLines = m_options.general.m_bKeepBlankLines;
    const bool blockLayout = m_options.plsql.m_bBlockLayout;
    // The 0-based input line of what was written last, for the blank lines kept between a
    // SQL*Plus line and what stands next to it.
    int64_t lastLine = -1;
    auto blankBefore = [&](int64_t line) {
        if (keepBlankLines && lastLine >= 0 && line > lastLine + 1)
            startLine(LineKind::Blank);
    };
    auto layOutUpTo = [&](size_t endLine) {
        // The statements of the tokens that begin before the 0-based line endLine.
        const size_t end = static_cast<size_t>(
            std::partition_point(tokens.begin() + static_cast<std::ptrdiff_t>(nextToken),
                                 tokens.end(),
                                 [&](const CBaseToken& token) {
                                     return static_cast<size_t>(token.position.line - 1) < endLine;
                                 }) -
            tokens.begin());
        if (end == nextToken)
            return;
        const std::span<const CBaseToken> statements =
            std::span(tokens).subspan(nextToken, end - nextToken);
        std::vector<CommentFate> fates =
            DecideComments(statements, m_options.comments, &betweenStatements);
        if (!m_guardsGo.empty())
            for (size_t k = 0; k < fates.size(); ++k)
                if (m_guardsGo[nextToken + k])
                    fates[k] = CommentFate::Goes;
        // The tokens that stay: the first and last tell the run's lines. A run of comments that
        // go leaves no line.
        auto stays = [&](size_t i) { return fates.empty() || fates[i] != CommentFate::Goes; };
        size_t first = 0;
        while (first < statements.size() && !stays(first))
            ++first;
        if (first == statements.size()) {
            nextToken = end;
            return;
        }
        size_t last = statements.size() - 1;
        while (!stays(last))
            --last;
        blankBefore(statements[first].position.line - 1);
        lastLine = LastLine(statements[last]) - 1;
        startLine(LineKind::Code);
        const std::span<const uint8_t> kept =
            staysOnLine.empty() ? std::span<const uint8_t>()
                                : std::span(staysOnLine).subspan(nextToken, end - nextToken);
        Layout segment(m_options, statements, m_tokens.Input(), fates, inputIndentation);
        segment.KeepOnLine(kept);
        segment.ReportTokensJoinedToColons(&layout.joinedToColons);
        segment.ReportCommandGuards(&layout.commandGuards);
        std::vector<BlockLine> blockLines;
        if (blockLayout || keepBlankLines) {
            blockLines =
                FindBlockLines(statements, fates, m_options, kept, segment.CloseIndex());
            segment.UseBlocks(blockLines, blockLayout, m_options.plsql.m_nIndent, keepBlankLines);
        }
        segment.LayoutTokens(m_output, &outputKinds, &layout.firstTokens,
                             static_cast<int64_t>(nextToken));
        nextToken = end;
    };

    const std::u16string_view input = m_input;
    for (const TextLine& sqlPlus : sqlPlusLines) {
        layOutUpTo(sqlPlus.line);
        blankBefore(static_cast<int64_t>(sqlPlus.line));
        lastLine = static_cast<int64_t>(sqlPlus.line);
        startLine(LineKind::SqlPlus);
        m_output += input.substr(sqlPlus.begin, LineEnd(input, sqlPlus.begin) - sqlPlus.begin);
    }
    layOutUpTo(kinds.size());
    return layout;
}

// The start and end of each line of text.
std::vector<std::pair<size_t, size_t>> LineBounds(std::u16string_view text) {
    std::vector<std::pair<size_t, size_t>> lines;
    ForEachLine(text, [&](size_t, size_t begin, size_t end) { lines.emplace_back(begin, end); });
    return lines;
}

// A line break of the layout must not change how SQL*Plus reads the script: it must not make a
// line read as one of its commands or as a lone "/" («commit; exit» must not become «COMMIT;»
// and «EXIT»), and must not start a statement that runs on over a SQL*Plus line of the input.
// A line read as SQL*Plus's own has its first token kept on the line before it or, where that
// does not help, a command word loses the blank it gained before a separator, or the first token
// of the line after it is kept on it; a SQL*Plus line of the input that is read as SQL has the
// nearest line that follows a ";" before it kept on that line. The layout then runs again, and
// so tokens stay on a line as they would in a second run, which reads them on that line. Each
// step keeps one more token on its line or takes away a blank, so the work ends.
Pipeline::Reading Pipeline::KeepSqlPlusReading(const ScriptLayout& layout,
                                               std::vector<uint8_t>& staysOnLine) {
    const std::vector<LineKind>& kinds = layout.kinds;
    auto anyCandidate = [&] {
        if (!layout.commandGuards.empty() ||
            std::ranges::find(kinds, LineKind::SqlPlus) != kinds.end())
            return true;
        bool found = false;
        ForEachLine(m_output, [&](size_t, size_t begin, size_t end) {
            found = found || MayBeSqlPlusLine(std::u16string_view(m_output).substr(begin, end - begin));
        });
        return found;
    };
    if (!anyCandidate())
        return {};
    // «EXECUTE -» reads as a command where «EXECUTE-» did not: the blank before a separator or a
    // quote goes again (before any other character it would join the two into one word).
    auto dropBlankAfterWord = [&](size_t begin, size_t lineEnd) {
        const std::u16string_view line = std::u16string_view(m_output).substr(begin, lineEnd - begin);
        size_t word = line.find_first_not_of(u" \t");
        size_t end = word;
        while (end < line.size() && (std::iswalnum(line[end]) || line[end] == u'_'))
            ++end;
        const size_t next = line.find_first_not_of(u" \t", end);
        if (end == word || next == std::u16string_view::npos || next == end ||
            !(IsSeparator(line[next]) || line[next] == u'"' || line[next] == u'\'') ||
            line[next] == u';')
            return false;
        m_output.erase(begin + end, next - end);
        return true;
    };
    auto keep = [&](size_t line) {
        if (line >= layout.firstTokens.size() || layout.firstTokens[line] < 0)
            return false;
        const auto token = static_cast<size_t>(layout.firstTokens[line]);
        if (staysOnLine.empty())
            staysOnLine.assign(m_tokens.size(), 0);
        if (staysOnLine[token])
            return false;
        staysOnLine[token] = 1;
        return true;
    };
    // The line after line, past the blank lines kept between statements: keeping its first
    // token on line takes them away too.
    auto nextUnblank = [&](size_t line) {
        size_t next = line + 1;
        while (next < kinds.size() && kinds[next] == LineKind::Blank)
            ++next;
        return next;
    };
    Reading reading;
    std::vector<TextLine> blankLines;
    for (;;) {
        std::vector<bool> betweenStatements;
        const std::vector<LineKind> read = ClassifyLines(m_output, &betweenStatements, &blankLines);
        reading.blankLines = blankLines;
        const size_t count = std::min(read.size(), kinds.size());
        // The lines' bounds are needed only where a line reads otherwise, which is rare.
        std::vector<std::pair<size_t, size_t>> lines;
        bool blankDropped = false;
        // A token kept on the line before changes how SQL*Plus reads the lines after it, up to
        // the end of the statement it now stands in: those are judged again once laid out anew,
        // not on a reading that no longer holds. The statement has ended where a line begins
        // between statements after a line of code, counting only lines the layout too began as
        // code: a quote or comment opened on the kept line puts the old reading out of step. So
        // does one that the old reading took as part of a command («r /*» read as RUN), and a
        // lone "." that it read as SQL*Plus's where the layout, mending that line, goes on with
        // the statement: once a line begins in one kind (code, a comment, a literal, a SQL*Plus
        // line) as read and in another as laid out, nothing after it is judged on that reading.
        bool rereadAfterKeep = false;
        bool codeSinceKeep = false;
        bool outOfStep = false;
        auto plain = [](LineKind kind) { return kind == LineKind::Code || kind == LineKind::Blank; };
        for (size_t i = 0; i < count && !blankDropped; ++i) {
            outOfStep = outOfStep || (rereadAfterKeep && read[i] != kinds[i] &&
                                      !(plain(read[i]) && plain(kinds[i])));
            if (rereadAfterKeep && codeSinceKeep && !outOfStep && i < betweenStatements.size() &&
                betweenStatements[i])
                rereadAfterKeep = false;
            if ((read[i] == LineKind::SqlPlus) != (kinds[i] == LineKind::SqlPlus) && lines.empty())
                lines = LineBounds(m_output);
            if (rereadAfterKeep && read[i] == LineKind::Code && kinds[i] == LineKind::Code) {
                const std::u16string_view line = Trimmed(std::u16string_view(m_output).substr(
                    lines[i].first, lines[i].second - lines[i].first));
                codeSinceKeep = codeSinceKeep || (!line.empty() && !line.starts_with(u"/*") &&
                                                  !line.starts_with(u"--"));
            }
            if (rereadAfterKeep)
                continue;
            if (read[i] == LineKind::SqlPlus && kinds[i] != LineKind::SqlPlus) {
                const bool kept = keep(i);
                if (!kept && dropBlankAfterWord(lines[i].first, lines[i].second)) {
                    blankDropped = true;
                } else if (kept || keep(nextUnblank(i))) {
                    reading.layOutAgain = rereadAfterKeep = true;
                    codeSinceKeep = false;
                }
            } else if (read[i] != LineKind::SqlPlus && kinds[i] == LineKind::SqlPlus) {
                for (size_t line = i; line-- > 1;) {
                    const std::u16string_view before = std::u16string_view(m_output).substr(
                        lines[line - 1].first, lines[line - 1].second - lines[line - 1].first);
                    if (Trimmed(before).ends_with(u';') && keep(line)) {
                        reading.layOutAgain = rereadAfterKeep = true;
                        codeSinceKeep = false;
                        break;
                    }
                }
            }
        }
        if (blankDropped && !reading.layOutAgain)
            continue;
        // A comment kept lest its line read as a command guards it only between statements: where
        // the layout puts its line inside a statement (BEGIN's block took it in, or the ";" before
        // it went to a line of its own), or goes on with the line after its guarded run (the
        // token after it kept there) so that it reads as no command, the comment goes, as it does
        // on a second run.
        if (!reading.layOutAgain) {
            for (const auto& [guardedLine, comment] : layout.commandGuards) {
                const auto line = static_cast<size_t>(guardedLine);
                if (line >= betweenStatements.size() || read[line] != LineKind::Code)
                    continue;
                if (betweenStatements[line] && NeedsCommandGuard(layout, line))
                    continue;
                if (m_guardsGo.empty())
                    m_guardsGo.assign(m_tokens.size(), 0);
                uint8_t& goes = m_guardsGo[static_cast<size_t>(comment)];
                reading.layOutAgain = reading.layOutAgain || !goes;
                goes = 1;
            }
            // The tokens kept on their lines so far were chosen on lines that the comment
            // guarded: a second run, which never sees it, chooses them afresh, and so does this
            // one. Comments only ever go, so the work still ends.
            if (reading.layOutAgain)
                staysOnLine.clear();
        }
        return reading;
    }
}

// Whether output line line, which begins a run that a comment guards, would still read as a
// SQL*Plus command without the comments that the options remove: the tokens written on it, a
// space apart where they stood apart. A line whose tokens cannot be told counts as needing it.
bool Pipeline::NeedsCommandGuard(const ScriptLayout& layout, size_t line) const {
    const std::vector<CBaseToken>& tokens = m_tokens.Items();
    if (layout.firstTokens[line] < 0)
        return true;
    const auto first = static_cast<size_t>(layout.firstTokens[line]);
    // The line's tokens run up to the first token of a line below: lines that begin inside a
    // literal or comment the line opened have none of their own.
    size_t end = tokens.size();
    for (size_t next = line + 1; next < layout.firstTokens.size(); ++next)
        if (layout.firstTokens[next] >= 0) {
            end = static_cast<size_t>(layout.firstTokens[next]);
            break;
        }
    std::u16string rest;
    const CBaseToken* last = nullptr;
    for (size_t k = first; k < end; ++k) {
        const CBaseToken& token = tokens[k];
        if (token.kind == TokenKind::Comment && IsRemovable(token, m_options.comments))
            continue;
        rest.append(rest.empty() || (last && Touches(*last, token)) ? u"" : u" ").append(token.text);
        last = &token;
    }
    return MayBeSqlPlusLine(rest);
}

// A token the layout wrote against a colon from the line below is one bind variable with it in
// a second run: it takes the bind variables' letter case. Returns whether any token changed, and
// the script must be laid out again (with the same lines: only letter case changed).
bool Pipeline::CaseAsBindVariables(const std::vector<int64_t>& tokens) {
    bool changed = false;
    for (const int64_t index : tokens) {
        const std::span<char16_t> text =
            m_tokens.MutableText(m_tokens.Items()[static_cast<size_t>(index)]);
        const std::u16string before(text.begin(), text.end());
        ApplyLetterCase(text, m_options.capitalisation.m_nBindVars);
        changed = changed || !std::ranges::equal(text, before);
    }
    return changed;
}

// Writes each token back over the input at its own offset: only letter case changes.
void Pipeline::Rebuild() {
    m_output.assign(m_input);
    for (const CBaseToken& token : m_tokens.Items()) {
        const size_t at = static_cast<size_t>(token.position.offset);
        if (at + token.text.size() > m_output.size())
            throw std::logic_error("token outside the input text");
        std::char_traits<char16_t>::copy(m_output.data() + at, token.text.data(),
                                         token.text.size());
    }
}

} // namespace

FormattedText FormatSql(std::u16string_view input, FormatMode mode, const COptions& options,
                        TokenList* workspace) {
    // Options set in code may hold values outside their ranges: they are brought in first, as a
    // load brings in a stored one.
    if (!options.InRanges()) return FormatSql(input, mode, ClampedToRanges(options), workspace);
    FormattedText result;
    int margin = options.general.m_nLeftMargin;
    if (options.general.m_bAutoDetectLeftMargin) {
        margin = CTextFunc(&options).DetectLeftMargin(input);
        result.detectedLeftMargin = margin;
    }
    if (input.empty())
        return result;
    TokenList ownTokens;
    Pipeline pipeline(input, options, workspace ? *workspace : ownTokens, result.text);
    if (mode == FormatMode::Format)
        pipeline.Format(margin);
    else
        pipeline.Capitalise(margin);
    return result;
}

std::u16string FinishOutput(std::u16string text, const COptions& options) {
    if (!options.InRanges())
        return FinishOutput(std::move(text), ClampedToRanges(options));
    // The blank lines the layout kept between statements stand alone; they stay.
    CTextFunc(&options).FinishText(
        options.general.m_nLeftMargin,
        {.removeBlankLines = true, .keepLoneBlankLines = options.general.m_bKeepBlankLines}, text,
        ClassifyLines(text));
    return text;
}

CSQLParser::CSQLParser(Profile* profile, const COptions::Defaults& defaults)
    : m_options(profile, defaults), m_textFunc(&m_options) {}

void CSQLParser::Format(int mode) {
    if (m_inputText.empty())
        return;
    if (mode != FormatMode && mode != CapitaliseMode) {
        if (m_options.general.m_bAutoDetectLeftMargin)
            m_options.general.m_nLeftMargin = m_textFunc.DetectLeftMargin(m_inputText);
        return;
    }
    FormattedText result = FormatSql(
        m_inputText, mode == FormatMode ? FormatMode::Format : FormatMode::Capitalise, m_options,
        &m_tokens);
    if (result.detectedLeftMargin)
        m_options.general.m_nLeftMargin = *result.detectedLeftMargin;
    m_outputText = std::move(result.text);
}

void CSQLParser::SetResult(bool removeBlankLines, const std::u16string& text) {
    if (!text.empty())
        m_outputText = text;
    m_textFunc.FinishText(m_options.general.m_nLeftMargin, removeBlankLines, m_outputText);
}

} // namespace lintaro
