// Left-margin operations.
#include "TextFunc.h"

#include "Tokenizer.h"

#include <algorithm>
#include <climits>

namespace lintaro {

namespace {

bool IsLeadingWhite(char16_t c) { return c == u' ' || c == u'\t'; }

// Calls f(lineIndex, begin, end) for each line of text; end is the index of its line feed or
// the end of the text.
template <typename F>
void ForEachLine(std::u16string_view text, F&& f) {
    size_t begin = 0;
    for (size_t line = 0;; ++line) {
        size_t end = text.find(u'\n', begin);
        if (end == std::u16string_view::npos) {
            f(line, begin, text.size());
            return;
        }
        f(line, begin, end);
        begin = end + 1;
    }
}

bool IsLiteral(const std::vector<bool>& literal, size_t line) {
    return line < literal.size() && literal[line];
}

} // namespace

bool CTextFunc::IsBlank(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    });
}

std::vector<bool> CTextFunc::LiteralLines(std::u16string_view text) {
    std::vector<bool> literal;
    ForEachChunk(text, [&](ChunkKind kind, const TextPosition& start, std::u16string_view chunk) {
        if (kind != ChunkKind::String && kind != ChunkKind::QuotedName)
            return;
        // start.line is the 1-based line of the opening quote; each line feed inside the token
        // begins a line that belongs to it.
        size_t line = static_cast<size_t>(start.line) - 1;
        for (char16_t c : chunk) {
            if (c != u'\n')
                continue;
            ++line;
            if (literal.size() <= line)
                literal.resize(line + 1, false);
            literal[line] = true;
        }
    });
    return literal;
}

void CTextFunc::RemoveBlankLines(std::u16string& text) const {
    removeBlankLines(text, LiteralLines(text));
}

int CTextFunc::DetectLeftMargin(std::u16string_view text) const {
    return detectLeftMargin(text, LiteralLines(text));
}

void CTextFunc::RemoveColumns(std::u16string& text, int n) const {
    removeColumns(text, n, LiteralLines(text));
}

void CTextFunc::ApplyLeftMargin(int margin, std::u16string& text) const {
    applyLeftMargin(margin, text, LiteralLines(text));
}

void CTextFunc::FinishText(int margin, bool removeBlankLines, std::u16string& text) const {
    // Margin work changes only spaces and tabs at line starts, so the lines stay the same.
    const std::vector<bool> literal = LiteralLines(text);
    applyLeftMargin(margin, text, literal);
    if (removeBlankLines)
        this->removeBlankLines(text, literal);
}

void CTextFunc::removeBlankLines(std::u16string& text, const std::vector<bool>& literal) const {
    // Compacts in place: the kept text never runs ahead of what is being read.
    size_t out = 0;
    std::u16string_view view = text;
    ForEachLine(view, [&](size_t line, size_t begin, size_t end) {
        if (!IsLiteral(literal, line) && IsBlank(view.substr(begin, end - begin)))
            return;
        if (line > 0)
            text[out++] = u'\n';
        std::char_traits<char16_t>::move(text.data() + out, text.data() + begin, end - begin);
        out += end - begin;
    });
    text.resize(out);
}

int CTextFunc::detectLeftMargin(std::u16string_view text, const std::vector<bool>& literal) const {
    long long minimum = 1000000000;
    ForEachLine(text, [&](size_t line, size_t begin, size_t end) {
        if (minimum == 0 || IsLiteral(literal, line))
            return;
        long long sum = 0;
        for (size_t i = begin; i < end && IsLeadingWhite(text[i]); ++i)
            sum += text[i] == u' ' ? 1 : tabSize();
        minimum = std::min(minimum, sum);
    });
    return static_cast<int>(std::clamp<long long>(minimum, INT_MIN, INT_MAX));
}

void CTextFunc::removeColumns(std::u16string& text, int n, const std::vector<bool>& literal) const {
    if (n <= 0)
        return;
    std::u16string result;
    result.reserve(text.size());
    std::u16string_view view = text;
    ForEachLine(view, [&](size_t line, size_t begin, size_t end) {
        if (line > 0)
            result += u'\n';
        size_t i = begin;
        if (!IsLiteral(literal, line)) {
            long long removed = 0;
            for (; i < end && removed < n && IsLeadingWhite(view[i]); ++i) {
                const long long width = view[i] == u' ' ? 1 : tabSize();
                if (removed + width > n) {
                    result.append(static_cast<size_t>(removed + width - n), u' ');
                    removed = n;
                } else {
                    removed += width;
                }
            }
        }
        result.append(view.substr(i, end - i));
    });
    text = std::move(result);
}

void CTextFunc::applyLeftMargin(int margin, std::u16string& text,
                                const std::vector<bool>& literal) const {
    if (margin == -1)
        return;
    const int n = detectLeftMargin(text, literal);
    if (n > 0)
        removeColumns(text, n, literal);
    if (margin <= 0)
        return;
    // Only a hand-edited store can hold more than the toolbar's 1000; a margin of millions of
    // spaces a line would exhaust memory, so it is held to the toolbar's range.
    margin = std::min(margin, kMaxLeftMargin);
    const std::u16string spaces(static_cast<size_t>(margin), u' ');
    std::u16string result;
    result.reserve(text.size() + text.size() / 16 * static_cast<size_t>(margin) + margin);
    std::u16string_view view = text;
    ForEachLine(view, [&](size_t line, size_t begin, size_t end) {
        if (line > 0)
            result += u'\n';
        if (!IsLiteral(literal, line))
            result += spaces;
        result.append(view.substr(begin, end - begin));
    });
    text = std::move(result);
}

} // namespace lintaro
