// Left-margin operations.
#include "TextFunc.h"

#include "TextScan.h"

#include <algorithm>
#include <climits>

namespace lintaro {

namespace {

// The lines of text that hold nothing but spaces, tabs and carriage returns.
std::vector<TextLine> BlankLines(std::u16string_view text) {
    std::vector<TextLine> blank;
    for (size_t line = 0, begin = 0; begin <= text.size(); ++line) {
        const size_t first = SkipAllOf<u' ', u'\t', u'\r'>(text.data(), begin, text.size());
        if (first == text.size() || text[first] == u'\n')
            blank.push_back({line, begin});
        begin = LineEnd(text, first) + 1;
    }
    return blank;
}

LineKind KindOf(const std::vector<LineKind>& kinds, size_t line) {
    return line < kinds.size() ? kinds[line] : LineKind::Code;
}

// Lines whose every character stays as it is.
bool IsUntouchable(LineKind kind) {
    return kind == LineKind::InsideLiteral || kind == LineKind::SqlPlus || kind == LineKind::Blank;
}

} // namespace

bool CTextFunc::IsBlank(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char16_t c) { return IsLineBlank(c) || c == u'\n'; });
}

void CTextFunc::RemoveBlankLines(std::u16string& text) const {
    std::vector<TextLine> blankLines;
    const std::vector<LineKind> kinds = ClassifyLines(text, nullptr, &blankLines);
    removeBlankLines(text, kinds, blankLines, false);
}

int CTextFunc::DetectLeftMargin(std::u16string_view text) const {
    return detectLeftMargin(text, ClassifyLines(text)).value_or(0);
}

std::optional<int> CTextFunc::DetectLeftMargin(std::u16string_view text,
                                               const std::vector<LineKind>& kinds) const {
    return detectLeftMargin(text, kinds);
}

void CTextFunc::RemoveColumns(std::u16string& text, int n) const {
    removeColumns(text, n, ClassifyLines(text));
}

void CTextFunc::ApplyLeftMargin(int margin, std::u16string& text) const {
    applyLeftMargin(margin, text, ClassifyLines(text));
}

void CTextFunc::FinishText(int margin, bool removeBlankLines, std::u16string& text) const {
    FinishText(margin, FinishRules{.removeBlankLines = removeBlankLines}, text,
               ClassifyLines(text));
}

void CTextFunc::FinishText(int margin, const FinishRules& rules, std::u16string& text,
                           const std::vector<LineKind>& kinds,
                           const std::vector<TextLine>* blankLines) const {
    // Margin work changes only spaces and tabs at line starts, so the lines stay the same; but
    // where they begin may move.
    if (applyLeftMargin(margin, text, kinds, rules.commentLinesPlaced))
        blankLines = nullptr;
    if (rules.removeBlankLines)
        removeBlankLines(text, kinds, blankLines ? *blankLines : BlankLines(text),
                         rules.keepLoneBlankLines);
}

void CTextFunc::removeBlankLines(std::u16string& text, const std::vector<LineKind>& kinds,
                                 const std::vector<TextLine>& blankLines,
                                 bool keepLoneBlankLines) const {
    // A line goes with the line feed in front of it; the first line has none, so the line feed
    // after it stays in front of the next line. A line that stays loses its blanks. Compacts in
    // place: the text between the lines that go moves up as a whole.
    char16_t* const data = text.data();
    size_t out = 0;
    size_t kept = 0; // the text from here on is not yet moved
    const size_t lastLine =
        keepLoneBlankLines ? static_cast<size_t>(std::ranges::count(text, u'\n')) : 0;
    for (size_t i = 0; i < blankLines.size(); ++i) {
        const TextLine& blank = blankLines[i];
        if (KindOf(kinds, blank.line) != LineKind::Code)
            continue;
        // With lone blank lines kept, the first of a run stays where text follows the run.
        bool stays = false;
        if (keepLoneBlankLines && blank.line > 0 &&
            (i == 0 || blankLines[i - 1].line + 1 != blank.line)) {
            size_t end = i;
            while (end + 1 < blankLines.size() &&
                   blankLines[end + 1].line == blankLines[end].line + 1)
                ++end;
            stays = blankLines[end].line < lastLine;
        }
        const size_t from = stays ? blank.begin : blank.line > 0 ? blank.begin - 1 : 0;
        if (out != kept)
            std::char_traits<char16_t>::move(data + out, data + kept, from - kept);
        out += from - kept;
        kept = LineEnd(text, blank.begin);
    }
    if (out != kept)
        std::char_traits<char16_t>::move(data + out, data + kept, text.size() - kept);
    text.resize(out + text.size() - kept);
}

std::optional<int> CTextFunc::detectLeftMargin(std::u16string_view text,
                                               const std::vector<LineKind>& kinds,
                                               bool codeOnly) const {
    std::optional<long long> minimum;
    size_t begin = 0;
    for (size_t line = 0; begin <= text.size() && minimum != 0; ++line) {
        const size_t end = LineEnd(text, begin);
        const LineKind kind = KindOf(kinds, line);
        if (!IsUntouchable(kind) && !(codeOnly && kind == LineKind::InsideComment)) {
            long long sum = 0;
            size_t i = begin;
            for (; i < end && IsIndentChar(text[i]); ++i)
                sum += text[i] == u' ' ? 1 : tabSize();
            // A blank line has no indentation of its own to measure.
            if (!IsBlank(text.substr(i, end - i)))
                minimum = std::min(minimum.value_or(sum), sum);
        }
        begin = end + 1;
    }
    if (!minimum)
        return std::nullopt;
    return static_cast<int>(std::clamp<long long>(*minimum, INT_MIN, INT_MAX));
}

size_t CTextFunc::CutColumns(std::u16string_view line, int n, std::u16string& result) const {
    size_t i = 0;
    long long removed = 0;
    for (; i < line.size() && removed < n && IsIndentChar(line[i]); ++i) {
        const long long width = line[i] == u' ' ? 1 : tabSize();
        if (removed + width > n) {
            result.append(static_cast<size_t>(removed + width - n), u' ');
            removed = n;
        } else {
            removed += width;
        }
    }
    return i;
}

void CTextFunc::removeColumns(std::u16string& text, int n, const std::vector<LineKind>& kinds) const {
    if (n <= 0)
        return;
    std::u16string result;
    result.reserve(text.size());
    std::u16string_view view = text;
    ForEachLine(view, [&](size_t line, size_t begin, size_t end) {
        if (line > 0)
            result += u'\n';
        std::u16string_view rest = view.substr(begin, end - begin);
        if (!IsUntouchable(KindOf(kinds, line)))
            rest.remove_prefix(CutColumns(rest, n, result));
        result.append(rest);
    });
    text = std::move(result);
}

bool CTextFunc::applyLeftMargin(int margin, std::u16string& text,
                                const std::vector<LineKind>& kinds,
                                bool commentLinesPlaced) const {
    if (margin == -1)
        return false;
    const std::optional<int> common = detectLeftMargin(text, kinds, commentLinesPlaced);
    // Only lines that keep their characters, or blank ones, were found: nothing moves, so that a
    // second run finds the text as the first left it.
    if (!common)
        return false;
    // A margin detected from the input, or given here directly, may be wider than the toolbar's
    // 1000; millions of spaces a line would exhaust memory, so it is held to the toolbar's range.
    margin = std::clamp(margin, 0, kMaxLeftMargin);
    if (*common <= 0 && margin == 0)
        return false;
    const std::u16string spaces(static_cast<size_t>(margin), u' ');
    std::u16string result;
    result.reserve(text.size() + text.size() / 16 * static_cast<size_t>(margin) + margin);
    std::u16string_view view = text;
    ForEachLine(view, [&](size_t line, size_t begin, size_t end) {
        if (line > 0)
            result += u'\n';
        std::u16string_view rest = view.substr(begin, end - begin);
        const LineKind kind = KindOf(kinds, line);
        if (!IsUntouchable(kind)) {
            // A text's final line feed ends its last line; the empty line after it gets no margin.
            if (!(line > 0 && begin == view.size()))
                result += spaces;
            if (*common > 0 && !(commentLinesPlaced && kind == LineKind::InsideComment))
                rest.remove_prefix(CutColumns(rest, *common, result));
        }
        result.append(rest);
    });
    text = std::move(result);
    return true;
}

} // namespace lintaro
