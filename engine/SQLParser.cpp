// The format pipeline.
#include "SQLParser.h"

#include "Analysis.h"
#include "CommentRemoval.h"
#include "Layout.h"
#include "ScriptLines.h"
#include "TextScan.h"
#include "Tokenizer.h"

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
    std::vector<LineKind> LayOutScript(const std::vector<LineKind>& kinds,
                                       const std::vector<TextLine>& sqlPlusLines,
                                       const std::vector<bool>& betweenStatements,
                                       int inputIndentation);
    std::optional<std::vector<TextLine>> JoinStrayCommandLines(std::vector<LineKind>& kinds);
    void Rebuild();

    std::u16string_view m_input;
    const COptions& m_options;
    CTextFunc m_textFunc;
    TokenList& m_tokens;
    std::u16string& m_output;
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
    Analyse(m_tokens, true, m_options.capitalisation, &statementOfLine);
    // The lines inside block comments are the input's own: they lose the input's common
    // indentation as the code, laid out anew, did.
    const int inputIndentation = m_textFunc.DetectLeftMargin(m_input, kinds).value_or(0);
    std::vector<LineKind> outputKinds =
        LayOutScript(kinds, sqlPlusLines, betweenStatements, inputIndentation);
    const std::optional<std::vector<TextLine>> blankLines = JoinStrayCommandLines(outputKinds);
    m_textFunc.FinishText(margin, true, m_output, outputKinds,
                          blankLines ? &*blankLines : nullptr);
}

void Pipeline::Capitalise(int margin) {
    m_tokens.Reset(m_input);
    const std::vector<LineKind> kinds = ReadScript(m_tokens);
    Analyse(m_tokens, false, m_options.capitalisation);
    Rebuild();
    m_textFunc.FinishText(margin, false, m_output, kinds);
}

// Lays out the statements between SQL*Plus lines one by one, each as if the script began there,
// and puts the SQL*Plus lines back between them. Returns the kind of each output line.
std::vector<LineKind> Pipeline::LayOutScript(const std::vector<LineKind>& kinds,
                                               const std::vector<TextLine>& sqlPlusLines,
                                               const std::vector<bool>& betweenStatements,
                                               int inputIndentation) {
    m_output.clear();
    std::vector<LineKind> outputKinds;
    const std::vector<CBaseToken>& tokens = m_tokens.Items();
    size_t nextToken = 0;

    // Each statement and each SQL*Plus line begins a line of the output.
    auto startLine = [&](LineKind kind) {
        if (!outputKinds.empty())
            m_output += u'\n';
        outputKinds.push_back(kind);
    };
    // A run of statements that lays out to nothing, as comments that go, leaves no line.
    auto dropEmptyLine = [&](size_t lineStart) {
        if (m_output.size() != lineStart)
            return;
        outputKinds.pop_back();
        if (!outputKinds.empty())
            m_output.pop_back();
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
        startLine(LineKind::Code);
        const size_t lineStart = m_output.size();
        const std::span<const CBaseToken> statements =
            std::span(tokens).subspan(nextToken, end - nextToken);
        const std::vector<CommentFate> fates =
            DecideComments(statements, m_options.comments, &betweenStatements);
        Layout(m_options, statements, m_tokens.Input(), fates, inputIndentation)
            .LayoutTokens(m_output, &outputKinds);
        dropEmptyLine(lineStart);
        nextToken = end;
    };

    const std::u16string_view input = m_input;
    for (const TextLine& sqlPlus : sqlPlusLines) {
        layOutUpTo(sqlPlus.line);
        startLine(LineKind::SqlPlus);
        m_output += input.substr(sqlPlus.begin, LineEnd(input, sqlPlus.begin) - sqlPlus.begin);
    }
    layOutUpTo(kinds.size());
    return outputKinds;
}

// The start and end of each line of text.
std::vector<std::pair<size_t, size_t>> LineBounds(std::u16string_view text) {
    std::vector<std::pair<size_t, size_t>> lines;
    ForEachLine(text, [&](size_t, size_t begin, size_t end) { lines.emplace_back(begin, end); });
    return lines;
}

// For each line of text, whether its line feed is code: read outside literals and comments (a
// line comment's own line feed ends the comment, so it is no code either).
std::vector<bool> CodeLineFeeds(std::u16string_view text) {
    std::vector<bool> code;
    ChunkScanner scanner(text);
    auto ignore = [](ChunkKind, const TokenPosition&, std::u16string_view) {};
    for (size_t i = scanner.SkipInert(0, text.size()); i < text.size();
         i = scanner.SkipInert(i + 1, text.size())) {
        const bool inCode = scanner.Mode() == ChunkKind::Code;
        scanner.Step(i, ignore);
        if (text[i] == u'\n')
            code.push_back(inCode);
    }
    code.push_back(false); // the last line has none
    return code;
}


// A line break of the layout must not change how SQL*Plus reads the script: it must not make a
// line read as one of its commands or as a lone "/" («commit; exit» must not become «COMMIT;»
// and «EXIT»), and must not start a statement that runs on over a SQL*Plus line of the input.
// A line read as SQL*Plus's own is joined to the line before it or, where that cannot be, the
// line after it is joined to it; a command word that gained a blank before a separator loses it;
// a SQL*Plus line of the input that is read as SQL has the nearest line break after a ";" before
// it joined again. Each step takes away a line or a blank, so the work ends.
// Returns the blank lines that the last reading of the text found; nothing when it was not read.
std::optional<std::vector<TextLine>> Pipeline::JoinStrayCommandLines(
    std::vector<LineKind>& kinds) {
    auto lineText = [&](const std::vector<std::pair<size_t, size_t>>& lines, size_t i) {
        return std::u16string_view(m_output)
            .substr(lines[i].first, lines[i].second - lines[i].first);
    };
    auto anyCandidate = [&] {
        if (std::ranges::find(kinds, LineKind::SqlPlus) != kinds.end())
            return true;
        const std::u16string_view text = m_output;
        for (size_t begin = 0, i = 0; i < kinds.size(); ++i) {
            const size_t end = LineEnd(text, begin);
            if (MayBeSqlPlusLine(text.substr(begin, end - begin)))
                return true;
            if (end == text.size())
                break;
            begin = end + 1;
        }
        return false;
    };
    if (!anyCandidate())
        return std::nullopt;
    auto join = [&](const std::vector<std::pair<size_t, size_t>>& lines, size_t first) {
        // The line feed and the indentation of the next line become one space. After a colon,
        // which the layout kept apart from what stood below it, they go: on one line a second
        // run joins the two, and the "/" or "." joined to the colon reads the same.
        const size_t from = lines[first].second;
        const size_t to = std::min(m_output.find_first_not_of(u" \t", lines[first + 1].first),
                                   m_output.size());
        if (Trimmed(lineText(lines, first)).ends_with(u':')) {
            m_output.erase(from, to - from);
        } else {
            m_output[from] = u' ';
            m_output.erase(from + 1, to - from - 1);
        }
        kinds.erase(kinds.begin() + static_cast<std::ptrdiff_t>(first + 1));
    };
    // Only a line feed that is code can become a blank: not one inside a literal or a comment,
    // not a line comment's own; and not one after a "-", which would undo a continuation mark.
    std::vector<bool> codeLineFeeds;
    auto joinable = [&](const std::vector<std::pair<size_t, size_t>>& lines, size_t first) {
        return kinds[first] != LineKind::SqlPlus && kinds[first + 1] != LineKind::SqlPlus &&
               codeLineFeeds[first] && !Trimmed(lineText(lines, first)).ends_with(u'-');
    };
    // «EXECUTE -» reads as a command where «EXECUTE-» did not: the blank goes again.
    auto dropBlankAfterWord = [&](const std::vector<std::pair<size_t, size_t>>& lines, size_t i) {
        const std::u16string_view line = lineText(lines, i);
        size_t word = line.find_first_not_of(u" \t");
        size_t end = word;
        while (end < line.size() && (std::iswalnum(line[end]) || line[end] == u'_'))
            ++end;
        const size_t next = line.find_first_not_of(u" \t", end);
        if (end == word || next == std::u16string_view::npos || next == end ||
            std::iswalnum(line[next]) || line[next] == u'_' || line[next] == u';')
            return false;
        m_output.erase(lines[i].first + end, next - end);
        return true;
    };
    // Every way out of the loop leaves the text as it was last read.
    std::vector<TextLine> blankLines;
    for (;;) {
        const std::vector<LineKind> read = ClassifyLines(m_output, nullptr, &blankLines);
        const size_t count = std::min(read.size(), kinds.size());
        size_t stray = count;
        size_t lost = count;
        for (size_t i = 0; i < count && stray == count && lost == count; ++i) {
            if (read[i] == LineKind::SqlPlus && kinds[i] != LineKind::SqlPlus)
                stray = i;
            else if (read[i] != LineKind::SqlPlus && kinds[i] == LineKind::SqlPlus)
                lost = i;
        }
        if (stray == count && lost == count)
            return blankLines;
        const std::vector<std::pair<size_t, size_t>> lines = LineBounds(m_output);
        {
            // The SQL*Plus lines are set aside first: an apostrophe in one opens no literal.
            std::u16string code = m_output;
            BlankSqlPlusLines(code, kinds);
            codeLineFeeds = CodeLineFeeds(code);
        }
        if (stray < count) {
            if (stray > 0 && joinable(lines, stray - 1))
                join(lines, stray - 1);
            else if (dropBlankAfterWord(lines, stray))
                continue;
            else if (stray + 1 < lines.size() && joinable(lines, stray))
                join(lines, stray);
            else
                return blankLines; // nothing to join it with: the text stays as the layout wrote it
        } else if (lost < count) {
            size_t first = lost;
            while (first > 1 && !(Trimmed(lineText(lines, first - 2)).ends_with(u';') &&
                                  joinable(lines, first - 2)))
                --first;
            if (first <= 1)
                return blankLines;
            join(lines, first - 2);
        }
    }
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
    CTextFunc(&options).FinishText(options.general.m_nLeftMargin, true, text);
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
