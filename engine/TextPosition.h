// A position in a text, advanced character by character over what is read or written.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace lintaro {

struct TextPosition {
    int32_t column = 0;       // characters since the last line feed: 0-based column of the next one
    int32_t line = 1;         // number of the current line
    int32_t widestColumn = 0; // largest column reached so far
    int32_t lastLine = 0;     // largest line reached so far
    int32_t length = 0;       // characters passed in all

    void advance(char16_t c) {
        ++length;
        ++column;
        if (c == u'\n') {
            ++line;
            column = 0;
        }
        widestColumn = std::max(widestColumn, column);
        lastLine = std::max(lastLine, line);
    }

    // The same as advancing over each character of text, without a branch per character.
    void advance(std::u16string_view text) {
        if (text.empty())
            return;
        length += static_cast<int32_t>(text.size());
        size_t lineStart = 0;
        for (size_t lf = text.find(u'\n'); lf != std::u16string_view::npos;
             lf = text.find(u'\n', lineStart)) {
            widestColumn = std::max(widestColumn, column + static_cast<int32_t>(lf - lineStart));
            ++line;
            column = 0;
            lineStart = lf + 1;
        }
        column += static_cast<int32_t>(text.size() - lineStart);
        widestColumn = std::max(widestColumn, column);
        lastLine = std::max(lastLine, line);
    }
};

// The positions along a text, from the position before its first character, without advancing a
// position over every character: only line feeds are counted. after(k) is exactly what advancing
// over the characters up to index k gives, for k on the current line or the line feed before it.
class LinePositions {
public:
    explicit LinePositions(const TextPosition& origin = {}) : m_origin(origin) {
        m_line = origin.line;
        m_widestBefore = origin.widestColumn;
    }

    // The line feed at index k ends the current line.
    void NewLine(size_t k) {
        m_widestBefore = std::max(m_widestBefore, columnAfter(k - 1));
        ++m_line;
        m_lineStart = k + 1;
        m_firstLine = false;
    }

    TextPosition after(size_t k, bool isLineFeed) const {
        TextPosition p;
        p.length = m_origin.length + static_cast<int32_t>(k + 1);
        if (isLineFeed) {
            p.column = 0;
            p.line = m_line + 1;
            p.widestColumn = std::max(m_widestBefore, columnAfter(k - 1));
        } else {
            p.column = columnAfter(k);
            p.line = m_line;
            p.widestColumn = std::max(m_widestBefore, p.column);
        }
        p.lastLine = std::max(m_origin.lastLine, p.line);
        return p;
    }

    // The position before the character at index k of the current line.
    TextPosition before(size_t k) const {
        if (k > m_lineStart)
            return after(k - 1, false);
        if (m_firstLine)
            return m_origin;
        TextPosition p; // right after the line feed that began this line
        p.length = m_origin.length + static_cast<int32_t>(k);
        p.column = 0;
        p.line = m_line;
        p.widestColumn = m_widestBefore;
        p.lastLine = std::max(m_origin.lastLine, m_line);
        return p;
    }

private:
    // The column after the character at index k of the current line (k + 1 == lineStart: none).
    int32_t columnAfter(size_t k) const {
        const int32_t base = m_firstLine ? m_origin.column : 0;
        return base + static_cast<int32_t>(k + 1 - m_lineStart);
    }

    TextPosition m_origin;
    int32_t m_line;
    int32_t m_widestBefore;
    size_t m_lineStart = 0;
    bool m_firstLine = true;
};

} // namespace lintaro
